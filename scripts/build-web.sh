#!/usr/bin/env bash
# Builds the browser version into build/web/ (page, script, module, data, manifest, service
# worker, icons): the C libraries from Debian's sources first, then the game with emscripten.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build-web-deps.sh"
cmake --preset web -S "$root" >/dev/null
cmake --build "$root/build/web-build" --target parking -j"${PARKING_JOBS:-$(nproc)}" >&2
