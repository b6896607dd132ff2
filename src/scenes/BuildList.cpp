/*
 * Returns an empty list, so the caller gets no entries.
 */
#include "scenes/BuildList.h"
std::vector<engine::SceneEntry> buildList() { return {}; }
