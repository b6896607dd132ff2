/*
 * Shows the finish from a circling camera if the time before the start button appeared was covered
 * for long enough. Until then update adds up the time spent paused or under a full-screen overlay.
 * begin places and switches on the camera, later frames turn it about the finish, and end puts it
 * away.
 */
#include "gameplay/aids/IntroReplay.h"

#include "core/CurrentSelection.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/RotateAround.h"
#include "platform/engine/Engine.h"

namespace aids {

namespace {
// The finish pose of the level being played, or nullptr.
engine::GameObject* finishPose(GamePlay2& game) {
    const int level = core::selection(game.engine()).levelNo;
    // Levels count from 1 and the list from 0, so level 3 takes entry 2. Other modes and levels
    // outside the list have no pose.
    if (core::selection(game.engine()).modeno != 2 || level < 1 ||
        level > static_cast<int>(game.FinishPositions.size()))
        return nullptr;
    return game.FinishPositions[static_cast<std::size_t>(level - 1)].get();
}
constexpr float kDegreesPerSecond = 30;
} // namespace

void IntroReplay::update() {
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    if (!game || !game->StartBtn)
        return;
    const double dt = engine().time().unscaledDeltaTime();
    const bool startShown = game->StartBtn->activeInHierarchy();
    if (!startSeen_) {
        if (paused_ || engine().overlays().fullScreen())
            covered_ += dt;
        if (startShown) {
            // Set before the test, so the choice is made once, on the first frame the button is
            // seen.
            startSeen_ = true;
            if (covered_ >= coveredEnough)
                begin();
        }
        return;
    }
    if (!replaying())
        return;
    replayLeft_ -= dt;
    engine::GameObject* pose = finishPose(*game);
    // The replay stops early when the start button goes away, or when the pose or camera is lost.
    if (!startShown || replayLeft_ <= 0 || !pose || !camera) {
        end();
        return;
    }
    // Scaled by the frame's real time: 0.02 s turns the camera 0.6 degrees.
    gameplay::rotateAroundUp(camera->transform(), pose->transform().position(),
                             kDegreesPerSecond * static_cast<float>(dt));
}

void IntroReplay::begin() {
    engine::GameObject* pose = finishPose(*GamePlay2::Instance(engine()));
    if (!pose || !camera)
        return;
    const engine::Vec3 bay = pose->transform().position();
    const engine::Vec3 back = pose->transform().forward() * -radius;
    // Only x and z of the backward offset are used, so a tilted pose does not alter the camera's
    // height above the bay.
    camera->transform().setPosition({bay.x + back.x, bay.y + height, bay.z + back.z});
    camera->transform().lookAt(bay);
    camera->setActive(true);
    if (caption)
        caption->setActive(true);
    replayLeft_ = seconds;
}

void IntroReplay::end() {
    replayLeft_ = 0;
    if (camera)
        camera->setActive(false);
    if (caption)
        caption->setActive(false);
}

} // namespace aids
