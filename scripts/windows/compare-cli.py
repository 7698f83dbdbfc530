#!/usr/bin/env python3
"""Compares heatload-cli built for Windows, run under Wine, with the Linux heatload-cli:
the JSON (and standard error and exit status) of many varied runs, the golden batch
outputs, and a large batch of varied rows, all byte for byte; and the reports of a few
buildings and of a batch: the ODT's content and styles byte for byte, the PDF's pages line
for line.

    compare-cli.py LINUX_CLI WINDOWS_CLI WINE_RUNNER GOLDEN_DIR [RUNS] [ROWS]
"""
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

linux_cli, windows_cli, wine, golden = sys.argv[1:5]
runs = int(sys.argv[5]) if len(sys.argv) > 5 else 2000
rows = int(sys.argv[6]) if len(sys.argv) > 6 else 10000
jobs = int(os.environ.get("HEATLOAD_COMPARE_JOBS", "3"))


def decimal(value, places):
    return f"{value:.{places}f}".replace(".", ",")


def number(rng, low, high):
    """A number text as engineers type it, and now and then as nobody should."""
    kind = rng.random()
    if kind < 0.70:
        return decimal(rng.uniform(low, high), rng.choice([0, 0, 1, 2, 3]))
    if kind < 0.80:  # long mantissas and exponents: the exactly rounded slow path
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(20, 40)))
        return f"{rng.choice(['', '-'])}{digits[:3]},{digits[3:]}"
    if kind < 0.86:
        return f"{rng.randint(1, 99)},{rng.randint(0, 9)}E{rng.choice(['', '+', '-'])}{rng.randint(0, 4)}"
    if kind < 0.90:
        return rng.choice(["0", "-0", "0,0", "1E400", "1E4000", "-1E4000", "1E-400", "0,000000001"])
    if kind < 0.94:
        return rng.choice(["", " ", "abc", "1.5", "1,2,3", "--5", "+", ",5", "5,", "٣", "1 000"])
    return decimal(rng.uniform(-1e9, 1e9), rng.randint(0, 6))


FIELDS = [
    ("main.Edit2", -60, 10), ("main.Edit6", 0, 15), ("main.Edit11", 100, 365), ("main.Edit12", -20, 10),
    ("main.Edit3", 1, 100000), ("main.Edit5", 1, 80), ("main.Edit4", 1850, 2030), ("main.Edit7", 0, 5000),
    ("settings.Edit1", 10, 400), ("settings.Edit2", 0, 20), ("settings.Edit3", 1, 24),
    ("settings.Edit5", 40, 90), ("settings.Edit6", 40, 90), ("settings.Edit7", 0, 25),
    ("settings.Edit8", 0, 365), ("settings.Edit9", 0, 365), ("settings.Edit10", 20, 50),
    ("settings.Edit11", 50, 100),
]
CHOICES = [("main.ComboBox1", 14), ("settings.ComboBox2", 1), ("settings.ComboBox3", 1),
           ("settings.ComboBox4", 1), ("settings.ComboBox1", 2)]


def building(rng):
    cells = {}
    for key, low, high in FIELDS:
        if rng.random() < 0.6:
            cells[key] = number(rng, low, high)
    for key, top in CHOICES:
        if rng.random() < 0.5:
            cells[key] = str(rng.randint(0, top))
    return cells


stalls = []
lost_starts = []


def run(command, timeout=120):
    """The exit status and the two streams. A start that stalls under Wine on a busy machine
    is tried once more; a program that hangs twice is a failure of its own. So is a start
    under Wine that ends at once with a failing status and nothing on either stream, which
    Wine does now and then on a busy machine (3 in 2 000 here): heatload itself never fails
    without saying why, so such a start is tried again, twice at most, and then compared as
    it is."""
    stalled = silent = 0
    while True:
        try:
            done = subprocess.run(command, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            stalls.append(" ".join(command))
            stalled += 1
            if stalled == 2:
                return -1, b"", f"no answer in {timeout} s, twice".encode()
            continue
        lost = command[0] == wine and done.returncode != 0 and not done.stdout and not done.stderr
        if lost and silent < 2:
            silent += 1
            lost_starts.append(" ".join(command))
            continue
        return done.returncode, done.stdout, done.stderr


def both(args):
    return run([linux_cli] + args), run([wine, windows_cli] + args)


def compare(name, linux, windows, failures):
    if linux != windows:
        failures.append(name)
        if len(failures) <= 5:
            print(f"compare-cli: {name} differs:\n  Linux   {linux[0]} {linux[1][:300]!r} {linux[2][:300]!r}\n"
                  f"  Windows {windows[0]} {windows[1][:300]!r} {windows[2][:300]!r}", file=sys.stderr)


def varied_runs(failures):
    rng = random.Random(20261217)
    argument_sets = []
    for _ in range(runs):
        args = []
        for key, text in building(rng).items():
            args += ["--set", f"{key}={text}"]
        argument_sets.append(args)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for i, (linux, windows) in enumerate(pool.map(both, argument_sets)):
            compare(f"run {i + 1} {' '.join(argument_sets[i])}", linux, windows, failures)
    statuses = sorted({status for status, _, _ in (run([linux_cli] + a) for a in argument_sets[:200])})
    print(f"compare-cli: {runs} runs compared (exit statuses among the first 200: {statuses})")


def golden_batches(failures):
    source = os.path.join(golden, "varied-buildings.csv")
    for labels, expected in ((False, "varied-batch.csv"), (True, "varied-batch-labels.csv")):
        args = ["--batch", source, "--jobs", "2"] + (["--labels"] if labels else [])
        linux, windows = both(args)
        with open(os.path.join(golden, expected), "rb") as file:
            wanted = file.read()
        compare(f"golden {expected} (Linux)", (1, wanted), linux[:2], failures)
        compare(f"golden {expected} (Windows)", (1, wanted), windows[:2], failures)
    print("compare-cli: golden batch outputs compared")


def large_batch(failures):
    rng = random.Random(10000)
    keys = [key for key, _, _ in FIELDS] + [key for key, _ in CHOICES]
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "квартал.csv")
        with open(source, "w", encoding="utf-8", newline="") as file:
            file.write(";".join(["name"] + keys) + "\r\n")
            for row in range(rows):
                cells = building(rng)
                file.write(";".join([f"Здание {row + 1}"] + [cells.get(key, "") for key in keys]) + "\r\n")
        outputs = {}
        for system, command in (("Linux", [linux_cli]), ("Windows", [wine, windows_cli])):
            target = os.path.join(folder, f"итоги-{system}.csv")
            status, out, err = run(command + ["--batch", source, "--output", target], timeout=600)
            with open(target, "rb") as file:
                outputs[system] = (status, file.read(), err)
        compare(f"batch of {rows} rows", outputs["Linux"], outputs["Windows"], failures)
        print(f"compare-cli: batch of {rows} rows compared ({len(outputs['Linux'][1])} bytes)")


