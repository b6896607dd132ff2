#include "gameplay/aids/PlayerAids.h"

#include "platform/engine/GameObject.h"

#include <array>

namespace aids {

namespace {
constexpr std::array<AidInfo, static_cast<std::size_t>(Aid::Count)> kAids{{
    {"aid_bay_guide", "Bay guide"},
    {"aid_sensors", "Parking sensors"},
    {"aid_top_camera", "Top camera button"},
    {"aid_stars", "Parking stars"},
    {"aid_hit_shake", "Hit flash and shake"},
}};
} // namespace

const AidInfo& info(Aid aid) {
    return kAids[static_cast<std::size_t>(aid)];
}

bool isOn(engine::Engine& engine, Aid aid) {
    return engine.prefs().getInt(info(aid).key, 1) != 0;
}

void setOn(engine::Engine& engine, Aid aid, bool on) {
    engine.prefs().setInt(info(aid).key, on ? 1 : 0);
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
