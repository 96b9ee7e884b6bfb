#!/bin/bash
# A Win32 program on the window layer, in a real X display: typing, the scroll
# bar's arrow, menu commands by mouse, by Alt+mnemonic and on a grayed item, and
# a user's close.
# Usage: demo_window_test.sh DEMO
set -u
source "$(dirname "$0")/e2e_session.sh"
DEMO=$1

e2e_begin demo_window
LOG="$E2E_DIR/demo.log"
e2e_launch "$DEMO" "$LOG"
e2e_wait_window "Nibwise demo"
VISIBLE_MS=$(e2e_ms_since "$E2E_LAUNCH_NS")
e2e_wait_line "$LOG" "painted 1"
echo "window visible $VISIBLE_MS ms after launch, painted after $(e2e_ms_since "$E2E_LAUNCH_NS") ms"
MAIN=$E2E_WINDOW
e2e_geometry "$MAIN"

e2e_point_into "$MAIN" 150 150
xdotool key a
e2e_wait_line "$LOG" "char 97"

# The scroll bar's down arrow sits in the bottom right corner.
xdotool mousemove --window "$MAIN" $((WIDTH - 9)) $((HEIGHT - 9)) click 1
e2e_wait_line "$LOG" "vscroll 8"

# File opened with the mouse, Hello chosen by its mnemonic.
xdotool mousemove --window "$MAIN" 25 9 click 1
e2e_wait_windows 2
xdotool key h
e2e_wait_line "$LOG" "command 101"
e2e_wait_windows 1

# View opened with Alt+V: the grayed item cannot be chosen; Esc closes the menu.
xdotool key alt+v
e2e_wait_windows 2
e2e_screenshot "$E2E_DIR/view-menu.png"
xdotool key g
sleep 0.3
xdotool key Escape
e2e_wait_windows 1

# View opened again, its first item clicked.
e2e_point_into "$MAIN" 150 150
xdotool mousemove --window "$MAIN" 55 9 click 1
e2e_wait_windows 2
POPUP=${E2E_WINDOWS[1]}
[ "$POPUP" = "$MAIN" ] && POPUP=${E2E_WINDOWS[0]}
xdotool mousemove --window "$POPUP" 30 10 click 1
e2e_wait_line "$LOG" "command 201"
e2e_wait_windows 1

e2e_screenshot "$E2E_DIR/final.png"
e2e_close "$MAIN"
e2e_wait_exit 5
[ "$E2E_STATUS" = 0 ] || e2e_fail "the demo ended with status $E2E_STATUS"

e2e_expect_lines "$LOG" "painted 1" "char 97" "vscroll 1" "vscroll 8" "command 101" "command 201" "destroy 0"
grep -qx "command 202" "$LOG" && e2e_fail "the grayed item was chosen"

# The first line of text is drawn opaque on light yellow: its background must be on the screen.
YELLOW=$(convert "$E2E_DIR/final.png" -fill black +opaque '#FFFFE0' -fill white -opaque '#FFFFE0' \
    -format '%[fx:round(mean*w*h)]' info:)
[ "$YELLOW" -gt 500 ] || e2e_fail "the text background covers only $YELLOW pixels"
echo "PASS"
