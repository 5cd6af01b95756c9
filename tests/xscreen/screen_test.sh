#!/usr/bin/env bash
# Runs the screen test program on its own Xvfb. Skips (77) where Xvfb is
# missing.
set -u
program=$1
command -v Xvfb >/dev/null || { echo "skipped: Xvfb missing"; exit 77; }
work=$(mktemp -d)
cleanup() {
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
x_pid=$!
for _ in $(seq 50); do
  display=$(head -n1 "$work/displayfd" 2>/dev/null)
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "${display:-}" ] || { echo "Xvfb did not start"; exit 1; }
mkdir -m 700 "$work/runtime"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$program"
