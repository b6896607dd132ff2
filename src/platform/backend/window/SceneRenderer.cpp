#include "platform/backend/window/SceneRenderer.h"

#include "platform/backend/window/MeshData.h"
#include "platform/backend/window/PlatformSeams.h"
#include "platform/backend/window/SkyCover.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

namespace engine::window {

namespace {

// Meshes keep their depths a hair short of the far plane, so one far away (rounded to the far
// plane in the depth buffer) still hides the sky drawn there after it.
constexpr float kMeshDepthFar = 0.9999f;

// A plane longer than this (in metres) is drawn as a grid of cells no longer, small enough for the
// fog worked out at their corners to look as it would per pixel.
constexpr float kPlaneGridCell = 40;
constexpr int kMostPlaneGridCells = 16;

// A round mesh narrower on screen than this many pixels is drawn with its coarse mesh.
constexpr float kCoarseBelowPixels = 24;

// Level planes closer in height than this many to a metre are one layer.
constexpr float kLayerSteps = 1e4f;

// Each layer of level planes is drawn this much deeper than the layer above it (a polygon
// offset), in its slope per pixel and in the depth buffer's steps. A road a few millimetres over
// the grass is as deep as the grass in a 16-bit depth buffer (many phones' browsers give no more)
// from a few metres out, and where the rasteriser snaps corners to its sub-pixel grid it loses
// to the grass in a 24-bit one too, far away. A tenth of a pixel's slope holds there; pushing the
// ground back shows under a pixel more of what stands half sunk in it (the far hills).
constexpr float kLayerOffsetSlope = 0.1f, kLayerOffsetSteps = 2;

// Faces are flat shaded: a face's normal, and so its light, is the same at each of its corners,
// and the corners work it out so its pixels need not. So does the fog where a mesh is small
// against the fog's depth (a large plane is drawn as a grid of smaller cells); the PIXEL_FOG
// variant works it out per pixel, in full precision, for the rest. The TEXTURED variant samples
// the material's texture.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the meshes of one shape, texture and shader go in one draw.
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvTransform;
layout(location = 12) in float iEmissive;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform float uAmbient;
uniform vec3 uCameraPos;
uniform vec2 uFog;
out vec3 vLight;
out vec2 vUv;
flat out vec4 vColor; // not a fragment uniform: a software renderer copies its state per change
#ifdef PIXEL_FOG
out vec3 vEye;
#else
out float vFog;
#endif
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
#ifdef PIXEL_FOG
    vEye = world.xyz - uCameraPos;
#else
    vFog = smoothstep(uFog.x, uFog.y, distance(world.xyz, uCameraPos)) * 0.7;
#endif
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = iColor;
    vLight = vec3(1.0);
    if (iEmissive < 0.5) {
        vec3 n = normalize(iNormalMatrix * aNormal);
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 ambient = mix(uSkyHorizon * 0.55, uSkyTop, n.y * 0.5 + 0.5) * uAmbient;
        vLight = ambient + uLightColor * diffuse * 0.85;
    }
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform highp vec3 uSkyHorizon; // shared with the vertex stage, so of its precision
uniform highp vec2 uFog;
uniform vec4 uVeil;
in vec3 vLight;
in vec2 vUv;
flat in vec4 vColor;
#ifdef PIXEL_FOG
in highp vec3 vEye;
#else
in float vFog;
#endif
out vec4 fragColor;
void main() {
    vec4 albedo = vColor;
#ifdef TEXTURED
    albedo *= texture(uTex, vUv);
#endif
#ifdef PIXEL_FOG
    float fog = smoothstep(uFog.x, uFog.y, length(vEye)) * 0.7;
#else
    float fog = vFog;
#endif
    // Clamped as the framebuffer would before a panel were blended over it.
    vec3 lit = clamp(mix(albedo.rgb * vLight, uSkyHorizon, fog), 0.0, 1.0);
    fragColor = vec4(mix(lit, uVeil.rgb, uVeil.a), albedo.a);
}
)";

// The sky is drawn after the opaque meshes at the far plane, so the depth test skips every pixel
// under the ground before it is shaded. The view ray's direction is linear across the screen:
// the corners work it out and the pixels only normalise it.
const char* const kSkyVertex = R"(#version 300 es
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 ndc = corners[gl_VertexID];
    vec4 a = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec4 uVeil;
in highp vec3 vDirection;
out vec4 fragColor;
void main() {
    highp vec3 dir = normalize(vDirection);
    float up = clamp(dir.y * 2.2, 0.0, 1.0);
    vec3 ground = uSkyHorizon * 0.82;
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(up)) : mix(uSkyHorizon, ground, clamp(-dir.y * 6.0, 0.0, 1.0));
    fragColor = vec4(mix(c, uVeil.rgb, uVeil.a), 1.0);
}
)";

