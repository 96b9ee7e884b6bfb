# Steps shared by the end-to-end tests of the editor; sourced after e2e_session.sh.
#
#   nibwise_start NIBWISE FILE   start the editor on FILE; $MAIN is its window
#   nibwise_byte_at COLUMN ROW   window coordinates of a byte's first digit in the data pane
#   nibwise_save_as PATH         File > Save As through the Save dialog; waits for the file
#   nibwise_exit                 File > Exit; waits for the editor to end

nibwise_start() {
    # Settings go to a registry file of the test's own, not the user's.
    export XDG_CONFIG_HOME="$E2E_DIR/config"
    e2e_launch "$1" "$2"
    e2e_wait_window "^Nibwise - $2\$"
    echo "editor window visible $(e2e_ms_since "$E2E_LAUNCH_NS") ms after launch"
    MAIN=$E2E_WINDOW
    e2e_point_into "$MAIN" 200 100
    e2e_wait_focus "$MAIN"
}

# The default font is 7 pixels wide and 14 high (Courier New 14, served by
# Liberation Mono); the data pane shows 16 bytes a row, three characters each.
# A third argument counts the offset digits beyond four (a file over 64 KiB),
# which widen the offset pane and move the other panes right.
nibwise_byte_at() {
    echo "$((56 + 7 * ${3:-0} + 21 * $1)) $((30 + 14 * $2))"
}

nibwise_save_as() {
    xdotool key alt+f
    e2e_wait_windows 2
    xdotool key s
    e2e_wait_window "^Save\$"
    e2e_point_into "$E2E_WINDOW" 10 10
    e2e_wait_focus "$E2E_WINDOW"
    # The name box opens with the current path, all of it selected: typing replaces it.
    xdotool type --delay 20 "$1"
    xdotool key Return
    local i
    for i in $(seq 100); do [ -s "$1" ] && break; sleep 0.05; done
    if [ ! -s "$1" ]; then
        e2e_screenshot "$E2E_DIR/save-failed.png"
        e2e_fail "nothing was saved to $1 (see save-failed.png)"
    fi
    e2e_wait_window "^Nibwise - $1\$"
    e2e_point_into "$MAIN" 200 100
    e2e_wait_focus "$MAIN"
}

nibwise_exit() {
    xdotool key alt+f
    e2e_wait_windows 2
    xdotool key x
    e2e_wait_exit 5
}
