#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The one step after a text was added or changed in the game: writes the
# template po/tanglewisp.pot anew from the sources and merges it into every
# catalogue of po/LINGUAS; new texts come in untranslated, changed ones
# fuzzy, and the build refuses both until a translator has seen to them.
#   update.sh RESOURCETEXTS SOURCE_DIR       (the build's translations-update)
set -euo pipefail
resourcetexts=$1 root=$2
po="$root/po"
bash "$po/extract.sh" "$po/tanglewisp.pot" "$resourcetexts" "$root"
for language in $(grep -v '^#' "$po/LINGUAS"); do
  if [ -f "$po/$language.po" ]; then
    msgmerge --quiet --update --backup=none --add-location=file "$po/$language.po" "$po/tanglewisp.pot"
  else
    msginit --no-translator --input="$po/tanglewisp.pot" --locale="$language" --output-file="$po/$language.po"
  fi
  msgfmt --check --statistics -o /dev/null "$po/$language.po"
done
# The help file's and the manual pages' catalogues, po4a's.
for config in help man; do
  (cd "$root" && po4a --no-translations --package-name tanglewisp "po/$config/po4a.cfg")
  sed -i '/^"POT-Creation-Date:/d' "$po/$config"/*.pot  # no date: the template changes only with the texts
  for language in $(sed -n 's/^\[po4a_langs\]//p' "$po/$config/po4a.cfg"); do
    msgfmt --check --statistics -o /dev/null "$po/$config/$language.po"
  done
done
