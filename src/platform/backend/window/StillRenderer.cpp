/*
 * Renders a scene view into an off-screen framebuffer kept per still name. draw() finds or creates
 * the target, has prepare() size it, then lets the scene renderer draw while it is bound. The
 * framebuffer and depth buffer stay owned here, while the colour texture is handed to the texture
 * cache. The GL calls, including those in the destructor, need a current context.
 */
#include "platform/backend/window/StillRenderer.h"

namespace engine::window {

StillRenderer::~StillRenderer() {
    // The colour textures belong to the texture cache now.
    for (auto& [name, t] : targets_) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteRenderbuffers(1, &t.depth);
    }
}

bool StillRenderer::prepare(Target& t, const std::string& name, int width, int height) {
    if (t.framebuffer && t.width == width && t.height == height)
        return true;
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenRenderbuffers(1, &t.depth);
        glGenTextures(1, &t.colour);
        // Registered once per name: a resize below gives the same texture id new storage, so the
        // cache entry stays valid.
        textures_.put(name, t.colour);
    }
    glBindTexture(GL_TEXTURE_2D, t.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and with only level 0 present the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A zero size never matches a request draw() lets through, so a failed target is set up again
    // next time.
    t.width = complete ? width : 0;
    t.height = complete ? height : 0;
    return complete;
}

bool StillRenderer::draw(Engine& engine, const StillShot& shot) {
    if (!shot.camera || shot.width <= 0 || shot.height <= 0)
        return false;
    Target& t = targets_[shot.name];
    if (!prepare(t, shot.name, shot.width, shot.height))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    scene_.drawView(engine, {static_cast<float>(shot.width), static_cast<float>(shot.height)}, *shot.camera);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

} // namespace engine::window
