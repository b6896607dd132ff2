#pragma once
// The player's aids beyond the rules of a run (the bay guide, parking sensors, the star rating,
// ...): each is on unless the player switched it off in the in-game settings. Stored under keys
// of our own, beside the progress keys, which they never touch.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Widgets.h"

#include <string>

namespace engine {
class BoxCollider;
class VehicleController;
} // namespace engine

namespace aids {

enum class Aid { BayGuide, Sensors, ReverseGuides, RearView, TopCamera, Stars, HitShake, LeftHanded, Count };

struct AidInfo {
    const char* key;
    const char* caption;
    bool onByDefault = true;
};
/// Key and settings caption of an aid.
const AidInfo& info(Aid aid);

bool isOn(engine::Engine& engine, Aid aid);
void setOn(engine::Engine& engine, Aid aid, bool on);

/// Mirrors the on-screen driving controls left to right (pedals on the left, steering on the
/// right) while the left-handed setting is on; sits on the controls' root. Each group moves as
/// a block and keeps its own order.
class HandedLayout : public engine::Component {
public:
    void onEnable() override { apply(); }
    void update() override { apply(); }

private:
    void apply();
    bool mirrored_ = false;
};

/// True while the player drives: the controls are up, the vehicle is in play and no pause,
/// settings, fail or completion panel covers the run. The driving aids show only then.
bool playerDriving(engine::Engine& engine);

/// The player's car while the player drives it backwards with `aid` on; all empty otherwise.
struct ReversingCar {
    engine::GameObject* car = nullptr;
    engine::VehicleController* vehicle = nullptr;
    engine::BoxCollider* box = nullptr;
    explicit operator bool() const { return car != nullptr; }
};
ReversingCar reversingWith(engine::Engine& engine, Aid aid);

/// A settings button that switches one aid on and off ("Toggle") and shows its state in its
/// caption, in words, so it never relies on colour.
class AidToggle : public engine::Component {
public:
    AidToggle();
    Aid aid = Aid::BayGuide;
    engine::Ref<engine::Text> caption;
    void onEnable() override { refresh(); }

private:
    void refresh();
};

} // namespace aids
