#!/bin/sh
# Builds the web page and plays it in the system's headless Chromium (tests/web). Installs what is
# missing first. The test build's zintra-server serves the page; its data tool reads the saved files.
set -eu
cd "$(dirname "$0")/.."
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
need=""
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || need="$need chromium"
command -v npm >/dev/null 2>&1 || need="$need npm"
if [ -n "$need" ]; then
  echo "Installing:$need"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $need
fi
scripts/web-build.sh
[ -x build/test/app/zintra ] && [ -x build/test/app/zintra-server ] ||
  { cmake --preset test >/dev/null && cmake --build --preset test --target zintra zintra-server; }
# The test drives the system's Chromium; nothing downloads a browser of its own.
(cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; })
cd tests/web && node --test page.test.mjs
