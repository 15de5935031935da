#!/usr/bin/env bash
# Builds the Debian package of the build tree into a fresh directory and
# checks its fields, its dependencies and its contents.
# Usage: check_package.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack_command=$1 build_dir=$2 version=$3
source "$(dirname "$0")/manual_pages.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack_command" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "expected one package, got: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == hotel ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), expected $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
for name in Maintainer Section Priority Description; do
  [[ -n $(field "$name") ]] || fail "no $name field"
done
# A summary line and a longer text under it.
(($(field Description | wc -l) >= 2)) || fail "no long description"
long_lines=$(field Description | awk 'length > 79')
[[ -z $long_lines ]] || fail "Description lines over 79 characters: $long_lines"
# Each dependency by name, whatever version bound follows it.
depends=" $(field Depends | tr ',' ' ') "
needs() { grep -qE " ($1) " <<<"${depends//(/ (}" || fail "Depends lacks $1: $(field Depends)"; }
needs 'libncursesw6|libtinfo6'
needs libc6

listing=$(dpkg-deb -c "$deb")
has_entry() { grep -qE "^$1 root/root .* \./$2$" <<<"$listing" || fail "no $2 ($1) in: $listing"; }
has_entry -rwxr-xr-x usr/bin/hotel
has_entry -rw-r--r-- usr/share/man/man1/hotel.1.gz
has_entry -rw-r--r-- usr/share/man/fr/man1/hotel.1.gz

# The checksums are taken after the pages were compressed.
dpkg-deb -e "$deb" "$work/control"
for path in usr/bin/hotel usr/share/man/man1/hotel.1.gz usr/share/man/fr/man1/hotel.1.gz; do
  grep -qE "^[0-9a-f]{32}  $path$" "$work/control/md5sums" || fail "md5sums lacks $path"
done

dpkg-deb -x "$deb" "$work/root"
(cd "$work/root" && md5sum --quiet -c "$work/control/md5sums") || fail "md5sums do not match the files"
for page in man1 fr/man1; do
  mkdir -p "$work/pages/$page"
  gzip -dc "$work/root/usr/share/man/$page/hotel.1.gz" >"$work/pages/$page/hotel.1"
  check_page_renders "$work/pages/$page/hotel.1"
done
# Nothing of the build tree may be looked up at run time.
if readelf -d "$work/root/usr/bin/hotel" | grep -qE 'R(UN)?PATH'; then
  fail "the packaged program keeps a library search path: $(readelf -d "$work/root/usr/bin/hotel" | grep PATH)"
fi
