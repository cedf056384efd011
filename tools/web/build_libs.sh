#!/usr/bin/env bash
# Cross-builds the libraries the game links (SDL2 and its image and mixer libraries, Cairo,
# Pango and what they stand on) for WebAssembly with Debian's emscripten, from Debian's own
# source packages. Everything is static and single-threaded.
#
#   tools/web/build_libs.sh [CACHE_DIR]      (default: .cache/web in the source tree)
#
# The libraries are installed under CACHE_DIR/prefix. Each one is built once: a stamp keeps
# the source version, this script's recipe for it and its patches (tools/web/patches/NAME/),
# and a library is built again only when one of those, or a library built before it, changed.
set -euo pipefail
shopt -s nullglob

HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
CACHE="$(mkdir -p "${1:-$ROOT/.cache/web}" && cd "${1:-$ROOT/.cache/web}" && pwd)"
PREFIX="$CACHE/prefix"
SOURCES="$CACHE/sources"
WORK="$CACHE/work"
STAMPS="$CACHE/stamps"
LOGS="$CACHE/logs"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
mkdir -p "$PREFIX" "$SOURCES" "$WORK" "$STAMPS" "$LOGS"

# Node runs emscripten's JavaScript optimiser, which needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs
# Only our own libraries are seen, never the machine's.
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig"
export PKG_CONFIG_PATH=""
# emconfigure and emmake put their own search path in front and take ours from here.
export EM_PKG_CONFIG_PATH="$PKG_CONFIG_LIBDIR"
export CFLAGS="-O2"
export CXXFLAGS="-O2"
export CPPFLAGS="-I$PREFIX/include"
export LDFLAGS="-L$PREFIX/lib"
AUTOTOOLS_HOST=(--host=wasm32-unknown-emscripten --prefix="$PREFIX" --disable-shared --enable-static)
CMAKE_ARGS=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# --- helpers -------------------------------------------------------------------------------

log() { printf '[web libs] %s\n' "$*" >&2; }

# The version of a source package apt would fetch now.
source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null |
    awk -v p="$1_" '$2 ~ /\.dsc$/ && index($2, p) == 1 { v = substr($2, length(p) + 1); sub(/\.dsc$/, "", v); print v; exit }'
}

