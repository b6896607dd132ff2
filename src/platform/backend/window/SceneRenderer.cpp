#include "platform/backend/window/SceneRenderer.h"

#include "platform/backend/window/MeshData.h"
#include "platform/backend/window/PlatformSeams.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::window {

namespace {

// Meshes keep their depths a hair short of the far plane, so one far away (rounded to the far
// plane in the depth buffer) still hides the sky drawn there after it.
constexpr float kMeshDepthFar = 0.9999f;

// Faces are flat shaded: a face's normal, and so its light, is the same at each of its corners,
// and the corners work it out so its pixels need not. Fog follows the distance per pixel.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform int uEmissive;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform float uAmbient;
out vec3 vLight;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vLight = vec3(1.0);
    if (uEmissive == 0) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 ambient = mix(uSkyHorizon * 0.55, uSkyTop, n.y * 0.5 + 0.5) * uAmbient;
        vLight = ambient + uLightColor * diffuse * 0.85;
    }
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTex;
uniform highp vec3 uSkyHorizon; // shared with the vertex stage, so of its precision
uniform vec3 uCameraPos;
uniform vec2 uFog;
in vec3 vLight;
in vec2 vUv;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    vec4 albedo = uColor;
    if (uTextured == 1) albedo *= texture(uTex, vUv);
    float fog = smoothstep(uFog.x, uFog.y, distance(vWorld, uCameraPos));
    fragColor = vec4(mix(albedo.rgb * vLight, uSkyHorizon, fog * 0.7), albedo.a);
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
in highp vec3 vDirection;
out vec4 fragColor;
void main() {
    highp vec3 dir = normalize(vDirection);
    float up = clamp(dir.y * 2.2, 0.0, 1.0);
    vec3 ground = uSkyHorizon * 0.82;
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(up)) : mix(uSkyHorizon, ground, clamp(-dir.y * 6.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

struct DrawItem {
    MeshRenderer* renderer;
    Mat4 model;
    std::array<float, 9> normalMatrix;
    float distance;
};

/// R * S^-1: turns the mesh's normals with the object (exact for rotation and axis scale).
/// Whether the context renders on the CPU (Mesa's llvmpipe or softpipe).
bool softwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
}

std::array<float, 9> normalMatrixOf(Quat rotation, Vec3 scale) {
    auto inv = [](float v) { return std::abs(v) > 1e-6f ? 1 / v : 0.0f; };
    Vec3 cols[3] = {rotation * Vec3{inv(scale.x), 0, 0}, rotation * Vec3{0, inv(scale.y), 0},
                    rotation * Vec3{0, 0, inv(scale.z)}};
    return {cols[0].x, cols[0].y, cols[0].z, cols[1].x, cols[1].y,
            cols[1].z, cols[2].x, cols[2].y, cols[2].z};
}

} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), meshProgram_(kMeshVertex, kMeshFragment), skyProgram_(kSkyVertex, kSkyFragment) {
    for (int i = 0; i < 6; ++i) {
        std::vector<MeshVertex> v = buildMesh(static_cast<MeshShape>(i));
        Mesh& m = meshes_[static_cast<std::size_t>(i)];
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
        m.count = static_cast<GLsizei>(v.size());
    }
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);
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

