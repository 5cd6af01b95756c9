#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a real X server: the logo comes first, Continue shows
# the main window with its menus, Game > Exit ends the program with 0, and the
# log is left empty. With a third argument, bus, the same under a session bus
# of its own, as on a desktop, with accessibility on. Skips (77) where Xvfb,
# xdotool or (with bus) dbus-daemon is missing.
set -u
source "$(dirname "$0")/../../tools/scripts/xserver.sh"
game=$1
data=$2
bus=${3:-}

start_x_test
unset DBUS_SESSION_BUS_ADDRESS
if [ "$bus" = bus ]; then
  command -v dbus-daemon >/dev/null || { echo "skipped: dbus-daemon missing"; exit 77; }
  lines=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || { echo "no session bus"; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$lines")
  pids+=("$(sed -n 2p <<<"$lines")")
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
cp "$data"/tgwsets.gdb "$data"/tgwpriml.bmp "$data"/tgwasp.bmp "$work"/ 2>/dev/null

(cd "$work" && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!

# Before the main window come the logo and any box start-up raises; each has
# the focus on its button, so Return dismisses it. The main window must not
# be there while they are.
await_main_window "$game_pid" Tanglewisp
[ -n "${dismissed:-}" ] || { echo "no logo window before the main window"; cat "$work/game.log"; exit 1; }
[ -n "$main" ] || { echo "main window did not appear"; cat "$work/game.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -ge 640 ] && [ "$HEIGHT" -ge 480 ] || { echo "window too small: ${WIDTH}x$HEIGHT"; exit 1; }
[ -e "$work/tgw.log" ] || { echo "no tgw.log"; exit 1; }

xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key alt+g
sleep 0.3
xdotool key x
for _ in $(seq 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then echo "Game > Exit did not end the program"; exit 1; fi
wait "$game_pid"
code=$?
game_pid=
[ "$code" -eq 0 ] || { echo "exit code $code"; cat "$work/game.log"; exit 1; }
[ ! -s "$work/tgw.log" ] || { echo "tgw.log is not empty"; exit 1; }
echo "the program started, showed its window and exited cleanly"
