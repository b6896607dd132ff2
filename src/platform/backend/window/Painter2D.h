#pragma once
// Draws flat 2D shapes in screen pixels: rounded rectangles with soft edges and shadows,
// textured rectangles and text. Fill is what a software renderer or a phone pays for, so a
// pixel only works out a rounded outline where a corner or a shadow's fading edge is; plain
// rectangles and full-screen panels are flat quads.

#include "platform/backend/window/Font.h"
#include "platform/backend/window/Gl.h"
#include "platform/backend/window/UiLayout.h"

#include <array>
#include <memory>
#include <vector>

namespace engine::window {

enum class TextAlignment { Left, Center, Right };

class Painter2D {
public:
    explicit Painter2D(std::unique_ptr<Font> font);
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;
    ~Painter2D();

    /// Starts drawing over the whole framebuffer of `screen` pixels.
    void begin(Vec2 screen);
    /// Draws what was asked since the last flush: all shapes go up in one buffer upload, because
    /// a software renderer finishes every queued draw before a buffer in use may change.
    void flush();
    /// Adds every value of what was asked since the last flush to `signature`.
    void sign(std::vector<float>& signature) const;
    /// Forgets what was asked since the last flush, drawing nothing.
    void discard();
    /// Takes back a flat panel over the whole screen if it is the first thing asked, for the
    /// scene to mix into its own colours: what it covers shows through it the same, and a
    /// full-screen blend is the dearest thing a software renderer or a phone draws. A colour
    /// of no opacity when there is none.
    Color takeVeil();
    /// A filled rectangle with rounded corners of `radius`, optionally textured (tiled `tiles`
    /// times) and shaded lighter at the top.
    void rect(Rect r, Color color, float radius = 0, GLuint texture = 0, bool shaded = false);
    /// A soft shadow under a rectangle.
    void shadow(Rect r, float radius, float blur, Color color);
    /// Text in a box: wrapped to its width, shrunk (to half at most) to fit its height,
    /// centred vertically. Returns false when there is no font.
    bool text(std::string_view s, Rect box, float pixelSize, Color color, TextAlignment align);
    const Font* font() const { return font_.get(); }

private:
    struct Vertex {
        float x, y, u, v;
    };
    /// A vertex as it is drawn: with its shape's values.
    struct DrawnVertex {
        float x, y, u, v;
        Color color;
        Rect shape;
        float radius, softness, shaded;
    };
    /// A run of quads of one shape's values.
    struct Command {
        GLint first;
        GLsizei count;
        int mode; // 0 solid, 1 textured, 2 glyph
        Color color;
        Rect shape;
        float radius, softness;
        bool shaded;
        GLuint texture;
        /// Works out the distance to the rounded outline per pixel; else a flat colour.
        bool rounded;
    };
    struct Shader {
        Shader(const char* fragment, const char* variant);
        GlProgram program;
        GLint screen;
    };
    static std::size_t shaderIndex(const Command& c);
    static bool opaque(const Command& c);
    /// The smallest rectangle holding every quad of `c`.
    Rect boundsOf(const Command& c) const;
    /// Indices of the commands in an order that draws the same picture with fewer changes of
    /// state.
    std::vector<std::size_t> drawingOrder() const;
    void addQuad(Rect quad, Rect shape);
    /// Ends the run of quads that began at `c.first`.
    void command(Command c);

    std::unique_ptr<Font> font_;
    /// Flat solid, textured and glyph; rounded solid and textured (picked by a command's mode).
    std::array<Shader, 5> shaders_;
    GLuint vao_ = 0, vbo_ = 0, fontTexture_ = 0;
    Vec2 screen_;
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
};

} // namespace engine::window
