#!/usr/bin/env bash
# clang-tidy (the checks of .clang-tidy) over every file the game compiles, as the clang build
# compiles it, in parallel. Usage: scripts/tidy.sh [BUILD_DIR] (default build/clang, which
# `cmake --preset clang` configures). Fails, naming each finding, when there is one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/clang}"
if [[ ! -f "$build/compile_commands.json" ]]; then
    echo "tidy: no $build/compile_commands.json; run: cmake --preset clang -DPARKING_TESTS=OFF" >&2
    exit 2
fi
# Only the project's own sources: generated files and dependencies are not ours to tidy.
# A finding in a header shows once per file including it: each is listed once.
{ run-clang-tidy-14 -p "$build" -j "${PARKING_JOBS:-$(nproc)}" -quiet "$root/src/" 2>/dev/null || true; } |
    sed -e 's/\x1b\[[0-9;]*m//g' -e "s|$root/||" | { grep -E "(warning|error):" || true; } | sort -u >"$build/tidy.txt"
if [[ -s "$build/tidy.txt" ]]; then
    cat "$build/tidy.txt"
    echo "tidy: $(wc -l <"$build/tidy.txt") findings" >&2
    exit 1
fi
echo "tidy: clean"
