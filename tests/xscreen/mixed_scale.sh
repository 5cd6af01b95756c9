#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the screen test program's tests of monitors at different scales on its
# own Xvfb with two RandR monitors side by side, the right one scaled by 2 as
# a desktop scales it. Skips (77) where Xvfb or xrandr is missing.
set -u
source "$(dirname "$0")/../../tools/scripts/xserver.sh"
program=$1
command -v Xvfb >/dev/null || { echo "skipped: Xvfb missing"; exit 77; }
command -v xrandr >/dev/null || { echo "skipped: xrandr missing"; exit 77; }
work=$(mktemp -d)
cleanup() {
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# -noreset: the monitors must outlast xrandr, the server's only client then.
start_xserver "$work" -noreset -screen 0 3200x1200x24 || exit 1
xrandr --setmonitor LEFT 1200/317x1200/317+0+0 screen >/dev/null &&
  xrandr --setmonitor RIGHT 2000/529x1200/317+1200+0 none || { echo "could not set the monitors"; exit 1; }
mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=xcb QT_SCREEN_SCALE_FACTORS="LEFT=1;RIGHT=2" XDG_RUNTIME_DIR="$work/runtime" \
  "$program" --gtest_filter='MixedScale*'
