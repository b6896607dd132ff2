/*
 * Maps names to GL textures and owns them: get() builds a missing one, put() replaces one, and the
 * destructor deletes them all.
 */
#include "platform/backend/window/TextureCache.h"

namespace engine::window {

TextureCache::~TextureCache() {
    for (auto& [name, id] : textures_)
        if (id)
            glDeleteTextures(1, &id);
}

GLuint TextureCache::get(const std::string& name) {
    if (name.empty())
        return 0;
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second;
    GLuint id = 0;
    if (auto image = makeTexture(name))
        id = uploadTexture(*image);
    else
        log_.info("window: no texture named '" + name + "'; drawn in its colour");
    // A 0 is stored as well, so an unknown name is not built or logged again.
    textures_.emplace(name, id);
    return id;
}

void TextureCache::put(const std::string& name, GLuint id) {
    GLuint& slot = textures_[name];
    if (slot && slot != id)
        glDeleteTextures(1, &slot);
    slot = id;
}

} // namespace engine::window
