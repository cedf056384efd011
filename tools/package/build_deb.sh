#!/usr/bin/env bash
# Builds the Debian package as Debian builds one: dpkg-buildpackage from a clean copy of the
# sources (nothing of a developer's build folders gets in), then lintian, which must find no
# error. The .deb lands in OUT.
#   build_deb.sh OUT
set -euo pipefail
out=$(realpath -m "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
src="$out/cupid-intern-$version"

rm -rf "$out"
mkdir -p "$src"
tar -C "$root" --exclude-vcs --exclude='./build*' --exclude=./.cache --exclude=node_modules -cf - . | tar -C "$src" -xf -

jobs=$(nproc 2>/dev/null || echo 2)
# Unsigned: signing is the publisher's step. noddebs: the debug symbols stay out of this folder.
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs noddebs" dpkg-buildpackage -b -us -uc)

deb="$out/cupid-intern_${version}_$(dpkg --print-architecture).deb"
lintian --fail-on error --info "$deb"
echo "package: $deb"
