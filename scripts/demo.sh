#!/usr/bin/env bash
# The main job: build everything, plug in the simulated camera, register the webcam filter and let a
# DirectShow capture program take frames from "Orvel Livefeed". Pictures land in $OUT_DIR
# (default: build/demo/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bin="$build/bin"
out=${OUT_DIR:-$build/demo}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
mkdir -p "$out"
winpath() { echo "Z:${1//\//\\}"; }

cat >"$build/demo-run.sh" <<RUN
set -e
cd "$bin"
export OV_SIM_SCENARIO="$(winpath "$bin/scenarios/demo.txt")"
echo "== plugging in the simulated camera"
wine ovdevtool.exe add
echo "== registering the filter"
wine regsvr32 /s ovlivefeed.ax
rc=0
echo "== capturing frames from Orvel Livefeed"
wine livefeed_capture.exe --frames 30 --out "$(winpath "$out/livefeed.bmp")" || rc=\$?
wine regsvr32 /s /u ovlivefeed.ax || true
wine ovdevtool.exe remove || true
exit \$rc
RUN
BUILD_DIR="$build" bash "$root/scripts/wine-session.sh" bash "$build/demo-run.sh"
echo "== done: pictures in $out"
ls -l "$out"
