#!/usr/bin/env bash
# The browser build against its floor in headless chromium on the software renderer
# (bench/web/load.js: navigation to an interactive main menu, and the busiest level's frame
# rate), with every core and then pinned to two (taskset -c 0,1: the browser, its renderer and
# the file server all inherit it).
#
#   bench/web.sh [ROUNDS] [SECONDS]     (default 5 loads, 8 s of driving; scripts/build-web.sh
#                                        and npm ci in tests/web first)
#   RATIO=1 bench/web.sh                (another pixel ratio than the phone's 3)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ -f "$here/../build/web/index.html" ] || { echo "web.sh: no build/web (scripts/build-web.sh)" >&2; exit 1; }
[ -d "$here/../tests/web/node_modules/puppeteer-core" ] || { echo "web.sh: npm ci in tests/web first" >&2; exit 1; }
for cores in all two; do
    pin=()
    [[ $cores == two ]] && pin=(taskset -c 0,1)
    echo "== $cores cores, pixel ratio ${RATIO:-3}"
    "${pin[@]}" node "$here/web/load.js" "${1:-5}" "${2:-8}"
done
