#pragma once
// The game's textures, painted by code (there are no image files). A material or a UI image
// names one; the renderer multiplies it by the material colour or the image tint.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::window {

struct TextureImage {
    int width = 0, height = 0;
    /// Rows from the bottom up, four bytes a pixel.
    std::vector<std::uint8_t> rgba;
};

/// Every name makeTexture() knows. Surfaces (opaque): "checker", "road", "asphalt", "grass",
/// "sand", "dirt", "water", "brick", "concrete", "kerb", "parking", "wood", "tiles", "zebra",
/// "finish". Pictures (opaque, in their own colours): the dashboard's "HeadlightOn",
/// "HeadlightOff", "LeftIndicator", "LeftOff", "RightIndicator", "RightOff", and
/// "zigzag_loading". Icons (white on transparent, coloured by the tint): "lock",
/// "SteeringWheel" (also "steering_wheel"), "arrow", "star"; "soft_shadow" (a blob shadow to lay
/// under a vehicle, tinted dark); "light_pool" and "beam" (the light a street lamp and a
/// headlight cast on the ground, tinted warm).
const std::vector<std::string_view>& textureNames();

/// The texture of that name (tileable, 128 x 128), or none for an unknown name.
std::optional<TextureImage> makeTexture(std::string_view name);

} // namespace engine::window