/// One mesh as it is drawn: everything its draw call takes, worked out before anything is drawn.
struct DrawItem {
    Mat4 model;
    std::array<float, 9> normalMatrix;
    Color color;
    std::array<float, 4> uvTransform;
    GLuint texture;
    GLuint vao; // the mesh's
    GLsizei count;
    bool emissive, twoSided, pixelFog;
    float distance;
    /// A level plane's height above or below the eye; negative for every other mesh.
    float layer;
    /// How many layers of opaque level planes lie nearer the eye's height (half a layer less
    /// for a plane seen through, between two): the polygon offset it is drawn with.
    float depthLayer = 0;
};

/// Which of the mesh shaders draws `item`: untextured or textured, then the same with the fog
/// per pixel.
std::size_t shaderIndex(const DrawItem& item) {
    return (item.texture ? 1 : 0) + (item.pixelFog ? 2 : 0);
}

/// What an item's draw call shares with the next one's when the two go in one draw.
bool sameDraw(const DrawItem& a, const DrawItem& b) {
    return shaderIndex(a) == shaderIndex(b) && a.texture == b.texture && a.vao == b.vao &&
           a.count == b.count && a.twoSided == b.twoSided && a.depthLayer == b.depthLayer;
}

/// An item's values per instance: its model and normal matrices, colour, texture placement and
/// whether it is lit.
constexpr std::size_t kInstanceFloats = 16 + 9 + 4 + 4 + 1;
constexpr GLuint kFirstInstanceAttribute = 3;

