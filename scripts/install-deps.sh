#!/bin/sh
# Installs the Debian 12 packages the game, its server and its tests need,
# and nothing when they are all there already.
set -eu
packages="cmake ninja-build g++ pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libcli11-dev zlib1g-dev
  libboost-dev libssl-dev libhiredis-dev redis-server nodejs wrk nginx
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang-format"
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
