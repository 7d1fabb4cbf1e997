#!/usr/bin/env bash
# Builds everything and runs every test under Wine. Extra arguments go to ctest (e.g. -R os_).
# Every compiler warning of both builds is an error here (WARNINGS_AS_ERRORS=OFF to keep them warnings).
set -euo pipefail
export WARNINGS_AS_ERRORS=${WARNINGS_AS_ERRORS:-ON}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
# The fuzzers of the camera-byte parsers, natively: each over its seeds, then FUZZ_SECONDS (10) of
# fuzzing. A run narrowed with ctest arguments leaves them out; scripts/fuzz.sh runs them for longer.
if [ $# -eq 0 ]; then
  BUILD_DIR="$build" bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-10}"
fi
# 15 minutes a test: a loaded machine makes the heavy ones take several times their quiet time.
BUILD_DIR="$build" bash "$root/scripts/wine-session.sh" \
  ctest --test-dir "$build" --output-on-failure --timeout 900 -j "${TEST_JOBS:-4}" "$@"
