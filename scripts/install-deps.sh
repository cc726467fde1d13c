#!/bin/sh
# Installs the Debian 12 packages a task needs, and nothing when they are all there already.
#   scripts/install-deps.sh play    what building and playing the game needs
#   scripts/install-deps.sh test    that, and what the test suite runs (the default)
#   scripts/install-deps.sh bench   that, the load tools the server benchmark drives, and heaptrack
# Servers that Debian starts as services when installed (redis-server, nginx) come only with the
# groups that use them, so a player's machine gets none of them.
set -eu
group=${1:-test}
play="cmake ninja-build g++ pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libcli11-dev zlib1g-dev libzstd-dev
  libboost-dev libssl-dev libhiredis-dev libjemalloc-dev"
test="$play redis-server nodejs libgtest-dev libgmock-dev xvfb xauth clang-format"
bench="$test libbenchmark-dev wrk nginx heaptrack"
case "$group" in
  play) packages=$play ;;
  test) packages=$test ;;
  bench) packages=$bench ;;
  *) echo "usage: scripts/install-deps.sh [play|test|bench]" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
# apt's own progress stays on screen: a first install downloads for minutes.
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $missing
