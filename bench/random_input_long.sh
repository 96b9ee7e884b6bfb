#!/usr/bin/env bash
# The randomised input run of the tests, long: a million steps (about 2,500 short
# walks on the four documents), from a seed of your choice.
# Usage: bench/random_input_long.sh [build directory] [seed] [steps]
#        (defaults: build, the time in seconds, 1000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
test="$build/tests/app_random_input_test"
[ -x "$test" ] || { echo "build $test first"; exit 1; }
NIBWISE_RANDOM_SEED=${2:-$(date +%s)} NIBWISE_RANDOM_STEPS=${3:-1000000} "$test"
