#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the screen test program on its own Xvfb, started with the Xvfb
# options given after the program. Skips (77) where Xvfb is missing.
set -u
source "$(dirname "$0")/../../tools/scripts/xserver.sh"
program=$1
command -v Xvfb >/dev/null || { echo "skipped: Xvfb missing"; exit 77; }
work=$(mktemp -d)
cleanup() {
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xserver "$work" "${@:2}" || exit 1
mkdir -m 700 "$work/runtime"
env -u QT_NO_GLIB -u QT_XCB_NO_XI2 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$program"
