#!/bin/bash
# Texts too large for one X request cross the clipboard in pieces (INCR), both
# ways: a 4 MB text from xclip pastes whole into the ASCII pane, and a 1 MB
# selection copied from the data pane (3 MB of hex text) reads back whole.
# Usage: nibwise_large_clipboard_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_require xclip
e2e_begin nibwise_large_clipboard
ZEROS="$E2E_DIR/zeros.bin"
TEXT="$E2E_DIR/text.txt"
RANDOM_BYTES="$E2E_DIR/random.bin"
head -c $((4 * 1024 * 1024)) /dev/zero >"$ZEROS"
head -c $((3 * 1024 * 1024)) /dev/urandom | base64 -w 0 >"$TEXT"  # 4 MB of printable text
head -c $((1024 * 1024)) /dev/urandom >"$RANDOM_BYTES"

# Paste: the text over the 4 MB of zeros, from the ASCII pane's first byte.
xclip -i -selection clipboard -quiet "$TEXT" 2>/dev/null &
XCLIP_PID=$!
E2E_HELPER_PIDS+=("$XCLIP_PID")
nibwise_start "$1" "$ZEROS"
# Six-digit offsets: the ASCII pane starts two characters further right.
xdotool mousemove --window "$MAIN" $((404 + 14)) 30 click 1
sleep 0.1
xdotool key ctrl+v
sleep 1
nibwise_save_as "$E2E_DIR/pasted.bin"
cmp "$E2E_DIR/pasted.bin" "$TEXT" || e2e_fail "the 4 MB text did not paste whole"
nibwise_exit
kill "$XCLIP_PID" 2>/dev/null

# Copy: select from the first byte down to a cell of the last full screen row,
# then move the view to the end with the scroll bar; the selection's far end
# stays on its screen row, which now holds the last byte: all 1 MB is selected.
nibwise_start "$1" "$RANDOM_BYTES"
e2e_geometry "$MAIN"
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 0 0 2) mousedown 1
sleep 0.1
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 15 23 2)
sleep 0.1
xdotool mouseup 1
# The thumb sits just under the scroll bar's up arrow; drag it to the bottom.
xdotool mousemove --window "$MAIN" $((WIDTH - 10)) 45 mousedown 1
sleep 0.1
xdotool mousemove --window "$MAIN" $((WIDTH - 10)) $((HEIGHT - 5))
sleep 0.1
xdotool mouseup 1
sleep 0.3
e2e_screenshot "$E2E_DIR/selected.png"
xdotool key ctrl+c
sleep 1
timeout 20 xclip -o -selection clipboard >"$E2E_DIR/copied.txt" || e2e_fail "xclip could not read the copied text"
od -An -v -tx1 -w1 "$RANDOM_BYTES" | sed 's/^ //; s/$/ /' | tr -d '\n' >"$E2E_DIR/expected.txt"
cmp "$E2E_DIR/copied.txt" "$E2E_DIR/expected.txt" ||
    e2e_fail "the copied hex text differs: $(stat -c %s "$E2E_DIR/copied.txt") bytes, not $(stat -c %s "$E2E_DIR/expected.txt")"
nibwise_exit
echo "PASS"
