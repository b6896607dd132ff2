#!/usr/bin/env bash
# One seed, one run: a seeded zig-zag tour prints the same log natively and from the browser
# build (under node), and four weeks of daily levels are proven at the same attempts (the
# physics may differ by a frame between the two builds; the level a day offers may not).
# Usage: same-run.sh NATIVE_PARKING WEB_PARKING_JS. Exit 77: no browser build.
set -euo pipefail
native="$1" web="$2"
[ -f "$web" ] || { echo "no browser build at $web (scripts/build-web.sh makes it)"; exit 77; }
# The module finds its data beside it; node has no local storage, so the store says it keeps
# nothing, the one line the desktop does not print.
web_run() {
    (cd "$(dirname "$web")" && node --no-experimental-fetch "$(basename "$web")" "$@" 2>&1 |
        grep -v "^ERROR: prefs: the browser's storage is full or refused")
}
same() {
    if [ "$1" != "$2" ]; then
        diff <(echo "$1") <(echo "$2") || true
        exit 1
    fi
}
run=(--headless --autoplay --seed 7 --scene 3 --seconds 40)
expected="$("$native" "${run[@]}" 2>&1)"
same "$expected" "$(web_run "${run[@]}")"
echo "same log natively and in the browser build: $(echo "$expected" | wc -l) lines"
echo "$expected" | tail -n 3
days=(levels daily 28 --date 2027-01-04)
attempts() { sed 's/  [0-9]* frames driven$//'; }
daily="$("$native" "${days[@]}" | attempts)"
same "$daily" "$(web_run "${days[@]}" | attempts)"
echo "the same daily levels natively and in the browser build: $(echo "$daily" | tail -n 1)"
