#pragma once
// How the weather looks beyond the sky the weather buttons set. By night the lamps glow, pools
// of light lie under the street lamps and the headlights, when on, light the road ahead; in rain
// the same lamps and beams, a wet, darker road and fog that comes closer; by day all as built.
// It follows the sky in use, so it changes nothing the weather buttons do. A level may light
// its own day (a dim garage, a dusk lot): that light stands in for day, night and rain stay.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Render.h"

#include <optional>
#include <string>
#include <vector>

namespace looks {

enum class Weather { Day, Night, Rain };

struct WeatherLookInfo {
    /// Where the fog is thickest, in metres.
    float fogDistance;
    /// Lamps glow and the light they cast shows.
    bool lampsLit;
    /// The paved ground's colour is multiplied by this (wet and darker in rain).
    engine::Color groundShade;
};
const WeatherLookInfo& info(Weather weather);
/// The weather a sky stands for: the night and rain skies by name, any other is day.
Weather weatherOfSky(const std::string& skybox);

/// A level's own light in place of day: its sky, ambient and sun, and whether its lamps burn.
struct DayLight {
    engine::Color skyTop, skyHorizon;
    float ambient, sun, fogDistance;
    bool lampsLit;
};

class WeatherLook : public engine::Component {
public:
    /// The level's day, if it lights its own.
    std::optional<DayLight> dayLight;
    /// The sun the weather buttons switch, dimmed by `dayLight`.
    engine::Ref<engine::Light> sun;
    /// Light that lamps cast (pools under street lamps, headlight beams): shown while lit.
    std::vector<engine::Ref<engine::GameObject>> glows;
    /// Lamp faces: unlit by day, glowing while lit.
    std::vector<engine::Ref<engine::MeshRenderer>> lamps;
    /// Paved ground, darkened when wet.
    std::vector<engine::Ref<engine::MeshRenderer>> ground;

    void start() override;
    void update() override;
    Weather weather() const { return shown_.value_or(Weather::Day); }

private:
    void apply(Weather weather);
    void keepDayLight();
    std::optional<Weather> shown_;
    float ambient_ = 0;
    std::vector<engine::Color> dryColours_;
};

} // namespace looks
