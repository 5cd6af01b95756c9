# SPDX-License-Identifier: MIT
# Starts a private Xvfb on a display number of its own choosing (-displayfd),
# so that runs side by side never collide. Sourced by the tests and the
# benchmark that need a real X server.
#   start_xserver DIR [Xvfb options...]
# writes its log into DIR, sets x_pid and exports DISPLAY; the caller stops
# x_pid. Returns 1 when Xvfb does not take a client within ten seconds.
start_xserver() {
  local dir=$1 display="" status=1
  shift
  # Servers that choose their number at the same moment can take the same
  # one: starts are made one at a time, on every run of this machine.
  exec 9>"${TMPDIR:-/tmp}/tanglewisp-xvfb-$(id -u).lock"
  flock 9
  rm -f "$dir/displayfd"
  exec 3<>"$dir/displayfd"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" >"$dir/xvfb.log" 2>&1 9>&- &
  x_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    display=$(head -n1 "$dir/displayfd" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.05
  done
  if [ -z "$display" ]; then
    echo "Xvfb did not start" >&2
  else
    export DISPLAY=":$display"
    # Ready only once a client gets through (where xdotool can tell): the
    # number comes a moment before.
    for _ in $(seq 100); do
      { ! command -v xdotool >/dev/null || xdotool getdisplaygeometry >/dev/null 2>&1; } && { status=0; break; }
      kill -0 "$x_pid" 2>/dev/null || break
      sleep 0.05
    done
    [ "$status" -eq 0 ] || { echo "Xvfb on $DISPLAY takes no client:" >&2; cat "$dir/xvfb.log" >&2; }
  fi
  flock -u 9
  exec 9>&-
  return "$status"
}

# Waits up to ten seconds for a visible window titled exactly title of the
# process pid, pressing Return on whatever window of it comes first (the
# logo, a box; each has the focus on its button). Sets main to the window
# found, and dismissed to 1 when something had to be dismissed before it.
await_main_window() {
  local pid=$1 title=$2 front
  main= dismissed=
  for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1)
    [ -n "$main" ] && return 0
    front=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    if [ -n "$front" ]; then
      dismissed=1
      xdotool windowactivate --sync "$front" key Return 2>/dev/null || xdotool key Return
    fi
    sleep 0.1
  done
  return 1
}

# Starts Debian's openbox on DISPLAY as the window manager, writing its log
# into DIR; sets wm_pid, which the caller stops. Returns 1 when it has not
# taken the screen within five seconds.
start_window_manager() {
  local dir=$1
  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}

# Echoes a visible window of the process $game_pid other than $main, waiting
# up to five seconds for one; fails where none comes.
other_window() {
  for _ in $(seq 50); do
    for window in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
      [ "$window" != "$main" ] && { echo "$window"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# The start of a test of the real program on X: skips (77) without Xvfb or
# xdotool; makes the folder work, removed at exit with the X server, the game
# (game_pid) and every process in pids; starts the server with the options
# given and a private runtime folder, and leaves the toolkit to choose X.
start_x_test() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "skipped: Xvfb or xdotool missing"; exit 77; }
  work=$(mktemp -d)
  pids=()
  trap end_x_test EXIT
  start_xserver "$work" "$@" || exit 1
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
  unset QT_QPA_PLATFORM
}

end_x_test() {
  for pid in "${pids[@]}" ${game_pid:-}; do kill -9 "$pid" 2>/dev/null; done
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  rm -rf "$work"
}
