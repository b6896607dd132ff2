// The sky is drawn only in rows that no flat opaque quad covers from edge to edge; a row it
// skips must be one where every pixel shows the quad.

#include "platform/backend/window/SkyCover.h"

#include <gtest/gtest.h>

namespace engine::window {
namespace {

constexpr float kHeight = 720, kWidth = 1280;

/// A camera `height` metres up, pitched `down` degrees, looking along +z.
Mat4 viewProjection(float height, float down, float farClip) {
    return Mat4::perspective(60, kWidth / kHeight, 0.3f, farClip) *
           Mat4::view({0, height, 0}, Quat::euler({down, 0, 0}));
}

Quad ground(float nearZ, float farZ, float halfWidth = 1000) {
    return {Vec3{-halfWidth, 0, nearZ}, Vec3{halfWidth, 0, nearZ}, Vec3{halfWidth, 0, farZ},
            Vec3{-halfWidth, 0, farZ}};
}

const std::array<int, 4> kScreen{0, 0, static_cast<int>(kWidth), static_cast<int>(kHeight)};

TEST(SkyCover, GroundCoversTheRowsBelowWhereItEndsInTheViewAndNoMore) {
    // Level, 2 m up: the ground reaches up to just under the horizon, the middle row.
    RowSpan far = skyRows(viewProjection(2, 0, 1000), {ground(-1000, 1000)}, kScreen);
    EXPECT_EQ(far.to, kHeight);
    EXPECT_GT(far.from, kHeight / 2 - 6);
    EXPECT_LT(far.from, kHeight / 2);
    // Past the far clip the ground is not drawn: the sky starts lower, where 2 m down is 100 m
    // away (1.15 degrees, about 14 rows of 720 over 60 degrees).
    RowSpan near = skyRows(viewProjection(2, 0, 100), {ground(-1000, 1000)}, kScreen);
    EXPECT_NEAR(near.from, kHeight / 2 - 14 - 2, 3);
    // A ground that ends 50 m ahead leaves the sky the rows above where it ends.
    RowSpan shortGround = skyRows(viewProjection(2, 0, 1000), {ground(-10, 50)}, kScreen);
    EXPECT_LT(shortGround.from, near.from);
}

TEST(SkyCover, WhatCoversNothingWholeLeavesTheSkyEveryRow) {
    struct Case {
        const char* what;
        Quad quad;
    } cases[] = {
        {"behind the camera", ground(-1000, -1)},
        {"too narrow to reach both edges", ground(1, 1000, 0.5f)},
    };
    for (const Case& c : cases) {
        RowSpan sky = skyRows(viewProjection(2, 0, 1000), {c.quad}, kScreen);
        EXPECT_EQ(sky.from, 0) << c.what;
        EXPECT_EQ(sky.to, kHeight) << c.what;
    }
}

TEST(SkyCover, AViewFullOfGroundNeedsNoSkyAndAnInsetCountsFromItsOwnRows) {
    EXPECT_TRUE(skyRows(viewProjection(20, 90, 1000), {ground(-1000, 1000)}, kScreen).empty());
    // The same view in an inset 100 rows up: the same cover, shifted by its origin.
    RowSpan whole = skyRows(viewProjection(2, 0, 1000), {ground(-1000, 1000)}, kScreen);
    RowSpan inset = skyRows(viewProjection(2, 0, 1000), {ground(-1000, 1000)},
                            {40, 100, static_cast<int>(kWidth), static_cast<int>(kHeight)});
    EXPECT_NEAR(inset.from, whole.from + 100, 0.01);
    EXPECT_EQ(inset.to, kHeight + 100);
    // A lot that covers the bottom rows and a ground that covers them and more: the cover is the
    // union.
    RowSpan both = skyRows(viewProjection(2, 0, 1000), {ground(-5, 30), ground(-1000, 1000)}, kScreen);
    EXPECT_EQ(both.from, whole.from);
    // A roof 3 m over the camera, from 5 m ahead on, covers the top rows instead.
    Quad roof{Vec3{-1000, 5, 5}, Vec3{1000, 5, 5}, Vec3{1000, 5, 1000}, Vec3{-1000, 5, 1000}};
    RowSpan under = skyRows(viewProjection(2, 0, 1000), {roof}, kScreen);
    EXPECT_EQ(under.from, 0);
    EXPECT_GT(under.to, kHeight / 2);
    EXPECT_LT(under.to, kHeight / 2 + 6);
}

} // namespace
} // namespace engine::window
