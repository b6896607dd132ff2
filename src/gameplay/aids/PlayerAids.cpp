#include "gameplay/aids/PlayerAids.h"

#include "gameplay/CarSelection.h"
#include "gameplay/GamePlay2.h"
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

bool playerDriving(engine::Engine&) {
    GamePlay2* game = GamePlay2::Instance.get();
    engine::GameObject* car = CarSelection::activePlayer();
    if (!game || !car || !car->activeInHierarchy() || !game->Controlls ||
        !game->Controlls->activeInHierarchy())
        return false;
    for (const auto* panel :
         {&game->PausePanel, &game->SettingPanel1, &game->FailPanel, &game->levelcompelet})
        if (*panel && (*panel)->activeInHierarchy())
            return false;
    return true;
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
