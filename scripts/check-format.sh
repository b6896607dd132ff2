#!/usr/bin/env bash
# Fails, naming the lines, when a C++ file of the tree is not as clang-format (with the project's
# .clang-format) would write it. Fix with: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -n 50 -P 2 clang-format --dry-run -Werror
