/*
 * Copies the framebuffer's pixels into memory, builds an upright, opaque RGBA image from them in a
 * second buffer and has stb encode that to disk.
 */
#include "platform/backend/window/Screenshot.h"

#include <GLES3/gl3.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

namespace engine::window {

bool writeScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    // Widened before multiplying, so a large picture's byte count does not overflow int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows must be packed tightly: at an alignment of 8, an odd width would pad rows by four bytes
    // and overrun `pixels`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; a PNG's at the top. The picture is opaque.
    std::vector<unsigned char> rows(pixels.size());
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    // With a height of 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() +
                        static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(height - 1 - y)),
                    stride, rows.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)));
    for (std::size_t i = 3; i < rows.size(); i += 4)
        rows[i] = 255;
    return stbi_write_png(path.c_str(), width, height, 4, rows.data(), static_cast<int>(stride)) != 0;
}

} // namespace engine::window
