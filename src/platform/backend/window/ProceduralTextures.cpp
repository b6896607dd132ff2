/*
 * Computes small square RGBA textures from formulas, so a picture is found by name and needs no
 * image file. Each name leads to a function of a point (u, v) in the unit square. Surfaces and
 * dashboard pictures return a colour and become opaque textures; icons and light shapes return a
 * coverage, which becomes the alpha of a white texture. `makeTexture` finds the function and
 * samples it over the pixel grid, and `textureNames` lists the names it accepts. The results
 * depend on nothing but the name, so the same name gives the same pixels on every call.
 */
#include "platform/backend/window/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Math.h"

namespace engine::window {

namespace {

// Side of every texture in pixels. The patterns lean on it: eight checker squares are 16 pixels
// each, and the finest noise, 64 cells, has 2 pixels a cell.
constexpr int kSize = 128;

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

/// Repeatable value noise in [0, 1) that tiles every `period` cells.
float hashNoise(int x, int y, int seed) {
    // The sum is unsigned so that overflow wraps around; in signed integers it would be undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits, so the largest result is 65535 / 65536, just under 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// Blends the hashed values at the four corners of the cell the point lies in. With period 8, u =
// 0.95 falls at 7.6, between cells 7 and 8, and cell 8 wraps to 0, so the right edge of the
// texture runs on into the left one without a seam.
float smoothNoise(float u, float v, int period, int seed) {
    float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int cx, int cy) {
        // The second remainder is for negative cells: -1 % 8 is -1 in C++, and adding 8 makes it
        // 7.
        return hashNoise((cx % period + period) % period, (cy % period + period) % period, seed);
    };
    // Eases the fraction so the slope is zero at cell borders, which hides the grid: 0.6 becomes
    // 0.648.
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

/// Grain: a few octaves of noise, in [0, 1].
float grain(float u, float v, int seed) {
    // The weights add up to 1, which keeps the sum in range. Each octave has its own seed so that
    // their patterns do not line up.
    return 0.5f * smoothNoise(u, v, 8, seed) + 0.3f * smoothNoise(u, v, 32, seed + 1) +
           0.2f * smoothNoise(u, v, 64, seed + 2);
}

// True for the first `width` of each unit of `t`. Expects `t` of zero or more, since `fmod` keeps
// the sign and a negative `t` would always pass.
bool stripe(float t, float width) {
    return std::fmod(t, 1.0f) < width;
}

using Painter = std::function<Rgb(float u, float v)>;

Rgb asphalt(float u, float v) {
    float g = grain(u, v, 3);
    return mix({0.22f, 0.22f, 0.24f}, {0.34f, 0.34f, 0.36f}, g);
}

// Surfaces by name, built on the first call and kept. Repeat counts along u and v are whole
// numbers, so a pattern meets itself when the texture is tiled.
const std::vector<std::pair<std::string_view, Painter>>& painters() {
    static const std::vector<std::pair<std::string_view, Painter>> table = {
        {"checker",
         [](float u, float v) {
             // An even number of squares each way keeps the colours alternating across the seam
             // between two tiles.
             bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 != 0;
             return odd ? Rgb{0.35f, 0.35f, 0.38f} : Rgb{0.92f, 0.92f, 0.92f};
         }},
        {"road",
         [](float u, float v) {
             // A two-lane road along v: edge lines and a dashed centre line.
             if (std::abs(u - 0.06f) < 0.015f || std::abs(u - 0.94f) < 0.015f)
                 return Rgb{0.95f, 0.95f, 0.9f};
             // Two dashes a tile, each painted for 55% of its length and bare for the rest.
             if (std::abs(u - 0.5f) < 0.012f && stripe(v * 2, 0.55f))
                 return Rgb{0.98f, 0.82f, 0.2f};
             return asphalt(u, v);
         }},
        {"asphalt", asphalt},
        {"grass",
         [](float u, float v) {
             float g = grain(u, v, 11);
             return mix({0.28f, 0.55f, 0.22f}, {0.42f, 0.7f, 0.3f}, g);
         }},
        {"sand",
         [](float u, float v) {
             return mix({0.86f, 0.76f, 0.54f}, {0.95f, 0.87f, 0.66f}, grain(u, v, 17));
         }},
        {"dirt",
         [](float u, float v) {
             return mix({0.45f, 0.33f, 0.22f}, {0.6f, 0.46f, 0.3f}, grain(u, v, 19));
         }},
        {"water",
         [](float u, float v) {
             // Six waves along v, their phase pushed by up to one whole wave of noise so the
             // crests bend. The noise tiles, so the crests still meet at the edges.
             float w = 0.5f + 0.5f * std::sin((v * 6 + smoothNoise(u, v, 4, 23)) * 2 * kPi);
             return mix({0.15f, 0.42f, 0.7f}, {0.3f, 0.6f, 0.85f}, w * 0.6f + 0.4f * grain(u, v, 29));
         }},
        {"brick",
         [](float u, float v) {
             // Eight rows of four bricks, every odd row shifted by half a brick. The colour is
             // hashed from the brick's column and row, so it is even across one brick and differs
             // between neighbours.
             int row = static_cast<int>(v * 8);
             float x = u * 4 + (row % 2 ? 0.5f : 0);
             bool mortar = std::fmod(v * 8, 1.0f) < 0.1f || std::fmod(x, 1.0f) < 0.05f;
             if (mortar)
                 return Rgb{0.8f, 0.78f, 0.72f};
             return mix({0.62f, 0.25f, 0.18f}, {0.75f, 0.35f, 0.25f},
                        hashNoise(static_cast<int>(x), row, 31));
         }},
        {"concrete",
         [](float u, float v) {
             // The joint comes out one pixel wide: a slab is 64 pixels, the first pixel's centre
             // lies at 0.5 / 64 = 0.008, below 0.01, and the next at 0.023.
             bool joint = std::fmod(u * 2, 1.0f) < 0.01f || std::fmod(v * 2, 1.0f) < 0.01f;
             return joint ? Rgb{0.55f, 0.55f, 0.55f}
                          : mix({0.68f, 0.68f, 0.66f}, {0.8f, 0.8f, 0.78f}, grain(u, v, 37));
         }},
        {"kerb",
         [](float u, float) {
             return stripe(u * 4, 0.5f) ? Rgb{0.85f, 0.15f, 0.15f} : Rgb{0.95f, 0.95f, 0.95f};
         }},
        {"parking",
         [](float u, float v) {
             // Bays across u, with a closing line at the far end of each.
             if (stripe(u * 4 + 0.02f, 0.04f) || v > 0.95f)
                 return Rgb{0.95f, 0.95f, 0.95f};
             return asphalt(u, v);
         }},
        {"wood",
         [](float u, float v) {
             // The sine is multiplied by pi, not 2 pi, so 24 gives 12 full rings across u, still a
             // whole number for tiling.
             float ring = 0.5f + 0.5f * std::sin((u * 24 + 3 * smoothNoise(u, v, 4, 41)) * kPi);
             return mix({0.5f, 0.32f, 0.17f}, {0.68f, 0.47f, 0.27f}, ring);
         }},
        {"tiles",
         [](float u, float v) {
             bool joint = std::fmod(u * 4, 1.0f) < 0.05f || std::fmod(v * 4, 1.0f) < 0.05f;
             return joint ? Rgb{0.6f, 0.6f, 0.62f}
                          : mix({0.85f, 0.85f, 0.88f}, {0.95f, 0.95f, 0.97f}, grain(u, v, 43));
         }},
        {"zebra",
         [](float u, float v) {
             return stripe(u * 6, 0.5f) ? Rgb{0.95f, 0.95f, 0.95f} : asphalt(u, v);
         }},
        {"finish",
         [](float u, float v) {
             // Eight columns by two rows: each cell is 16 by 64 pixels before the surface
             // stretches it.
             bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 2)) % 2 != 0;
             return odd ? Rgb{0.1f, 0.1f, 0.1f} : Rgb{0.97f, 0.97f, 0.97f};
         }},
    };
    return table;
}

/// Icons: a coverage in [0, 1] per point, drawn white (the image's tint colours them).
using Shape = std::function<float(float u, float v)>;

float inside(bool b) {
    return b ? 1.0f : 0.0f;
}

// A hard-edged band centred on `radius`: 0.4 with width 0.1 covers distances from 0.35 to 0.45.
float ring(float u, float v, float radius, float width) {
    float d = std::hypot(u - 0.5f, v - 0.5f);
    return inside(std::abs(d - radius) < width / 2);
}

float steeringWheel(float u, float v) {
    float d = std::hypot(u - 0.5f, v - 0.5f);
    if (ring(u, v, 0.4f, 0.1f) > 0 || d < 0.09f)
        return 1;
    // Three spokes: left, right and down, from the hub to the rim.
    bool across = std::abs(v - 0.5f) < 0.04f && d < 0.4f;
    // v grows upwards in the icons, so the downward spoke is where v is below 0.5. Spokes run to
    // 0.4, inside the rim's band, so no gap shows between them.
    bool down = std::abs(u - 0.5f) < 0.04f && v < 0.5f && d < 0.4f;
    return inside(across || down);
}

float padlock(float u, float v) {
    // The shackle is the upper half of a ring centred on the body's top edge. The keyhole falls
    // through to the faint 0.6 like the background, so coverage is nowhere zero.
    bool body = u > 0.28f && u < 0.72f && v > 0.2f && v < 0.55f;
    bool shackle = v >= 0.55f && std::abs(std::hypot(u - 0.5f, v - 0.55f) - 0.15f) < 0.045f;
    bool keyhole =
        std::hypot(u - 0.5f, v - 0.4f) < 0.05f || (std::abs(u - 0.5f) < 0.02f && v > 0.27f && v < 0.4f);
    // The cover behind the padlock stays, fainter, so a locked button reads as locked.
    return body && !keyhole ? 1.0f : shackle ? 1.0f : 0.6f;
}

float arrow(float u, float v) {
    bool shaft = u > 0.2f && u < 0.6f && std::abs(v - 0.5f) < 0.1f;
    // The head's half-height shrinks from 0.27 at u = 0.55 to nothing at the tip, 0.85. It
    // overlaps the shaft a little so the two join.
    bool head = u >= 0.55f && u < 0.85f && std::abs(v - 0.5f) < (0.85f - u) * 0.9f;
    return inside(shaft || head);
}

float star(float u, float v) {
    float x = u - 0.5f, y = v - 0.5f;
    float angle = std::atan2(y, x), r = std::hypot(x, y);
    // The cosine peaks five times a turn, first straight up, which moves the outline between 0.2
    // in the notches and 0.45 at the points, inside the square's 0.5.
    float spike = 0.5f + 0.5f * std::cos(5 * (angle - kPi / 2));
    return inside(r < 0.2f + 0.25f * spike);
}

// A blob shadow: dark in the middle, fading out smoothly to the edges of its square.
float softShadow(float u, float v) {
    const float x = (u - 0.5f) * 2, y = (v - 0.5f) * 2;
    const float r = std::sqrt(x * x * x * x + y * y * y * y); // a rounded square
    // Full darkness up to r = 0.35 and none from 0.95. The middle of each side has r = 1, so the
    // shadow is gone before the square ends and no border shows.
    const float t = std::clamp((r - 0.35f) / 0.6f, 0.0f, 1.0f);
    return 1 - t * t * (3 - 2 * t);
}

// Light a lamp casts on the ground: brightest under it, fading to nothing at the rim.
float lightPool(float u, float v) {
    // Distance is scaled so the rim touches the square's sides; the square makes the light drop
    // quickly: halfway out, a quarter is left.
    const float r = std::clamp(std::hypot(u - 0.5f, v - 0.5f) * 2, 0.0f, 1.0f);
    return (1 - r) * (1 - r);
}

// A headlight beam on the road ahead: from the lamps (v = 0) it widens and fades with distance.
float beam(float u, float v) {
    // The half-width grows from 0.15 to 0.48, staying inside the square. Its sides soften over
    // 0.12, `near` fades it in over the first 0.08 so it has no hard start, and 1 - v * v brings
    // it to zero at the far end.
    const float halfWidth = 0.15f + 0.33f * v, off = std::abs(u - 0.5f);
    const float edge = std::clamp((halfWidth - off) / 0.12f, 0.0f, 1.0f);
    const float near = std::clamp(v / 0.08f, 0.0f, 1.0f);
    return edge * near * (1 - v * v);
}

// Icons by name. `makeTexture` searches this table first, so a name added here would hide the same
// name among the surfaces or pictures.
const std::vector<std::pair<std::string_view, Shape>>& shapes() {
    static const std::vector<std::pair<std::string_view, Shape>> table = {
        {"lock", padlock},
        {"SteeringWheel", steeringWheel},
        {"steering_wheel", steeringWheel},
        {"arrow", arrow},
        {"star", star},
        {"soft_shadow", softShadow},
        {"light_pool", lightPool},
        {"beam", beam},
    };
    return table;
}

float headlight(float u, float v) {
    // A disc cut off at u = 0.46, leaving its left half: a lamp with its flat face to the right,
    // where `beams` adds three bars after a small gap.
    bool lamp = u > 0.2f && u < 0.46f && std::hypot(u - 0.46f, v - 0.5f) < 0.24f;
    return inside(lamp);
}

float beams(float u, float v) {
    bool beam = u > 0.54f && u < 0.84f;
    for (float y : {0.32f, 0.5f, 0.68f})
        if (beam && std::abs(v - y) < 0.035f)
            return 1;
    return headlight(u, v);
}

// A dashboard picture: a shape in `on` over a dark plate.
Painter plate(Shape shape, Rgb on) {
    // The shape is moved into the returned function, which therefore owns it and can outlive this
    // call. Coverage picks the mix between plate and `on`.
    return [shape = std::move(shape), on](float u, float v) {
        return mix({0.1f, 0.12f, 0.18f}, on, shape(u, v));
    };
}

constexpr Rgb kAmber{1.0f, 0.68f, 0.1f}, kUnlit{0.4f, 0.42f, 0.46f}, kBeam{1.0f, 0.97f, 0.75f};

Shape leftArrow() {
    return [](float u, float v) { return arrow(1 - u, v); };
}

// The zig-zag loading picture: the road turning left and right across the sea.
Rgb zigzagRoad(float u, float v) {
    // Two zigzags along v. The centre moves in straight lines from 0.22 at t = 0 to 0.78 at t =
    // 0.5 and back, so it ends where the next one begins. The outer 0.015 of the road's half-width
    // is its white edge line.
    float t = std::fmod(v * 2, 1.0f);
    float centre = 0.5f + 0.28f * (t < 0.5f ? 4 * t - 1 : 3 - 4 * t);
    float d = std::abs(u - centre);
    if (d < 0.1f)
        return d > 0.085f ? Rgb{0.95f, 0.95f, 0.95f} : asphalt(u, v);
    return mix({0.1f, 0.45f, 0.75f}, {0.2f, 0.6f, 0.85f}, grain(u, v, 47));
}

// Opaque pictures that draw in their own colours (their images are tinted white).
const std::vector<std::pair<std::string_view, Painter>>& pictures() {
    static const std::vector<std::pair<std::string_view, Painter>> table = {
        {"HeadlightOn", plate(beams, kBeam)},
        {"HeadlightOff", plate(headlight, kUnlit)},
        {"LeftIndicator", plate(leftArrow(), kAmber)},
        {"LeftOff", plate(leftArrow(), kUnlit)},
        {"RightIndicator", plate(arrow, kAmber)},
        {"RightOff", plate(arrow, kUnlit)},
        {"zigzag_loading", zigzagRoad},
    };
    return table;
}

} // namespace

