/*
 * Compiles and links shader programs, uploads textures and issues triangle draws, all against
 * whichever GL context is current. The check for a CPU renderer steers two choices: shader
 * precision during compilation and whether textures get anisotropic filtering. Draws add to one
 * file-wide tally, which stays until it is taken and reset.
 */
#include "platform/backend/window/Gl.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine::window {

namespace {

GLuint compile(GLenum kind, const char* source) {
    // Mesa's software renderer works medium precision out in half floats, converting at every
    // step: full precision costs it less.
    std::string text = source;
    // The loop searches from the start each time and still ends, because the replacement does not
    // contain the text being looked for.
    const std::string medium = "precision mediump float", full = "precision highp float";
    if (softwareRenderer())
        for (std::size_t at; (at = text.find(medium)) != std::string::npos;)
            text.replace(at, medium.size(), full);
    const char* code = text.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &code, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + message);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL only marks an attached shader for deletion, so both stay usable by the program and go
    // away with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetProgramInfoLog(id_, sizeof message, nullptr, message);
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("shader program does not link: ") + message);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

// GLSL wants #version ahead of everything else, so the define goes in after the first newline:
// "#version 300 es" stays first, "#define GLYPH" follows, then the rest of the source.
std::string withDefine(const char* source, const char* name) {
    std::string s = source;
    std::size_t line = s.find('\n');
    return s.insert(line == std::string::npos ? s.size() : line + 1, std::string("#define ") + name + '\n');
}

bool softwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null on failure; the empty name then matches neither renderer and the
    // answer is false.
    std::string name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
}

GLuint uploadTexture(const TextureImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // The mipmapped minification filter set next needs the full chain of levels, which is built
    // here from the level 0 just uploaded.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Road markings seen at a glancing angle stay crisp where the driver offers anisotropy. Not on
    // a software renderer: there its many samples a pixel cost six times the frame.
    static const float maxAnisotropy = [] {
        // Runs once, at the first upload, and later uploads reuse the result. Zero means the
        // texture parameter is left alone.
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        float most = 0;
        if (extensions && std::strstr(extensions, "GL_EXT_texture_filter_anisotropic") && !softwareRenderer())
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        return most;
    }();
    if (maxAnisotropy > 1)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(8.0f, maxAnisotropy));
    return id;
}

namespace {
DrawCounts counted;
} // namespace

void drawTriangles(GLint first, GLsizei vertices, GLsizei instances) {
    if (instances > 1)
        glDrawArraysInstanced(GL_TRIANGLES, first, vertices, instances);
    else
        glDrawArrays(GL_TRIANGLES, first, vertices);
    ++counted.draws;
    // Whole triangles per copy times copies: 36 vertices in 10 instances add 12 * 10 = 120
    // triangles, but just one draw.
    counted.triangles += static_cast<long>(vertices / 3) * instances;
}

DrawCounts takeDrawCounts() {
    // Hands back the old tally and zeroes it in one step, so a second caller sees only draws made
    // since the first.
    return std::exchange(counted, {});
}

} // namespace engine::window
