#pragma once
// The one seedable random source, so that a run can be replayed with --seed. Draws are mapped
// from the generator's output here, never by the standard library's distributions, whose
// results differ between standard libraries: one seed gives one run on every platform.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
    void seed(std::uint64_t seed) { generator_.seed(seed); }
    /// Uniform in [min, max], both ends included.
    float range(float min, float max);
    /// Uniform in [min, max): the upper end is excluded; min when max <= min.
    int range(int min, int max);
    /// Uniform in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 generator_;
};

/// Uniform in [0, span) from a 64-bit generator, by rejection, so no value is favoured. span > 0.
std::uint64_t uniformBelow(std::mt19937_64& generator, std::uint64_t span);
/// Uniform in [0, 1) from a 64-bit generator, with the 53 bits a double holds.
double uniformUnit(std::mt19937_64& generator);

} // namespace engine
