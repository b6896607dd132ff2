#pragma once
// Reads the framebuffer back and writes it as a PNG file.

#include <string>

namespace engine::window {

/// Writes the current framebuffer of `width` x `height` pixels to `path`; false when the file
/// cannot be written.
bool writeScreenshot(const std::string& path, int width, int height);

} // namespace engine::window
