#!/usr/bin/env bash
# Configures and builds into $BUILD_DIR (default: build/ in the checkout): everything, or only the
# targets named (e.g. scripts/build.sh demo_programs). WARNINGS_AS_ERRORS=ON (the test command's default)
# makes every compiler warning an error; unset, the build folder keeps what it was configured with (a new
# folder: OFF), so the demo after the tests rebuilds nothing. The warning flags are the same either way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
werror=()
[ -n "${WARNINGS_AS_ERRORS:-}" ] && werror=(-DOV_WARNINGS_AS_ERRORS="$WARNINGS_AS_ERRORS")
targets=()
for target in "$@"; do targets+=(--target "$target"); done
# Configure every time: folders that gained a CMakeLists.txt are picked up.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" "${werror[@]}" \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" "${targets[@]}"
