#!/usr/bin/env bash
# Runs the browser suite (node's test runner over tests/web/*.test.js). Exit 77: no browser
# build, or its test packages are not installed (npm ci in tests/web installs them).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ -f "$here/../../build/web/index.html" ] || { echo "no browser build in build/web"; exit 77; }
[ -d "$here/node_modules/puppeteer-core" ] || { echo "no puppeteer-core in tests/web (npm ci)"; exit 77; }
cd "$here"
exec node --test browser.test.js sound.test.js serve.test.js sdks.test.js webkit.test.js firefox.test.js
