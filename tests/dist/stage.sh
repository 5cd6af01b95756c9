# SPDX-License-Identifier: MIT
# Sourced by the install tests: installs the build into a fresh staging
# folder, $stage, removed on exit; $root is the prefix inside it.
cmake=$1
build=$2
prefix=$3
source_dir=$4
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" "$cmake" --install "$build" >"$stage.log" 2>&1 || { cat "$stage.log"; rm -f "$stage.log"; exit 1; }
rm -f "$stage.log"
root="$stage$prefix"
