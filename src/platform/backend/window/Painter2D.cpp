#include "platform/backend/window/Painter2D.h"

#include "platform/backend/window/DrawOrder.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine::window {

namespace {

// A shaded shape is lighter at the top: linear in height, so its corners work it out. A shape's
// own values come with each of its corners, so that shapes of one shader and texture go in one
// draw, and reach its pixels as flat varyings, not as fragment uniforms: for every draw that
// changes a fragment uniform, Mesa's software renderer keeps a copy of its whole fragment state
// (about 36 KB) until the frame is drawn.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRect;
layout(location = 4) in vec2 aRadiusSoft;
layout(location = 5) in float aShaded;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vPos;
out float vShade;
flat out vec4 vColor;
flat out vec4 vRect;
flat out vec2 vRadiusSoft;
void main() {
    vUv = aUv;
    vPos = aPos;
    vColor = aColor;
    vRect = aRect;
    vRadiusSoft = aRadiusSoft;
    vShade = aShaded > 0.5 ? mix(0.9, 1.08, clamp((aPos.y - aRect.y) / max(aRect.w, 1.0), 0.0, 1.0)) : 1.0;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Solid, TEXTURED (texture times colour) or GLYPH (glyph coverage times colour). Plain
// rectangles, glyphs and the straight parts of rounded ones: nothing per pixel but the colour.
const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec2 vUv;
in float vShade;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#if defined(GLYPH)
    c.a *= texture(uTex, vUv).r;
#elif defined(TEXTURED)
    c *= texture(uTex, vUv);
#endif
    c.rgb *= vShade;
    fragColor = c;
}
)";

// The corners of rounded rectangles and the edges of soft shadows: the distance to the rounded
// outline, blended over `uSoft` pixels; solid or TEXTURED.
const char* const kRoundedFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec2 vUv;
in vec2 vPos;
in float vShade;
flat in vec4 vColor;
flat in highp vec4 vRect; // pixels across the screen
flat in vec2 vRadiusSoft;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTex, vUv);
#endif
    float radius = vRadiusSoft.x, soft = vRadiusSoft.y;
    vec2 halfSize = vRect.zw * 0.5;
    vec2 q = abs(vPos - (vRect.xy + halfSize)) - halfSize + vec2(radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    c.a *= 1.0 - smoothstep(-soft, soft, d);
    c.rgb *= vShade;
    fragColor = c;
}
)";

Rect grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

} // namespace

Painter2D::Shader::Shader(const char* fragment, const char* variant)
    : program(kVertex, withDefine(fragment, variant).c_str()), screen(program.uniform("uScreen")) {
    program.use();
    glUniform1i(program.uniform("uTex"), 0);
}

