#pragma once
// Draws the engine's stills (platform/engine/render/Stills.h) the moment they are taken: the
// scene from the still's camera into a small off-screen target whose colour texture the UI
// then shows under the still's name. One target per still name, kept for retakes.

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
    ~StillRenderer();

    /// Draws `shot` of `engine`'s scene; false when the target cannot be made.
    bool draw(Engine& engine, const StillShot& shot);

private:
    struct Target {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
    };
    bool prepare(Target& t, const std::string& name, int width, int height);

    SceneRenderer& scene_;
    TextureCache& textures_;
    std::map<std::string, Target, std::less<>> targets_;
};

} // namespace engine::window
