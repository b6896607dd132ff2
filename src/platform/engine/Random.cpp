#include "platform/engine/Random.h"

namespace engine {

std::uint64_t uniformBelow(std::mt19937_64& generator, std::uint64_t span) {
    // Draws at or above the last whole multiple of span would favour the low values.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = generator();
    while (draw >= limit)
        draw = generator();
    return draw % span;
}

double uniformUnit(std::mt19937_64& generator) {
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

float Random::range(float min, float max) {
    if (max <= min)
        return min;
    // 24 bits give every float step of [0, 1] with both ends reachable.
    constexpr std::uint64_t kSteps = 1u << 24;
    float t = static_cast<float>(generator_() % (kSteps + 1)) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

int Random::range(int min, int max) {
    if (max <= min)
        return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(uniformBelow(generator_, span)));
}

} // namespace engine
