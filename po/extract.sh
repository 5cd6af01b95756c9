#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the template of every text the catalogues translate: the texts the
# game's code marks (TranslateText, TranslatableText), the texts of its menu
# and dialog resources (printed by resourcetexts), the desktop entry and the
# AppStream metadata.
#   extract.sh OUTPUT.pot RESOURCETEXTS SOURCE_DIR
set -euo pipefail
out=$1 resourcetexts=$2 root=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

{
  find app model geometry render interaction logo resources \( -name '*.cpp' -o -name '*.h' \)
  echo platform/help.cpp  # the help window's own texts
} | LC_ALL=C sort >"$work/files"
xgettext --language=C++ --from-code=UTF-8 --keyword=TranslateText --keyword=TranslatableText \
  --add-comments=TRANSLATORS: --add-location=file --package-name=Tanglewisp --package-version=1.1 \
  --msgid-bugs-address=support@tanglewisp.example --copyright-holder="The Tanglewisp developers" \
  --files-from="$work/files" -o "$work/code.pot"
"$resourcetexts" >"$work/resources.pot"
xgettext --language=Desktop --add-location=file --omit-header -o "$work/desktop.pot" \
  dist/example.tanglewisp.Tanglewisp.desktop
xgettext --add-location=file --omit-header -o "$work/metainfo.pot" dist/example.tanglewisp.Tanglewisp.metainfo.xml
msgcat --use-first --to-code=UTF-8 "$work/code.pot" "$work/resources.pot" "$work/desktop.pot" "$work/metainfo.pot" |
  sed -e '/^"POT-Creation-Date:/d' -e '1s/.*/# The texts of Tanglewisp, for its message catalogues./' >"$out"
