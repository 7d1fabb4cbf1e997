#!/usr/bin/env bash
# Turns the "*** at name+0xOFFSET" lines of a test's crash report into functions and source lines.
# Usage: scripts/crash-lines.sh < output-of-the-failed-test   (BUILD_DIR defaults to ./build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${BUILD_DIR:-$root/build}/bin
grep -oE '\*\*\* +(at|from) [^ ]+\+0x[0-9a-f]+' | while read -r _ _ where; do
  name=${where%+*}
  offset=${where##*+}
  file=$bin/$name
  if [ ! -f "$file" ]; then
    echo "$where (not one of ours)"
    continue
  fi
  base=$(x86_64-w64-mingw32-objdump -p "$file" | awk '/^ImageBase/ {print $2}')
  printf '%s  ' "$where"
  x86_64-w64-mingw32-addr2line -f -C -p -e "$file" "$(printf '0x%x' $((0x$base + offset)))"
done
