#!/bin/bash
# The genuine Windows build at work: nibwise.exe under Wine and the Linux build,
# each in an Xvfb of its own, get the same keys — a file opened from the command
# line, hex digits, characters, the octal view and its digits, zero bytes through
# the Insert Characters dialog, Save As through the Save dialog — and both must
# save the bytes worked out here by hand.
# Skips (77) only when nibwise.exe has not been built or Wine is not installed;
# tools/test builds the one and installs the other.
# Usage: nibwise_windows_build_test.sh NIBWISE NIBWISE_EXE
set -u
source "$(dirname "$0")/../e2e/e2e_session.sh"

# Absolute paths: each run works in its own directory.
LINUX_BUILD=$(realpath -m -- "$1")
WINDOWS_BUILD=$(realpath -m -- "$2")
if [ ! -f "$WINDOWS_BUILD" ]; then
    echo "SKIP: no Windows build at $WINDOWS_BUILD (tools/test builds it in build-mingw)"
    exit $E2E_SKIP
fi
for tool in wine wineboot wineserver; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (tools/install-wine installs Wine)"
        exit $E2E_SKIP
    fi
done

# The 18 bytes of original.bin save as 21 once the keys below have done their
# work: 41 ab: hex digits at offsets 0 and 1; "xyz": characters at 2 to 4;
# octal 101 (0x41) at 5; octal 577 at 6 stores 377 (0xff): a first octal digit
# holds only 0 to 3; three zero bytes inserted at 7, before "world", the first
# made octal 041 ("!") and the second "Q" in the character pane.
ORIGINAL_BYTES='Hello, world!\n\x00\x01\x02\xff'
EXPECTED_BYTES='\x41\xabxyzA\xff!Q\x00world!\n\x00\x01\x02\xff'

# Switching to octal widens the window by 16 character widths of the default
# font, 7 pixels each.
OCTAL_WIDENING=112

FLAVOR=
WINDOW=

# Moves the pointer into a window: without a window manager the keyboard follows
# the pointer. The Linux build moves the X focus itself, so its move is awaited;
# Wine leaves the X focus on the pointer's window and routes keys to its own
# focus window when it reads them.
enter() {
    e2e_point_into "$1" "$2" "$3"
    if [ "$FLAVOR" = linux ]; then e2e_wait_focus "$1"; fi
}

# wait_title TITLE SECONDS: a visible window of the program with exactly this
# title ($WINDOW). Exact comparison: Windows paths are full of regex characters.
wait_title() {
    local i w
    for i in $(seq $(( $2 * 10 ))); do
        for w in $(e2e_windows); do
            if [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ]; then WINDOW=$w; return 0; fi
        done
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$FLAVOR: the program ended while waiting for '$1' (stderr: $(head -c 500 "$E2E_DIR/program.err"))"
        sleep 0.1
    done
    e2e_screenshot "$E2E_DIR/no-window.png"
    e2e_fail "$FLAVOR: no window titled '$1' within $2 s (see no-window.png)"
}

# wait_windows COUNT SECONDS: the program shows exactly COUNT windows (menus included).
wait_windows() {
    local i shown
    for i in $(seq $(( $2 * 20 ))); do
        shown=$(e2e_windows | wc -l)
        [ "$shown" -eq "$1" ] && return 0
        sleep 0.05
    done
    e2e_screenshot "$E2E_DIR/window-count.png"
    e2e_fail "$FLAVOR: the program shows $shown windows, not $1 (see window-count.png)"
}

# menu KEY LETTER: opens a menu of the bar and picks an item.
menu() {
    xdotool key "$1"
    wait_windows 2 20
    xdotool key "$2"
}

main_width() {
    eval "$(xdotool getwindowgeometry --shell "$MAIN")"
    echo "$WIDTH"
}

