#!/bin/sh
# Builds the game as a web page into build/web/page (index.html and its files), preparing the
# browser libraries on the first run.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
ZINTRA_WEB_PREFIX="$(scripts/web-prefix.sh)"
export ZINTRA_WEB_PREFIX
cmake --preset web >/dev/null
jobs="${ZINTRA_WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6
cmake --build --preset web -j"$jobs"
