#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program when its X server dies: the toolkit ends it at once with
# exit code 1, as the README says, and its command channel's socket does not
# stay behind. Skips (77) where Xvfb or xdotool is missing.
set -u
source "$(dirname "$0")/../../tools/scripts/xserver.sh"
game=$1
data=$2

start_x_test
cp "$data"/tgwsets.gdb "$data"/tgwpriml.bmp "$data"/tgwasp.bmp "$work"/
(cd "$work" && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!
await_main_window "$game_pid" Tanglewisp || {
  echo "main window did not appear"
  cat "$work/game.log" "$work/xvfb.log"
  exit 1
}

[ -n "$(find "$work/runtime" -maxdepth 1 -name 'tanglewisp-*')" ] || { echo "no channel socket while running"; exit 1; }
kill "$x_pid"
wait "$x_pid" 2>/dev/null
x_pid=
for _ in $(seq 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && { echo "the game outlived its X server"; exit 1; }
wait "$game_pid"
code=$?
game_pid=
[ "$code" -eq 1 ] || { echo "exit code $code, not 1"; cat "$work/game.log"; exit 1; }
leftover=$(find "$work/runtime" -maxdepth 1 -name 'tanglewisp-*')
[ -z "$leftover" ] || { echo "left behind: $leftover"; exit 1; }
echo "the game ended with 1 when its X server died, and left no socket"