def pdf_pages(path):
    """A PDF's pages as pdftotext lays them out."""
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True).stdout
    return text.split(b"\f")[:-1] if text else []


def odt_parts(path):
    """An ODT's content and styles; the archive's own bytes differ by its dates."""
    return b"".join(subprocess.run(["unzip", "-p", path, part], capture_output=True).stdout
                    for part in ("content.xml", "styles.xml"))


layout_notes = []


def compare_pdfs(name, linux, windows, failures):
    """The same pages, each with the same lines in the same places as pdftotext lays them out:
    the report loads its shipped font and measures it unhinted on both systems, so every line
    breaks at the same word and every sheet ends at the same line. Another layout is a failure;
    with HEATLOAD_STRICT_REPORTS=0 it is only noted, but a PDF Windows did not write at all
    is always one."""
    pages = pdf_pages(linux), pdf_pages(windows)
    if not pages[0] or not pages[1]:
        failures.append(name)
    if pages[0] != pages[1]:
        moved = [i + 1 for i, (a, b) in enumerate(zip(*pages)) if a != b]
        note = (f"{name}: pages {len(pages[0])} on Linux, {len(pages[1])} on Windows, "
                f"other lines on pages {moved[:10]}")
        if strict_reports:
            failures.append(name)
            print(f"compare-cli: {note}", file=sys.stderr)
        else:
            layout_notes.append(note)


def compare_odts(name, linux, windows, failures):
    """The ODT's content and styles byte for byte; where they differ by the report's layout, as
    its PDF's lines do, it is a failure, or only noted with HEATLOAD_STRICT_REPORTS=0."""
    parts = odt_parts(linux), odt_parts(windows)
    if not parts[0] or not parts[1] or strict_reports:
        compare(name, (0, parts[0], b""), (0, parts[1], b""), failures)
    elif parts[0] != parts[1]:
        layout_notes.append(f"{name}: content or styles differ")


strict_reports = os.environ.get("HEATLOAD_STRICT_REPORTS") != "0"


def reports(failures):
    cases = [
        ("building", []),
        ("stopped", ["--set", "main.Edit3=0"]),
        ("framed", ["--frame", "--set", "name=Жилой дом", "--set", "designation=ТС-01", "--set", "main.ComboBox1=9"]),
        ("summary", ["--batch", os.path.join(golden, "varied-buildings.csv"), "--output", "{folder}/итоги.csv"]),
    ]
    with tempfile.TemporaryDirectory() as folder:
        for name, args in cases:
            for extension in ("pdf", "odt"):
                made = {}
                for system, command in (("Linux", [linux_cli]), ("Windows", [wine, windows_cli])):
                    target = os.path.join(folder, f"отчет-{system}.{extension}")
                    status, _, err = run(command + [a.format(folder=folder) for a in args] + ["--report", target],
                                         timeout=600)
                    made[system] = (status, target, err)
                statuses = [(status, err) for status, _, err in made.values()]
                compare(f"report {name}.{extension} statuses", statuses[0], statuses[1], failures)
                linux, windows = made["Linux"][1], made["Windows"][1]
                if extension == "pdf":
                    compare_pdfs(f"report {name}.pdf", linux, windows, failures)
                else:
                    compare_odts(f"report {name}.odt", linux, windows, failures)
    print(f"compare-cli: {len(cases) * 2} reports compared: ODT content and styles byte for byte, "
          f"PDF pages line for line")
    for note in layout_notes:
        print(f"compare-cli: note: laid out otherwise: {note}")


failures = []
golden_batches(failures)
reports(failures)
large_batch(failures)
varied_runs(failures)
if stalls:
    print(f"compare-cli: {len(stalls)} starts stalled and were tried again", file=sys.stderr)
if lost_starts:
    print(f"compare-cli: {len(lost_starts)} starts ended silently and were tried again",
          file=sys.stderr)
if failures:
    print(f"compare-cli: {len(failures)} comparisons differ", file=sys.stderr)
    sys.exit(1)
print("compare-cli: the Windows and the Linux program print the same bytes")