const std::vector<std::string_view>& textureNames() {
    // Collected once from the three tables, so a new entry there is listed without a change here.
    // The views point at string literals and stay valid.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (auto& [name, paint] : painters())
            out.push_back(name);
        for (auto& [name, paint] : pictures())
            out.push_back(name);
        for (auto& [name, shape] : shapes())
            out.push_back(name);
        return out;
    }();
    return names;
}

std::optional<TextureImage> makeTexture(std::string_view name) {
    auto shape = std::find_if(shapes().begin(), shapes().end(), [&](auto& p) { return p.first == name; });
    if (shape != shapes().end()) {
        // All bytes start at 255 and just the alpha is replaced below. Colour stays white even
        // where coverage is zero, so filtering does not pull a dark fringe into the edges.
        TextureImage image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4, 255)};
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Four samples a pixel smooth the edges.
                float cover = 0;
                for (float dy : {0.25f, 0.75f})
                    for (float dx : {0.25f, 0.75f})
                        cover += shape->second((static_cast<float>(x) + dx) / kSize,
                                               (static_cast<float>(y) + dy) / kSize);
                // Three of four samples inside a hard-edged shape give 0.75 * 255 = 191.25, stored
                // as 191.
                image.rgba[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] =
                    static_cast<std::uint8_t>(std::lround(cover / 4 * 255));
            }
        return image;
    }
    auto named = [&](auto& p) { return p.first == name; };
    auto it = std::find_if(painters().begin(), painters().end(), named);
    if (it == painters().end()) {
        // Both tables have the same type, so `it` can move on to the second one; each result must
        // be compared with the end of the table it came from. A name in neither gives no texture.
        it = std::find_if(pictures().begin(), pictures().end(), named);
        if (it == pictures().end())
            return std::nullopt;
    }
    TextureImage image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // One sample at the pixel's centre, so u and v stay strictly between 0 and 1 and cell
            // counts such as u * 8 do not reach 8.
            Rgb c =
                it->second((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
            auto byte = [](float f) {
                // Clamps before scaling, since a value above 1 would wrap around in the cast to a
                // byte.
                return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
            };
            std::size_t i = static_cast<std::size_t>((y * kSize + x) * 4);
            image.rgba[i] = byte(c.r), image.rgba[i + 1] = byte(c.g), image.rgba[i + 2] = byte(c.b);
            image.rgba[i + 3] = 255;
        }
    return image;
}

} // namespace engine::window