void addInstance(std::vector<float>& out, const DrawItem& item) {
    out.insert(out.end(), item.model.data(), item.model.data() + 16);
    out.insert(out.end(), item.normalMatrix.begin(), item.normalMatrix.end());
    out.insert(out.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
    out.insert(out.end(), item.uvTransform.begin(), item.uvTransform.end());
    out.push_back(item.emissive ? 1.0f : 0.0f);
}

/// Points the bound vertex array's instance attributes at the instance buffer from `first` on.
void pointInstancesAt(GLsizei first) {
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    // Columns of the model matrix, then of the normal matrix, then the three vectors.
    static constexpr GLint sizes[] = {4, 4, 4, 4, 3, 3, 3, 4, 4, 1};
    std::size_t offset = static_cast<std::size_t>(first) * stride;
    for (GLuint i = 0; i < std::size(sizes); ++i) {
        glVertexAttribPointer(kFirstInstanceAttribute + i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
}

/// Cells of a plane's grid along a side `length` metres long.
int gridCells(float length) {
    return std::clamp(static_cast<int>(std::ceil(std::abs(length) / kPlaneGridCell)), 1, kMostPlaneGridCells);
}

void add(std::vector<float>& signature, const float* values, std::size_t count) {
    signature.insert(signature.end(), values, values + count);
}

void add(std::vector<float>& signature, const DrawItem& item) {
    add(signature, item.model.data(), 16);
    add(signature, item.normalMatrix.data(), item.normalMatrix.size());
    add(signature, item.uvTransform.data(), item.uvTransform.size());
    signature.insert(signature.end(), {item.color.r, item.color.g, item.color.b, item.color.a,
                                       static_cast<float>(item.texture), static_cast<float>(item.vao),
                                       item.emissive ? 1.0f : 0.0f, item.pixelFog ? 1.0f : 0.0f});
}

/// R * S^-1: turns the mesh's normals with the object (exact for rotation and axis scale).
std::array<float, 9> normalMatrixOf(Quat rotation, Vec3 scale) {
    auto inv = [](float v) { return std::abs(v) > 1e-6f ? 1 / v : 0.0f; };
    Vec3 cols[3] = {rotation * Vec3{inv(scale.x), 0, 0}, rotation * Vec3{0, inv(scale.y), 0},
                    rotation * Vec3{0, 0, inv(scale.z)}};
    return {cols[0].x, cols[0].y, cols[0].z, cols[1].x, cols[1].y,
            cols[1].z, cols[2].x, cols[2].y, cols[2].z};
}

} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), frame_(std::make_unique<Frame>()),
      meshShaders_{{{false, false}, {true, false}, {false, true}, {true, true}}},
      skyProgram_(kSkyVertex, kSkyFragment) {
    for (MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse})
        for (std::size_t i = 0; i < meshes_[0].size(); ++i)
            meshes_[static_cast<std::size_t>(detail)][i] =
                upload(buildMesh(static_cast<MeshShape>(i), detail));
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);
    glGenBuffers(1, &instanceVbo_);
    // A window that multisamples already (a browser's canvas does) may not be blitted into,
    // and needs no target of its own.
    GLint windowSamples = 0;
    glGetIntegerv(GL_SAMPLES, &windowSamples);
    if (windowSamples == 0 && !softwareRenderer() && offScreenMultisampling()) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples_ = std::min(4, most);
    }
}

SceneRenderer::Mesh SceneRenderer::upload(const std::vector<MeshVertex>& v) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    for (GLuint i = kFirstInstanceAttribute; i < kFirstInstanceAttribute + 10; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    m.count = static_cast<GLsizei>(v.size());
    return m;
}

const SceneRenderer::Mesh& SceneRenderer::meshFor(MeshShape shape, Vec3 scale, MeshDetail detail) {
    std::pair<int, int> grid{gridCells(scale.x), gridCells(scale.z)};
    if (shape != MeshShape::Plane || grid == std::pair{1, 1})
        return meshes_[static_cast<std::size_t>(detail)][static_cast<std::size_t>(shape)];
    auto it = grids_.find(grid);
    if (it == grids_.end())
        it = grids_.emplace(grid, upload(buildPlaneGrid(grid.first, grid.second))).first;
    return it->second;
}

SceneRenderer::MeshShader::MeshShader(bool textured, bool pixelFog)
    : program(withDefine(kMeshVertex, pixelFog ? "PIXEL_FOG" : "CORNER_FOG").c_str(),
              withDefine(withDefine(kMeshFragment, pixelFog ? "PIXEL_FOG" : "CORNER_FOG").c_str(),
                         textured ? "TEXTURED" : "UNTEXTURED")
                  .c_str()) {}

