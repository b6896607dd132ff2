#pragma once
// Small helpers over OpenGL ES 3.0 (the same calls run as WebGL 2): shader programs and
// textures.

#include "platform/backend/window/ProceduralTextures.h"

#include <GLES3/gl3.h>

#include <string>

namespace engine::window {

/// A linked program of one vertex and one fragment shader; throws std::runtime_error with the
/// compiler's message when either does not build.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

/// `source` with `#define NAME` after its #version line. A software renderer pays for both sides
/// of a branch on a uniform at every pixel, so a shader's options are variants of one text.
std::string withDefine(const char* source, const char* name);

/// Whether the current context renders on the CPU (Mesa's llvmpipe or softpipe), where every
/// pixel's cost is paid by the same cores that run the game.
bool softwareRenderer();

/// Draw calls and triangles sent to the GPU: what a phone's GPU pays per draw and per triangle,
/// whatever its speed.
struct DrawCounts {
    long draws = 0, triangles = 0;
};

/// glDrawArrays of triangles (`instances` copies, when more than one), counted: every draw of
/// the window goes through here.
void drawTriangles(GLint first, GLsizei vertices, GLsizei instances = 1);
/// The draws counted since the last call, which starts the count again.
DrawCounts takeDrawCounts();

/// Uploads an RGBA image as a repeating, mipmapped texture.
GLuint uploadTexture(const TextureImage& image);

} // namespace engine::window
