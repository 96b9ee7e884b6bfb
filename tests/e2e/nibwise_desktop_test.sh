#!/bin/bash
# The editor as the desktop sees it: what the window manager is told about the
# main window, Find and a message box (type, owner, modality, which frame buttons
# and sizing); a click outside an open menu, even outside the program, closes it;
# after a menu closed by keys the keyboard is back in the data pane; under a window
# manager, maximising the main window leaves a clean window of the editor's size.
# Usage: nibwise_desktop_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_begin nibwise_desktop
ORIGINAL="$E2E_DIR/original.bin"
SAVED="$E2E_DIR/saved.bin"
printf 'Hello, world!\n' >"$ORIGINAL"
nibwise_start "$1" "$ORIGINAL"

property() { xprop -id "$1" "$2" 2>/dev/null; }
expectProperty() {  # WINDOW PROPERTY TEXT: the property's value mentions TEXT
    property "$1" "$2" | grep -qF -- "$3" || e2e_fail "$2 of window $1 lacks '$3': $(property "$1" "$2")"
}
refuseProperty() {  # WINDOW PROPERTY TEXT
    if property "$1" "$2" | grep -qF -- "$3"; then e2e_fail "$2 of window $1 has '$3': $(property "$1" "$2")"; fi
}
# min = max size hints: the window manager may neither resize nor maximise it.
fixedSize() {
    local hints min max
    hints=$(property "$1" WM_NORMAL_HINTS)
    min=$(sed -n 's/.*minimum size: *//p' <<<"$hints")
    max=$(sed -n 's/.*maximum size: *//p' <<<"$hints")
    [ -n "$min" ] && [ "$min" = "$max" ]
}

# The main window (WS_OVERLAPPEDWINDOW): a normal window that may be maximised.
expectProperty "$MAIN" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL
if fixedSize "$MAIN"; then e2e_fail "the main window has a fixed size: $(property "$MAIN" WM_NORMAL_HINTS)"; fi
if [ -n "${E2E_WINDOW_MANAGER:-}" ]; then
    expectProperty "$MAIN" _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_MAXIMIZE_HORZ
    expectProperty "$MAIN" _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_MINIMIZE
fi

# Find: a modal dialog transient for the editor, with a close button only.
xdotool key alt+i
e2e_wait_window "^Find ascii text for dates\$"
FIND=$E2E_WINDOW
expectProperty "$FIND" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DIALOG
expectProperty "$FIND" WM_TRANSIENT_FOR "$(printf '0x%x' "$MAIN")"
expectProperty "$FIND" _NET_WM_STATE _NET_WM_STATE_MODAL
fixedSize "$FIND" || e2e_fail "Find may be resized: $(property "$FIND" WM_NORMAL_HINTS)"
if [ -n "${E2E_WINDOW_MANAGER:-}" ]; then
    expectProperty "$FIND" _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_CLOSE
    # (Openbox keeps its own minimise for dialogs whatever the Motif hints say; xfwm4 follows them.)
    refused="MAXIMIZE_HORZ RESIZE"
    [ "$E2E_WINDOW_MANAGER" = xfwm4 ] && refused="$refused MINIMIZE"
    for action in $refused; do refuseProperty "$FIND" _NET_WM_ALLOWED_ACTIONS "_NET_WM_ACTION_$action"; done
    # The title is not cut short by buttons Find does not have.
    e2e_screenshot "$E2E_DIR/find.png"
fi
# A search that fails: its message box is a dialog too.
e2e_point_into "$FIND" 10 10
e2e_wait_focus "$FIND"
xdotool type --delay 20 zzz
xdotool key Return
e2e_wait_window "^String Not Found\$"
BOX=$E2E_WINDOW
expectProperty "$BOX" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DIALOG
fixedSize "$BOX" || e2e_fail "the message box may be resized: $(property "$BOX" WM_NORMAL_HINTS)"
e2e_point_into "$BOX" 10 10
e2e_wait_focus "$BOX"
xdotool key Return
e2e_wait_windows 1
e2e_point_into "$MAIN" 200 100
e2e_wait_focus "$MAIN"

# Alt+F, Esc, Esc: the drop-down closes, then the bar; the keys go to the data pane again.
xdotool key alt+f
e2e_wait_windows 2
xdotool key Escape
e2e_wait_windows 1
xdotool key Escape
sleep 0.2
e2e_wait_focus "$MAIN"
xdotool key 4 2

# A click far outside the program while File is open closes the menu with no
# command, and the keys typed next reach the data pane, not the menu.
xdotool key alt+f
e2e_wait_windows 2
xdotool mousemove 1270 1010 click 1
e2e_wait_windows 1
e2e_point_into "$MAIN" 200 100
e2e_wait_focus "$MAIN"
xdotool key 4 3

if [ -n "${E2E_WINDOW_MANAGER:-}" ]; then
    # Maximised by the window manager, the editor keeps its size: the native window
    # is restored to it and shows the editor as before.
    e2e_geometry "$MAIN"
    WIDTH_BEFORE=$WIDTH HEIGHT_BEFORE=$HEIGHT
    e2e_screenshot "$E2E_DIR/before-maximise.png"
    convert "$E2E_DIR/before-maximise.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_DIR/window-before.png"
    wmctrl -i -r "$MAIN" -b add,maximized_vert,maximized_horz || e2e_fail "wmctrl could not maximise the window"
    sleep 1
    e2e_geometry "$MAIN"
    e2e_screenshot "$E2E_DIR/maximised.png"
    [ "$WIDTH"x"$HEIGHT" = "$WIDTH_BEFORE"x"$HEIGHT_BEFORE" ] ||
        e2e_fail "after maximising, the window is ${WIDTH}x$HEIGHT, not ${WIDTH_BEFORE}x$HEIGHT_BEFORE (see maximised.png)"
    refuseProperty "$MAIN" _NET_WM_STATE _NET_WM_STATE_MAXIMIZED
    convert "$E2E_DIR/maximised.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_DIR/window-after.png"
    DIFFERENT=$(compare -metric AE "$E2E_DIR/window-before.png" "$E2E_DIR/window-after.png" null: 2>&1)
    # The caret may blink between the shots: at most one character cell differs.
    [ "${DIFFERENT%% *}" -le 200 ] 2>/dev/null ||
        e2e_fail "the window's picture changed in $DIFFERENT pixels after maximising (see maximised.png)"
    e2e_point_into "$MAIN" 200 100
    e2e_wait_focus "$MAIN"
fi

nibwise_save_as "$SAVED"
nibwise_exit
EXPECTED="$E2E_DIR/expected.bin"
printf 'BCllo, world!\n' >"$EXPECTED"
cmp "$SAVED" "$EXPECTED" || e2e_fail "the saved bytes differ: $(od -An -c "$SAVED")"
echo "PASS"
