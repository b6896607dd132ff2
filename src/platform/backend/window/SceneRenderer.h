#pragma once
// Draws the 3D scene: every mesh renderer an enabled camera sees, lit by the scene's light and
// the sky's ambient light, flat shaded, with a touch of distance fog, and the sky's gradient
// wherever no mesh is. Cameras draw in order of depth, each over the last.

#include "platform/backend/window/Gl.h"
#include "platform/backend/window/Mat4.h"
#include "platform/backend/window/TextureCache.h"
#include "platform/engine/Engine.h"

#include <array>

namespace engine::window {

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    /// Draws the engine's scenes on a framebuffer of `screen` pixels. Returns how many meshes
    /// were drawn.
    int draw(Engine& engine, Vec2 screen) { return drawCameras(engine, screen, nullptr); }
    /// Draws what `camera` alone sees into the framebuffer bound now, of `size` pixels (a
    /// still); returns how many meshes were drawn.
    int drawView(Engine& engine, Vec2 size, Camera& camera) { return drawCameras(engine, size, &camera); }

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    /// Every enabled camera in order of depth, or only `only` (never multisampled).
    int drawCameras(Engine& engine, Vec2 screen, Camera* only);
    void drawSky(const RenderSettings& sky, const Mat4& inverseViewProjection);
    /// Binds the multisampled target of `screen`'s size, made or remade as needed.
    void bindMultisampled(Vec2 screen);
    void resolveMultisampled();

    TextureCache& textures_;
    GlProgram meshProgram_, skyProgram_;
    std::array<Mesh, 6> meshes_;
    GLuint skyVao_ = 0;
    /// 4x multisampling through an off-screen target on a GPU; 0 on a software renderer (as
    /// under Xvfb), where it would more than halve the frame rate, and when the window itself
    /// multisamples.
    GLsizei samples_ = 0;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    Vec2 targetSize_;
};

} // namespace engine::window
