#!/usr/bin/env bash
# Runs a command inside one Wine session: a display (Xvfb), the build folder's own prefix and a
# persistent wineserver, so each Windows test process starts quickly. Usage: wine-session.sh CMD...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Absolute, a relative one taken from the current folder: Wine refuses a relative prefix.
build=$(realpath -m "${BUILD_DIR:-$root/build}")
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all,err+module WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
if [ -z "${OV_IN_XVFB:-}" ]; then
  OV_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
fi
# A crashing program must end, not wait in the crash debugger (winedbg --auto hangs here). Without a
# Debugger value Wine starts winedbg anyway; a debugger that cannot start ends the program at once.
if ! grep -q '"Debugger"="ov-no-crash-debugger' "$WINEPREFIX/system.reg" 2>/dev/null; then
  wine reg add "HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug" /v Debugger /t REG_SZ \
    /d "ov-no-crash-debugger %ld %ld" /f >/dev/null 2>&1 || true
fi
# A server left by wineboot (or an earlier run) would refuse a persistent one: end it first.
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
wineserver -p
# Start Wine's own background processes now, detached from our output: started later by a test,
# they would inherit its output pipe and keep ctest waiting for that test to end. The desktop process
# (explorer) ends once no program has used the desktop for a moment, and the next test to open a window
# would start it again: a program of the session's own keeps the desktop in use until the end.
wine notepad.exe </dev/null >/dev/null 2>&1 &
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
rc=0
"$@" || rc=$?
wineserver -k || true
exit $rc
