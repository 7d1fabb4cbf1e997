#!/usr/bin/env bash
# Builds the fuzzers natively (fuzz/: clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer and
# the standard library's assertions) and runs each harness over its checked-in seeds, then fuzzes it for
# a while. Usage: scripts/fuzz.sh [seconds per harness, default 600; 0: the seeds only] [harness ...]
# (all by default).
# FUZZ_JOBS harnesses run side by side (default 4). The corpus each run grows is kept in
# $BUILD_DIR/fuzz/corpus/<harness> for the next run; inputs that crash land in $BUILD_DIR/fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}/fuzz
seconds=${1:-600}
[ $# -gt 0 ] && shift
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/seeds/*/; do harnesses+=("$(basename "$dir")"); done
fi

cxx=$(command -v clang++-14 || command -v clang++ || true)
[ -n "$cxx" ] || { echo "fuzz.sh: clang++ missing (scripts/setup.sh installs clang-14)" >&2; exit 1; }
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
mkdir -p "$build/logs"
if ! { cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
  -DOV_WARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-OFF}" "${launcher[@]}" &&
  cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}"; } >"$build/logs/build.log" 2>&1; then
  cat "$build/logs/build.log"
  echo "fuzz.sh: the fuzzers did not build" >&2
  exit 1
fi

run_one() {
  local name=$1 fuzzer="$build/${1}_fuzz" seeds="$root/fuzz/seeds/$1"
  local corpus="$build/corpus/$name" findings="$build/findings/$name/"
  mkdir -p "$corpus" "$findings"
  # Every seed once, then (unless 0 seconds are asked for) fuzzing from the seeds and the kept corpus.
  "$fuzzer" -artifact_prefix="$findings" "$seeds"/* || return
  [ "$seconds" -gt 0 ] || return 0
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$findings" "$corpus" "$seeds"
}

for name in "${harnesses[@]}"; do
  [ -x "$build/${name}_fuzz" ] || { echo "fuzz.sh: no harness $name" >&2; exit 1; }
  while [ "$(jobs -rp | wc -l)" -ge "${FUZZ_JOBS:-4}" ]; do wait -n || true; done
  (if run_one "$name" >"$build/logs/$name.log" 2>&1; then status=0; else status=$?; fi
    echo "$status" >"$build/logs/$name.status") &
done
wait

passed=0 failed=0
for name in "${harnesses[@]}"; do
  if [ "$(cat "$build/logs/$name.status" 2>/dev/null)" = 0 ]; then
    passed=$((passed + 1))
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' || echo 0)
    echo "fuzz $name: seeds and $runs runs, no failure"
  else
    failed=$((failed + 1))
    echo "fuzz $name: FAILED (log $build/logs/$name.log, inputs in $build/findings/$name/)"
    tail -n 40 "$build/logs/$name.log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" = 0 ]
