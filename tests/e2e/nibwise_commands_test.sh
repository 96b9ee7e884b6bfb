#!/bin/bash
# The editor's commands with the desktop and the settings: bytes copied from the
# data pane reach another program as hex text, another program's text pastes
# over bytes, Find moves the cursor to a text, Insert adds zero bytes, and a new
# background colour and a new font survive a restart.
# Usage: nibwise_commands_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_require xclip
e2e_begin nibwise_commands
ORIGINAL="$E2E_DIR/original.bin"
SAVED="$E2E_DIR/saved.bin"
printf 'The quick brown fox jumps over the lazy dog.\nPack my box with five dozen liquor jugs.\n' >"$ORIGINAL"
nibwise_start "$1" "$ORIGINAL"

# Drag over "quick" (offsets 4 to 8), copy, and read the clipboard from outside.
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 4 0) mousedown 1
sleep 0.1
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 8 0)
sleep 0.1
xdotool mouseup 1
xdotool key ctrl+c
COPIED=
for i in $(seq 50); do
    COPIED=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) && [ -n "$COPIED" ] && break
    sleep 0.05
done
[ "$COPIED" = "71 75 69 63 6b " ] || e2e_fail "the clipboard held '$COPIED', not the hex text of \"quick\""

# Another program's text pastes over the bytes from the cursor (offset 4) on.
printf '4e 45 57 ' | xclip -i -selection clipboard -quiet 2>/dev/null &
XCLIP_PID=$!
E2E_HELPER_PIDS+=($XCLIP_PID)
for i in $(seq 50); do [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "4e 45 57 " ] && break; sleep 0.05; done
xdotool key ctrl+v
sleep 0.2
kill "$XCLIP_PID" && wait "$XCLIP_PID" 2>/dev/null

# Find puts the cursor on "lazy": the digits typed next make its "l" an "L".
xdotool key alt+i
e2e_wait_window "^Find ascii text for dates\$"
e2e_point_into "$E2E_WINDOW" 10 10
e2e_wait_focus "$E2E_WINDOW"
xdotool type --delay 20 lazy
xdotool key Return
e2e_wait_windows 1
e2e_wait_focus "$MAIN"
xdotool key 4 c

# Five zero bytes before "Pack" (offset 45): the Ok button is no default
# button, so Tab leads to it and Space presses it.
xdotool mousemove --window "$MAIN" $(nibwise_byte_at 13 2) click 1
xdotool key Insert
e2e_wait_window "^Insert Characters\$"
e2e_point_into "$E2E_WINDOW" 10 10
e2e_wait_focus "$E2E_WINDOW"
xdotool type --delay 20 5
xdotool key Tab space
e2e_wait_windows 1
e2e_wait_focus "$MAIN"
sleep 0.2
e2e_screenshot "$E2E_DIR/edited.png"
nibwise_save_as "$SAVED"

EXPECTED="$E2E_DIR/expected.bin"
printf 'The NEWck brown fox jumps over the Lazy dog.\n\0\0\0\0\0Pack my box with five dozen liquor jugs.\n' >"$EXPECTED"
cmp "$SAVED" "$EXPECTED" || e2e_fail "the saved bytes differ: $(od -An -c "$SAVED")"

# View > Change Colors: "Background" is the second entry of the sorted list.
xdotool key alt+v
e2e_wait_windows 2
xdotool key c
e2e_wait_window "^Change Colors\$"
COLORS=$E2E_WINDOW
e2e_point_into "$COLORS" 10 10
e2e_wait_focus "$COLORS"
xdotool key Home Down Tab space
e2e_wait_window "^Color\$"
CHOOSER=$E2E_WINDOW
e2e_point_into "$CHOOSER" 10 10
e2e_wait_focus "$CHOOSER"
setChannel() {
    xdotool key "alt+$1" End BackSpace BackSpace BackSpace
    xdotool type --delay 20 "$2"
}
setChannel r 18
setChannel g 52
setChannel u 86
sleep 0.2
e2e_screenshot "$E2E_DIR/chooser-set.png"
xdotool key Return
e2e_wait_focus "$COLORS"
xdotool key alt+d
e2e_wait_windows 1
e2e_wait_focus "$MAIN"

# View > Change Font: 16 points in the chooser, which opens on the stored font.
e2e_geometry "$MAIN"
WIDTH_BEFORE=$WIDTH
xdotool key alt+v
e2e_wait_windows 2
xdotool key f
e2e_wait_window "^Font\$"
FONT=$E2E_WINDOW
e2e_point_into "$FONT" 10 10
e2e_wait_focus "$FONT"
xdotool key alt+s End BackSpace BackSpace BackSpace
xdotool type --delay 20 16
xdotool key Return
e2e_wait_windows 1
e2e_wait_focus "$MAIN"
nibwise_exit

REGISTRY="$XDG_CONFIG_HOME/nibwise/registry.txt"
e2e_expect_lines "$REGISTRY" '"Background" = sz "5649426"'
e2e_expect_lines "$REGISTRY" '"FontSize" = sz "-21"'

# A restart draws with it: the data pane below the text is 0x12 0x34 0x56.
nibwise_start "$1" "$ORIGINAL"
e2e_geometry "$MAIN"
sleep 0.3
e2e_screenshot "$E2E_DIR/restarted.png"
PIXEL=$(e2e_pixel "$E2E_DIR/restarted.png" $((X + 200)) $((Y + HEIGHT - 30)))
[ "$PIXEL" = 123456 ] || e2e_fail "the background is $PIXEL after a restart, not 123456 (see restarted.png)"
# ... and with the larger font: 75 character widths of more than 7 pixels, plus 20 of frames and bar.
[ "$WIDTH" -gt "$WIDTH_BEFORE" ] && [ $(( (WIDTH - 20) % 75 )) -eq 0 ] ||
    e2e_fail "the window is $WIDTH wide after a restart with a 16-point font (was $WIDTH_BEFORE)"
nibwise_exit
echo "PASS"
