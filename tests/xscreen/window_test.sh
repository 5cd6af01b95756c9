#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the window test program under openbox on Xvfb twice: on a screen
# large enough for the board three times over, and on a 1280 x 960 screen at
# a toolkit scale of 2, where the window's first size must fit. Skips (77)
# where Xvfb, openbox or xprop is missing.
set -u
source "$(dirname "$0")/../../tools/scripts/xserver.sh"
program=$1
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool missing"; exit 77; }
done
work=$(mktemp -d)
stop_desktop() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  wm_pid= x_pid=
}
trap 'stop_desktop; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb

run_on() {  # screen, then the program's environment and arguments
  local screen=$1
  shift
  start_xserver "$work" -screen 0 "$screen" || return 1
  start_window_manager "$work" || return 1
  env "$@"
  local code=$?
  stop_desktop
  return $code
}
run_on 2048x1600x24 "$program" --gtest_filter=-FirstSize.* || exit 1
run_on 1280x960x24 QT_SCALE_FACTOR=2 "$program" --gtest_filter=FirstSize.*
