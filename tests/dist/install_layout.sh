#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A staged install holds exactly the game's files, in the games layout:
# launcher and tools under games/, the game under libexec/, every default
# data file under share/games/tanglewisp, the desktop entry, the icons at
# their sizes, the metadata and the three manual pages. The validators
# accept the desktop entry and the metadata, groff renders each manual page
# without a warning, and tgwset's subcommands are the ones its manual page
# the help file and the README describe. The licence, the change log and a
# message catalogue for each language of po/LINGUAS come along.
set -u
source "$(dirname "$0")/stage.sh"
data="$source_dir/data"
app=example.tanglewisp.Tanglewisp
sizes=(16 22 24 32 48 64 128 256)
fail() { echo "$*"; exit 1; }

defaults=("$data"/*.gdb "$data/tgwpriml.bmp" "$data/tgwasp.bmp" "$data/tgwhlpu.hlp")
expected=(games/tanglewisp games/tgwset games/tgwsend libexec/tanglewisp/tanglewisp
  "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml"
  share/man/man6/tanglewisp.6.gz share/man/man1/tgwset.1.gz share/man/man1/tgwsend.1.gz)
for file in "${defaults[@]}"; do expected+=("share/games/tanglewisp/${file##*/}"); done
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x$size/apps/tanglewisp.png"); done
expected+=(share/doc/tanglewisp/copyright share/doc/tanglewisp/changelog.Debian.gz)
for language in $(grep -v '^#' "$source_dir/po/LINGUAS"); do
  expected+=("share/locale/$language/LC_MESSAGES/tanglewisp.mo")
done

# The help file and the manual pages in each language of their po4a.cfg.
for language in $(sed -n 's/^\[po4a_langs\]//p' "$source_dir/po/help/po4a.cfg"); do
  expected+=("share/games/tanglewisp/$language/tgwhlpu.hlp")
done
for language in $(sed -n 's/^\[po4a_langs\]//p' "$source_dir/po/man/po4a.cfg"); do
  expected+=("share/man/$language/man6/tanglewisp.6.gz" "share/man/$language/man1/tgwset.1.gz"
    "share/man/$language/man1/tgwsend.1.gz")
done

found=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$found" = "$wanted" ] || fail "installed files differ from the list (< installed, > expected):
$(diff <(echo "$found") <(echo "$wanted"))"

for program in games/tanglewisp games/tgwset games/tgwsend libexec/tanglewisp/tanglewisp; do
  [ -x "$root/$program" ] || fail "$program is not executable"
done
for file in "${defaults[@]}"; do
  cmp -s "$file" "$root/share/games/tanglewisp/${file##*/}" || fail "${file##*/} differs from data/"
done

# PNG: the signature, then the IHDR chunk with width and height (big-endian).
for size in "${sizes[@]}"; do
  icon="$root/share/icons/hicolor/${size}x$size/apps/tanglewisp.png"
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  printf -v dims '%08x%08x' "$size" "$size"
  [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "${header:32:16}" = "$dims" ] || fail "$icon is not $size x $size"
done

missing=()
for tool in desktop-file-validate appstreamcli groff; do command -v "$tool" >/dev/null || missing+=("$tool"); done
[ ${#missing[@]} -eq 0 ] || { echo "skipped: ${missing[*]} missing"; exit 77; }

desktop="$root/share/applications/$app.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $app.desktop"
grep -qx 'Exec=tanglewisp' "$desktop" || fail "the desktop entry does not start the launcher"
grep -qx 'Icon=tanglewisp' "$desktop" || fail "the desktop entry does not name the installed icon"
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "the desktop entry's categories are wrong"
metainfo="$root/share/metainfo/$app.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the metadata"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not name the installed desktop entry"

for page in man6/tanglewisp.6.gz man1/tgwset.1.gz man1/tgwsend.1.gz; do
  warnings=$(zcat "$root/share/man/$page" | groff -ww -man -Tutf8 -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
done

# A translated page is UTF-8, which man's preconv hands to groff.
for page in "$root"/share/man/*/man?/*.gz; do
  warnings=$(zcat "$page" | groff -k -ww -man -Tutf8 -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns on ${page#"$root"/}: $warnings"
done

subcommands=$("$root/games/tgwset" 2>&1 | grep -o 'tgwset [a-z]*' | cut -d' ' -f2)
[ -n "$subcommands" ] || fail "tgwset printed no usage"
count=0
for subcommand in $subcommands; do
  count=$((count + 1))
  zcat "$root/share/man/man1/tgwset.1.gz" | grep -qx "\.B tgwset $subcommand" ||
    fail "tgwset(1) does not describe $subcommand"
  grep -q "<code>tgwset $subcommand</code>" "$data/tgwhlpu.hlp" || fail "the help does not describe tgwset $subcommand"
  grep -q "tgwset $subcommand " "$source_dir/README.md" || fail "the README does not show tgwset $subcommand"
done
numbers=(zero one two three four five six seven eight nine)
zcat "$root/share/man/man1/tgwset.1.gz" | grep -q "has ${numbers[$count]} subcommands" ||
  fail "tgwset(1) does not count $count subcommands"
grep -q "has ${numbers[$count]} subcommands" "$data/tgwhlpu.hlp" || fail "the help does not count $count subcommands"
echo "installed: ${#expected[@]} files, validated"
