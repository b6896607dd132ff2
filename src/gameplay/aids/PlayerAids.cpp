/*
 * Holds the on/off switches of the aids and the checks that decide when driving aids may show. A
 * switch is an integer in the preferences, read afresh on each query, so AidToggle and
 * HandedLayout need no link: the layout notices a change on its next update. reversingWith builds
 * on playerDriving and isOn.
 */
#include "gameplay/aids/PlayerAids.h"

#include "gameplay/CarSelection.h"
#include "gameplay/GamePlay2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace aids {

namespace {
// Rows follow the order of Aid. An aid added without a row still compiles, but its key and caption
// would be null.
constexpr std::array<AidInfo, static_cast<std::size_t>(Aid::Count)> kAids{{
    {"aid_bay_guide", "Bay guide"},
    {"aid_sensors", "Parking sensors"},
    {"aid_reverse_guides", "Reverse guide lines"},
    {"aid_rear_view", "Rear view in reverse"},
    {"aid_top_camera", "Top camera button"},
    {"aid_stars", "Parking stars"},
    {"aid_hit_shake", "Hit flash and shake"},
    {"aid_left_handed", "Left-handed controls", false},
}};
} // namespace

const AidInfo& info(Aid aid) {
    return kAids[static_cast<std::size_t>(aid)];
}

bool isOn(engine::Engine& engine, Aid aid) {
    // The default counts only while nothing is stored under the key, so changing it does not
    // affect players who have used the toggle.
    return engine.prefs().getInt(info(aid).key, info(aid).onByDefault ? 1 : 0) != 0;
}

void setOn(engine::Engine& engine, Aid aid, bool on) {
    engine.prefs().setInt(info(aid).key, on ? 1 : 0);
}

bool playerDriving(engine::Engine& e) {
    GamePlay2* game = GamePlay2::Instance(e).get();
    engine::GameObject* car = CarSelection::activePlayer(e);
    if (!game || !car || !car->activeInHierarchy() || !game->Controlls ||
        !game->Controlls->activeInHierarchy())
        return false;
    for (const auto* panel :
         {&game->PausePanel, &game->SettingPanel1, &game->FailPanel, &game->levelcompelet})
        if (*panel && (*panel)->activeInHierarchy())
            return false;
    return true;
}

ReversingCar reversingWith(engine::Engine& e, Aid aid) {
    engine::GameObject* car = CarSelection::activePlayer(e);
    auto* vehicle = car ? car->getComponent<engine::VehicleController>() : nullptr;
    auto* box = car ? car->getComponent<engine::BoxCollider>() : nullptr;
    // All or nothing: when the result tests true, its three pointers are all set.
    if (!vehicle || !box || vehicle->gear() != engine::Gear::Reverse || !playerDriving(e) || !isOn(e, aid))
        return {};
    return {car, vehicle, box};
}

void HandedLayout::apply() {
    const bool left = isOn(engine(), Aid::LeftHanded);
    // Runs every frame but works only when the setting changes. Mirroring the groups a second time
    // brings them back, so the same code serves both ways.
    if (left == mirrored_)
        return;
    mirrored_ = left;
    auto* root = gameObject().getComponent<engine::UiRect>();
    if (!root)
        return;
    // Each group of controls (steering; pedals and dashboard) moves to its mirrored place as a
    // block, so "<" stays left of ">" and the left indicator left of the right one.
    struct Placed {
        engine::UiRect* rect;
        float from, to;
    };
    std::vector<Placed> placed;
    for (auto& child : gameObject().children())
        if (auto* rect = child->getComponent<engine::UiRect>()) {
            const float centre = rect->anchorMin.x * root->size.x + rect->offset.x;
            placed.push_back({rect, centre - rect->size.x / 2, centre + rect->size.x / 2});
        }
    // The grouping below looks only at the next control, so they must be in order of their left
    // edges.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.from < b.from; });
    constexpr float kGroupGap = 100; // controls closer than this belong to one group
    for (std::size_t first = 0; first < placed.size();) {
        std::size_t end = first + 1;
        float right = placed[first].to;
        // right is the furthest edge so far, as a wide control can reach past a later one. With
        // right at 300, a control starting at 380 joins the group and one at 400 starts the next.
        while (end < placed.size() && placed[end].from < right + kGroupGap)
            right = std::max(right, placed[end++].to);
        // With a root 1000 wide, a group from 50 to 350 shifts by 600 to 650 to 950, leaving on
        // the right the margin it had on the left.
        const float shift = root->size.x - placed[first].from - right;
        for (std::size_t i = first; i < end; ++i)
            placed[i].rect->offset.x += shift;
        first = end;
    }
}

AidToggle::AidToggle() {
    operation("Toggle", [this] {
        setOn(engine(), aid, !isOn(engine(), aid));
        refresh();
    });
}

void AidToggle::refresh() {
    if (caption)
        caption->text = std::string(info(aid).caption) + (isOn(engine(), aid) ? ": ON" : ": OFF");
}

} // namespace aids
