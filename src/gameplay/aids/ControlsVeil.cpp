/*
 * Polls four panels of the game each frame and switches the images and texts under this object
 * when the answer changes.
 */
#include "gameplay/aids/ControlsVeil.h"

#include "gameplay/GamePlay2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Widgets.h"

namespace aids {

void ControlsVeil::update() {
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    bool covered = false;
    if (game)
        for (const auto* panel :
             {&game->PausePanel, &game->SettingPanel1, &game->FailPanel, &game->levelcompelet})
            covered = covered || (*panel && (*panel)->activeInHierarchy());
    // Acting only on a change spares walking the children every frame. Without a game, covered
    // stays false and the controls show.
    if (covered == hidden_)
        return;
    hidden_ = covered;
    for (auto* image : gameObject().getComponentsInChildren<engine::Image>(true))
        image->setEnabled(!covered);
    for (auto* text : gameObject().getComponentsInChildren<engine::Text>(true))
        text->setEnabled(!covered);
}

} // namespace aids
