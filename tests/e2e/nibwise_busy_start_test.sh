#!/bin/bash
# Starting the editor while another client keeps connecting to the display: an X
# server that resets when its last client leaves refuses connections for a moment,
# and every start must still come up. A display that never answers fails within
# a few seconds with the reason SDL gives.
# Usage: nibwise_busy_start_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"

E2E_XVFB_RESETS=1
e2e_begin nibwise_busy_start
FILE="$E2E_DIR/file.bin"
printf 'Hello\n' >"$FILE"
export XDG_CONFIG_HOME="$E2E_DIR/config"

( while :; do xdotool search --name "no such window" >/dev/null 2>&1; sleep 0.05; done ) &
E2E_HELPER_PIDS+=($!)

for start in $(seq 20); do
    e2e_launch "$1" "$FILE"
    e2e_wait_window "^Nibwise - $FILE\$"
    kill "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null
    E2E_PID=
done

# A display nobody serves: the program gives up after its retries, saying why.
BEGIN=$(e2e_now_ns)
DISPLAY=:9999 "$1" "$FILE" >/dev/null 2>"$E2E_DIR/no-display.err" && e2e_fail "the editor ran with no display"
ELAPSED=$(e2e_ms_since "$BEGIN")
[ "$ELAPSED" -lt 5000 ] || e2e_fail "giving up on a missing display took $ELAPSED ms"
grep -q "cannot open the display: ..*" "$E2E_DIR/no-display.err" ||
    e2e_fail "no reason was given: $(cat "$E2E_DIR/no-display.err")"
echo "PASS"
