#!/usr/bin/env bash
# Runs a Windows program under Wine with the build folder's own prefix.
# WINEPREFIX comes from the caller (scripts/wine-session.sh); fall back to one beside this script's build.
: "${WINEPREFIX:=${OV_BUILD_DIR:-$PWD}/wineprefix}"
export WINEPREFIX WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
start=$(date +%s%N)
wine "$@"
rc=$?
# A failing run names its exit status and time: Wine passes on only the low byte of the program's
# exit code, and a run that dies before the program's own code prints nothing else.
if [ "$rc" != 0 ]; then
  case $rc in
    1) what="test failures (or exit code 1)" ;;
    3) what="0x80000003 breakpoint, or abort()" ;;
    5) what="0xC0000005 access violation" ;;
    29) what="0xC000001D illegal instruction" ;;
    53) what="0xC0000135 a DLL was not found" ;;
    66) what="0xC0000142 a DLL failed to initialise" ;;
    9) what="0xC0000409 fast fail" ;;
    253) what="0xC00000FD stack overflow" ;;
    *) what="exit code $rc" ;;
  esac
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "wine-run.sh: $(basename "$1") ended with status $rc ($what) after ${ms} ms" >&2
fi
exit $rc
