#pragma once
// Invariants said in code. PARKING_CHECK(condition, what) costs nothing in a plain build; with
// PARKING_CHECKS (the sanitizer and thread-sanitizer builds, which every test runs under) a
// false condition writes where and what to stderr and aborts, so a broken invariant stops the
// test that broke it instead of corrupting state further on.

namespace engine {

[[noreturn]] void checkFailed(const char* condition, const char* what, const char* file, int line);

} // namespace engine

#ifdef PARKING_CHECKS
namespace engine {
/// Whether this build enforces the checks, for a costly one that is worth skipping otherwise.
inline constexpr bool kChecks = true;
} // namespace engine
#define PARKING_CHECK(condition, what)                                                                       \
    ((condition) ? void(0) : ::engine::checkFailed(#condition, what, __FILE__, __LINE__))
#else
namespace engine {
inline constexpr bool kChecks = false;
} // namespace engine
#define PARKING_CHECK(condition, what) void(0)
#endif
