# Shared steps of the end-to-end tests; sourced by each test script (bash).
# Each test gets an Xvfb of its own on a display number Xvfb picks itself, so tests
# can run side by side with each other and with anyone else's X servers.
# With E2E_WINDOW_MANAGER=openbox (or xfwm4, Xfce's) the test's display also runs
# that window manager, started before the program, as a desktop user's would;
# without it the display is bare.
# E2E_XVFB_RESETS=1 leaves Xvfb its default of resetting (and refusing
# connections meanwhile) whenever its last client leaves.
#
#   e2e_require TOOL...     skip the test unless these programs are installed
#   e2e_begin NAME          work directory $E2E_DIR, X server, cleanup on exit
#   e2e_launch CMD...       start the program under test ($E2E_PID, $E2E_LAUNCH_NS)
#   e2e_wait_window [NAME]  wait until the program shows a window ($E2E_WINDOW)
#   e2e_wait_windows N      wait until the program shows exactly N windows ($E2E_WINDOWS, newest last)
#   e2e_wait_line FILE LINE wait until a file holds that exact line
#   e2e_wait_focus WIN      wait until a window has the keyboard focus
#   e2e_expect_lines FILE LINE...  the lines appear in the file in this order
#   e2e_point_into WIN X Y  move the pointer into a window (focus follows the pointer)
#   e2e_screenshot FILE     the whole screen as PNG
#   e2e_pixel FILE X Y      colour of one screenshot pixel as RRGGBB
#   e2e_geometry WIN        $X $Y (screen) $WIDTH $HEIGHT of a window's own area, frame excluded
#   e2e_close WIN           ask a window to close like a user would (helper: $E2E_CLOSE_WINDOW)
#   e2e_wait_exit SECONDS   wait for the program to end ($E2E_STATUS)
#   e2e_fail MESSAGE        fail the test

E2E_SKIP=77
E2E_PID=
E2E_XVFB_PID=
E2E_WM_PID=
E2E_BUS_PID=
E2E_HELPER_PIDS=()   # other processes a test started (e.g. xclip serving a selection)

e2e_now_ns() { date +%s%N; }
e2e_ms_since() { echo $(( ($(e2e_now_ns) - $1) / 1000000 )); }

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_cleanup() {
    # Only what this script started, by its own process ids.
    # The X server goes last, once its clients are gone, so none of them complains.
    local pid
    for pid in "${E2E_HELPER_PIDS[@]}" $E2E_PID; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    if [ -n "$E2E_WM_PID" ]; then kill "$E2E_WM_PID" 2>/dev/null && wait "$E2E_WM_PID" 2>/dev/null; fi
    if [ -n "$E2E_BUS_PID" ]; then kill "$E2E_BUS_PID" 2>/dev/null && wait "$E2E_BUS_PID" 2>/dev/null; fi
    if [ -n "$E2E_XVFB_PID" ]; then kill "$E2E_XVFB_PID" 2>/dev/null && wait "$E2E_XVFB_PID" 2>/dev/null; fi
}

e2e_require() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (end-to-end tests need xvfb, xdotool, imagemagick and xclip)"
            exit $E2E_SKIP
        fi
    done
}

e2e_begin() {
    E2E_DIR="${E2E_OUTPUT_DIR:-$PWD}/e2e-$1${E2E_WINDOW_MANAGER:+-$E2E_WINDOW_MANAGER}"
    rm -rf "$E2E_DIR"
    mkdir -p "$E2E_DIR" || e2e_fail "cannot create $E2E_DIR"
    trap e2e_cleanup EXIT
    e2e_require Xvfb xdotool import convert
    # Xvfb writes the display number it chose to the descriptor once it accepts clients.
    # -noreset: by default the server resets whenever its last client leaves, and
    # refuses connections meanwhile; a program started right after another ended
    # would then find no display.
    [ -z "${E2E_WINDOW_MANAGER:-}" ] || e2e_require "$E2E_WINDOW_MANAGER" xprop
    local numberFile="$E2E_DIR/xvfb-display"
    local reset=-noreset
    [ "${E2E_XVFB_RESETS:-0}" = 1 ] && reset=
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp $reset 3>"$numberFile" 2>"$E2E_DIR/xvfb.log" &
    E2E_XVFB_PID=$!
    local i
    for i in $(seq 200); do
        if grep -q '^[0-9][0-9]*$' "$numberFile" 2>/dev/null; then break; fi
        if ! kill -0 "$E2E_XVFB_PID" 2>/dev/null; then break; fi
        sleep 0.05
    done
    if ! grep -q '^[0-9][0-9]*$' "$numberFile" 2>/dev/null; then
        echo "SKIP: no X server could be started (see $E2E_DIR/xvfb.log)"
        exit $E2E_SKIP
    fi
    export DISPLAY=":$(cat "$numberFile")"
    unset WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=x11
    [ -z "${E2E_WINDOW_MANAGER:-}" ] || e2e_start_window_manager
}

