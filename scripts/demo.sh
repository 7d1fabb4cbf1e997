#!/usr/bin/env bash
# The main job: builds everything and shows what was built. (The camera demo joins here as it lands.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
echo "Built into $build/bin:"
ls -l "$build/bin" | awk 'NR>1 && ($NF ~ /\.(tnx|dll|ax|exe)$/) {print "  " $NF " (" $5 " bytes)"}'
