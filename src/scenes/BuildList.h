/*
 * Declares the function that returns the scene entries by value.
 */
#pragma once
#include "platform/engine/SceneManager.h"
#include <vector>
std::vector<engine::SceneEntry> buildList();
