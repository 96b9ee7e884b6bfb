#!/usr/bin/env bash
# Start-up of the real program under Xvfb: from launch to the first painted page,
# for a 100 MB and a 1 GiB file (page-cached: each is read once before timing).
# Usage: bench/startup_xvfb.sh [build directory]   (default: build)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program="$build/nibwise"
[ -x "$program" ] || { echo "build $program first"; exit 1; }

export E2E_OUTPUT_DIR=${TMPDIR:-/tmp}
source "$root/tests/e2e/e2e_session.sh"
e2e_begin startup-bench
export XDG_CONFIG_HOME="$E2E_DIR/config"

# The page is painted when the offset pane's first label ("   0", white on black)
# shows in a screenshot of the window: a strip below the 19-pixel menu bar and
# the pane edges, where nothing else is bright.
page_painted() {
    import -window "$E2E_WINDOW" "$E2E_DIR/shot.png" 2>/dev/null || return 1
    local bright
    bright=$(convert "$E2E_DIR/shot.png" -crop 40x10+6+25 -colorspace gray -format '%[fx:maxima]' info: 2>/dev/null)
    [ "${bright%%.*}" = "1" ] || awk -v b="$bright" 'BEGIN { exit !(b > 0.5) }'
}

measure() {
    local name=$1 megabytes=$2
    local file="$E2E_DIR/$name.bin"
    head -c "$((megabytes * 1024 * 1024))" /dev/urandom >"$file"
    cat "$file" >/dev/null
    e2e_launch "$program" "$file"
    e2e_wait_window "Nibwise"
    local visible
    visible=$(e2e_ms_since "$E2E_LAUNCH_NS")
    local i
    for i in $(seq 200); do page_painted && break; sleep 0.01; done
    local painted
    painted=$(e2e_ms_since "$E2E_LAUNCH_NS")
    printf '%-8s window shown after %5d ms, page seen painted after %5d ms\n' "$name" "$visible" "$painted"
    kill "$E2E_PID" 2>/dev/null
    wait "$E2E_PID" 2>/dev/null
    E2E_PID=
    rm -f "$file"
}

measure 100MB 100
measure 1GiB 1024