Painter2D::Painter2D(std::unique_ptr<Font> font)
    : font_(std::move(font)), shaders_{{{kFlatFragment, "SOLID"},
                                        {kFlatFragment, "TEXTURED"},
                                        {kFlatFragment, "GLYPH"},
                                        {kRoundedFragment, "SOLID"},
                                        {kRoundedFragment, "TEXTURED"}}} {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Position, texture place, then the shape's colour, rectangle, radius and softness, shading.
    static constexpr GLint sizes[] = {2, 2, 4, 4, 2, 1};
    std::size_t offset = 0;
    for (GLuint i = 0; i < std::size(sizes); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(DrawnVertex),
                              reinterpret_cast<void*>(offset));
        offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
    static_assert(sizeof(DrawnVertex) == 15 * sizeof(float));
    glBindVertexArray(0);
    if (font_) {
        glGenTextures(1, &fontTexture_);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->atlasSize(), font_->atlasSize(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, font_->takeAtlas().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

// The GL context must still be current here.
Painter2D::~Painter2D() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    if (fontTexture_)
        glDeleteTextures(1, &fontTexture_);
}

// Stores the size and nothing more; shapes still pending stay recorded.
void Painter2D::begin(Vec2 screen) {
    screen_ = screen;
}

// Appends what `flush` would draw to `signature`, so two equal signatures mean the same commands.
// Call it before `flush`, which empties the lists. A texture counts by its name, so new pixels in
// the same texture go unnoticed. A new Command field that affects drawing has to be added here
// too.
void Painter2D::sign(std::vector<float>& signature) const {
    signature.insert(signature.end(), {screen_.x, screen_.y});
    for (const Vertex& v : vertices_)
        signature.insert(signature.end(), {v.x, v.y, v.u, v.v});
    for (const Command& c : commands_)
        signature.insert(signature.end(),
                         {static_cast<float>(c.first), static_cast<float>(c.count),
                          static_cast<float>(c.mode), c.color.r, c.color.g, c.color.b, c.color.a, c.shape.x,
                          c.shape.y, c.shape.width, c.shape.height, c.radius, c.softness,
                          c.shaded ? 1.0f : 0.0f, static_cast<float>(c.texture), c.rounded ? 1.0f : 0.0f});
}

void Painter2D::discard() {
    vertices_.clear();
    commands_.clear();
}

// When the first command, which lies under the others, is one plain quad over the whole screen,
// removes it and returns its colour for the caller to apply. In other cases returns a fully
// transparent colour and leaves the commands alone.
Color Painter2D::takeVeil() {
    if (commands_.empty())
        return {0, 0, 0, 0};
    const Command& c = commands_.front();
    // Six vertices are exactly one quad. Textured, rounded or shaded shapes do not have a single
    // colour to return.
    if (c.mode != 0 || c.rounded || c.shaded || c.count != 6)
        return {0, 0, 0, 0};
    const Rect b = boundsOf(c);
    if (b.x > 0 || b.y > 0 || b.x + b.width < screen_.x || b.y + b.height < screen_.y)
        return {0, 0, 0, 0};
    Color veil = c.color;
    // Its vertices stay in the list on purpose: taking them out would shift the `first` index of
    // the commands after it.
    commands_.erase(commands_.begin());
    return veil;
}

// Shading does not matter here, as it scales the colour and not the alpha. Textures and glyphs are
// left out because their texels can lower the alpha.
bool Painter2D::opaque(const Command& c) {
    // An opaque flat shape replaces what is under it: no need to read it back to blend.
    return c.mode == 0 && !c.rounded && c.color.a >= 1;
}

// Flat modes map to 0, 1 and 2, rounded ones to 3 (solid) and 4 (textured). The cap on the mode
// keeps the index within the five shaders.
std::size_t Painter2D::shaderIndex(const Command& c) {
    // Glyphs are never rounded.
    return static_cast<std::size_t>(c.rounded ? 3 + std::min(c.mode, 1) : c.mode);
}

// Measured on the vertices rather than on `shape`, since shadows and blended corners reach outside
// it. Needs at least one vertex, which `command` ensures by not recording empty ranges.
Rect Painter2D::boundsOf(const Command& c) const {
    auto first = vertices_.begin() + c.first;
    auto [left, right] =
        std::minmax_element(first, first + c.count, [](auto& a, auto& b) { return a.x < b.x; });
    auto [bottom, top] =
        std::minmax_element(first, first + c.count, [](auto& a, auto& b) { return a.y < b.y; });
    return {left->x, bottom->y, right->x - left->x, top->y - bottom->y};
}

// Returns indices into `commands_`. Each command's state is packed into one number: shader and
// blending in the upper 32 bits, texture name in the lower. An opaque solid quad has 1 in the
// upper half, a solid rounded corner 3 * 2 = 6. Commands with equal numbers can follow each other
// without a state change.
std::vector<std::size_t> Painter2D::drawingOrder() const {
    std::vector<Rect> bounds;
    std::vector<std::uint64_t> states;
    for (const Command& c : commands_) {
        bounds.push_back(boundsOf(c));
        states.push_back((static_cast<std::uint64_t>(shaderIndex(c) * 2 + (opaque(c) ? 1 : 0)) << 32) |
                         c.texture);
    }
    return layeredOrder(bounds, states);
}

void Painter2D::flush() {
    if (commands_.empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The vertices in drawing order, each with its shape's values, so that a run of shapes of one
    // shader, texture and blending is one draw; they go up in one upload, since a software
    // renderer finishes every queued draw before a buffer in use may change.
    struct Run {
        const Command* command;
        GLint first;
        GLsizei count;
    };
    std::vector<Run> runs;
    std::vector<DrawnVertex> drawn;
    drawn.reserve(vertices_.size());
    for (std::size_t i : drawingOrder()) {
        const Command& c = commands_[i];
        const Command* last = runs.empty() ? nullptr : runs.back().command;
        if (last && shaderIndex(*last) == shaderIndex(c) && last->texture == c.texture &&
            opaque(*last) == opaque(c))
            runs.back().count += c.count;
        else
            runs.push_back({&c, static_cast<GLint>(drawn.size()), c.count});
        for (auto v = vertices_.begin() + c.first; v != vertices_.begin() + c.first + c.count; ++v)
            drawn.push_back(
                {v->x, v->y, v->u, v->v, c.color, c.shape, c.radius, c.softness, c.shaded ? 1.0f : 0.0f});
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawn.size() * sizeof(DrawnVertex)), drawn.data(),
                 GL_STREAM_DRAW);
    const Shader* current = nullptr;
    bool blendingOff = false;
    for (const Run& run : runs) {
        const Command& c = *run.command;
        const Shader& shader = shaders_[shaderIndex(c)];
        if (&shader != current) {
            current = &shader;
            shader.program.use();
            glUniform2f(shader.screen, screen_.x, screen_.y);
        }
        if (c.texture)
            glBindTexture(GL_TEXTURE_2D, c.texture);
        if (opaque(c) != blendingOff) {
            blendingOff = opaque(c);
            blendingOff ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        }
        drawTriangles(run.first, run.count);
    }
    discard();
}

// Appends the two triangles of `q`, with texture coordinates measured on `shape`. Several quads
// can thus cut up one shape and still show one continuous texture. An empty quad adds nothing.
void Painter2D::addQuad(Rect q, Rect shape) {
    if (q.width <= 0 || q.height <= 0)
        return;
    Vertex v[6] = {{q.x, q.y, 0, 0},
                   {q.x + q.width, q.y, 1, 0},
                   {q.x + q.width, q.y + q.height, 1, 1},
                   {q.x, q.y, 0, 0},
                   {q.x + q.width, q.y + q.height, 1, 1},
                   {q.x, q.y + q.height, 0, 1}};
    // Texture coordinates follow the shape, not the (possibly larger) quad.
    for (Vertex& p : v) {
        // Lies outside 0 to 1 where the quad overhangs: for a shape 100 wide at x = 10, a vertex
        // at x = 9 gets -0.01. A shape without width gets 0 instead of a division by zero.
        p.u = shape.width > 0 ? (p.x - shape.x) / shape.width : 0;
        p.v = shape.height > 0 ? (p.y - shape.y) / shape.height : 0;
    }
    vertices_.insert(vertices_.end(), std::begin(v), std::end(v));
}

// Closes a range: the vertices added since `c.first` belong to the command. So `first` must be set
// before the quads are added, and nothing else may be appended in between. Taking `c` by value
// lets callers alter and reuse theirs.
void Painter2D::command(Command c) {
    c.count = static_cast<GLsizei>(vertices_.size()) - c.first;
    if (c.count > 0)
        commands_.push_back(c);
}

void Painter2D::rect(Rect r, Color color, float radius, GLuint texture, bool shaded) {
    // A radius cannot exceed half the shorter side: a 100 x 20 shape asked for 50 gets 10, which
    // rounds its ends into half circles.
    radius = std::min({radius, r.width / 2, r.height / 2});
    // The softness of 0.75 blends from 0.75 pixels inside the outline to 0.75 outside, within the
    // one-pixel margin the corner squares add.
    Command c{0, 0, texture ? 1 : 0, color, r, radius, 0.75f, shaded, texture, false};
    c.first = static_cast<GLint>(vertices_.size());
    if (radius < 0.5f) {
        // Straight edges on a pixel grid need no blending: a plain quad.
        addQuad(r, r);
        command(c);
        return;
    }
    // The cross between the corners is flat; only the corner squares (with a pixel of their
    // blended edge outside the shape) work out the distance to the rounded outline.
    Rect outer = grown(r, 1);
    float corner = radius + 1;
    // The three parts of the cross and the corner squares touch without overlapping, or a
    // translucent colour would be blended twice. With x from 0 to 100 and radius 10, the column
    // covers 10 to 90 and the corners -1 to 10 and 90 to 101.
    addQuad({r.x + radius, r.y, r.width - 2 * radius, r.height}, r);
    addQuad({r.x, r.y + radius, radius, r.height - 2 * radius}, r);
    addQuad({r.x + r.width - radius, r.y + radius, radius, r.height - 2 * radius}, r);
    command(c);
    // The corners need the rounded shader, so they become a second command with a vertex range of
    // their own.
    c.first = static_cast<GLint>(vertices_.size());
    c.rounded = true;
    for (float x : {outer.x, outer.x + outer.width - corner})
        for (float y : {outer.y, outer.y + outer.height - corner})
            addQuad({x, y, corner, corner}, r);
    command(c);
}

// `blur` is half the width of the fade, which runs from `blur` inside the outline to `blur`
// outside. It has to be above zero, since smoothstep is undefined for equal edges. Adding it to
// the radius makes the corners rounder as the shadow gets softer.
void Painter2D::shadow(Rect r, float radius, float blur, Color color) {
    radius = std::min({radius + blur, r.width / 2, r.height / 2});
    Command c{0, 0, 0, color, r, radius, blur, false, 0, false};
    // Inside this inset the shadow is at its full strength: flat. The ring round it fades.
    float full = std::max(radius, blur);
    Rect inner{r.x + full, r.y + full, r.width - 2 * full, r.height - 2 * full};
    Rect outer = grown(r, 2 * blur);
    c.first = static_cast<GLint>(vertices_.size());
    // A small shape has no flat middle: 20 wide with blur 12 leaves 20 - 24 = -4. One quad then
    // works out the fade over the whole area.
    if (inner.width <= 0 || inner.height <= 0) {
        c.rounded = true;
        addQuad(outer, r);
        command(c);
        return;
    }
    addQuad(inner, r);
    command(c);
    c.first = static_cast<GLint>(vertices_.size());
    c.rounded = true;
    // The inset is the same on each side, so one width and one height serve opposite bands. For
    // radius 8 and blur 12, `full` is 20 and the margin 24, so the bands are 44 thick. The upper
    // and lower ones span the full width and the side ones fill the gap between, so none overlap.
    float left = inner.x - outer.x, bottom = inner.y - outer.y;
    addQuad({outer.x, outer.y, outer.width, bottom}, r);
    addQuad({outer.x, inner.y + inner.height, outer.width, bottom}, r);
    addQuad({outer.x, inner.y, left, inner.height}, r);
    addQuad({inner.x + inner.width, inner.y, left, inner.height}, r);
    command(c);
}

bool Painter2D::text(std::string_view s, Rect box, float pixelSize, Color color, TextAlignment align) {
    if (!font_ || s.empty() || pixelSize <= 0)
        return font_ != nullptr;
    const auto [size, lines] = font_->fit(s, {box.width, box.height}, pixelSize);
    float total = static_cast<float>(lines.size()) * font_->lineHeight(size);
    float top = box.y + box.height / 2 + total / 2;
    std::vector<GlyphQuad> glyphs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float w = font_->width(lines[i], size);
        float x = align == TextAlignment::Left    ? box.x
                  : align == TextAlignment::Right ? box.x + box.width - w
                                                  : box.x + (box.width - w) / 2;
        float lineTop = top - static_cast<float>(i) * font_->lineHeight(size);
        float baseline = lineTop - (font_->lineHeight(size) - size) / 2 - font_->ascent(size);
        font_->layoutLine(lines[i], size, {x, baseline}, glyphs);
    }
    if (glyphs.empty())
        return true;
    GLint first = static_cast<GLint>(vertices_.size());
    for (const GlyphQuad& g : glyphs) {
        Vertex a{g.x0, g.y0, g.u0, g.v0}, b{g.x1, g.y0, g.u1, g.v0}, c{g.x1, g.y1, g.u1, g.v1},
            d{g.x0, g.y1, g.u0, g.v1};
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
    command({first, 0, 2, color, box, 0, 0, false, fontTexture_, false});
    return true;
}

} // namespace engine::window
