#!/bin/bash
# Keys typed quickly just after a window closed under them, as a fast typist or a
# script does: the key that closed a dialog, pressed again at once, must count
# again, and so must the keys after it; they are checked in the bytes saved.
# Usage: nibwise_quick_keys_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_begin nibwise_quick_keys
ORIGINAL="$E2E_DIR/original.bin"
SAVED="$E2E_DIR/saved.bin"
printf 'Hello, world!\n' >"$ORIGINAL"
nibwise_start "$1" "$ORIGINAL"

# A search that fails: Enter closes Find and opens a message box, Enter again at
# once (xdotool's default 12 ms apart) closes the box, and the digits after it go
# to the data pane ("4" "1" makes the first byte 0x41).
xdotool key alt+i
e2e_wait_window "^Find ascii text for dates\$"
e2e_point_into "$E2E_WINDOW" 10 10
e2e_wait_focus "$E2E_WINDOW"
xdotool type --delay 20 zzz
xdotool key Return Return 4 1
e2e_wait_windows 1
e2e_point_into "$MAIN" 200 100
e2e_wait_focus "$MAIN"

nibwise_save_as "$SAVED"
nibwise_exit
EXPECTED="$E2E_DIR/expected.bin"
printf 'Aello, world!\n' >"$EXPECTED"
cmp "$SAVED" "$EXPECTED" || e2e_fail "the saved bytes differ: $(od -An -c "$SAVED")"
echo "PASS"
