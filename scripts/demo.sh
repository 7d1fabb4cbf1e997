#!/usr/bin/env bash
# The main job: build what the demo runs (the two modules, the webcam filter, the stand-in transport,
# the device tool and the two demo programs; no tests), plug in a simulated camera of each family,
# register the webcam filter, let a DirectShow capture program take frames from "Orvel Livefeed" from
# each camera, then run the sample host on each camera with its module. Pictures land in $OUT_DIR
# (default: build/demo/), the curlew's in its curlew/ folder; the end lists them with what each is.
# The compiler's output goes to build/logs/demo-build.log, named when the build fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Absolute, relative ones taken from the current folder: the run changes folder and hands paths to Wine.
build=$(realpath -m "${BUILD_DIR:-$root/build}")
bin="$build/bin"
out=$(realpath -m "${OUT_DIR:-$build/demo}")
log="$build/logs/demo-build.log"
winpath() { echo "Z:${1//\//\\}"; }

echo "== checking the Debian packages the build needs (scripts/setup.sh installs what is missing)"
bash "$root/scripts/setup.sh"

echo "== building the modules, the webcam filter, the stand-in transport, the device tool and the demo programs"
echo "   (the compiler's output: $log)"
mkdir -p "$(dirname "$log")"
BUILD_DIR="$build" bash "$root/scripts/build.sh" demo_programs >"$log" 2>&1 &
builder=$!
# Ninja's count once a minute, so that a first build of several minutes is seen to move.
shown=""
for ((tick = 1; ; tick++)); do
  kill -0 "$builder" 2>/dev/null || break
  sleep 1
  if ((tick % 60 == 0)); then
    count=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1 | tr -d '[]' || true)
    if [ -n "$count" ] && [ "$count" != "$shown" ]; then
      echo "   ${count%/*} of ${count#*/} steps done"
      shown=$count
    fi
  fi
done
if ! wait "$builder"; then
  echo "demo: the build failed. The compiler's output is in $log; its first errors:" >&2
  grep -m 10 -E 'error|FAILED|CMake Error' "$log" >&2 || tail -n 20 "$log" >&2
  exit 1
fi
echo "   built, in $bin: CamletB.tnx Camlet.tnx ovlivefeed.ax OvtPTP.dll ovdevtool.exe livefeed_capture.exe camlet_host.exe"

mkdir -p "$out/curlew"
# Files older than this mark are an earlier run's: the list at the end leaves them out.
started="$build/logs/demo-started"
touch "$started"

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
echo "   (the filter prints the events it hears from the camera's module: as live view starts, the plover's"
echo "   live-view picture status, capability 0x8517, turns to ready, and its module reports that value change"
echo "   twice, once for the camera's report and once for the capability's own new value)"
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
# The system lists each camera twice, as an Image and as a WPD device; the tool's count of each is not shown.
echo "== unplugging the simulated cameras"
wine ovdevtool.exe remove --model curlew >/dev/null || true
wine ovdevtool.exe remove >/dev/null || true
echo "== capture program: exit \$capture; sample host: exit \$host"
[ \$capture -eq 0 ] && [ \$host -eq 0 ]
RUN
rc=0
BUILD_DIR="$build" bash "$root/scripts/wine-session.sh" bash "$build/demo-run.sh" || rc=$?

# What a file the demo made is, by its name.
describe() {
  case $1 in
    livefeed.bmp) echo "the capture's last frame from \"Orvel Livefeed\" (1024x768)" ;;
    livefeed_*.bmp) n=${1#livefeed_}; echo "frame ${n%.bmp} of the capture" ;;
    liveview.jpg) echo "the last live-view picture the sample host read, as the camera sent it" ;;
    *_thumb.ppm) echo "that picture's thumbnail (160x120)" ;;
    *.JPG | *.jpg) echo "the picture the camera announced as just taken, as the sample host acquired it" ;;
    *) echo "" ;;
  esac
}
for folder in "$out" "$out/curlew"; do
  case $folder in
    */curlew) camera="the curlew (Camlet.tnx)" ;;
    *) camera="the plover (CamletB.tnx)" ;;
  esac
  echo "== from $camera, in $folder:"
  made=0
  while read -r file; do
    name=$(basename "$file")
    printf '   %-22s %s\n' "$name" "$(describe "$name")"
    made=1
  done < <(find "$folder" -maxdepth 1 -type f -newer "$started" | sort)
  [ $made = 1 ] || echo "   nothing"
done
if [ $rc = 0 ]; then
  echo "== demo done"
else
  echo "== demo done, with failures (exit $rc): the steps above say which"
fi
exit $rc
