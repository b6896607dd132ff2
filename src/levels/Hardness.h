#pragma once
// One figure for how hard a level is, from what `measure` finds: less room round the bay, more
// turning and more reverse legs each make it harder. A world's levels should not fall in it.

#include "levels/Daily.h"

#include <algorithm>

namespace levels {

inline float hardness(const Difficulty& d) {
    // Room past 4 m is as easy as open ground; each metre less is a point, each reverse two,
    // each right angle of turning one.
    return (4 - std::min(d.room, 4.0f)) + 2.0f * static_cast<float>(d.reverses) + d.turning / 90;
}

} // namespace levels
