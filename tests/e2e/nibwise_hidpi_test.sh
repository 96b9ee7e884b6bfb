#!/bin/bash
# The editor on a 2x desktop (Xft.dpi 192 in the X resources, as desktops set it):
# the window is twice its 96-DPI size, and a click at the centre of a byte's cell,
# in display pixels, puts the cursor on that byte (typed digits land there and
# are saved). Leaves hidpi.png, the screen at 2x, to look at.
# Usage: nibwise_hidpi_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_require python3 xrdb
e2e_begin nibwise_hidpi
unset GDK_SCALE
ORIGINAL="$E2E_DIR/original.bin"
SAVED="$E2E_DIR/saved.bin"
python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(256)) * 2)' >"$ORIGINAL"

sizeOf() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$WIDTH $HEIGHT"; }

# At 96 DPI first, for the size to compare with.
nibwise_start "$1" "$ORIGINAL"
read -r WIDTH_96 HEIGHT_96 <<<"$(sizeOf "$MAIN")"
nibwise_exit

echo "Xft.dpi: 192" | xrdb -merge || e2e_fail "xrdb could not set Xft.dpi"
nibwise_start "$1" "$ORIGINAL"
read -r WIDTH_2X HEIGHT_2X <<<"$(sizeOf "$MAIN")"
echo "window ${WIDTH_96}x${HEIGHT_96} at 96 DPI, ${WIDTH_2X}x${HEIGHT_2X} at 192"
[ "$WIDTH_2X" -eq $((2 * WIDTH_96)) ] && [ "$HEIGHT_2X" -eq $((2 * HEIGHT_96)) ] ||
    e2e_fail "the window is ${WIDTH_2X}x${HEIGHT_2X} at 2x, not twice ${WIDTH_96}x${HEIGHT_96}"

# The centre of the cell of byte 0x25 (column 5, row 2), in display pixels.
read -r X Y <<<"$(nibwise_byte_at 5 2)"
xdotool mousemove --window "$MAIN" $((2 * X)) $((2 * Y)) click 1
sleep 0.1
xdotool key 5 a
sleep 0.2
e2e_screenshot "$E2E_DIR/hidpi.png"
nibwise_save_as "$SAVED"
nibwise_exit

python3 - "$ORIGINAL" "$SAVED" <<'PY' || e2e_fail "the typed byte did not land on offset 0x25"
import sys
original, saved = (open(p, "rb").read() for p in sys.argv[1:3])
expected = bytearray(original)
expected[0x25] = 0x5A
sys.exit(0 if saved == bytes(expected) else 1)
PY
echo "a click at the centre of byte 0x25's cell hit it"
