#!/usr/bin/env bash
# One seed, one run: a seeded zig-zag tour prints the same log natively and from the browser
# build (under node). Usage: same-run.sh NATIVE_PARKING WEB_PARKING_JS. Exit 77: no browser build.
set -euo pipefail
native="$1" web="$2"
[ -f "$web" ] || { echo "no browser build at $web (scripts/build-web.sh makes it)"; exit 77; }
run=(--headless --autoplay --seed 7 --scene 3 --seconds 40)
expected="$("$native" "${run[@]}" 2>&1)"
# The module finds its data beside it; node has no local storage, so the store says it keeps
# nothing, the one line the desktop does not print.
actual="$(cd "$(dirname "$web")" && node --no-experimental-fetch "$(basename "$web")" "${run[@]}" 2>&1 |
    grep -v "^ERROR: prefs: the browser's storage is full or refused")"
if [ "$expected" != "$actual" ]; then
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
echo "same log natively and in the browser build: $(echo "$expected" | wc -l) lines"
echo "$expected" | tail -n 3
