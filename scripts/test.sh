#!/bin/sh
# Installs what is missing, builds the sanitizer build and runs the whole test suite, then builds
# the web page and plays it in headless Chromium.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
# The results in 100 columns; the exit code stays ctest's, not the formatter's.
status_file=$(mktemp)
{
  status=0
  ctest --preset test || status=$?
  echo "$status" >"$status_file"
} | awk -f scripts/ctest-results.awk
status=$(cat "$status_file")
rm -f "$status_file"
[ "$status" -eq 0 ] || exit "$status"
scripts/web-test.sh