# The window manager with its default configuration (not the user's), ready once
# it has announced itself on the root window.
e2e_start_window_manager() {
    local command=("$E2E_WINDOW_MANAGER" --sm-disable)
    if [ "$E2E_WINDOW_MANAGER" = xfwm4 ]; then
        # Xfwm4 reads its settings over a session bus: it gets one of its own, ended
        # with the test (and no accessibility bus, which would outlive it).
        e2e_require dbus-daemon
        dbus-daemon --session --nofork --print-address=3 3>"$E2E_DIR/bus-address" 2>"$E2E_DIR/bus.log" &
        E2E_BUS_PID=$!
        local j
        for j in $(seq 250); do
            [ -s "$E2E_DIR/bus-address" ] && break
            sleep 0.02
        done
        [ -s "$E2E_DIR/bus-address" ] || e2e_fail "no session bus for xfwm4 (see $E2E_DIR/bus.log)"
        command=(env DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$E2E_DIR/bus-address")" NO_AT_BRIDGE=1
            xfwm4 --compositor=off --sm-client-disable)
    fi
    XDG_CONFIG_HOME="$E2E_DIR/wm-config" "${command[@]}" >"$E2E_DIR/wm.log" 2>&1 &
    E2E_WM_PID=$!
    local i
    for i in $(seq 250); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$E2E_WM_PID" 2>/dev/null || e2e_fail "$E2E_WINDOW_MANAGER ended at start (see $E2E_DIR/wm.log)"
        sleep 0.02
    done
    e2e_fail "$E2E_WINDOW_MANAGER did not start within 5 s"
}

e2e_launch() {
    E2E_LAUNCH_NS=$(e2e_now_ns)
    "$@" >"$E2E_DIR/program.out" 2>"$E2E_DIR/program.err" &
    E2E_PID=$!
}

# Visible windows of the program, optionally only those whose title matches NAME.
e2e_windows() {
    if [ -n "${1:-}" ]; then
        xdotool search --all --onlyvisible --pid "$E2E_PID" --name "$1" 2>/dev/null
    else
        xdotool search --all --onlyvisible --pid "$E2E_PID" 2>/dev/null
    fi
}

e2e_wait_window() {
    local i
    for i in $(seq 500); do
        E2E_WINDOW=$(e2e_windows "${1:-}" | head -n 1)
        [ -n "$E2E_WINDOW" ] && return 0
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended before showing a window${1:+ named '$1'} (stderr: $(head -c 500 "$E2E_DIR/program.err"))"
        sleep 0.02
    done
    e2e_fail "no window${1:+ named '$1'} appeared within 10 s"
}

e2e_wait_windows() {
    local i
    for i in $(seq 250); do
        E2E_WINDOWS=($(e2e_windows))
        [ "${#E2E_WINDOWS[@]}" -eq "$1" ] && return 0
        sleep 0.02
    done
    e2e_fail "the program shows ${#E2E_WINDOWS[@]} windows, not $1"
}

# Keys sent before the program has moved the focus to a new window would go to
# the old one: wait for the move.
e2e_wait_focus() {
    local i
    for i in $(seq 250); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.02
    done
    e2e_fail "window $1 did not get the keyboard focus within 5 s"
}

e2e_wait_line() {
    local i
    for i in $(seq 250); do
        grep -qxF -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.02
    done
    echo "--- $1:" >&2
    cat "$1" >&2
    e2e_fail "'$2' did not appear in $1 within 5 s"
}

e2e_expect_lines() {
    local file=$1 next line
    shift
    local expected=("$@")
    next=0
    while IFS= read -r line; do
        [ "$next" -lt "${#expected[@]}" ] && [ "$line" = "${expected[$next]}" ] && next=$((next + 1))
    done <"$file"
    if [ "$next" -lt "${#expected[@]}" ]; then
        echo "--- $file:" >&2
        cat "$file" >&2
        e2e_fail "missing or out of order in $file: '${expected[$next]}'"
    fi
}

e2e_point_into() {
    xdotool mousemove --window "$1" "$2" "$3" || e2e_fail "cannot move the pointer into window $1"
    sleep 0.05
}

e2e_screenshot() {
    import -window root "$1" || e2e_fail "screenshot $1 failed"
}

e2e_pixel() {
    convert "$1" -format '%[hex:p{'"$2"','"$3"'}]' info:- | cut -c1-6
}

# xdotool reports a framed window's position relative to its frame; xwininfo gives the screen's.
e2e_geometry() {
    local info
    info=$(xwininfo -id "$1") || e2e_fail "cannot read the geometry of window $1"
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

e2e_close() {
    [ -x "${E2E_CLOSE_WINDOW:-}" ] || e2e_fail "E2E_CLOSE_WINDOW does not name the close_window helper"
    "$E2E_CLOSE_WINDOW" "$1" || e2e_fail "cannot ask window $1 to close"
}

e2e_wait_exit() {
    local i
    for i in $(seq $(( $1 * 50 ))); do
        if ! kill -0 "$E2E_PID" 2>/dev/null; then
            wait "$E2E_PID"
            E2E_STATUS=$?
            E2E_PID=
            return 0
        fi
        sleep 0.02
    done
    e2e_fail "the program did not end within $1 s"
}