SceneRenderer::~SceneRenderer() {
    for (Mesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteVertexArrays(1, &skyVao_);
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

void SceneRenderer::drawSky(const RenderSettings& sky, const Mat4& inverseViewProjection) {
    skyProgram_.use();
    glUniformMatrix4fv(skyProgram_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                       inverseViewProjection.data());
    glUniform3f(skyProgram_.uniform("uSkyTop"), sky.skyTop.r, sky.skyTop.g, sky.skyTop.b);
    glUniform3f(skyProgram_.uniform("uSkyHorizon"), sky.skyHorizon.r, sky.skyHorizon.g, sky.skyHorizon.b);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDepthRangef(1, 1);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthRangef(0, kMeshDepthFar);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

int SceneRenderer::drawCameras(Engine& engine, Vec2 screen, Camera* only) {
    const RenderSettings& sky = engine.renderSettings();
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
    const bool multisampled = samples_ > 0 && !only;

    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    // One clear of colour and depth a frame: a software renderer fills it fast, and a phone's
    // tiled GPU needs it to skip loading the last picture. The sky then paints only what no
    // mesh covers.
    glClearColor(sky.skyHorizon.r, sky.skyHorizon.g, sky.skyHorizon.b, 1);
    if (cameras.empty()) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return 0;
    }
    if (multisampled)
        bindMultisampled(screen);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Vec3 toLight = light ? -light->transform().forward() : Vec3{-0.35f, 0.85f, -0.4f}.normalized();
    Color lightColor = light ? light->color : sky.defaultLight;
    float lightIntensity = light ? light->intensity : 1.0f;
    const float screenAspect = screen.y > 0 ? screen.x / screen.y : 1;
    int drawn = 0;

    for (Camera* camera : cameras) {
        // An inset draws into its own rectangle, cleared to the sky, with its own shape.
        const bool inset = camera->inset();
        const float aspect = camera->aspectOn(screenAspect);
        if (inset) {
            const auto x = static_cast<GLint>(camera->viewportOrigin.x * screen.x),
                       y = static_cast<GLint>(camera->viewportOrigin.y * screen.y);
            const auto w = static_cast<GLsizei>(camera->viewportSize.x * screen.x),
                       h = static_cast<GLsizei>(camera->viewportSize.y * screen.y);
            glViewport(x, y, w, h);
            glScissor(x, y, w, h);
            glEnable(GL_SCISSOR_TEST);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        } else if (camera != cameras.front()) {
            glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        Vec3 eye = camera->transform().position();
        Mat4 viewProjection =
            Mat4::scale({camera->mirrored ? -1.0f : 1.0f, 1, 1}) *
            Mat4::perspective(camera->fieldOfView, aspect, camera->nearClip, camera->farClip) *
            Mat4::view(eye, camera->transform().rotation());

        std::vector<DrawItem> opaque, transparent;
        for (MeshRenderer* r : renderers) {
            const Transform& t = r->transform();
            Vec3 centre = t.transformPoint(r->offset);
            if (!camera->sees(centre, r->boundingRadius(), aspect))
                continue;
            Vec3 scale = t.lossyScale();
            DrawItem item{r,
                          Mat4::translation(t.position()) * Mat4::rotation(t.rotation()) *
                              Mat4::scale(scale) * Mat4::translation(r->offset),
                          normalMatrixOf(t.rotation(), scale), Vec3::distance(centre, eye)};
            (r->material.color.a < 0.999f ? transparent : opaque).push_back(item);
        }
        std::sort(transparent.begin(), transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

        meshProgram_.use();
        glUniformMatrix4fv(meshProgram_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
        glUniform3f(meshProgram_.uniform("uToLight"), toLight.x, toLight.y, toLight.z);
        glUniform3f(meshProgram_.uniform("uLightColor"), lightColor.r * lightIntensity,
                    lightColor.g * lightIntensity, lightColor.b * lightIntensity);
        glUniform3f(meshProgram_.uniform("uSkyTop"), sky.skyTop.r, sky.skyTop.g, sky.skyTop.b);
        glUniform3f(meshProgram_.uniform("uSkyHorizon"), sky.skyHorizon.r, sky.skyHorizon.g,
                    sky.skyHorizon.b);
        glUniform1f(meshProgram_.uniform("uAmbient"), sky.ambientIntensity);
        glUniform3f(meshProgram_.uniform("uCameraPos"), eye.x, eye.y, eye.z);
        float fogEnd = std::min(camera->farClip, sky.fogDistance);
        glUniform2f(meshProgram_.uniform("uFog"), fogEnd * 0.3f, fogEnd);
        glUniform1i(meshProgram_.uniform("uTex"), 0);
        GLint uModel = meshProgram_.uniform("uModel"), uNormal = meshProgram_.uniform("uNormalMatrix");
        GLint uColor = meshProgram_.uniform("uColor"), uTextured = meshProgram_.uniform("uTextured");
        GLint uEmissive = meshProgram_.uniform("uEmissive"), uUv = meshProgram_.uniform("uUvTransform");
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthRangef(0, kMeshDepthFar);
        glEnable(GL_CULL_FACE);
        // The engine's world is left-handed (like the view's flip), so outside faces turn clockwise.
        glFrontFace(camera->mirrored ? GL_CCW : GL_CW);

        auto drawItem = [&](const DrawItem& item) {
            const Material& m = item.renderer->material;
            const Mesh& mesh = meshes_[static_cast<std::size_t>(item.renderer->shape)];
            glUniformMatrix4fv(uModel, 1, GL_FALSE, item.model.data());
            glUniformMatrix3fv(uNormal, 1, GL_FALSE, item.normalMatrix.data());
            glUniform4f(uColor, m.color.r, m.color.g, m.color.b, m.color.a);
            GLuint texture = textures_.get(m.texture);
            glUniform1i(uTextured, texture ? 1 : 0);
            if (texture)
                glBindTexture(GL_TEXTURE_2D, texture);
            glUniform1i(uEmissive, m.emissive ? 1 : 0);
            glUniform4f(uUv, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
            // A plane is seen from both sides.
            if (item.renderer->shape == MeshShape::Plane)
                glDisable(GL_CULL_FACE);
            glBindVertexArray(mesh.vao);
            glDrawArrays(GL_TRIANGLES, 0, mesh.count);
            if (item.renderer->shape == MeshShape::Plane)
                glEnable(GL_CULL_FACE);
            ++drawn;
        };
        glDisable(GL_BLEND);
        for (const DrawItem& item : opaque)
            drawItem(item);
        if (camera == cameras.front() || inset) {
            drawSky(sky, viewProjection.inverse());
            meshProgram_.use();
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const DrawItem& item : transparent)
            drawItem(item);
        glDepthMask(GL_TRUE);
    }
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthRangef(0, 1);
    if (multisampled && samples_ > 0)
        resolveMultisampled();
    return drawn;
}

} // namespace engine::window
