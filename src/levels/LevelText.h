#pragma once
// A level written out as a level file, the form readLevel takes back: what
// `parking levels --generate` prints for a designer to start from.

#include "levels/Level.h"

#include <string>

namespace levels {

std::string levelText(const Level& level);

} // namespace levels
