#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package made from this build, for /usr as tools/package makes
# it: lintian reports no error, and no warning but those the README lists.
set -u
cmake=$1 build=$2 source_dir=$3
missing=()
for tool in lintian dpkg-shlibdeps; do command -v "$tool" >/dev/null || missing+=("$tool"); done
[ ${#missing[@]} -eq 0 ] || { echo "skipped: ${missing[*]} missing"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack=$(dirname "$cmake")/cpack
(cd "$out" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
  -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
package=$(ls "$out"/*.deb)
report=$(lintian --suppress-tags-from-file /dev/null "$package" 2>&1)
echo "$report"
if grep -q '^E:' <<<"$report"; then
  echo "lintian reports errors"
  exit 1
fi
# Each warning left is listed, by its tag, in the README's lintian section.
status=0
for tag in $(grep '^W:' <<<"$report" | awk '{print $3}' | sort -u); do
  grep -q "\`$tag\`" "$source_dir/README.md" || { echo "warning $tag is not listed in the README"; status=1; }
done
echo "lintian: no errors"
exit $status
