#pragma once
// The one seedable random source, so that a run can be replayed with --seed.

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

} // namespace engine
