#!/bin/bash
# The keys beyond the menus on a real display: digits typed, bytes copied and
# pasted, a selection deleted, saved in place with Ctrl+S (the file changes), then
# every change undone with Ctrl+Z and saved again with Ctrl+S: the file holds its
# original bytes once more; Ctrl+Y and Ctrl+Shift+Z bring two changes back.
# Usage: nibwise_undo_save_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_begin nibwise_undo_save
ORIGINAL="$E2E_DIR/original.bin"
WORK="$E2E_DIR/work.bin"
printf 'Hello, world!\nabcdefghijklmnopqrstuvwxyz\x00\x01\x02\xff' >"$ORIGINAL"
cp "$ORIGINAL" "$WORK"
nibwise_start "$1" "$WORK"

drag_over() {  # first and last column of row 0
    xdotool mousemove --window "$MAIN" $(nibwise_byte_at "$1" 0) mousedown 1
    sleep 0.1
    xdotool mousemove --window "$MAIN" $(nibwise_byte_at "$2" 0)
    sleep 0.1
    xdotool mouseup 1
    sleep 0.1
}

# Waits until the file's bytes are (or, with "not", are no longer) those of another file.
wait_for_file() {
    local i
    for i in $(seq 100); do
        if [ "$1" = not ]; then cmp -s "$WORK" "$2" || return 0; else cmp -s "$WORK" "$1" && return 0; fi
        sleep 0.05
    done
    e2e_screenshot "$E2E_DIR/save-failed.png"
    e2e_fail "Ctrl+S did not write what was expected: $(od -An -c "$WORK")"
}

xdotool key 4 1 4 2                 # "He" becomes "AB"
drag_over 7 9                       # "wor"
xdotool key ctrl+c
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 2 0) click 1
sleep 0.1
xdotool key ctrl+v                  # over "llo"
sleep 0.1
drag_over 11 13                     # "d!\n" goes
xdotool key Delete
sleep 0.2
xdotool key ctrl+s
wait_for_file not "$ORIGINAL"
EXPECTED="$E2E_DIR/edited.bin"
printf 'ABwor, worlabcdefghijklmnopqrstuvwxyz\x00\x01\x02\xff' >"$EXPECTED"
cmp "$WORK" "$EXPECTED" || e2e_fail "the edited bytes differ: $(od -An -c "$WORK")"
e2e_screenshot "$E2E_DIR/edited.png"

for i in 1 2 3 4; do xdotool key ctrl+z; sleep 0.1; done  # one more than there are changes
xdotool key ctrl+s
wait_for_file "$ORIGINAL"
e2e_screenshot "$E2E_DIR/undone.png"
[ "$(xdotool getwindowname "$MAIN")" = "Nibwise - $WORK" ] || e2e_fail "the title changed"

# Redo, by both of its keys, each saved: the typing, then the paste come back.
xdotool key ctrl+y
sleep 0.1
xdotool key ctrl+s
TYPED="$E2E_DIR/typed.bin"
printf 'ABllo, world!\nabcdefghijklmnopqrstuvwxyz\x00\x01\x02\xff' >"$TYPED"
wait_for_file "$TYPED"
xdotool key ctrl+shift+z
sleep 0.1
xdotool key ctrl+s
REDONE="$E2E_DIR/redone.bin"
printf 'ABwor, world!\nabcdefghijklmnopqrstuvwxyz\x00\x01\x02\xff' >"$REDONE"
wait_for_file "$REDONE"
nibwise_exit
cmp "$WORK" "$REDONE" || e2e_fail "the redone bytes differ: $(od -An -c "$WORK")"
echo "PASS"
