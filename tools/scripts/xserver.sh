# Starts a private Xvfb on a display number of its own choosing (-displayfd),
# so that runs side by side never collide. Sourced by the tests and the
# benchmark that need a real X server.
#   start_xserver DIR [Xvfb options...]
# writes its log into DIR, sets x_pid and exports DISPLAY; the caller stops
# x_pid. Returns 1 when Xvfb does not start within five seconds.
start_xserver() {
  local dir=$1 display=""
  shift
  rm -f "$dir/displayfd"
  exec 3<>"$dir/displayfd"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" >"$dir/xvfb.log" 2>&1 &
  x_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    display=$(head -n1 "$dir/displayfd" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.05
  done
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$display"
}
