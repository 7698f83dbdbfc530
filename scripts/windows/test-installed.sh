#!/usr/bin/env bash
# Installs the Windows installer silently into a fresh Wine prefix and tests what it
# installed: the files and registry entries, the default run's JSON against the Linux
# program's, the varied runs and batches of compare-cli.py, the portable zip started from
# another folder, the uninstaller (which leaves the user's data), and the desktop program's
# main window on a virtual display (build-windows/windows-main-window.png).
#   test-installed.sh SETUP.exe LINUX_CLI RUNS
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
setup=$1 linux_cli=$2 runs=$3
out=$root/build-windows
export HEATLOAD_WINEPREFIX=$out/wine-installed
export HEATLOAD_WINE_BARE=1  # the installed programs with their own DLLs only
rm -rf "$HEATLOAD_WINEPREFIX"
wine=$root/scripts/windows/wine-run.sh
fail() { echo "test-installed: $*" >&2; exit 1; }
# The installer and the uninstaller may end before the processes they started: wait for all.
settle() { WINEPREFIX=$HEATLOAD_WINEPREFIX /usr/lib/wine/wineserver -w; }

"$wine" "$setup" /S
settle
program_files=$(WINEPREFIX=$HEATLOAD_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 cmd /c 'echo %ProgramFiles%' | tr -d '\r')
installed=$(WINEPREFIX=$HEATLOAD_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 winepath -u "$program_files\\heatload" 2>/dev/null)
for file in heatload.exe heatload-cli.exe uninstall.exe Qt6Widgets.dll plugins/platforms/qwindows.dll \
    translations/qtbase_ru.qm fonts/DejaVuSans.ttf; do
    [[ -f $installed/$file ]] || fail "not installed: $file"
done
registry=$(WINEPREFIX=$HEATLOAD_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg query \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\heatload' 2>/dev/null | tr -d '\r')
grep -q "DisplayVersion.*[0-9]" <<<"$registry" || fail "no entry in the installed programs"
WINEPREFIX=$HEATLOAD_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg query \
    'HKLM\Software\Classes\.csv\OpenWithProgids' 2>/dev/null | grep -q heatload.csv ||
    fail "not offered in «Открыть с помощью» for .csv"
echo "test-installed: installed into $program_files\\heatload"

# The default building, then the varied runs, batches and golden outputs.
cli="$installed/heatload-cli.exe"
cmp <("$linux_cli") <("$wine" "$cli") || fail "the default run's JSON differs"
echo "test-installed: the default run prints the same JSON"
python3 "$root/scripts/windows/compare-cli.py" "$linux_cli" "$cli" "$wine" "$root/tests/golden" "$runs" 10000

# The portable zip, unpacked into a folder with a Cyrillic name, runs from there.
portable=$out/portable/"Расчеты котельной"
rm -rf "$out/portable"
mkdir -p "$portable"
unzip -q "$out"/heatload-*-windows.zip -d "$portable"
cmp <("$linux_cli") <("$wine" "$portable"/heatload-*/heatload-cli.exe) || fail "the portable program differs"
echo "test-installed: the portable zip runs from «$portable»"

bash "$root/scripts/windows/screenshot.sh" "$installed/heatload.exe" "$out/windows-main-window.png"

# The uninstaller takes the program and leaves the user's data.
appdata=$(WINEPREFIX=$HEATLOAD_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 cmd /c 'echo %APPDATA%' | tr -d '\r')
userdata=$(WINEPREFIX=$HEATLOAD_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 winepath -u "$appdata\\heatload" 2>/dev/null)
mkdir -p "$userdata/recovery"
echo "Здание;" >"$userdata/recovery/copy.csv"
"$wine" "$installed/uninstall.exe" /S _?="$program_files\\heatload"
settle
[[ ! -e $installed/heatload.exe ]] || fail "the uninstaller left the program"
[[ -f $userdata/recovery/copy.csv ]] || fail "the uninstaller removed the user's data"
echo "test-installed: uninstalled; the user's data stays"
