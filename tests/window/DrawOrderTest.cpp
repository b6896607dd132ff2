// 2D shapes are drawn in runs of one state where that cannot change the picture: shapes that
// overlap keep their order, others may move.

#include "platform/backend/window/DrawOrder.h"

#include <gtest/gtest.h>

#include <random>

namespace engine::window {
namespace {

TEST(DrawOrder, ControlsSideBySideAreDrawnShadowsFirstThenFacesThenCaptions) {
    // Three buttons in a row, each a shadow (state 1), a face over it (2) and a caption (3).
    std::vector<Rect> bounds;
    std::vector<std::uint64_t> states;
    for (float x : {0.0f, 200.0f, 400.0f})
        for (std::uint64_t state : {1, 2, 3}) {
            bounds.push_back({x, 0, 150, 60});
            states.push_back(state);
        }
    EXPECT_EQ(layeredOrder(bounds, states), (std::vector<std::size_t>{0, 3, 6, 1, 4, 7, 2, 5, 8}));
    // A panel over all of them comes after every one, and its own caption after it.
    bounds.push_back({-10, -10, 700, 100});
    states.push_back(2);
    bounds.push_back({100, 20, 100, 20});
    states.push_back(3);
    std::vector<std::size_t> order = layeredOrder(bounds, states);
    EXPECT_EQ(order[9], 9u);
    EXPECT_EQ(order[10], 10u);
    // Edges that only touch share no pixel.
    EXPECT_EQ(layeredOrder({{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 10, 10}}, {2, 1, 1}),
              (std::vector<std::size_t>{1, 0, 2}));
}

TEST(DrawOrder, EveryPairThatOverlapsKeepsItsOrder) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0, 1000), size(5, 200);
    std::uniform_int_distribution<int> state(0, 4);
    std::vector<Rect> bounds;
    std::vector<std::uint64_t> states;
    for (int i = 0; i < 150; ++i) {
        bounds.push_back({at(random), at(random), size(random), size(random)});
        states.push_back(static_cast<std::uint64_t>(state(random)));
    }
    std::vector<std::size_t> order = layeredOrder(bounds, states);
    ASSERT_EQ(order.size(), bounds.size());
    std::vector<std::size_t> position(order.size());
    for (std::size_t p = 0; p < order.size(); ++p)
        position[order[p]] = p;
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    int pairs = 0, changes = 0;
    for (std::size_t i = 0; i < bounds.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (overlap(bounds[i], bounds[j])) {
                ++pairs;
                EXPECT_LT(position[j], position[i]) << j << " under " << i;
            }
    for (std::size_t p = 1; p < order.size(); ++p)
        changes += states[order[p]] != states[order[p - 1]];
    EXPECT_GT(pairs, 100) << "the shapes overlap often enough to test something";
    EXPECT_LT(changes, 100) << "fewer changes of state than the 120 or so of the order asked";
}

} // namespace
} // namespace engine::window
