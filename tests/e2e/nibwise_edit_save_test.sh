#!/bin/bash
# The editor itself in a real X display: open a file from the command line,
# overtype a byte in the data pane, Save As to a new name through the Save
# dialog, exit from the menu; the saved bytes are checked.
# Usage: nibwise_edit_save_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_begin nibwise_edit_save
ORIGINAL="$E2E_DIR/original.bin"
SAVED="$E2E_DIR/saved.bin"
printf 'Hello, world!\n\x00\x01\x02\xff' >"$ORIGINAL"
nibwise_start "$1" "$ORIGINAL"
e2e_screenshot "$E2E_DIR/opened.png"

# The cursor starts on the first byte of the data pane: "4" "1" makes it 0x41.
xdotool key 4 1
nibwise_save_as "$SAVED"
nibwise_exit

EXPECTED="$E2E_DIR/expected.bin"
printf 'Aello, world!\n\x00\x01\x02\xff' >"$EXPECTED"
cmp "$SAVED" "$EXPECTED" || e2e_fail "the saved bytes differ: $(od -An -tx1 "$SAVED")"
cmp -s "$ORIGINAL" "$EXPECTED" && e2e_fail "the original file was changed"
echo "PASS"
