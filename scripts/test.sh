#!/bin/sh
# Installs what is missing, builds the sanitizer build, runs the whole test suite, then the lint.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
status=0
ctest --preset test || status=1
scripts/lint.sh || status=1
exit $status
