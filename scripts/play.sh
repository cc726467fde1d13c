#!/bin/sh
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake --preset release >/dev/null
cmake --build --preset release --target zintra
exec build/release/app/zintra "$@"
