#!/bin/bash
# Real X input through the SDL backend: key codes and typed characters, keypad and
# NumLock, clicks and double clicks, the wheel, a drag out of the window, the
# clipboard (also with a reader that vanishes before its answer), a user's close.
# Usage: backend_probe_test.sh PROBE ABANDON_SELECTION
set -u
source "$(dirname "$0")/e2e_session.sh"
PROBE=$1
ABANDON_SELECTION=$2

e2e_require xclip
e2e_begin backend_probe
LOG="$E2E_DIR/events.log"
e2e_launch "$PROBE" "$LOG"
e2e_wait_window "Backend probe"
echo "window visible $(e2e_ms_since "$E2E_LAUNCH_NS") ms after launch; probe: $(head -n 1 "$LOG")"
e2e_point_into "$E2E_WINDOW" 100 100
# Where the window landed (a window manager puts its frame at the asked place).
e2e_geometry "$E2E_WINDOW"

xdotool key a shift+a alt+f ctrl+c Tab KP_Home Num_Lock KP_Home shift+KP_Home Num_Lock semicolon
# Characters missing from the keymap: xdotool maps a spare key for each; give the
# program time to read the press before xdotool takes the mapping back.
xdotool type --delay 200 'é€'
# A window manager takes its time over the keymap changes; a click it holds back
# meanwhile would arrive close enough to the next to count as a double click.
sleep 0.5
xdotool click 1
sleep 1
xdotool click --repeat 3 --delay 50 1
xdotool click 3
xdotool click 4
xdotool click 5
# A drag leaving the window keeps reporting to it, in its own coordinates.
xdotool mousedown 1
sleep 0.1
xdotool mousemove $((X - 50)) $((Y - 60))
sleep 0.1
xdotool mousemove $((X + 500)) $((Y + 400))
sleep 0.1
xdotool mouseup 1
e2e_point_into "$E2E_WINDOW" 100 100
xdotool key F2
e2e_wait_line "$LOG" "copied 1"
for attempt in 1 2 3; do "$ABANDON_SELECTION" || e2e_fail "abandon_selection failed"; done
sleep 0.2
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the probe died when a clipboard reader vanished: $(cat "$E2E_DIR/program.err")"
CLIPBOARD=$(timeout 5 xclip -o -selection clipboard)
printf 'from outside ✓' | xclip -i -selection clipboard -quiet 2>/dev/null &
E2E_HELPER_PIDS+=($!)
sleep 0.2
xdotool key F3
e2e_wait_line "$LOG" "clipboard 1 from outside ✓"
e2e_screenshot "$E2E_DIR/screen.png"
e2e_close "$E2E_WINDOW"
e2e_wait_exit 5

[ "$E2E_STATUS" = 0 ] || e2e_fail "the probe ended with status $E2E_STATUS"
[ "$CLIPBOARD" = "Grüße € 1" ] || e2e_fail "the clipboard held '$CLIPBOARD'"
# Inside the window's white square, then its blue background.
[ "$(e2e_pixel "$E2E_DIR/screen.png" $((X + 30)) $((Y + 30)))" = FFFFFF ] || e2e_fail "the square is not on the screen"
[ "$(e2e_pixel "$E2E_DIR/screen.png" $((X + 200)) $((Y + 150)))" = 336699 ] || e2e_fail "the background is not on the screen"

# These lines must appear in this order (others, such as focus changes, may come between).
e2e_expect_lines "$LOG" \
    "keydown vk=41 ch=61 mods=0" \
    "keydown vk=41 ch=41 mods=1" \
    "keydown vk=46 ch=0 mods=4" \
    "keydown vk=43 ch=0 mods=2" \
    "keydown vk=09 ch=0 mods=0" \
    "keydown vk=24 ch=0 mods=0" \
    "keydown vk=67 ch=37 mods=0" \
    "keydown vk=24 ch=0 mods=1" \
    "keyup vk=24 mods=0" \
    "keydown vk=BA ch=3B mods=0" \
    "text ch=E9" \
    "text ch=20AC" \
    "mousedown button=1 clicks=1 at=100,100" \
    "mousedown button=1 clicks=1 at=100,100" \
    "mousedown button=1 clicks=2 at=100,100" \
    "mousedown button=1 clicks=1 at=100,100" \
    "mousedown button=2 clicks=1 at=100,100" \
    "wheel 120 at=100,100" \
    "wheel -120 at=100,100" \
    "mousedown button=1 clicks=1 at=100,100" \
    "drag at=-50,-60" \
    "drag at=500,400" \
    "mouseup button=1 at=500,400" \
    "copied 1" \
    "clipboard 1 from outside ✓" \
    "close"
echo "PASS"
