#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed launcher, run with a fresh HOME on the offscreen platform:
# it makes the player's game folder, fills it with every default file that
# is missing, starts the game there (the game's log appears in it and its
# command channel opens), and the installed tgwsend ends it with Exit
# (command 18). The player's own files stay byte for byte as they were; a
# relative XDG_DATA_HOME is ignored, as the base directory rules say.
set -u
source "$(dirname "$0")/stage.sh"
data="$source_dir/data"
fail() { echo "$*"; exit 1; }

work="$stage/work"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
# The game's own channel, apart from any other game a parallel test runs.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
channel="$XDG_RUNTIME_DIR/tanglewisp-$(id -u)"

# Runs the launcher until its game listens, then sends Exit; the launcher's
# exit status (the game's) must be 0.
play() {
  (cd "$work" && exec env "$@" "$root/games/tanglewisp") >"$work/game.log" 2>&1 &
  local pid=$!
  for _ in $(seq 600); do
    [ -S "$channel" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$channel" ]; then
    kill "$pid" 2>/dev/null
    fail "the game did not start: $(cat "$work/game.log")"
  fi
  "$root/games/tgwsend" 18 || { kill "$pid"; fail "tgwsend could not reach the game"; }
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    fail "Exit did not end the game"
  fi
  wait "$pid" || fail "the launcher exited with $?: $(cat "$work/game.log")"
}

# Every default file is in the folder, as installed.
filled() {
  local folder=$1 file
  [ -e "$folder/tgw.log" ] || fail "the game did not run in $folder"
  for file in "$data"/*.gdb "$data/tgwpriml.bmp" "$data/tgwasp.bmp" "$data/tgwhlpu.hlp"; do
    case " ${2:-} " in *" ${file##*/} "*) continue ;; esac
    cmp -s "$file" "$folder/${file##*/}" || fail "${file##*/} was not copied into $folder"
  done
  for file in "$root"/share/games/tanglewisp/*/tgwhlpu.hlp; do
    [ -f "$file" ] || continue
    local language=${file%/*}
    language=${language##*/}
    cmp -s "$file" "$folder/$language/tgwhlpu.hlp" || fail "$language/tgwhlpu.hlp was not copied into $folder"
  done
}

# A fresh HOME: the folder is made under ~/.local/share.
home="$stage/home1"
mkdir -p "$home"
play HOME="$home" XDG_DATA_HOME=relative/data
filled "$home/.local/share/tanglewisp"
[ ! -e "$work/relative" ] || fail "a relative XDG_DATA_HOME was used"

# The player's own files, a changed puzzle set and help, are left alone.
home="$stage/home2"
folder="$stage/xdg/tanglewisp"
mkdir -p "$home" "$folder"
head -c 4196 "$data/tgwsets.gdb" | tail -c 2098 >"$folder/tgwsets.gdb"
echo "my own notes" >"$folder/tgwhlpu.hlp"
cp "$folder/tgwsets.gdb" "$work/mine.gdb"
play HOME="$home" XDG_DATA_HOME="$stage/xdg"
filled "$folder" "tgwsets.gdb tgwhlpu.hlp"
cmp -s "$work/mine.gdb" "$folder/tgwsets.gdb" || fail "the player's tgwsets.gdb was overwritten"
[ "$(cat "$folder/tgwhlpu.hlp")" = "my own notes" ] || fail "the player's tgwhlpu.hlp was overwritten"
[ ! -e "$home/.local/share/tanglewisp" ] || fail "XDG_DATA_HOME was not used"
echo "the launcher filled the folder, started the game and kept the player's files"
