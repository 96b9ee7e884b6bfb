#!/bin/bash
# Draws the README's screenshots again with the editor as it is built: each one is
# the editor's window under Xvfb, in grey. Compare them with the committed ones to
# see whether the README still shows what the program draws.
# Usage: docs/screenshots.sh NIBWISE [OUTPUT_FOLDER]   (default: docs/)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/e2e_session.sh"
source "$here/../tests/e2e/nibwise_steps.sh"
NIBWISE=$(realpath "$1")
OUT=$(realpath "${2:-$here}")

e2e_require python3
E2E_OUTPUT_DIR=$(mktemp -d)
e2e_begin screenshots
window_shot() {
    eval "$(xdotool getwindowgeometry --shell "$MAIN")"
    e2e_screenshot "$E2E_DIR/screen.png"
    convert "$E2E_DIR/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray "$OUT/$1"
}

# A small file of 228 bytes: a header, a sentence, some counting, some noise.
SMALL="$E2E_DIR/small.bin"
python3 - "$SMALL" <<'PYTHON'
import sys
data = (bytes.fromhex("7f4e4257010002003412000000030609") + bytes(range(0x0c, 0x16, 3)) +
        b"Nibwise: a small, fast hex editor.\nOvertype digits or characters; select, copy, paste, find.\n" +
        bytes(i // 4 for i in range(32)) + b"Saved through a temporary file." + bytes(5) +
        bytes((0x25 * (i + 1)) & 0xFF for i in range(47)))
open(sys.argv[1], "wb").write(data)
PYTHON
nibwise_start "$NIBWISE" "$SMALL"
sleep 0.4
window_shot hex-view.png
# The octal view, a selection dragged from offset 0x14 to offset 0x3D.
xdotool key alt+v
e2e_wait_windows 2
xdotool key o
sleep 0.4
e2e_point_into "$MAIN" 200 100
xdotool mousemove --window "$MAIN" $((56 + 28 * 4)) $((30 + 14 * 1)) mousedown 1
sleep 0.1
xdotool mousemove --window "$MAIN" $((56 + 28 * 8)) $((30 + 14 * 2))
sleep 0.1
xdotool mousemove --window "$MAIN" $((56 + 28 * 13)) $((30 + 14 * 3))
sleep 0.1
xdotool mouseup 1
sleep 0.3
window_shot octal-selection.png
nibwise_exit

# A 3 MB file shown at its end, where the offsets have six digits.
LARGE="$E2E_DIR/large.bin"
python3 - "$LARGE" <<'PYTHON'
import sys
size = 3 * 1024 * 1024
data = bytearray((i * 37 + (i >> 8)) & 0xFF for i in range(size))
note = b"A 3 MB file: every offset is shown in full, six digits and all."
data[0x2FFF10:0x2FFF10 + len(note)] = note
open(sys.argv[1], "wb").write(data)
PYTHON
nibwise_start "$NIBWISE" "$LARGE"
xdotool key End
sleep 0.4
window_shot long-offsets.png
nibwise_exit
rm -rf "$E2E_OUTPUT_DIR"
