#!/bin/bash
# A 3 MB file needs six offset digits: the offset pane widens to hold them and
# the other panes move over. The labels of the last page are read back from a
# screenshot, each character cell matched against the character pane's own
# drawing of "0123456789ABCDEF", which the file repeats on every row.
# Usage: nibwise_long_offsets_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_require python3
e2e_begin nibwise_long_offsets
LARGE="$E2E_DIR/large.bin"
python3 -c 'import sys; sys.stdout.buffer.write(b"0123456789ABCDEF" * (3 * 1024 * 1024 // 16))' >"$LARGE"
nibwise_start "$1" "$LARGE"
# The last page: rows 0x2FFE8 to 0x30000, the cursor on the end position in the last.
xdotool key End
sleep 0.4
e2e_geometry "$MAIN"
e2e_screenshot "$E2E_DIR/screen.png"
convert "$E2E_DIR/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -depth 8 gray:"$E2E_DIR/window.gray" ||
    e2e_fail "cannot crop the window from the screenshot"

python3 - "$E2E_DIR/window.gray" "$WIDTH" <<'PYTHON' || e2e_fail "the offsets do not read in full (see screen.png in $E2E_DIR)"
import sys

path, width = sys.argv[1], int(sys.argv[2])
pixels = open(path, "rb").read()
# Characters are 7 by 14 pixels; the panes' client areas start 2 pixels inside
# their sunken edges, below the menu bar; the offset pane is 6 + 2 characters wide.
CW, LH, TOP = 7, 14, 23
offset_x = 4
ascii_x = 2 + 8 * CW + 50 * CW + 2

def cell(x, y):
    return b"".join(pixels[(y + j) * width + x : (y + j) * width + x + CW] for j in range(LH))

glyphs = {c: cell(ascii_x + CW * (1 + i), TOP) for i, c in enumerate("0123456789ABCDEF")}
if len(set(glyphs.values())) != 16 or any(max(g) < 128 for g in glyphs.values()):
    sys.exit("the character pane is not where six offset digits put it: no 0123456789ABCDEF there")
glyphs[" "] = bytes(CW * LH)

# The character a cell shows: the same glyph, pixel for pixel (up to a little
# rounding), or "?" for anything else, a glyph cut by the pane's edge among them.
def read(x, y):
    seen = cell(x, y)
    distance = {c: sum(abs(a - b) for a, b in zip(g, seen)) for c, g in glyphs.items()}
    best = min(distance, key=distance.get)
    return best if distance[best] <= 2 * CW * LH else "?"

failures = 0
for row in range(24):  # the 25th row carries the cursor
    y = TOP + LH * row
    expected = "%6X" % ((0x2FFE8 + row) * 16)
    shown = "".join(read(offset_x + CW * (1 + k), y) for k in range(6))
    if shown != expected:
        print("row %d shows %r, not %r" % (row, shown, expected))
        failures += 1
print("%d of 24 offset labels read in full" % (24 - failures))
sys.exit(1 if failures else 0)
PYTHON
nibwise_exit
echo "PASS"
