#!/usr/bin/env bash
# Refreshes the README's pictures in docs/screenshots from the window tests (under Xvfb) and the
# browser suite (headless chromium): the pictures the README names are copied from the ones the
# tests take. A test run alone writes its pictures to a temporary folder and leaves the tree as
# it was. Needs the test build (cmake --preset test) and the browser build
# (scripts/build-web.sh, npm ci in tests/web); ./test makes both.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
export PARKING_SCREENSHOT_DIR="$shots"
"$root/build/test/tests/window_tests" --gtest_filter='GameWindowTest.*:AidsWindowTest.*:WeatherWindowTest.*'
"$root/tests/web/run-browser-suite.sh"
# The worlds' pictures are taken by hand (`parking --level ID --screenshot FILE`): they stay.
grep -o 'docs/screenshots/[A-Za-z0-9_-]*\.png' "$root/README.md" | sort -u | while read -r named; do
    if [[ -f "$shots/$(basename "$named")" ]]; then
        cp "$shots/$(basename "$named")" "$root/$named"
        echo "refreshed $named"
    else
        echo "kept $named (no test takes it)"
    fi
done
