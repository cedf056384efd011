#!/usr/bin/env bash
# Checks the package that build_deb.sh made in OUT against the build folder BUILD:
#  - the .deb holds exactly what BUILD's install rule installs into /usr (beside the
#    documentation and the lintian overrides Debian adds, and with the manual pages compressed);
#  - with --install (root or sudo): it installs with its dependencies, the game starts from
#    another directory up to its title, and removing it takes every file it brought and
#    leaves the player's data directory as it was.
#   check_deb.sh OUT BUILD [--install]
set -euo pipefail
out=$(realpath "$1")
build=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
deb="$out/cupid-intern_${version}_$(dpkg --print-architecture).deb"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Files only: directories are shared with other packages and say nothing.
DESTDIR="$scratch/staged" cmake --install "$build" --prefix /usr >/dev/null
(cd "$scratch/staged" && find . -type f -o -type l) | sed 's|^\.||; s|^\(/usr/share/man/.*\)$|\1.gz|' | sort >"$scratch/installed"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | grep -v -e '^/usr/share/doc/cupid-intern/' -e '^/usr/share/lintian/overrides/' | sort >"$scratch/packaged"
if ! diff -u --label "install rule" --label "package" "$scratch/installed" "$scratch/packaged"; then
  echo "check_deb: the package and the install rule hold different files" >&2
  exit 1
fi
echo "check_deb: the package holds the $(wc -l <"$scratch/installed") files of the install rule"

[[ "${3:-}" == "--install" ]] || exit 0
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
dpkg -L cupid-intern >"$scratch/listed"

# A player with a save of their own, starting the game from a directory of no importance.
data="$scratch/player"
mkdir -p "$data/cupid-intern" "$scratch/somewhere"
echo '{"kept": true}' >"$data/cupid-intern/cupid_progress.json"
# By name, on a player's PATH (root's has no /usr/games).
probe=$(cd "$scratch/somewhere" && PATH="$PATH:/usr/games" XDG_DATA_HOME="$data" SDL_VIDEODRIVER=offscreen \
        SDL_AUDIODRIVER=dummy CUPID_STARTUP_PROBE=1 cupid-intern)
[[ "$probe" =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [1-9][0-9]*\ [1-9][0-9]*$ ]] || {
  echo "check_deb: the installed game showed no first frame: $probe" >&2
  exit 1
}
(cd "$data" && find . -type f | sort | xargs sha256sum) >"$scratch/data_before"

$sudo dpkg -r cupid-intern >/dev/null
left=""
while read -r path; do
  [[ -f "$path" || -L "$path" ]] && left+=" $path"
done <"$scratch/listed"
[[ -z "$left" ]] || { echo "check_deb: removing the package left:$left" >&2; exit 1; }
(cd "$data" && find . -type f | sort | xargs sha256sum) | diff -u "$scratch/data_before" - || {
  echo "check_deb: removing the package changed the player's files" >&2
  exit 1
}
echo "check_deb: installed, started from another directory, removed; the player's files kept"
