// The first picture of every level: once the chase camera has taken over from the intro, it
// stands a fair way behind the vehicle with nothing solid between it and the vehicle's roof, so
// the player sees the car and the level rather than the back of a wall.
#include "GameplayFixture.h"

#include "core/CurrentSelection.h"
#include "levels/Catalogue.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/DrivingCamera.h"

#include <cmath>

using namespace gameplay_tests;

namespace {

struct Start {
    std::string id; // a level file's id, a daily one's, or "mode:level" for the five of each mode
    int mode = 2, level = core::kLevelFromData;
};
void PrintTo(const Start& s, std::ostream* os) {
    *os << s.id;
}

std::vector<Start> starts() {
    std::vector<Start> out;
    for (int mode : {1, 2})
        for (int level = 1; level <= 5; ++level)
            out.push_back({std::to_string(mode) + ":" + std::to_string(level), mode, level});
    for (const levels::Level& l : levels::loadCatalogue(levels::levelDirectory()).levels)
        out.push_back({l.id});
    out.push_back({std::string(levels::kDailyPrefix) + "2027-01-08"});
    return out;
}

/// The solid static thing whose box the segment from `from` to `to` passes through, if any.
engine::GameObject* solidBetween(engine::Engine& e, engine::Vec3 from, engine::Vec3 to) {
    engine::GameObject* found = nullptr;
    e.forEachObject([&](engine::GameObject& o) {
        if (found || !o.activeInHierarchy())
            return;
        for (auto* c : o.getComponents<engine::Collider>()) {
            if (!c->enabled() || c->isTrigger() || c->attachedRigidbody())
                continue;
            engine::Vec3 centre = c->center(), size{1, 1, 1};
            if (auto* box = dynamic_cast<engine::BoxCollider*>(c))
                size = box->size();
            else if (auto* mesh = o.getComponent<engine::MeshRenderer>())
                centre = mesh->offset;
            const int steps = static_cast<int>((to - from).length() / 0.05f) + 1;
            for (int i = 0; i <= steps; ++i) {
                const engine::Vec3 p = o.transform().inverseTransformPoint(
                    engine::Vec3::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
                if (std::abs(p.x - centre.x) < size.x * 0.5f && std::abs(p.y - centre.y) < size.y * 0.5f &&
                    std::abs(p.z - centre.z) < size.z * 0.5f) {
                    found = &o;
                    return;
                }
            }
        }
    });
    return found;
}

class ChaseCameraView : public GameplayTest, public ::testing::WithParamInterface<Start> {};

TEST_P(ChaseCameraView, ShowsTheVehicleFromBehindWithNothingSolidBetween) {
    const Start& s = GetParam();
    if (s.mode == 2 && s.level == core::kLevelFromData)
        core::selection(e()).levelId = s.id;
    startLevel(s.mode, s.level);
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 40)) << s.id;
    auto* chase = game().VehicleCam->getComponent<engine::DrivingCamera>();
    ASSERT_TRUE(chase && chase->view());
    ASSERT_EQ(chase->mode, engine::CameraMode::Chase);

    const engine::Transform& car = this->car().transform();
    const engine::Vec3 camera = chase->transform().position();
    auto* body = this->car().getComponent<engine::BoxCollider>();
    const engine::Vec3 roof = car.transformPoint(body->center() + engine::Vec3{0, body->size().y * 0.5f, 0});
    engine::GameObject* wall = solidBetween(e(), camera, roof);
    EXPECT_EQ(wall, nullptr) << "in the way: " << wall->name();

    // Behind the vehicle, looking at it, neither pressed onto its boot nor left far back.
    const engine::Vec3 forward = car.forward(), back = car.position() - camera;
    const float behind =
        engine::Vec3::dot(engine::Vec3{back.x, 0, back.z}, engine::Vec3{forward.x, 0, forward.z});
    EXPECT_GE(behind, 5.0f * chase->reach) << s.id;
    EXPECT_LE(behind, 6.6f * chase->reach) << s.id;
    EXPECT_GT(engine::Vec3::dot(chase->transform().forward(), forward), 0.8f) << s.id;
}

INSTANTIATE_TEST_SUITE_P(Levels, ChaseCameraView, ::testing::ValuesIn(starts()),
                         [](const ::testing::TestParamInfo<Start>& run) {
                             std::string name;
                             for (char c : run.param.id)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
