#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop ends the real program on a real X server the way the program's
# own Exit does: the window manager's close request (the WM_DELETE_WINDOW
# client message), also with an edit file holding records, with the About
# box or the open-file dialog up and during a drag, and SIGTERM and SIGHUP.
# Each time the program ends with 0 within a few seconds, with its log
# closed and its command socket gone. Skips (77) where Xvfb or xdotool is
# missing.
set -u
source "$(dirname "$0")/../../tools/scripts/xserver.sh"
game=$1
data=$2
wm_delete=$3
tgwsend=$4

start_x_test -noreset
socket="$XDG_RUNTIME_DIR/tanglewisp-$(id -u)"
record=2098

fail() {
  echo "$case_name: $*"
  cat "$run/game.log"
  exit 1
}

# Starts the game in a folder of its own and dismisses the logo; sets main
# to the main window. The log is open and the socket listens.
start_game() {
  case_name=$1
  run="$work/$1"
  mkdir "$run"
  cp "$data"/tgwsets.gdb "$data"/tgwpriml.bmp "$data"/tgwasp.bmp "$run"/
  (cd "$run" && exec "$game") >"$run/game.log" 2>&1 &
  game_pid=$!
  await_main_window "$game_pid" Tanglewisp || fail "main window did not appear"
  for _ in $(seq 50); do
    [ -S "$socket" ] && break
    sleep 0.1
  done
  [ -S "$socket" ] || fail "no command socket"
  ls -l "/proc/$game_pid/fd" | grep -q "$run/tgw.log" || fail "tgw.log is not open"
}

# Types a name into a file dialog and confirms it, again where the keys went
# astray (there is no window manager to hand the dialog the focus in time),
# until the dialog is gone.
answer_dialog() {
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key Return
    for _ in $(seq 20); do
      xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -qx "$1" || return 0
      sleep 0.1
    done
  done
  return 1
}

send() {
  "$tgwsend" "$1" || fail "command $1 not sent"
}

# The game must end by itself within 5 s, with 0, leaving no socket.
expect_end() {
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "still running 5 s after the close request"
  wait "$game_pid"
  local code=$?
  game_pid=
  [ "$code" -eq 0 ] || fail "exit code $code"
  [ ! -e "$socket" ] || fail "the command socket was left behind"
  [ ! -s "$run/tgw.log" ] || fail "tgw.log is not empty"
  echo "$case_name: ended cleanly"
}

start_game close
"$wm_delete" "$main" || fail "could not send WM_DELETE_WINDOW"
expect_end

# An edit file with three records written: they are whole afterwards.
start_game edit
: >"$run/new.gdb"
send 6
dialog=$(other_window) || fail "no file dialog"
answer_dialog "$dialog" new.gdb || fail "the file dialog took no name"
for _ in 1 2 3; do send 9; done
for _ in $(seq 50); do
  [ "$(stat -c %s "$run/new.gdb")" -eq $((3 * record)) ] && break
  sleep 0.1
done
[ "$(stat -c %s "$run/new.gdb")" -eq $((3 * record)) ] || fail "the records were not written"
cp "$run/new.gdb" "$run/written.gdb"
"$wm_delete" "$main" || fail "could not send WM_DELETE_WINDOW"
expect_end
cmp -s "$run/new.gdb" "$run/written.gdb" || fail "the edit file changed at the close"
cmp -s <(head -c $record "$run/new.gdb") <(tail -c $record "$run/new.gdb") || fail "the records differ"

# With the About box up: the box ends as if cancelled, then the game.
start_game about
send 27
other_window >/dev/null || fail "no About box"
"$wm_delete" "$main" || fail "could not send WM_DELETE_WINDOW"
expect_end

# During a drag, with the button still held.
start_game drag
xdotool mousemove --window "$main" 200 300 mousedown 1 mousemove_relative 10 10
sleep 0.2
"$wm_delete" "$main" || fail "could not send WM_DELETE_WINDOW"
expect_end
xdotool mouseup 1

# A logout's SIGTERM with the open-file dialog of Append up: the dialog is
# cancelled, and the box that the append without an edit file then raises
# ends too. And a hang-up.
start_game sigterm
send 24
other_window >/dev/null || fail "no file dialog"
kill -TERM "$game_pid"
expect_end

start_game sighup
kill -HUP "$game_pid"
expect_end
