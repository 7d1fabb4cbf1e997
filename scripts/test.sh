#!/usr/bin/env bash
# Builds everything and runs every test under Wine. Extra arguments go to ctest (e.g. -R os_).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
BUILD_DIR="$build" bash "$root/scripts/wine-session.sh" \
  ctest --test-dir "$build" --output-on-failure --timeout 300 -j "${TEST_JOBS:-4}" "$@"
