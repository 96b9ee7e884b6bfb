#!/bin/bash
# A whole editing session as a user drives it: hex digits (one pair carrying the
# cursor into the next byte), characters after Tab, the arrows, a selection
# dragged with the mouse and deleted, octal and back (the window widens and
# narrows), scrolling by keys, scroll bar and wheel, Save As to a new name.
# Where each scroll left the view is checked by clicking the top left cell and
# typing over it: the saved bytes show which offset that cell held.
# Usage: nibwise_session_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_require python3
e2e_begin nibwise_session
ORIGINAL="$E2E_DIR/original.bin"
SAVED="$E2E_DIR/saved.bin"
# 64 rows of 16 bytes, every byte telling its offset apart from its neighbours.
python3 -c 'import sys; sys.stdout.buffer.write(bytes((i * 7 + 3) & 0xFF for i in range(1024)))' >"$ORIGINAL"
cp "$ORIGINAL" "$E2E_DIR/original.copy"
nibwise_start "$1" "$ORIGINAL"

# Hex digits at offset 0: "41" fills the first byte and moves on, "42" the second.
xdotool key 4 1 4 2
# Tab to the character pane: "Hi" lands on offsets 2 and 3; Tab back.
xdotool key Tab
xdotool type --delay 20 Hi
xdotool key Tab
# Down to offset 20, Right twice (a digit, then the next byte), Left back to the
# low digit of offset 20 (0x8f): "5" replaces it, "00" fills offset 21.
xdotool key Down Right Right Left 5 0 0
sleep 0.2
e2e_screenshot "$E2E_DIR/typed.png"

# Drag from the cell of offset 36 to that of offset 39 and delete the four bytes.
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 4 2) mousedown 1
sleep 0.1
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 6 2)
sleep 0.1
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 7 2)
sleep 0.1
xdotool mouseup 1
sleep 0.1
e2e_screenshot "$E2E_DIR/selected.png"
xdotool key Delete

# Octal view: the data pane grows from 50 to 66 characters of 7 pixels.
widthNow() { e2e_geometry "$MAIN"; echo "$WIDTH"; }
waitWidth() {
    local i
    for i in $(seq 100); do [ "$(widthNow)" = "$1" ] && return 0; sleep 0.05; done
    e2e_fail "the window is $(widthNow) pixels wide, not $1 ($2)"
}
HEX_WIDTH=$(widthNow)
xdotool key alt+v
e2e_wait_windows 2
xdotool key o
waitWidth $((HEX_WIDTH + 16 * 7)) "octal view"
e2e_point_into "$MAIN" 200 100
# An octal cell starts every four characters: click offset 49 and type 101 (0x41).
xdotool mousemove --window "$MAIN" $((56 + 28 * 1)) $((30 + 14 * 3)) click 1
xdotool key 1 0 1
sleep 0.2
e2e_screenshot "$E2E_DIR/octal.png"
xdotool key alt+v
e2e_wait_windows 2
xdotool key h
waitWidth "$HEX_WIDTH" "back to hex view"
e2e_point_into "$MAIN" 200 100

# Types two hex digits over the top left cell of the view.
markTopLeft() {
    xdotool mousemove --window "$MAIN" $(nibwise_byte_at 0 0) click 1
    xdotool key "$1" "$2"
}
e2e_geometry "$MAIN"
BAR_X=$((WIDTH - 10))
# 1020 bytes are 64 rows: Page Down shows rows 25 on.
xdotool key Next
markTopLeft e e
# The scroll bar's down arrow, twice: rows 27 on. Page Up now has a whole page
# above the view and goes back to row 2.
xdotool mousemove --window "$MAIN" "$BAR_X" $((HEIGHT - 10)) click 1 click 1
xdotool key Prior
markTopLeft d d
# A click on the track below the thumb pages down: rows 27 on.
xdotool mousemove --window "$MAIN" "$BAR_X" $((HEIGHT - 40)) click 1
markTopLeft c c
# The wheel moves three rows a notch: two notches down and one up, rows 30 on.
xdotool mousemove --window "$MAIN" 200 100 click 5
sleep 0.1
xdotool click 5
sleep 0.1
xdotool click 4
sleep 0.1
markTopLeft b b
# End shows the last page (rows 39 to 63) and Home the first.
xdotool key End
markTopLeft a a
xdotool key Home 9 9
sleep 0.2
e2e_screenshot "$E2E_DIR/scrolled.png"

nibwise_save_as "$SAVED"
nibwise_exit

# The same edits, applied to the bytes in the order the user made them.
EXPECTED="$E2E_DIR/expected.bin"
python3 - "$ORIGINAL" "$EXPECTED" <<'EOF'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[0:4] = b"\x41\x42Hi"
data[20] = (data[20] & 0xF0) | 0x5
data[21] = 0x00
del data[36:40]
data[49] = 0o101
data[25 * 16] = 0xEE
data[2 * 16] = 0xDD
data[27 * 16] = 0xCC
data[30 * 16] = 0xBB
data[39 * 16] = 0xAA
data[0] = 0x99
open(sys.argv[2], "wb").write(data)
EOF
cmp "$SAVED" "$EXPECTED" || e2e_fail "the saved bytes differ: $(cmp -l "$SAVED" "$EXPECTED" | head -5)"
cmp "$ORIGINAL" "$E2E_DIR/original.copy" || e2e_fail "the original file was changed"
echo "PASS"
