#include "platform/engine/Random.h"

namespace engine {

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
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(generator_);
}

} // namespace engine
