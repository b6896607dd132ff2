#pragma once
// The GL textures of the procedural texture names, made on first use, and of textures drawn at
// run time. An unknown name gets one log line and draws untextured.

#include "platform/backend/window/Gl.h"
#include "platform/engine/Log.h"

#include <map>
#include <string>

namespace engine::window {

class TextureCache {
public:
    explicit TextureCache(Log& log) : log_(log) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// The texture of `name`, or 0 for an empty or unknown name.
    GLuint get(const std::string& name);
    /// Keeps `id` (a texture drawn at run time, such as a still) under `name` and deletes it
    /// with the cache.
    void put(const std::string& name, GLuint id);

private:
    Log& log_;
    std::map<std::string, GLuint, std::less<>> textures_;
};

} // namespace engine::window
