#!/usr/bin/env bash
# The desktop program killed with SIGKILL while a document is being edited, then started
# again: it asks about the recovery copy, "Восстановить" opens it as the document, and
# "Сохранить" writes every change into the document's file. A second program started beside
# the first takes none of its copies. Run under xvfb-run: the keys are typed with xdotool, as
# a user types them.
#   recovery_after_kill.sh HEATLOAD EXPECTED.csv
set -euo pipefail

program=$1
expected=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Under the sanitizers: on a display Qt talks to D-Bus, whose library keeps what it allocated
# until the process ends; the program's own leaks are still reported.
printf 'leak:libdbus-1.so\n' > "$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
copies=$XDG_DATA_HOME/heatload/heatload/recovery
document=$work/квартал.csv
printf 'name;main.Edit3\r\nДом;2000\r\nБаня;7000\r\n' > "$document"

fail() {
    echo "recovery after kill: $*" >&2
    exit 1
}
# The first window whose title matches, once it is shown.
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
focus() {
    xdotool windowraise "$1" windowfocus --sync "$1"
    sleep 0.3
}
# Waits up to 20 s for the command to succeed.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 200); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    fail "$what"
}
copy_is() { cmp -s "$copies"/*.csv "$1" 2>/dev/null; }
no_copy() { ! ls "$copies"/*.csv > /dev/null 2>&1; }

# Editing: the climate of the house typed, a copy of it added and moved up.
"$program" "$document" & pids+=($!)
first=$!
main=$(window '^квартал\.csv — ')
focus "$main"
# Tab reaches the first field; an emptied field gets "0", selected, which the minus replaces.
xdotool key Tab ctrl+a BackSpace minus 4 1 Tab ctrl+a 7 Tab ctrl+a 2 1 0
# "Здания" by its mnemonic. xdotool types a Cyrillic key by remapping a spare key code for
# the moment; a program slow to read its event may see the mapping already restored, so the
# key is pressed again until the window shows.
buildings=""
for _ in 1 2 3 4 5; do
    xdotool key alt+Cyrillic_ze
    buildings=$(timeout 5 xdotool search --sync --onlyvisible --name '^Здания$' | head -n 1) || true
    [[ -n "$buildings" ]] && break
done
[[ -n "$buildings" ]] || fail "the buildings window does not open"
focus "$buildings"
xdotool key Insert ctrl+Up
wait_for "the recovery copy does not hold every change" copy_is "$expected"

# A second program finds the copy locked by the first and asks nothing.
"$program" & pids+=($!)
second=$!
other=$(window '^Определение расчетных')
sleep 2
if xdotool search --onlyvisible --name '^Восстановление$' > /dev/null; then
    fail "the second program offers the first one's copy"
fi
focus "$other"
xdotool key ctrl+q
wait "$second" || fail "the second program did not end normally"
copy_is "$expected" || fail "the second program changed the first one's copy"

kill -9 "$first"
wait "$first" 2> /dev/null || true
cmp -s "$document" <(printf 'name;main.Edit3\r\nДом;2000\r\nБаня;7000\r\n') ||
    fail "the document's file changed before it was saved"

# Started again: the question, "Восстановить" (its default button), then "Сохранить".
"$program" & pids+=($!)
third=$!
question=$(window '^Восстановление$')
focus "$question"
xdotool key Return
main=$(window '^квартал\.csv — ')
focus "$main"
xdotool key ctrl+s
wait_for "the saved document does not hold every change" cmp -s "$document" "$expected"
wait_for "the recovery copies are not removed after saving" no_copy
xdotool key ctrl+q
wait "$third" || fail "the program did not end normally"
echo "recovered and saved every change"
