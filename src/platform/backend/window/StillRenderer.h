#pragma once
// Draws the engine's stills (platform/engine/render/Stills.h) the moment they are taken: the
// scene from the still's camera into a corner of the window's back buffer (the next frame draws
// over it), copied into a small texture that the UI then shows under the still's name. One
// texture per still name, kept for retakes.

#include "platform/backend/window/SceneRenderer.h"
#include "platform/backend/window/TextureCache.h"
#include "platform/engine/render/Stills.h"

#include <map>
#include <string>

namespace engine::window {

class StillRenderer {
public:
    StillRenderer(SceneRenderer& scene, TextureCache& textures) : scene_(scene), textures_(textures) {}
    StillRenderer(const StillRenderer&) = delete;
    StillRenderer& operator=(const StillRenderer&) = delete;

    /// Draws `shot` of `engine`'s scene in a window of `window` pixels; false when it cannot.
    bool draw(Engine& engine, const StillShot& shot, Vec2 window);

private:
    struct Target {
        GLuint colour = 0; // the texture cache's
        int width = 0, height = 0;
    };
    bool prepare(Target& t, const std::string& name, int width, int height);

    SceneRenderer& scene_;
    TextureCache& textures_;
    std::map<std::string, Target, std::less<>> targets_;
};

} // namespace engine::window
