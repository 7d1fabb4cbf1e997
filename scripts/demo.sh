#!/usr/bin/env bash
# The main job: build everything, plug in the simulated camera, register the webcam filter, let a
# DirectShow capture program take frames from "Orvel Livefeed", then run the sample host of the
# camera-control module on the same camera. Pictures land in $OUT_DIR (default: build/demo/):
# livefeed.bmp and livefeed_<frame>.bmp from the capture; from the sample host the camera's newest
# picture with its thumbnail (DSC_0002.JPG, DSC_0002_thumb.ppm) and liveview.jpg.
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
capture=0
host=0
echo "== capturing frames from Orvel Livefeed"
wine livefeed_capture.exe --frames 30 --keep 3 --out "$(winpath "$out/livefeed.bmp")" || capture=\$?
wine regsvr32 /s /u ovlivefeed.ax || true
echo "== sample host: CamletB.tnx on the simulated camera"
# The sample host's camera has just taken a picture and announces it.
OV_SIM_SCENARIO="$(winpath "$bin/scenarios/demo-newpicture.txt")" \\
  wine camlet_host.exe --frames 10 --out "$(winpath "$out")" || host=\$?
wine ovdevtool.exe remove || true
echo "== capture program: exit \$capture; sample host: exit \$host"
[ \$capture -eq 0 ] && [ \$host -eq 0 ]
RUN
rc=0
BUILD_DIR="$build" bash "$root/scripts/wine-session.sh" bash "$build/demo-run.sh" || rc=$?
echo "== done (exit $rc): pictures in $out"
ls -l "$out"
exit $rc
