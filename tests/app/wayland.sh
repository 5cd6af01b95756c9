#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program natively on Wayland, on a headless compositor the test
# starts itself: weston or sway. On sway the game must get past its logo by
# a key, be resized by the compositor time after time, end by SIGTERM with 0,
# and end by Game > Exit from the keyboard with 0. Headless weston has no
# input devices at all: there the game must start, show its windows to the
# compositor and end by SIGTERM with 0. Neither headless compositor has a
# pointer (sway's seat has no pointer without a device). Skips (77), saying
# why, where the compositor, Qt's Wayland platform or wtype is missing, or the
# compositor cannot start here.
#   wayland.sh weston|sway GAME DATA
# sway refuses to run as root: as root, the compositor, the game and the
# clients that talk to the compositor run as nobody.
set -u
compositor=$1 game=$(realpath "$2") data=$3

skip() {
  echo "skipped: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  [ -f "$work/compositor.log" ] && tail -n 20 "$work/compositor.log"
  [ -f "$work/game/game.log" ] && cat "$work/game/game.log"
  exit 1
}

command -v "$compositor" >/dev/null || skip "$compositor is not installed"
plugins=$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-*.so' 2>/dev/null | head -n1)
[ -n "$plugins" ] || skip "Qt's Wayland platform (qt6-wayland) is not installed"
if [ "$compositor" = sway ]; then
  command -v swaymsg >/dev/null || skip "swaymsg is missing"
  command -v wtype >/dev/null || skip "wtype is missing"
fi

work=$(mktemp -d)
chmod 755 "$work"
compositor_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$compositor_pid" ] && kill "$compositor_pid" 2>/dev/null
  sleep 0.2
  rm -rf "$work"
}
trap cleanup EXIT

# The user everything runs as: ourselves, or nobody where we are root.
user_prefix=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || skip "running as root without setpriv"
  user_prefix=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
as_user() { "${user_prefix[@]}" env "$@"; }

runtime="$work/runtime"
mkdir -m 700 "$runtime" "$work/game"
cp "$data"/tgwpriml.bmp "$data"/tgwasp.bmp "$work/game"/
# One puzzle: a press of Next runs off its end and raises the box.
head -c 2098 "$data"/tgwsets.gdb >"$work/game/tgwsets.gdb"
# A copy of the program, which nobody can reach wherever the build lies; so
# too the leak checker's suppressions of a sanitizer build.
cp "$game" "$work/tanglewisp"
game="$work/tanglewisp"
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
  cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
  # The slow unwinder sees through the libraries without frame pointers, so
  # that a leak of a driver Mesa unloaded is still known by who made it.
  export LSAN_OPTIONS="${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}:fast_unwind_on_malloc=0"
fi
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$runtime" "$work/game"; fi

socket=wayland-tgw
base_env=(HOME="$work/game" XDG_RUNTIME_DIR="$runtime" PATH="$PATH")
if [ "$compositor" = weston ]; then
  as_user "${base_env[@]}" weston --backend=headless-backend.so --socket="$socket" --width=1024 \
    --height=768 --idle-time=0 >"$work/compositor.log" 2>&1 &
  compositor_pid=$!
else
  printf 'output HEADLESS-1 resolution 1024x768\ndefault_border none\nxwayland disable\n' >"$work/sway.config"
  as_user "${base_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    WAYLAND_DISPLAY= sway -c "$work/sway.config" >"$work/compositor.log" 2>&1 &
  compositor_pid=$!
fi
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] || [ -n "$(find "$runtime" -maxdepth 1 -name 'wayland-*' -type s 2>/dev/null)" ] && break
  kill -0 "$compositor_pid" 2>/dev/null || break
  sleep 0.05
done
[ "$compositor" = sway ] && socket=$(basename "$(find "$runtime" -maxdepth 1 -name 'wayland-*' -type s | head -n1)")
[ -S "$runtime/$socket" ] || skip "$compositor could not start here: $(tail -n 3 "$work/compositor.log" | tr '\n' ' ')"

client_env=("${base_env[@]}" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland)
sway_ipc() {
  local ipc
  ipc=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*' | head -n1)
  as_user "${client_env[@]}" SWAYSOCK="$ipc" swaymsg "$@"
}
# wtype presses at once; a pause on either side lets the new keyboard settle.
type_key() { as_user "${client_env[@]}" wtype -s 300 "$@" -s 300; }
# The sway tree's rectangle of the first window titled exactly $1.
window_rect() {
  sway_ipc -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == sys.argv[1] and node.get("pid"):
        r = node["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
        sys.exit(0)
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))
sys.exit(1)' "$1"
}
has_window() { window_rect "$1" >/dev/null; }
wait_for() {  # until the command succeeds, at most five seconds
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
alive() { kill -0 "$game_pid" 2>/dev/null; }

# Starts the game; it must show its logo and keep running.
start_game() {
  (cd "$work/game" && exec "${user_prefix[@]}" env "${client_env[@]}" "$game") >"$work/game/game.log" 2>&1 &
  game_pid=$!
  sleep 1.5
  alive || fail "the game ended at start"
}

# Ends the game by SIGTERM: it must exit with 0 within five seconds.
end_by_signal() {
  kill -TERM "$game_pid"
  wait_for sh -c "! kill -0 $game_pid 2>/dev/null" || fail "SIGTERM did not end the game ($1)"
  wait "$game_pid"
  local code=$?
  game_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code after SIGTERM ($1)"
}

if [ "$compositor" = sway ]; then
  start_game
  wait_for has_window "Tanglewisp" && fail "the main window came before the logo"
  type_key -k Return  # the logo has the focus on its button
  wait_for has_window "Tanglewisp" || fail "the main window did not come after the logo"
  sway_ipc '[title="^Tanglewisp$"] floating enable' >/dev/null
  for size in "700 560" "820 640" "660 520" "900 700"; do
    sway_ipc "[title=\"^Tanglewisp\$\"] resize set $size" >/dev/null
    sleep 0.3
    alive || fail "the game ended while resized to $size"
  done
  read -r x y width height < <(window_rect Tanglewisp)
  [ "$width" -eq 900 ] && [ "$height" -eq 700 ] || fail "the window is ${width}x$height, not 900x700"
  end_by_signal "sway, after resizing"
  # The menus by the keyboard: Game > Exit ends the game with 0.
  start_game
  type_key -k Return
  wait_for has_window "Tanglewisp" || fail "the main window did not come after the logo"
  # In one go: each run of wtype is a keyboard of its own, and a menu that
  # is open when its keyboard goes closes.
  type_key -M alt -s 200 -k g -s 200 -m alt -s 500 -k x
  wait_for sh -c "! kill -0 $game_pid 2>/dev/null" || fail "Game > Exit did not end the game"
  wait "$game_pid"
  code=$?
  game_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code after Game > Exit"
  echo "sway: the logo, the keys, the menus, resizing and SIGTERM all work"
else
  start_game
  end_by_signal "weston, during the logo"
  echo "weston: start and SIGTERM work"
fi
