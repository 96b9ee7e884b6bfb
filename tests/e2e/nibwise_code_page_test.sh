#!/bin/bash
# Clipboard text in the ANSI code page (Windows-1252) between two editors and
# other programs: all 255 non-zero byte values copied from one editor's ASCII
# pane reach the desktop as their Windows-1252 characters (E9 as "é") and paste
# unchanged into a second editor; "é" set by another program pastes as E9.
# Usage: nibwise_code_page_test.sh NIBWISE
set -u
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/nibwise_steps.sh"

e2e_require xclip python3
e2e_begin nibwise_code_page
ALL="$E2E_DIR/all.bin"
ZEROS="$E2E_DIR/zeros.bin"
SAVED="$E2E_DIR/saved.bin"
python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(1, 256)))' >"$ALL"
head -c 255 /dev/zero >"$ZEROS"

# The ASCII pane shows byte COLUMN of ROW at these window coordinates.
ascii_byte_at() {
    echo "$((404 + 7 * $1)) $((30 + 14 * $2))"
}

nibwise_start "$1" "$ALL"
FIRST_PID=$E2E_PID
E2E_HELPER_PIDS+=("$FIRST_PID")
# Drag over all 255 bytes (the last is column 14 of row 15) and copy them.
xdotool mousemove --window "$MAIN" $(ascii_byte_at 0 0) mousedown 1
sleep 0.1
xdotool mousemove --window "$MAIN" $(ascii_byte_at 14 15)
sleep 0.1
xdotool mouseup 1
xdotool key ctrl+c
sleep 0.3
timeout 5 xclip -o -selection clipboard >"$E2E_DIR/copied.txt" || e2e_fail "xclip read nothing"
python3 - "$E2E_DIR/copied.txt" <<'PY' || e2e_fail "the desktop did not get the Windows-1252 characters"
import sys
undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D}
expected = ''.join(chr(b) if b in undefined else bytes([b]).decode('cp1252') for b in range(1, 256))
got = open(sys.argv[1], 'rb').read().decode('utf-8')
if got != expected:
    print('got', ascii(got), file=sys.stderr)
    sys.exit(1)
if got[0xE9 - 1] != 'é':
    sys.exit(1)
PY

# A second editor, started while the first still holds the selection, on top of it.
nibwise_start "$1" "$ZEROS"
xdotool mousemove --window "$MAIN" $(ascii_byte_at 0 0) click 1
sleep 0.1
xdotool key ctrl+v
sleep 0.3
nibwise_save_as "$SAVED"
cmp "$SAVED" "$ALL" || e2e_fail "the pasted bytes differ: $(od -An -tx1 "$SAVED" | head -c 400)"

# Another program's "é" pastes as the one byte E9.
printf 'é' | xclip -i -selection clipboard -quiet 2>/dev/null &
E2E_HELPER_PIDS+=($!)
sleep 0.2
xdotool mousemove --window "$MAIN" $(ascii_byte_at 0 0) click 1
sleep 0.1
xdotool key ctrl+v
sleep 0.3
nibwise_save_as "$E2E_DIR/saved2.bin"
[ "$(od -An -tx1 -N2 "$E2E_DIR/saved2.bin" | tr -d ' ')" = e902 ] ||
    e2e_fail "the pasted é arrived as $(od -An -tx1 -N2 "$E2E_DIR/saved2.bin")"
nibwise_exit
echo "PASS"
