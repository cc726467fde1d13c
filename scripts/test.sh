#!/bin/sh
# Installs what is missing, builds the sanitizer build and runs the whole test suite, then builds
# the web page and plays it in headless Chromium.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test
scripts/web-test.sh
