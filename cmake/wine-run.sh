#!/usr/bin/env bash
# Runs a Windows program under Wine with the build folder's own prefix.
# WINEPREFIX comes from the caller (scripts/wine-session.sh); fall back to one beside this script's build.
: "${WINEPREFIX:=${OV_BUILD_DIR:-$PWD}/wineprefix}"
export WINEPREFIX WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
