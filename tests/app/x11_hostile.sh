#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a real X server against hostile input: a silhouette
# from y = -1e300 to 1e300 (and one from -1e7 to 1e7) as the first puzzle
# and as a later one, a FIFO as the default puzzle set, and two games
# editing one file. Each time the window shows, every command sent is
# taken, and Exit ends the program with 0; the second editor writes
# nothing. Skips (77) where Xvfb or xdotool is missing.
set -u
source "$(dirname "$0")/../../tools/scripts/xserver.sh"
game=$1
data=$2
tgwsend=$3

start_x_test -noreset
record=2098

fail() {
  echo "$case_name: $*"
  cat "$run/game.log" 2>/dev/null
  exit 1
}

# A record of one zero-width Shape at x 300 from y0 to y1 and back to 240
# (the doubles given as their little-endian bytes).
far_record() {
  local x='\x00\x00\x00\x00\x00\xc0\x72\x40'
  printf '\x01\x00\x03\x00'
  for y in "$1" "$2" '\x00\x00\x00\x00\x00\x00\x6e\x40'; do
    head -c 32 /dev/zero
    printf "$x$y"
  done
  head -c $((2 * 48 + 20 + 7 * 262)) /dev/zero
}

far_1e300() { far_record '\x9c\x75\x00\x88\x3c\xe4\x37\xfe' '\x9c\x75\x00\x88\x3c\xe4\x37\x7e'; }
far_1e7() { far_record '\x00\x00\x00\x00\xd0\x12\x63\xc1' '\x00\x00\x00\x00\xd0\x12\x63\x41'; }

# Starts the game in folder $run (made by the caller) and dismisses the logo
# and any box start-up raises; sets main, game_pid and how to address it
# (a second copy, started with "second", listens under its process id).
start_game() {
  cp "$data"/tgwpriml.bmp "$data"/tgwasp.bmp "$run"/
  (cd "$run" && exec "$game") >"$run/game.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  address=()
  local socket="$XDG_RUNTIME_DIR/tanglewisp-$(id -u)"
  [ "${1:-}" = second ] && { address=(-p "$game_pid"); socket="$socket-$game_pid"; }
  await_main_window "$game_pid" Tanglewisp || fail "main window did not appear"
  for _ in $(seq 50); do
    [ -S "$socket" ] && break
    sleep 0.1
  done
  [ -S "$socket" ] || fail "no command socket"
}

send() {
  "$tgwsend" "${address[@]}" "$1" || fail "command $1 not taken"
}

# Presses Return on each window of the game but the main one until none is
# left: the boxes a command raised. Sets told to how many.
dismiss_boxes() {
  told=0
  for _ in $(seq 30); do
    local window
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vx "$main" | head -n1)
    [ -z "$window" ] && { sleep 0.2; window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vx "$main" | head -n1); }
    [ -z "$window" ] && return 0
    told=$((told + 1))
    xdotool windowactivate --sync "$window" key Return 2>/dev/null || xdotool key Return
    sleep 0.1
  done
}

# Types a name into a file dialog and confirms it, again where the keys went
# astray, until the dialog is gone or a box the command raised is up (the
# dialog may stay mapped under it until the box goes).
answer_dialog() {
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key Return
    for _ in $(seq 20); do
      xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -qx "$1" || return 0
      xdotool search --onlyvisible --pid "$game_pid" --name '^Message$' >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  done
  return 1
}

# Exit (command 18): the game must end by itself within 5 s, with 0.
expect_exit() {
  send 18
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "still running 5 s after Exit"
  wait "$game_pid"
  local code=$?
  [ "$code" -eq 0 ] || fail "exit code $code"
  echo "$case_name: ended cleanly"
}

# A press and release on a piece of the starting layout: the solved check.
release_on_piece() {
  xdotool mousemove --window "$main" 40 140 click 1
}

for far in far_1e300 far_1e7; do
  case_name="$far first"
  run="$work/$far-first"
  mkdir "$run"
  { $far; head -c $record "$data/tgwsets.gdb"; $far; } >"$run/tgwsets.gdb"
  start_game
  release_on_piece
  send 4
  release_on_piece
  send 4
  release_on_piece
  send 5
  send 4
  dismiss_boxes
  expect_exit

  case_name="$far later"
  run="$work/$far-later"
  mkdir "$run"
  { head -c $record "$data/tgwsets.gdb"; $far; } >"$run/tgwsets.gdb"
  start_game
  send 4
  release_on_piece
  send 4
  send 5
  dismiss_boxes
  expect_exit
done

# A FIFO as the default set: nobody writes to it, and the game comes up.
case_name="fifo"
run="$work/fifo"
mkdir "$run"
mkfifo "$run/tgwsets.gdb"
start_game
[ -n "${dismissed:-}" ] || fail "no box told the FIFO"
expect_exit

# Two games edit one file: the first writes two records; the second, asked
# to edit the same file (by another name), is told and writes nothing.
case_name="two editors"
run="$work/first-editor"
mkdir "$run"
cp "$data/tgwsets.gdb" "$run/"
start_game
first_pid=$game_pid
first_main=$main
first_address=("${address[@]}")
: >"$run/shared.gdb"
send 6
dialog=$(other_window) || fail "no file dialog"
answer_dialog "$dialog" shared.gdb || fail "the file dialog took no name"
dismiss_boxes
send 9
send 9
[ "$(stat -c %s "$run/shared.gdb")" -eq $((2 * record)) ] || fail "the first game did not write two records"
cp "$run/shared.gdb" "$work/written.gdb"

run="$work/second-editor"
mkdir "$run"
cp "$data/tgwsets.gdb" "$run/"
ln -s "$work/first-editor/shared.gdb" "$run/other-name.gdb"
start_game second
send 7
dialog=$(other_window) || fail "no file dialog"
answer_dialog "$dialog" other-name.gdb || fail "the second game's file dialog took no name"
dismiss_boxes
[ "$told" -ge 1 ] || fail "the second editor was not told"
for command in 9 12 9; do
  send $command
  dismiss_boxes
done
cmp -s "$work/written.gdb" "$work/first-editor/shared.gdb" || fail "the second editor changed the file"
expect_exit
game_pid=$first_pid
main=$first_main
address=("${first_address[@]}")
run="$work/first-editor"
send 9
[ "$(stat -c %s "$work/first-editor/shared.gdb")" -eq $((3 * record)) ] || fail "the first game cannot write on"
expect_exit
