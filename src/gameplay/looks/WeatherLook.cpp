/*
 * Compares the skybox's weather with the one last shown on each update and, when they differ, sets
 * fog, lamps, light objects and ground colour from one table row. Nothing counts as shown at
 * first, so the first update applies a look too. start() must run before that, because apply()
 * tints from the colours it records.
 */
#include "gameplay/looks/WeatherLook.h"

#include "platform/engine/Engine.h"

#include <array>

namespace looks {

namespace {
// Rows follow the order of Weather, since info() uses the enum value as the index.
constexpr std::array<WeatherLookInfo, 3> kLooks = {{
    {400, false, {1, 1, 1, 1}},
    {150, true, {1, 1, 1, 1}},
    {85, true, {0.55f, 0.58f, 0.66f, 1}},
}};
} // namespace

const WeatherLookInfo& info(Weather weather) {
    return kLooks[static_cast<std::size_t>(weather)];
}

Weather weatherOfSky(const std::string& skybox) {
    return skybox == "NightSkybox" ? Weather::Night : skybox == "RainSkybox" ? Weather::Rain : Weather::Day;
}

void WeatherLook::start() {
    for (const auto& g : ground)
        dryColours_.push_back(g ? g->material.color : engine::Color::white());
}

void WeatherLook::update() {
    const Weather now = weatherOfSky(engine().renderSettings().skybox);
    if (shown_ != now)
        apply(now);
}

void WeatherLook::apply(Weather weather) {
    shown_ = weather;
    const WeatherLookInfo& look = info(weather);
    engine().renderSettings().fogDistance = look.fogDistance;
    for (const auto& g : glows)
        if (g)
            g->setActive(look.lampsLit);
    for (const auto& lamp : lamps)
        if (lamp)
            lamp->material.emissive = look.lampsLit;
    for (std::size_t i = 0; i < ground.size() && i < dryColours_.size(); ++i)
        if (ground[i]) {
            // Tinting starts from the recorded colour, so changes do not build up: a red of 0.8
            // becomes 0.44 in rain and 0.8 again by day.
            const engine::Color dry = dryColours_[i], s = look.groundShade;
            ground[i]->material.color = {dry.r * s.r, dry.g * s.g, dry.b * s.b, dry.a};
        }
}

} // namespace looks
