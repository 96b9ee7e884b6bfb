#!/bin/bash
# A modal dialog in a real X display, where no window manager enforces modality:
# while About is open, keys and clicks aimed at the editor must not reach it, and
# the close box, Esc and Enter leave About open (Enter means IDOK while Ok only
# has the focus the dialog gave it); Tab then Enter presses Ok, which closes it
# and the keyboard is back in the data pane.
# Usage: nibwise_modal_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_begin nibwise_modal
ORIGINAL="$E2E_DIR/original.bin"
SAVED="$E2E_DIR/saved.bin"
printf 'Hello, world!\n' >"$ORIGINAL"
nibwise_start "$1" "$ORIGINAL"
e2e_geometry "$MAIN"

xdotool key alt+a
e2e_wait_window "^About Nibwise\$"
ABOUT=$E2E_WINDOW
sleep 0.3
e2e_screenshot "$E2E_DIR/about.png"

# Aim at the editor: its bottom right corner lies outside About.
e2e_point_into "$MAIN" $((WIDTH - 20)) $((HEIGHT - 20))
xdotool click 1
xdotool key 4 1
e2e_close "$ABOUT"
xdotool key Escape
xdotool key Return
sleep 0.5
[ -n "$(e2e_windows "^About Nibwise\$")" ] || e2e_fail "About closed without its Ok button"

xdotool key Tab Return
e2e_wait_windows 1
e2e_wait_focus "$MAIN"
# The cursor is still on the first byte: "4" "2" makes it 0x42.
xdotool key 4 2
nibwise_save_as "$SAVED"
nibwise_exit
EXPECTED="$E2E_DIR/expected.bin"
printf 'Bello, world!\n' >"$EXPECTED"
cmp "$SAVED" "$EXPECTED" || e2e_fail "the saved bytes differ: $(od -An -c "$SAVED")"
echo "PASS"
