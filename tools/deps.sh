#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when missing.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev
  libcairo2-dev libpango1.0-dev libglib2.0-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-noto-color-emoji
  desktop-file-utils appstream
)
# `make package`: Debian's package tools and lintian.
if [[ "${1:-}" == "--package" ]]; then
  packages=(debhelper dpkg-dev lintian)
fi
# `make fuzz` alone needs clang and its libFuzzer runtime.
if [[ "${1:-}" == "--fuzz" ]]; then
  packages=(clang libclang-rt-14-dev)
fi
# `make web`: emscripten and what the libraries' own builds use, the fonts the page's faces
# are cut from, and fontTools to cut them.
if [[ "${1:-}" == "--web" ]]; then
  packages=(
    emscripten cmake ninja-build meson pkg-config autoconf automake libtool gperf dpkg-dev
    patch xz-utils bzip2 python3 python3-fonttools
    fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-core
  )
fi
# `make test-web`: a real browser (driven by the npm package playwright-core).
if [[ "${1:-}" == "--web-test" ]]; then
  packages=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
