#!/bin/bash
# The editor itself in a real X display: open a file from the command line,
# overtype a byte in the data pane, Save As to a new name through the Save
# dialog, exit from the menu; the saved bytes and a screenshot are checked.
# Usage: nibwise_edit_save_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
NIBWISE=$1

e2e_begin nibwise_edit_save
# Settings go to a registry file of this test's own, not the user's.
export XDG_CONFIG_HOME="$E2E_DIR/config"
ORIGINAL="$E2E_DIR/original.bin"
SAVED="$E2E_DIR/saved.bin"
printf 'Hello, world!\n\x00\x01\x02\xff' >"$ORIGINAL"

e2e_launch "$NIBWISE" "$ORIGINAL"
e2e_wait_window "^Nibwise - $ORIGINAL$"
echo "window visible $(e2e_ms_since "$E2E_LAUNCH_NS") ms after launch"
MAIN=$E2E_WINDOW
sleep 0.3
e2e_screenshot "$E2E_DIR/opened.png"
e2e_point_into "$MAIN" 200 100

# The cursor starts on the first byte of the data pane: "4" "1" makes it 0x41.
xdotool key 4 1
sleep 0.3
e2e_screenshot "$E2E_DIR/typed.png"

xdotool key alt+f
e2e_wait_windows 2
xdotool key s
e2e_wait_window "^Save$"
DIALOG=$E2E_WINDOW
e2e_point_into "$DIALOG" 10 10
# The name box holds the current path: replace it.
xdotool key Home shift+End
xdotool type --delay 20 "$SAVED"
sleep 0.2
e2e_screenshot "$E2E_DIR/save-dialog.png"
xdotool key Return
for i in $(seq 100); do [ -s "$SAVED" ] && break; sleep 0.05; done
[ -s "$SAVED" ] || e2e_fail "nothing was saved to $SAVED"
e2e_wait_window "^Nibwise - $SAVED$"

e2e_point_into "$MAIN" 200 100
xdotool key alt+f
e2e_wait_windows 2
xdotool key x
e2e_wait_exit 5

EXPECTED="$E2E_DIR/expected.bin"
printf 'Aello, world!\n\x00\x01\x02\xff' >"$EXPECTED"
cmp "$SAVED" "$EXPECTED" || e2e_fail "the saved bytes differ: $(od -An -tx1 "$SAVED")"
cmp -s "$ORIGINAL" "$EXPECTED" && e2e_fail "the original file was changed"
echo "PASS"
