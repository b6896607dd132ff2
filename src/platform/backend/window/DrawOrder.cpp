/*
 * Gives each shape a layer from its overlaps with earlier shapes, then sorts the indices by layer,
 * state and place in the input.
 */
#include "platform/backend/window/DrawOrder.h"

#include <algorithm>
#include <tuple>

namespace engine::window {

namespace {

// The comparisons are strict, so shapes that only share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

std::vector<std::size_t> layeredOrder(const std::vector<Rect>& bounds,
                                      const std::vector<std::uint64_t>& states) {
    std::vector<int> layers(bounds.size(), 0);
    // Three shapes that all overlap each other get layers 0, 1 and 2.
    for (std::size_t i = 0; i < bounds.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (layers[j] >= layers[i] && overlap(bounds[i], bounds[j]))
                layers[i] = layers[j] + 1;
    std::vector<std::size_t> order(bounds.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // std::sort is not stable; the index as last key keeps equal shapes in their given order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple{layers[a], states[a], a} < std::tuple{layers[b], states[b], b};
    });
    return order;
}

} // namespace engine::window