SceneRenderer::~SceneRenderer() {
    auto remove = [](Mesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    };
    for (auto& detail : meshes_)
        for (Mesh& m : detail)
            remove(m);
    for (auto& [cells, m] : grids_)
        remove(m);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void SceneRenderer::bindMultisampled(Vec2 screen) {
    if (!framebuffer_ || !(screen == targetSize_)) {
        if (!framebuffer_) {
            glGenFramebuffers(1, &framebuffer_);
            glGenRenderbuffers(1, &colour_);
            glGenRenderbuffers(1, &depth_);
        }
        auto w = static_cast<GLsizei>(screen.x), h = static_cast<GLsizei>(screen.y);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        targetSize_ = screen;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            samples_ = 0; // draw straight to the window from now on
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SceneRenderer::resolveMultisampled() {
    auto w = static_cast<GLint>(targetSize_.x), h = static_cast<GLint>(targetSize_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::drawSky(const RenderSettings& sky, const Mat4& inverseViewProjection, Color veil) {
    skyProgram_.use();
    glUniform4f(skyProgram_.uniform("uVeil"), veil.r, veil.g, veil.b, veil.a);
    glUniformMatrix4fv(skyProgram_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                       inverseViewProjection.data());
    glUniform3f(skyProgram_.uniform("uSkyTop"), sky.skyTop.r, sky.skyTop.g, sky.skyTop.b);
    glUniform3f(skyProgram_.uniform("uSkyHorizon"), sky.skyHorizon.r, sky.skyHorizon.g, sky.skyHorizon.b);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDepthRangef(1, 1);
    glBindVertexArray(skyVao_);
    drawTriangles(0, 3);
    glDepthRangef(0, kMeshDepthFar);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

/// What one camera draws.
struct SceneRenderer::Pass {
    Mat4 viewProjection;
    Vec3 eye;
    float fogEnd;
    /// The first camera and every inset draw the sky; an inset draws into its own rectangle.
    bool first, inset, mirrored;
    std::array<GLint, 4> viewport;
    std::vector<DrawItem> opaque, transparent;
    /// Where the sky may show: the rows no opaque plane covers from edge to edge.
    RowSpan sky;
};

struct SceneRenderer::Frame {
    Vec2 screen;
    bool multisampled;
    RenderSettings sky;
    Vec3 toLight;
    Color light;
    std::vector<Pass> passes;
};

int SceneRenderer::drawCameras(Engine& engine, Vec2 screen, Camera* only) {
    std::vector<float> signature;
    prepare(engine, screen, signature, only);
    return render();
}

void SceneRenderer::prepare(Engine& engine, Vec2 screen, std::vector<float>& signature, Camera* only) {
    Frame& f = *frame_;
    f.screen = screen;
    f.multisampled = samples_ > 0 && !only;
    f.sky = engine.renderSettings();
    f.passes.clear();
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    Light* light = nullptr;
    engine.forEachObject(
        [&](GameObject& o) {
            if (!o.activeInHierarchy())
                return;
            for (Camera* c : o.getComponents<Camera>())
                if (c->enabled())
                    cameras.push_back(c);
            for (MeshRenderer* r : o.getComponents<MeshRenderer>())
                if (r->enabled())
                    renderers.push_back(r);
            if (Light* l = o.getComponent<Light>(); l && l->enabled() && !light)
                light = l;
        },
        false);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (only)
        cameras = {only};

    f.toLight = light ? -light->transform().forward() : Vec3{-0.35f, 0.85f, -0.4f}.normalized();
    Color lightColor = light ? light->color : f.sky.defaultLight;
    float lightIntensity = light ? light->intensity : 1.0f;
    f.light = {lightColor.r * lightIntensity, lightColor.g * lightIntensity, lightColor.b * lightIntensity,
               1};
    const RenderSettings& sky = f.sky;
    signature.insert(signature.end(),
                     {screen.x, screen.y, sky.skyTop.r, sky.skyTop.g, sky.skyTop.b, sky.skyHorizon.r,
                      sky.skyHorizon.g, sky.skyHorizon.b, sky.ambientIntensity, f.toLight.x, f.toLight.y,
                      f.toLight.z, f.light.r, f.light.g, f.light.b, static_cast<float>(cameras.size())});
    const float screenAspect = screen.y > 0 ? screen.x / screen.y : 1;

    for (Camera* camera : cameras) {
        Pass& pass = f.passes.emplace_back();
        pass.first = camera == cameras.front();
        pass.inset = camera->inset();
        pass.mirrored = camera->mirrored;
        pass.viewport = {static_cast<GLint>(camera->viewportOrigin.x * screen.x),
                         static_cast<GLint>(camera->viewportOrigin.y * screen.y),
                         static_cast<GLint>(camera->viewportSize.x * screen.x),
                         static_cast<GLint>(camera->viewportSize.y * screen.y)};
        const float aspect = camera->aspectOn(screenAspect);
        pass.eye = camera->transform().position();
        pass.viewProjection =
            Mat4::scale({camera->mirrored ? -1.0f : 1.0f, 1, 1}) *
            Mat4::perspective(camera->fieldOfView, aspect, camera->nearClip, camera->farClip) *
            Mat4::view(pass.eye, camera->transform().rotation());
        pass.fogEnd = std::min(camera->farClip, sky.fogDistance);
        // Fog worked out at the corners holds across a cell up to a tenth of the fog's depth.
        const float cornerFogCell = pass.fogEnd * 0.1f;
        const float focalPixels =
            static_cast<float>(pass.viewport[3]) / (2 * std::tan(camera->fieldOfView * kDegToRad * 0.5f));
        for (MeshRenderer* r : renderers) {
            const Transform& t = r->transform();
            Vec3 centre = t.transformPoint(r->offset);
            float radius = r->boundingRadius();
            if (!camera->sees(centre, radius, aspect))
                continue;
            Vec3 scale = t.lossyScale();
            const Material& m = r->material;
            // Facets finer than a few pixels cost vertices and show nothing.
            float pixels =
                2 * radius * focalPixels / std::max(Vec3::distance(centre, pass.eye), camera->nearClip);
            const Mesh& mesh =
                meshFor(r->shape, scale, pixels < kCoarseBelowPixels ? MeshDetail::Coarse : MeshDetail::Fine);
            bool plane = r->shape == MeshShape::Plane;
            float cell = plane ? std::max(std::abs(scale.x) / static_cast<float>(gridCells(scale.x)),
                                          std::abs(scale.z) / static_cast<float>(gridCells(scale.z)))
                               : 2 * radius;
            DrawItem item{Mat4::translation(t.position()) * Mat4::rotation(t.rotation()) *
                              Mat4::scale(scale) * Mat4::translation(r->offset),
                          normalMatrixOf(t.rotation(), scale),
                          m.color,
                          {m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y},
                          textures_.get(m.texture),
                          mesh.vao,
                          mesh.count,
                          m.emissive,
                          plane, // a plane is seen from both sides
                          cell > cornerFogCell,
                          Vec3::distance(centre, pass.eye),
                          plane && std::abs((t.rotation() * Vec3::up()).y) > 0.9999f
                              ? std::abs(centre.y - pass.eye.y)
                              : -1.0f};
            (m.color.a < 0.999f ? pass.transparent : pass.opaque).push_back(item);
        }
        // Nearest first, so what lies behind fails the depth test before it is shaded: solids
        // from the eye out, then level planes from the eye's height out (a marking before the
        // road it lies on, the road before the ground), then any other plane. Planes at one
        // height keep the order they were made in, the last on top, as the depth test leaves
        // them.
        auto planes = std::stable_partition(pass.opaque.begin(), pass.opaque.end(),
                                            [](const DrawItem& i) { return !i.twoSided; });
        // Solids in runs of one shader, texture and shape, each nearest first: a run is one
        // draw, and a software renderer copies its whole fragment state at every change of
        // program.
        std::stable_sort(pass.opaque.begin(), planes, [](const DrawItem& a, const DrawItem& b) {
            return std::tuple{shaderIndex(a), a.texture, a.vao, a.distance} <
                   std::tuple{shaderIndex(b), b.texture, b.vao, b.distance};
        });
        auto others =
            std::stable_partition(planes, pass.opaque.end(), [](const DrawItem& i) { return i.layer >= 0; });
        auto height = [](const DrawItem& i) { return std::round(i.layer * kLayerSteps); };
        std::stable_sort(planes, others,
                         [&](const DrawItem& a, const DrawItem& b) { return height(a) < height(b); });
        // The layers of opaque level planes from the eye's height out; a plane seen through goes
        // between the two it lies between, or with the one at its height.
        std::vector<float> layers; // their heights
        for (auto it = planes; it != others; ++it) {
            if (layers.empty() || height(*it) != layers.back())
                layers.push_back(height(*it));
            it->depthLayer = static_cast<float>(layers.size() - 1);
        }
        for (DrawItem& i : pass.transparent)
            if (i.layer >= 0) {
                auto at = std::lower_bound(layers.begin(), layers.end(), height(i));
                const auto nearer = static_cast<float>(at - layers.begin());
                i.depthLayer =
                    at != layers.end() && *at == height(i) ? nearer : std::max(0.0f, nearer - 0.5f);
            }
        std::vector<Quad> covers;
        for (auto it = planes; it != pass.opaque.end(); ++it)
            covers.push_back(
                {it->model.transformPoint({-0.5f, 0, -0.5f}), it->model.transformPoint({0.5f, 0, -0.5f}),
                 it->model.transformPoint({0.5f, 0, 0.5f}), it->model.transformPoint({-0.5f, 0, 0.5f})});
        pass.sky = skyRows(pass.viewProjection, covers, pass.viewport);
        std::sort(pass.transparent.begin(), pass.transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        add(signature, pass.viewProjection.data(), 16);
        signature.insert(signature.end(),
                         {pass.eye.x, pass.eye.y, pass.eye.z, pass.fogEnd,
                          static_cast<float>(pass.opaque.size()), static_cast<float>(pass.viewport[0]),
                          static_cast<float>(pass.viewport[1]), static_cast<float>(pass.viewport[2]),
                          static_cast<float>(pass.viewport[3])});
        for (const DrawItem& item : pass.opaque)
            add(signature, item);
        for (const DrawItem& item : pass.transparent)
            add(signature, item);
    }
}

int SceneRenderer::render(Color veil) {
    const Frame& f = *frame_;
    const RenderSettings& sky = f.sky;
    Vec2 screen = f.screen;
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    // One clear of colour and depth a frame: a software renderer fills it fast, and a phone's
    // tiled GPU needs it to skip loading the last picture. The sky then paints only what no
    // mesh covers.
    auto veiled = [&](float c, float v) { return c + (v - c) * veil.a; };
    glClearColor(veiled(sky.skyHorizon.r, veil.r), veiled(sky.skyHorizon.g, veil.g),
                 veiled(sky.skyHorizon.b, veil.b), 1);
    if (f.passes.empty()) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return 0;
    }
    if (f.multisampled)
        bindMultisampled(screen);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int drawn = 0;

    // Runs of items that draw alike go in one instanced draw; every item's instance values go
    // up in one upload, in drawing order, since a software renderer finishes every queued draw
    // before a buffer in use may change.
    struct Batch {
        const DrawItem* item;
        GLsizei first, instances;
    };
    std::vector<std::array<std::vector<Batch>, 2>> batches(f.passes.size());
    std::vector<float> instances;
    GLsizei next = 0;
    for (std::size_t i = 0; i < f.passes.size(); ++i)
        for (std::size_t list = 0; list < 2; ++list) {
            std::vector<Batch>& runs = batches[i][list];
            for (const DrawItem& item : list == 0 ? f.passes[i].opaque : f.passes[i].transparent) {
                if (!runs.empty() && sameDraw(*runs.back().item, item))
                    ++runs.back().instances;
                else
                    runs.push_back({&item, next, 1});
                addInstance(instances, item);
                ++next;
            }
        }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
                 GL_STREAM_DRAW);

    for (std::size_t passIndex = 0; passIndex < f.passes.size(); ++passIndex) {
        const Pass& pass = f.passes[passIndex];
        if (pass.inset) {
            // An inset draws into its own rectangle, cleared to the sky, with its own shape.
            const auto [x, y, w, h] = pass.viewport;
            glViewport(x, y, w, h);
            glScissor(x, y, w, h);
            glEnable(GL_SCISSOR_TEST);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        } else if (!pass.first) {
            glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        for (const MeshShader& shader : meshShaders_) {
            const GlProgram& p = shader.program;
            p.use();
            glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, pass.viewProjection.data());
            glUniform3f(p.uniform("uToLight"), f.toLight.x, f.toLight.y, f.toLight.z);
            glUniform3f(p.uniform("uLightColor"), f.light.r, f.light.g, f.light.b);
            glUniform3f(p.uniform("uSkyTop"), sky.skyTop.r, sky.skyTop.g, sky.skyTop.b);
            glUniform3f(p.uniform("uSkyHorizon"), sky.skyHorizon.r, sky.skyHorizon.g, sky.skyHorizon.b);
            glUniform1f(p.uniform("uAmbient"), sky.ambientIntensity);
            glUniform3f(p.uniform("uCameraPos"), pass.eye.x, pass.eye.y, pass.eye.z);
            glUniform2f(p.uniform("uFog"), pass.fogEnd * 0.3f, pass.fogEnd);
            glUniform1i(p.uniform("uTex"), 0);
            glUniform4f(p.uniform("uVeil"), veil.r, veil.g, veil.b, veil.a);
        }
        const MeshShader* current = nullptr;
        float depthLayer = 0;
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthRangef(0, kMeshDepthFar);
        glEnable(GL_CULL_FACE);
        // The engine's world is left-handed (like the view's flip), so outside faces turn clockwise.
        glFrontFace(pass.mirrored ? GL_CCW : GL_CW);

        auto drawRun = [&](const Batch& run) {
            const DrawItem& item = *run.item;
            const MeshShader& shader = meshShaders_[shaderIndex(item)];
            if (&shader != current) {
                current = &shader;
                shader.program.use();
            }
            if (item.texture)
                glBindTexture(GL_TEXTURE_2D, item.texture);
            if (item.depthLayer != depthLayer) {
                depthLayer = item.depthLayer;
                glPolygonOffset(kLayerOffsetSlope * depthLayer, kLayerOffsetSteps * depthLayer);
                (depthLayer > 0 ? glEnable : glDisable)(GL_POLYGON_OFFSET_FILL);
            }
            if (item.twoSided)
                glDisable(GL_CULL_FACE);
            glBindVertexArray(item.vao);
            pointInstancesAt(run.first);
            drawTriangles(0, item.count, run.instances);
            if (item.twoSided)
                glEnable(GL_CULL_FACE);
            drawn += run.instances;
        };
        glDisable(GL_BLEND);
        for (const Batch& run : batches[passIndex][0])
            drawRun(run);
        auto flatten = [&] {
            if (std::exchange(depthLayer, 0.0f) > 0)
                glDisable(GL_POLYGON_OFFSET_FILL);
        };
        flatten(); // the sky lies at the far plane
        if ((pass.first || pass.inset) && !pass.sky.empty()) {
            const GLint from = static_cast<GLint>(std::floor(pass.sky.from));
            glScissor(pass.viewport[0], from, pass.viewport[2],
                      static_cast<GLint>(std::ceil(pass.sky.to)) - from);
            glEnable(GL_SCISSOR_TEST);
            drawSky(sky, pass.viewProjection.inverse(), veil);
            glDisable(GL_SCISSOR_TEST);
            current = nullptr;
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Batch& run : batches[passIndex][1])
            drawRun(run);
        flatten();
        glDepthMask(GL_TRUE);
    }
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthRangef(0, 1);
    if (f.multisampled && samples_ > 0) // still so unless the target could not be made
        resolveMultisampled();
    return drawn;
}

} // namespace engine::window
