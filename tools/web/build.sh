#!/usr/bin/env bash
# Installs what the browser build and its test need (only what is missing) and builds the page into
# build/web with Debian's Emscripten. Read by ./test and ./play --web.
set -euo pipefail
cd "$(dirname "$0")/../.."
packages=(emscripten chromium libstb-dev nlohmann-json3-dev python3)
# A Node.js from elsewhere brings its own npm and conflicts with Debian's: each is installed only
# when its command is missing.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
tools/install-deps.sh "${packages[@]}"
# The browser test's driver: playwright-core at the locked version, without a browser of its own.
if [ ! -d tools/web/node_modules/playwright-core ] ||
   [ tools/web/package-lock.json -nt tools/web/node_modules/.package-lock.json ]; then
  (cd tools/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
# Emscripten's tools are Node.js scripts that need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f build/web/build.ninja ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build/web -- -j"$(tools/build-jobs.sh)" -l"$(nproc)"
