#!/bin/bash
# When the editor repaints its whole window (here after a paste), the panes'
# sunken edges must come back with them: a row of pixels below the text, crossing
# every pane and edge, looks the same before and after.
# Usage: nibwise_repaint_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_require xclip
e2e_begin nibwise_repaint
ORIGINAL="$E2E_DIR/original.bin"
printf 'Hello, world!\n' >"$ORIGINAL"
nibwise_start "$1" "$ORIGINAL"
e2e_geometry "$MAIN"
ROW=$((Y + HEIGHT - 60))
rowPixels() { convert "$1" -crop "${WIDTH}x1+${X}+${ROW}" +repage -depth 8 rgb:- | md5sum; }

sleep 0.3
e2e_screenshot "$E2E_DIR/before.png"
# Pasting the byte that is already there changes nothing but repaints everything.
printf '48 ' | xclip -i -selection clipboard -quiet 2>/dev/null &
E2E_HELPER_PIDS+=($!)
sleep 0.2
xdotool key ctrl+v
sleep 0.3
e2e_screenshot "$E2E_DIR/after.png"
[ "$(rowPixels "$E2E_DIR/before.png")" = "$(rowPixels "$E2E_DIR/after.png")" ] ||
    e2e_fail "the window looks different after repainting (compare before.png and after.png in $E2E_DIR)"
nibwise_exit
echo "PASS"
