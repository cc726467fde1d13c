#!/bin/sh
# Installs what is missing, builds the sanitizer build, runs the whole test suite, the lint, then the
# web page's build and browser test.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
# The results in 100 columns; the exit code is ctest's, or the lint's when ctest passed.
status_file=$(mktemp)
{
  status=0
  ctest --preset test || status=$?
  echo "$status" >"$status_file"
} | awk -f scripts/ctest-results.awk
status=$(cat "$status_file")
rm -f "$status_file"
scripts/lint.sh || [ "$status" -ne 0 ] || status=1
# The game as a web page, played in headless Chromium (the browser libraries are built from Debian's
# source packages on the first run and reused after).
if ! scripts/web-test.sh; then
  echo "FAIL: the web page (scripts/web-test.sh)" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
