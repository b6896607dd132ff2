/*
 * Derives the weather from the skybox's name each frame and restyles the scene when it changes.
 * start must run before the first apply, since it records the ambient light and ground colours
 * that later looks are worked out from. A day light of its own, where set, replaces the table's
 * day values except the ground shade.
 */
#include "gameplay/looks/WeatherLook.h"

#include "platform/engine/Engine.h"

#include <array>

namespace looks {

namespace {
// Indexed by the numeric value of Weather, so the rows must match its order.
constexpr std::array<WeatherLookInfo, 3> kLooks = {{
    {400, false, {1, 1, 1, 1}},
    {150, true, {1, 1, 1, 1}},
    {85, true, {0.55f, 0.58f, 0.66f, 1}},
}};
} // namespace

const WeatherLookInfo& info(Weather weather) {
    return kLooks[static_cast<std::size_t>(weather)];
}

// A sky with any other name counts as day.
Weather weatherOfSky(const std::string& skybox) {
    return skybox == "NightSkybox" ? Weather::Night : skybox == "RainSkybox" ? Weather::Rain : Weather::Day;
}

void WeatherLook::start() {
    ambient_ = engine().renderSettings().ambientIntensity;
    // An empty entry still adds a colour, so that both lists share one index.
    for (const auto& g : ground)
        dryColours_.push_back(g ? g->material.color : engine::Color::white());
}

void WeatherLook::update() {
    const Weather now = weatherOfSky(engine().renderSettings().skybox);
    if (shown_ != now)
        apply(now);
    if (now == Weather::Day && dayLight)
        keepDayLight();
}

// Every frame, as the day button sets day's own sky and sun again.
void WeatherLook::keepDayLight() {
    engine::RenderSettings& settings = engine().renderSettings();
    settings.skyTop = dayLight->skyTop;
    settings.skyHorizon = dayLight->skyHorizon;
    settings.ambientIntensity = dayLight->ambient;
    if (sun)
        sun->intensity = dayLight->sun;
}

void WeatherLook::apply(Weather weather) {
    shown_ = weather;
    const WeatherLookInfo& look = info(weather);
    // Null unless it is day and a day light is set; the table and the recorded ambient apply then.
    const DayLight* own = weather == Weather::Day && dayLight ? &*dayLight : nullptr;
    const bool lit = own ? own->lampsLit : look.lampsLit;
    engine().renderSettings().fogDistance = own ? own->fogDistance : look.fogDistance;
    engine().renderSettings().ambientIntensity = own ? own->ambient : ambient_;
    for (const auto& g : glows)
        if (g)
            g->setActive(lit);
    for (const auto& lamp : lamps)
        if (lamp)
            lamp->material.emissive = lit;
    for (std::size_t i = 0; i < ground.size() && i < dryColours_.size(); ++i)
        if (ground[i]) {
            // Only the colour: a pulsing glow keeps its own alpha.
            const engine::Color dry = dryColours_[i], s = look.groundShade;
            // Shading starts from the recorded colour, so repeated changes do not darken the
            // ground further: a red of 0.5 under a shade of 0.55 is 0.275 each time.
            engine::Color& c = ground[i]->material.color;
            c = {dry.r * s.r, dry.g * s.g, dry.b * s.b, c.a};
        }
}

} // namespace looks
