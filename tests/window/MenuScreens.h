#pragma once
// The menu's screens as a player reaches them, for the tests that look at every screen's layout.

#include "support/GameFixture.h"

#include <functional>
#include <string>

namespace window_tests {

/// From the boot scene's start to the start panel, the intro, the menu, Settings and Exit (each
/// left the way a player leaves it), the garage, the mode panel and both level panels, calling
/// `look` with each screen's name once it has settled. A screen that never shows fails the test.
void walkMenuScreens(testing_support::GameFixture& g, const std::function<void(const std::string&)>& look);

} // namespace window_tests