# Unpacks a source package into a fresh directory and prints that directory. Debian's own
# patches are applied; where the archive lacks the package's Debian part, the original
# tarball alone is used.
unpack() {
  local package="$1" version="$2" dir="$WORK/$1"
  local downloads="$SOURCES/$package-$version"
  if [[ ! -f "$downloads/.complete" ]]; then
    rm -rf "$downloads" && mkdir -p "$downloads"
    # apt fetches its candidate, the version the stamp was made for.
    (cd "$downloads" && apt-get source --download-only -qq "$package" >/dev/null 2>&1) || true
    [[ -f "$downloads/${package}_$version.dsc" ]] || { log "could not download $package $version"; exit 1; }
    touch "$downloads/.complete"
  fi
  rm -rf "$dir"
  if ! (cd "$downloads" && dpkg-source --no-check -x "${package}_$version.dsc" "$dir" >/dev/null 2>&1); then
    rm -rf "$dir" && mkdir -p "$dir"
    local tarball
    tarball=$(ls "$downloads"/*.orig.tar.* | grep -v '\.asc$' | grep -v 'orig-' | head -n 1)
    tar -xf "$tarball" -C "$dir" --strip-components=1
  fi
  local patch
  for patch in "$HERE/patches/$package"/*.patch; do
    [[ -f "$patch" ]] && patch -d "$dir" -p1 -s < "$patch"
  done
  echo "$dir"
}

# Old autotools helpers predate emscripten's triplet.
refresh_config_scripts() {
  local f
  for f in $(find "$1" -name config.sub -o -name config.guess); do
    cp "/usr/share/misc/$(basename "$f")" "$f"
  done
}

# A pkg-config file for a static library whose own build writes one only when shared:
# name, version, library, required modules.
write_pkg_config() {
  mkdir -p "$PREFIX/lib/pkgconfig"
  cat > "$PREFIX/lib/pkgconfig/$1.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 (static, for the browser build)
Version: $2
Requires: $4
Libs: -L\${libdir} -l$3
Cflags: -I\${includedir}/SDL2
PC
}

# A meson cross file for emscripten.
MESON_CROSS="$CACHE/emscripten.cross"
write_meson_cross() {
  cat > "$MESON_CROSS" <<CROSS
[binaries]
c = 'emcc'
cpp = 'em++'
ar = 'emar'
ranlib = 'emranlib'
pkgconfig = 'pkg-config'

[properties]
needs_exe_wrapper = true
pkg_config_libdir = '$PREFIX/lib/pkgconfig'
# Answers glib cannot find out without running a program.
growing_stack = false
have_c99_vsnprintf = true
have_c99_snprintf = true
have_unix98_printf = true
have_strlcpy = false

[built-in options]
c_args = ['-O2', '-I$PREFIX/include']
cpp_args = ['-O2', '-I$PREFIX/include']
c_link_args = ['-L$PREFIX/lib']
cpp_link_args = ['-L$PREFIX/lib']
default_library = 'static'
prefix = '$PREFIX'
libdir = 'lib'

[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
CROSS
}

# MESON_TARGETS: build only these, and install only what a program links against.
meson_build() {
  local src="$1"; shift
  meson setup "$src/_build" "$src" --cross-file "$MESON_CROSS" --wrap-mode=nodownload \
    --buildtype=release "$@"
  if [[ -n "${MESON_TARGETS:-}" ]]; then
    # shellcheck disable=SC2086
    ninja -C "$src/_build" -j "$JOBS" $MESON_TARGETS
    meson install -C "$src/_build" --no-rebuild --tags devel
  else
    ninja -C "$src/_build" -j "$JOBS" install
  fi
}

cmake_build() {
  local src="$1"; shift
  emcmake cmake -S "$src" -B "$src/_build" "${CMAKE_ARGS[@]}" "$@"
  cmake --build "$src/_build" -j "$JOBS" --target install
}

autotools_build() {
  local src="$1"; shift
  (cd "$src" && emconfigure ./configure "${AUTOTOOLS_HOST[@]}" "$@" && emmake make -j "$JOBS" install)
}

# --- one function per library, in build order ----------------------------------------------

build_zlib() {
  local src; src=$(unpack zlib "$1")
  (cd "$src" && emconfigure ./configure --static --prefix="$PREFIX" && emmake make -j "$JOBS" libz.a &&
    emmake make install)
}

build_libpng() {
  local src; src=$(unpack libpng1.6 "$1")
  autotools_build "$src" --disable-tools --disable-hardware-optimizations
}

build_sdl2() {
  local src; src=$(unpack libsdl2 "$1")
  cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
}

build_pixman() {
  local src; src=$(unpack pixman "$1")
  # Its SSE2 code, which emscripten turns into WebAssembly SIMD: compositing is most of a
  # busy frame.
  meson_build "$src" -Dtests=disabled -Dgtk=disabled -Dlibpng=disabled \
    -Dopenmp=disabled -Dtimers=false -Dloongson-mmi=disabled -Dmmx=disabled -Dsse2=enabled \
    -Dssse3=disabled -Dvmx=disabled -Darm-simd=disabled -Dneon=disabled -Da64-neon=disabled \
    -Diwmmxt=disabled -Dmips-dspr2=disabled
}

build_expat() {
  local src; src=$(unpack expat "$1")
  # Debian's source is the upstream repository, without a generated configure script.
  cmake_build "$src/expat" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_FUZZERS=OFF
}

build_freetype() {
  local src; src=$(unpack freetype "$1")
  # PNG is for the colour emoji face; HarfBuzz is not needed by FreeType itself.
  cmake_build "$src" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_fontconfig() {
  local src; src=$(unpack fontconfig "$1")
  # Its configuration stays in the prefix (meson's default there): the page brings its own
  # fonts.conf, and an install into /etc would replace the build machine's font setup.
  meson_build "$src" -Ddoc=disabled -Dtests=disabled -Dtools=disabled -Dcache-build=disabled \
    -Dnls=disabled
}

build_fribidi() {
  local src; src=$(unpack fribidi "$1")
  meson_build "$src" -Ddocs=false
}

build_harfbuzz() {
  local src; src=$(unpack harfbuzz "$1")
  meson_build "$src" -Dglib=disabled -Dgobject=disabled -Dcairo=disabled -Dicu=disabled \
    -Dgraphite=disabled -Dgraphite2=disabled -Dchafa=disabled -Dfreetype=enabled -Dtests=disabled \
    -Ddocs=disabled -Dbenchmark=disabled -Dintrospection=disabled
}

build_cairo() {
  local src; src=$(unpack cairo "$1")
  refresh_config_scripts "$src"
  # Debian's patches touch configure.ac and Makefile.am only for its own packaging; the
  # generated files stay current, or make would run an automake of another version.
  touch "$src/aclocal.m4"
  find "$src" -name Makefile.in -exec touch {} +
  touch "$src/configure" "$src/config.h.in"
  # Only the image, FreeType and PNG backends are drawn with.
  # One thread: cairo is told to need no mutex.
  (cd "$src" && ax_cv_c_float_words_bigendian=no CPPFLAGS="$CPPFLAGS -DCAIRO_NO_MUTEX=1" \
    emconfigure ./configure "${AUTOTOOLS_HOST[@]}" \
    --enable-ft --enable-fc --enable-png --disable-xlib --disable-xlib-xrender --disable-xcb \
    --disable-gl --disable-glesv2 --disable-glesv3 --disable-egl --disable-glx --disable-wgl \
    --disable-quartz --disable-win32 --disable-script --disable-interpreter --disable-ps \
    --disable-pdf --disable-svg --disable-trace --disable-gobject --disable-valgrind \
    --disable-symbol-lookup --disable-full-testing --disable-pthread &&
    emmake make -j "$JOBS" -C src install)
}

build_sdl2_image() {
  local src; src=$(unpack libsdl2-image "$1")
  # PNG and JPEG through the built-in stb_image: no further libraries.
  cmake_build "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_INSTALL=ON
  write_pkg_config SDL2_image "${1%%[+-]*}" SDL2_image sdl2
}

build_sdl2_mixer() {
  local src; src=$(unpack libsdl2-mixer "$1")
  # Ogg Vorbis through the built-in stb_vorbis, MP3 through dr_mp3, WAV: no further libraries.
  cmake_build "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON
  write_pkg_config SDL2_mixer "${1%%[+-]*}" SDL2_mixer sdl2
}

build_pcre2() {
  local src; src=$(unpack pcre2 "$1")
  cmake_build "$src" -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF
}

# GObject asks for libffi, which has no WebAssembly port; only its generic marshaller would
# call it, and nothing of ours reaches that.
build_libffi_stub() {
  local dir="$WORK/libffi-stub"
  rm -rf "$dir" && mkdir -p "$dir"
  emcc -O2 -c "$HERE/ffi_stub/ffi.c" -I "$HERE/ffi_stub" -o "$dir/ffi.o"
  emar rcs "$PREFIX/lib/libffi.a" "$dir/ffi.o"
  cp "$HERE/ffi_stub/ffi.h" "$PREFIX/include/ffi.h"
  mkdir -p "$PREFIX/lib/pkgconfig"
  sed "s|@PREFIX@|$PREFIX|" "$HERE/ffi_stub/libffi.pc.in" > "$PREFIX/lib/pkgconfig/libffi.pc"
}

build_glib() {
  local src; src=$(unpack glib2.0 "$1")
  # clang reports no lock-free atomics for wasm without threads, which glib insists on; one
  # thread needs none.
  meson_build "$src" -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dlibmount=disabled \
    -Dselinux=disabled -Dxattr=false -Dlibelf=disabled -Dman=false -Dgtk_doc=false \
    -Dsysprof=disabled -Ddtrace=false -Dsystemtap=false -Dbsymbolic_functions=false \
    -Doss_fuzz=disabled -Dglib_debug=disabled \
    -Dc_args="-O2 -I$PREFIX/include -D__GCC_HAVE_SYNC_COMPARE_AND_SWAP_4=1"
}

build_pango() {
  local src; src=$(unpack pango1.0 "$1")
  # Only the libraries: pango's own programs would need Cairo's private dependencies.
  MESON_TARGETS="pango/libpango-1.0.a pango/libpangoft2-1.0.a pango/libpangocairo-1.0.a" \
    meson_build "$src" -Dintrospection=disabled -Dgtk_doc=false -Dinstall-tests=false \
    -Dxft=disabled -Dfreetype=enabled -Dcairo=enabled -Dfontconfig=enabled -Dlibthai=disabled \
    -Dsysprof=disabled
}

build_nlohmann_json() {
  local src; src=$(unpack nlohmann-json3 "$1")
  cmake_build "$src" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# name, Debian source package ("-" for our own) and the libraries it is built against.
LIBRARIES=(
  "zlib zlib"
  "libpng libpng1.6 zlib"
  "sdl2 libsdl2"
  "pixman pixman"
  "expat expat"
  "freetype freetype zlib libpng"
  "fontconfig fontconfig freetype expat"
  "fribidi fribidi"
  "harfbuzz harfbuzz freetype"
  "cairo cairo zlib libpng pixman freetype fontconfig"
  "sdl2_image libsdl2-image sdl2"
  "sdl2_mixer libsdl2-mixer sdl2"
  "pcre2 pcre2"
  "libffi_stub -"
  "glib glib2.0 zlib pcre2 libffi_stub"
  "pango pango1.0 glib harfbuzz fribidi cairo fontconfig freetype"
  "nlohmann_json nlohmann-json3"
)
# Libraries built at once; each also builds on several cores. Configure scripts, which run
# one compiler check after another, are most of the time.
PARALLEL="${PARALLEL:-4}"

# --- driver --------------------------------------------------------------------------------

command -v emcc >/dev/null || { log "emcc not found: install Debian's emscripten (make web does)"; exit 1; }
apt-get source --print-uris -qq zlib >/dev/null 2>&1 || bash "$HERE/apt_sources.sh"
write_meson_cross

declare -A PACKAGE DEPENDS VERSION KEY
ORDER=()
for entry in "${LIBRARIES[@]}"; do
  read -r name package depends <<< "$entry"
  ORDER+=("$name")
  PACKAGE[$name]="$package"
  DEPENDS[$name]="$depends"
done

# A library's key: its source version, its recipe, its patches and the keys of what it is
# built against, so that a change rebuilds it and everything built on it.
toolchain="$(emcc --version | head -n 1)"
for name in "${ORDER[@]}"; do
  package="${PACKAGE[$name]}"
  version="ours"
  [[ "$package" == "-" ]] || version=$(source_version "$package")
  [[ -n "$version" ]] || { log "apt knows no source package $package"; exit 1; }
  VERSION[$name]="$version"
  if [[ "$package" == "-" ]]; then inputs=("$HERE/ffi_stub"/*); else inputs=("$HERE/patches/$package"/*.patch); fi
  key=$( { echo "$toolchain $package $version"; declare -f "build_$name"; cat "${inputs[@]}" /dev/null
           for dep in ${DEPENDS[$name]}; do echo "${KEY[$dep]}"; done; } | sha256sum | cut -c1-32)
  KEY[$name]="$key"
done

declare -A DONE=() RUNNING_NAME=()
pending=()
for name in "${ORDER[@]}"; do
  if [[ "$(cat "$STAMPS/$name" 2>/dev/null)" == "${KEY[$name]}" ]]; then
    DONE[$name]=1
  else
    rm -f "$STAMPS/$name"
    pending+=("$name")
  fi
done

# Runs in the background; a recipe stops at its first failing command.
build_one() {
  local name="$1" started=$SECONDS status
  set +e
  (set -e; "build_$name" "${VERSION[$name]}") > "$LOGS/$name.log" 2>&1
  status=$?
  set -e
  if (( status != 0 )); then
    log "building $name failed; the end of $LOGS/$name.log:"
    tail -n 40 "$LOGS/$name.log" >&2
    return 1
  fi
  echo "${KEY[$name]}" > "$STAMPS/$name"
  log "built $name in $((SECONDS - started)) s"
}

failed=0
while (( ${#pending[@]} > 0 || ${#RUNNING_NAME[@]} > 0 )); do
  if (( failed == 0 )); then
    still=()
    for name in "${pending[@]}"; do
      ready=1
      for dep in ${DEPENDS[$name]}; do [[ -n "${DONE[$dep]:-}" ]] || ready=0; done
      if (( ready && ${#RUNNING_NAME[@]} < PARALLEL )); then
        log "building $name ${VERSION[$name]}"
        build_one "$name" &
        RUNNING_NAME[$!]="$name"
      else
        still+=("$name")
      fi
    done
    pending=("${still[@]}")
  else
    pending=()
  fi
  (( ${#RUNNING_NAME[@]} > 0 )) || break
  finished=""
  if wait -n -p finished; then status=0; else status=$?; fi
  name="${RUNNING_NAME[$finished]:-}"
  [[ -n "$name" ]] || { (( status != 127 )) && continue; break; }
  unset "RUNNING_NAME[$finished]"
  if (( status == 0 )); then DONE[$name]=1; else failed=1; fi
done
if (( failed || ${#pending[@]} > 0 )); then
  log "the libraries are not complete"
  exit 1
fi
log "libraries ready in $PREFIX"
