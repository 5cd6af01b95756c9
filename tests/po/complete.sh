#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Each catalogue of po/LINGUAS translates, reviewed (not fuzzy), every text
# the sources have now, and msgfmt's checks pass; the template po/tanglewisp.pot
# is the one the sources give, so the update step has been run.
set -u
resourcetexts=$1 root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/po/extract.sh" "$work/fresh.pot" "$resourcetexts" "$root" || exit 1
status=0
cmp -s "$work/fresh.pot" "$root/po/tanglewisp.pot" || {
  echo "po/tanglewisp.pot is not what the sources give: run the build's translations-update"
  diff "$root/po/tanglewisp.pot" "$work/fresh.pot" | head -20
  status=1
}
for language in $(grep -v '^#' "$root/po/LINGUAS"); do
  msgcmp "$root/po/$language.po" "$work/fresh.pot" || { echo "po/$language.po lacks translations"; status=1; }
  statistics=$(msgfmt --check --statistics -o /dev/null "$root/po/$language.po" 2>&1) || status=1
  echo "$language: $statistics"
  case "$statistics" in *fuzzy* | *untranslated*) status=1 ;; esac
done
exit $status
