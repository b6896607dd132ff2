#pragma once
// Draws the 3D scene: every mesh renderer an enabled camera sees, lit by the scene's light and
// the sky's ambient light, flat shaded, with a touch of distance fog, and the sky's gradient
// wherever no mesh is. Cameras draw in order of depth, each over the last.

#include "platform/backend/window/Gl.h"
#include "platform/backend/window/Mat4.h"
#include "platform/backend/window/TextureCache.h"
#include "platform/engine/Engine.h"

#include "platform/backend/window/MeshData.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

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
    /// The two halves of draw(): works out what every camera (or `only`, never multisampled)
    /// sees, adding each value the picture depends on to `signature` (the same signature, the
    /// same picture) ...
    void prepare(Engine& engine, Vec2 screen, std::vector<float>& signature, Camera* only = nullptr);
    /// ... and draws it, mixed with `veil` by its opacity (a panel over the whole picture).
    int render(Color veil = {0, 0, 0, 0});

private:
    int drawCameras(Engine& engine, Vec2 screen, Camera* only);
    struct Pass;
    struct Frame;
    struct Mesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    /// A mesh program; what differs per mesh comes in per instance.
    struct MeshShader {
        MeshShader(bool textured, bool pixelFog);
        GlProgram program;
    };
    static Mesh upload(const std::vector<MeshVertex>& vertices);
    /// The mesh of a shape of `scale` in `detail`: a large plane's is a grid.
    const Mesh& meshFor(MeshShape shape, Vec3 scale, MeshDetail detail);
    void drawSky(const RenderSettings& sky, const Mat4& inverseViewProjection, Color veil);
    /// Binds the multisampled target of `screen`'s size, made or remade as needed.
    void bindMultisampled(Vec2 screen);
    void resolveMultisampled();

    TextureCache& textures_;
    std::unique_ptr<Frame> frame_;
    /// Untextured, textured; then the same with the fog per pixel.
    std::array<MeshShader, 4> meshShaders_;
    GlProgram skyProgram_;
    /// Every shape in each detail.
    std::array<std::array<Mesh, 6>, 2> meshes_;
    /// Large planes' grids, by their cells across and along.
    std::map<std::pair<int, int>, Mesh> grids_;
    GLuint skyVao_ = 0;
    /// Every mesh's values per instance, for the frame being drawn.
    GLuint instanceVbo_ = 0;
    /// 4x multisampling through an off-screen target on a GPU; 0 on a software renderer (as
    /// under Xvfb), where it would more than halve the frame rate, and when the window itself
    /// multisamples.
    GLsizei samples_ = 0;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    Vec2 targetSize_;
};

} // namespace engine::window
