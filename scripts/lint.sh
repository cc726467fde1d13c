#!/bin/sh
# Checks what the compiler does not: one OK or FAIL line per check, exit code 1 when any fails.
#   format    every tracked .cpp/.h is as clang-format (.clang-format) leaves it
#   layers    engine includes no library/game/platform; library no game/platform; platform no
#             library/game; server only engine and library/util
#   warnings  the test build compiles with -Wconversion -Werror, and is up to date (so it has none)
set -u
cd "$(dirname "$0")/.."
failed=0

report() { # NAME STATUS DETAILS
  if [ "$2" = ok ]; then
    echo "OK   $1"
  else
    echo "FAIL $1"
    printf '%s\n' "$3" | sed 's/^/     /'
    failed=1
  fi
}

unformatted=$(git ls-files '*.cpp' '*.h' | while read -r file; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || echo "$file"
done)
if [ -z "$unformatted" ]; then report format ok ""; else report format fail "$unformatted (run clang-format -i)"; fi

# FOLDER and the include prefixes it must not use.
crossings=""
check_layer() {
  [ -d "$1" ] || return 0
  found=$(git grep -n -E "^#include \"($2)/" -- "$1/" || true)
  [ -n "$found" ] && crossings="$crossings$found
"
}
check_layer engine "library|game|platform|server"
check_layer library "game|platform|server"
check_layer platform "library|game|server"
check_layer server "game|platform|library/(background|customization|online|persistence|ui)"
if [ -z "$crossings" ]; then report layers ok ""; else report layers fail "$crossings"; fi

cache=build/test/CMakeCache.txt
if [ ! -f "$cache" ] || ! grep -q "^ZINTRA_WERROR:BOOL=ON" "$cache"; then
  report warnings fail "build/test is not configured with ZINTRA_WERROR (cmake --preset test)"
elif ! output=$(cmake --build --preset test 2>&1); then
  report warnings fail "$(printf '%s\n' "$output" | grep -E 'warning|error' | head -20)"
else
  report warnings ok ""
fi

exit $failed
