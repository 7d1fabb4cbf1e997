#!/usr/bin/env bash
# The main job: build everything, plug in a simulated camera of each family, register the webcam
# filter, let a DirectShow capture program take frames from "Orvel Livefeed" from each camera, then
# run the sample host on each camera with its module. Pictures land in $OUT_DIR (default: build/demo/),
# the curlew's in its curlew/ folder: livefeed.bmp and livefeed_<frame>.bmp from the capture; from the
# sample host the camera's newest picture with its thumbnail (DSC_0002.JPG and DSC_0002_thumb.ppm, the
# curlew's CRL_0002.JPG and CRL_0002_thumb.ppm) and liveview.jpg.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bin="$build/bin"
out=${OUT_DIR:-$build/demo}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
mkdir -p "$out/curlew"
winpath() { echo "Z:${1//\//\\}"; }

cat >"$build/demo-run.sh" <<RUN
set -e
cd "$bin"
export OV_SIM_SCENARIO="$(winpath "$bin/scenarios/demo.txt")"
echo "== plugging in the simulated cameras: a plover (CamletB.tnx) and a curlew (Camlet.tnx)"
wine ovdevtool.exe add
wine ovdevtool.exe add --model curlew
echo "== registering the filter"
wine regsvr32 /s ovlivefeed.ax
capture=0
host=0
# Each program's simulator holds the cameras of its scenario: the plover's, then the curlew's.
echo "== capturing frames from Orvel Livefeed: the plover's live view"
wine livefeed_capture.exe --frames 30 --keep 3 --out "$(winpath "$out/livefeed.bmp")" || capture=\$?
echo "== capturing frames from Orvel Livefeed: the curlew's live view"
OV_SIM_SCENARIO="$(winpath "$bin/scenarios/demo-curlew.txt")" \\
  wine livefeed_capture.exe --frames 30 --keep 3 --out "$(winpath "$out/curlew/livefeed.bmp")" || capture=\$?
wine regsvr32 /s /u ovlivefeed.ax || true
# Each sample host's camera has just taken a picture and announces it.
echo "== sample host: CamletB.tnx on the plover"
OV_SIM_SCENARIO="$(winpath "$bin/scenarios/demo-newpicture.txt")" \\
  wine camlet_host.exe --frames 10 --out "$(winpath "$out")" || host=\$?
echo "== sample host: Camlet.tnx on the curlew"
OV_SIM_SCENARIO="$(winpath "$bin/scenarios/demo-curlew-newpicture.txt")" \\
  wine camlet_host.exe --module Camlet.tnx --frames 10 --out "$(winpath "$out/curlew")" || host=\$?
wine ovdevtool.exe remove --model curlew || true
wine ovdevtool.exe remove || true
echo "== capture program: exit \$capture; sample host: exit \$host"
[ \$capture -eq 0 ] && [ \$host -eq 0 ]
RUN
rc=0
BUILD_DIR="$build" bash "$root/scripts/wine-session.sh" bash "$build/demo-run.sh" || rc=$?
echo "== done (exit $rc): pictures in $out"
ls -l "$out" "$out/curlew"
exit $rc