# run_scenario SAVE_NAME COMMAND...: starts COMMAND original.bin in $E2E_DIR,
# types the keys and saves to SAVE_NAME (as the program's Save dialog takes it).
run_scenario() {
    local saveName=$1
    shift
    cd "$E2E_DIR" || e2e_fail "cannot enter $E2E_DIR"
    printf "$ORIGINAL_BYTES" >original.bin
    e2e_launch "$@" original.bin
    # A fresh Wine prefix takes its time for the first window.
    wait_title "Nibwise - original.bin" 60
    echo "$FLAVOR: editor window visible $(e2e_ms_since "$E2E_LAUNCH_NS") ms after launch"
    MAIN=$WINDOW
    enter "$MAIN" 200 100
    local hexWidth
    hexWidth=$(main_width)

    # Two bytes as hex digits, three as characters after Tab, Tab back.
    xdotool key 4 1 a b Tab
    xdotool type --delay 20 xyz
    xdotool key Tab
    # Octal digits from offset 5 on.
    menu alt+v o
    xdotool key 1 0 1 5 7 7
    # Three zero bytes at the cursor (offset 7): Ok is no default button, so
    # Tab leads to it and Space presses it.
    menu alt+e i
    wait_title "Insert Characters" 20
    enter "$WINDOW" 10 10
    xdotool type --delay 20 3
    xdotool key Tab space
    wait_windows 1 20
    enter "$MAIN" 200 100
    xdotool key 0 4 1 Tab
    xdotool type --delay 20 Q
    local octalWidth
    octalWidth=$(main_width)
    [ $((octalWidth - hexWidth)) -eq $OCTAL_WIDENING ] ||
        e2e_fail "$FLAVOR: octal widened the window from $hexWidth to $octalWidth pixels, not by $OCTAL_WIDENING"

    # Save As: the name box opens with the current name selected; typing replaces it.
    menu alt+f s
    wait_title "Save" 20
    enter "$WINDOW" 10 10
    xdotool type --delay 20 "$saveName"
    xdotool key Return
    # The title names the new file once the save is over.
    wait_title "Nibwise - $saveName" 20
    e2e_screenshot "$E2E_DIR/saved.png"
    enter "$MAIN" 200 100
    menu alt+f x
    e2e_wait_exit 30
}

# The Linux build.
e2e_begin windows_build_linux
FLAVOR=linux
export XDG_CONFIG_HOME="$E2E_DIR/config"
run_scenario "$E2E_DIR/saved.bin" "$LINUX_BUILD"
LINUX_SAVED="$E2E_DIR/saved.bin"
e2e_cleanup

# The Windows build, in a Wine prefix of its own, removed at the end.
e2e_begin windows_build_wine
FLAVOR=wine
export WINEPREFIX="$E2E_DIR/prefix" WINEARCH=win32 WINEDEBUG=-all
# No Mono or Gecko: nibwise.exe needs neither, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine_cleanup() {
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null && wait "$E2E_PID" 2>/dev/null
    E2E_PID=
    timeout 30 wineserver -k 2>/dev/null
    rm -rf "$WINEPREFIX"
    e2e_cleanup
}
trap wine_cleanup EXIT
started=$(e2e_now_ns)
timeout 120 wineboot --init >"$E2E_DIR/wineboot.log" 2>&1 || e2e_fail "wineboot failed (see $E2E_DIR/wineboot.log)"
# Wine maps no font to "Courier New" by itself.
timeout 30 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f >>"$E2E_DIR/wineboot.log" 2>&1 ||
    e2e_fail "cannot map Courier New to Liberation Mono (see $E2E_DIR/wineboot.log)"
echo "wine: prefix ready in $(e2e_ms_since "$started") ms"
WINE_SAVED="$E2E_DIR/saved.bin"
# Wine shows the Unix file system as drive Z:.
run_scenario "Z:${WINE_SAVED//\//\\}" wine "$WINDOWS_BUILD"

hexBytes() { echo $(od -An -tx1 -v "$1"); }
EXPECTED="$E2E_DIR/expected.bin"
printf "$EXPECTED_BYTES" >"$EXPECTED"
cmp "$WINE_SAVED" "$LINUX_SAVED" ||
    e2e_fail "the builds saved different bytes: Windows $(hexBytes "$WINE_SAVED"), Linux $(hexBytes "$LINUX_SAVED")"
cmp "$LINUX_SAVED" "$EXPECTED" ||
    e2e_fail "both builds saved $(hexBytes "$LINUX_SAVED"), not $(hexBytes "$EXPECTED")"
echo "PASS"
