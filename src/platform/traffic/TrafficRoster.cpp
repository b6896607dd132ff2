/*
 * Sorts the enabled agents into a hash grid of square ground cells, so a look-around reads nearby
 * cells and not the whole list. near rebuilds the grid when the frame changes or the allowance of
 * look-arounds is used up, then collects the cells within its widened reach. Its result is one
 * shared vector, which the next call overwrites.
 */
#include "platform/traffic/TrafficRoster.h"

#include "platform/engine/Engine.h"
#include "platform/traffic/TrafficAgent.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Metres; about what a car looks ahead, so a look-around reads a few cells.
constexpr float kCellSize = 8;

std::int64_t cellIndex(float x) {
    // floor, unlike a plain cast, puts -0.5 m in cell -1, apart from 0.5 m in cell 0.
    return static_cast<std::int64_t>(std::floor(x / kCellSize));
}

std::int64_t cellKey(std::int64_t x, std::int64_t z) {
    return x * 0x100000 + z; // |cell| stays far below 2^19 on any level
}

} // namespace

TrafficRoster& TrafficRoster::of(Engine& engine) {
    return engine.extension<TrafficRoster>();
}

void TrafficRoster::add(TrafficAgent& a) {
    agents_.push_back(&a);
    gridFrame_ = -1;
}

void TrafficRoster::remove(TrafficAgent& a) {
    std::erase(agents_, &a);
    // The cells still hold the removed agent's pointer, so the grid must be rebuilt before it is
    // read again.
    gridFrame_ = -1;
}

void TrafficRoster::buildGrid(std::int64_t frame) {
    // Cells are emptied but kept, so their storage serves the next build.
    for (auto& [key, cell] : cells_)
        cell.clear();
    greatestHalfLength_ = greatestHalfWidth_ = greatestSpeed_ = 0;
    for (TrafficAgent* a : agents_) {
        Vec3 p = a->transform().position();
        cells_[cellKey(cellIndex(p.x), cellIndex(p.z))].push_back(a);
        greatestHalfLength_ = std::max(greatestHalfLength_, a->length * 0.5f);
        greatestHalfWidth_ = std::max(greatestHalfWidth_, a->laneWidth * 0.4f);
        greatestSpeed_ = std::max({greatestSpeed_, a->cruiseSpeed, a->speed()});
    }
    gridFrame_ = frame;
    asked_ = 0;
}

const std::vector<TrafficAgent*>& TrafficRoster::near(Vec3 at, float radius, std::int64_t frame,
                                                      float seconds) {
    if (frame != gridFrame_ || asked_ >= agents_.size())
        buildGrid(frame);
    ++asked_;
    found_.clear();
    // For example, radius 10, half length 2.5, half width 1 and 15 m/s over 0.02 s give 13.81 m;
    // around x = 0 that reads cells -2 to 1.
    float reach = radius + greatestHalfLength_ + greatestHalfWidth_ + greatestSpeed_ * seconds + 0.01f;
    for (std::int64_t x = cellIndex(at.x - reach); x <= cellIndex(at.x + reach); ++x)
        for (std::int64_t z = cellIndex(at.z - reach); z <= cellIndex(at.z + reach); ++z)
            if (auto it = cells_.find(cellKey(x, z)); it != cells_.end())
                found_.insert(found_.end(), it->second.begin(), it->second.end());
    return found_;
}

} // namespace engine
