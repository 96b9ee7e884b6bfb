#!/bin/bash
# The editor with the desktop: bytes dragged over and copied reach other
# programs as hex text, text from another program pastes over bytes, and after
# the modal Find dialog closes the keyboard is back in the data pane (with no
# window manager, X gives the focus to nobody unless the layer takes it back);
# the close box ends it.
# Usage: nibwise_clipboard_find_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_require xclip
e2e_begin nibwise_clipboard_find
ORIGINAL="$E2E_DIR/original.bin"
SAVED="$E2E_DIR/saved.bin"
printf 'Hello, world!\nabcdefghijklmnopqrstuvwxyz' >"$ORIGINAL"
nibwise_start "$1" "$ORIGINAL"

# Drag over the first three bytes, copy, and read the clipboard from outside.
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 0 0) mousedown 1
sleep 0.1
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 2 0)
sleep 0.1
xdotool mouseup 1
xdotool key ctrl+c
sleep 0.3
COPIED=$(timeout 5 xclip -o -selection clipboard)
[ "$COPIED" = "48 65 6c " ] || e2e_fail "the clipboard held '$COPIED', not the three bytes' hex text"

# Another program's text pastes over the bytes at the cursor (the first byte).
printf '5a 5a ' | xclip -i -selection clipboard -quiet 2>/dev/null &
E2E_HELPER_PIDS+=($!)
sleep 0.2
xdotool key ctrl+v
sleep 0.2

# Find moves the cursor to "world"; the digits typed next must land there.
xdotool key alt+i
e2e_wait_window "^Find ascii text for dates\$"
e2e_point_into "$E2E_WINDOW" 10 10
e2e_wait_focus "$E2E_WINDOW"
xdotool type --delay 20 world
xdotool key Return
e2e_wait_windows 1
e2e_wait_focus "$MAIN"
xdotool key 4 1
sleep 0.2
e2e_screenshot "$E2E_DIR/edited.png"

nibwise_save_as "$SAVED"
# Closed like a user closes it; the editor's entry point always returns 1.
e2e_close "$MAIN"
e2e_wait_exit 5
[ "$E2E_STATUS" = 1 ] || e2e_fail "the editor ended with status $E2E_STATUS"
EXPECTED="$E2E_DIR/expected.bin"
printf 'ZZllo, Aorld!\nabcdefghijklmnopqrstuvwxyz' >"$EXPECTED"
cmp "$SAVED" "$EXPECTED" || e2e_fail "the saved bytes differ: $(od -An -c "$SAVED")"
echo "PASS"
