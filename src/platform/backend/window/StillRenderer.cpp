#include "platform/backend/window/StillRenderer.h"

namespace engine::window {

bool StillRenderer::prepare(Target& t, const std::string& name, int width, int height) {
    if (t.colour && t.width == width && t.height == height)
        return true;
    if (!t.colour) {
        glGenTextures(1, &t.colour);
        textures_.put(name, t.colour);
    }
    glBindTexture(GL_TEXTURE_2D, t.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = width;
    t.height = height;
    return glGetError() == GL_NO_ERROR;
}

bool StillRenderer::draw(Engine& engine, const StillShot& shot, Vec2 window) {
    if (!shot.camera || shot.width <= 0 || shot.height <= 0 || shot.width > window.x ||
        shot.height > window.y)
        return false;
    Target& t = targets_[shot.name];
    if (!prepare(t, shot.name, shot.width, shot.height))
        return false;
    // Drawn in the window's own back buffer, whose every pixel the next frame draws again, and
    // copied out: a separate target of another format would make a software renderer build its
    // shaders afresh for it, seconds of work.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    scene_.drawView(engine, {static_cast<float>(shot.width), static_cast<float>(shot.height)}, *shot.camera);
    glBindTexture(GL_TEXTURE_2D, t.colour);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, shot.width, shot.height);
    return glGetError() == GL_NO_ERROR;
}

} // namespace engine::window
