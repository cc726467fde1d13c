#!/bin/sh
# Prints the folder of static SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and freetype built for the browser.
# They are built once from Debian's source packages (Emscripten's own ports download at first use,
# which fails offline) into a cache outside the clone, keyed by the package versions, and reused after.
# Everything but the folder's name goes to standard error.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

need=""
for p in emscripten dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
if [ -n "$need" ]; then
  echo "Installing:$need" >&2
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $need >&2
fi

# `apt-get source` needs deb-src lines; add them beside the deb lines the machine already has.
has_sources() { apt-get source --print-uris -qq libsdl2-ttf >/dev/null 2>&1; }
if ! has_sources; then
  echo "Adding deb-src lines for Debian's source packages" >&2
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/zintra-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/zintra-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq >&2
  has_sources || { echo "web-prefix: no deb-src lines could be added" >&2; exit 1; }
fi

version_of() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -n 1; }
emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"
key="$(printf '%s\n' "$emscripten_version" "$(version_of libsdl2)" "$(version_of libsdl2-image)" \
  "$(version_of libsdl2-ttf)" "$(version_of libsdl2-mixer)" "$(version_of freetype)" "$(cat "$0")" | sha256sum | cut -c1-16)"
cache="${ZINTRA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zintra-web}"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "Building the browser libraries into $prefix (once; a few minutes)" >&2
work="$cache/build-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
export NODE_PATH=/usr/share/nodejs
jobs="${ZINTRA_WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6

fetch() {
  (cd "$work" && apt-get source -qq --download-only "$1" >&2 && dpkg-source -x --no-check ./"$1"_*.dsc "$1" >&2)
}
build() {
  name="$1"
  shift
  emcmake cmake -S "$work/$name" -B "$work/$name/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$work/$name/build-web" -j"$jobs" >&2
  cmake --install "$work/$name/build-web" >&2
}

for p in freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer; do fetch "$p"; done
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The game's sounds are WAV files, which the mixer reads itself.
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF

# With the stb backend the library reads PNG itself, yet its package file still asks for libpng.
sed -i 's/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
