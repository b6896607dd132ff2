#!/usr/bin/env bash
# ThreadSanitizer over the tests whose work crosses a thread: the SDKs' notices from the
# notice worker's thread to the main-thread queue (the engine's own test of it, the simulated
# ad network and the ad manager, the consent and ad flows of a game start-up). Only those test
# programs are built, so CI pays for little more than them. Extra arguments go to each program
# (e.g. --gtest_filter=...).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${PARKING_JOBS:-$(nproc)}"
cmake --preset tsan -S "$root" >/dev/null
cmake --build "$root/build/tsan" -j"$jobs" --target engine_tests ads_tests startup_tests menu_tests
# Box2D and SQLite come uninstrumented from Debian; none of their calls leave the main thread.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
cd "$root/build/tsan/tests"
run() {
    echo "tsan: $*"
    "./$@" --gtest_brief=1
}
run engine_tests --gtest_filter='ObjectModelTest.*:Sequence*' "$@"
run ads_tests "$@"
run startup_tests "$@"
run menu_tests --gtest_filter='MenuAds*' "$@"
echo "tsan: clean"
