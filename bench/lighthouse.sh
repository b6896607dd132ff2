#!/usr/bin/env bash
# Lighthouse's mobile audit of the browser build (bench/lighthouse/run.js), in Debian's chromium
# with the lighthouse package from bench/lighthouse/package-lock.json (installed here on first
# use; nothing downloads a browser).
#   bench/lighthouse.sh [QUERY]   (after scripts/build-web.sh; QUERY: the page's, e.g. '?ads=off')
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ -f "$here/../build/web/index.html" ] || { echo "lighthouse.sh: no build/web (scripts/build-web.sh)" >&2; exit 1; }
[ -d "$here/lighthouse/node_modules/lighthouse" ] ||
    (cd "$here/lighthouse" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2)
exec node "$here/lighthouse/run.js" "$here/../build/web" "${1:-}"
