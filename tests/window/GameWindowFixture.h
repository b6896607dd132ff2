#pragma once
// The whole game from its boot scene in a window: what the window tests that play the game
// (rather than a test scene) start from.

#include "support/GameFixture.h"
#include "window/WindowFixture.h"

#include <memory>
#include <string>

namespace testing_support {

class GameWindowFixture : public WindowFixture {
protected:
    /// Boots the game with `settings` and opens its window; skipped when no X server runs.
    void startGame(GameFixtureSettings settings = {}) {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        game = std::make_unique<GameFixture>(std::move(settings));
        (*game)->startScene(0);
        open({}, game->engine.get());
    }
    void TearDown() override {
        window.reset();
        game.reset();
        WindowFixture::TearDown();
    }
    engine::Engine& e() { return **game; }
    bool active(const std::string& path) {
        engine::GameObject* o = e().find(path);
        return o && o->activeInHierarchy();
    }

    std::unique_ptr<GameFixture> game;
};

} // namespace testing_support
