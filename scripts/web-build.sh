#!/bin/sh
# Builds the game as a web page into build/web/page (index.html and its files), preparing the
# browser libraries on the first run.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
ZINTRA_WEB_PREFIX="$(scripts/web-prefix.sh)" || {
  echo "web-build: the browser libraries could not be prepared (above: why; they are built from Debian's" \
    "source packages, so the source mirror must be reachable on the first run)" >&2
  exit 1
}
export ZINTRA_WEB_PREFIX
# A new prefix (other package versions) needs a fresh configure: the old one's paths are cached.
fresh=""
[ "$(cat build/web/.prefix 2>/dev/null)" = "$ZINTRA_WEB_PREFIX" ] || fresh="--fresh"
cmake --preset web $fresh >/dev/null
echo "$ZINTRA_WEB_PREFIX" >build/web/.prefix
jobs="${ZINTRA_WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6
cmake --build --preset web -j"$jobs"
