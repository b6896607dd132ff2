#include "scenes/gameplay/Kit.h"
#include "scenes/gameplay/Parts.h"

#include "gameplay/looks/WeatherLook.h"
#include "levels/Catalogue.h"
#include "platform/engine/animation/Animation.h"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace scenes::gameplay_scene {

using namespace kit;

namespace {

constexpr Color kLampLight{1.0f, 0.88f, 0.6f, 0.42f}, kBeamLight{1.0f, 0.96f, 0.82f, 0.5f};
constexpr Color kStreak{0.82f, 0.87f, 0.97f, 0.55f};
// The ground that gets wet: the paved surfaces' pictures.
constexpr std::array<std::string_view, 6> kPaved = {"road",     "asphalt", "parking",
                                                    "concrete", "kerb",    "zebra"};

// A level's own light in place of day, by its lighting: dusk's low sun under a red sky; night
// is a garage's dim ceiling light, grey rather than black so the car still shows, and its lamps.
std::optional<looks::DayLight> dayLightOf(levels::Lighting l) {
    switch (l) {
    case levels::Lighting::Dusk:
        return looks::DayLight{{0.32f, 0.27f, 0.45f, 1}, {0.95f, 0.58f, 0.36f, 1}, 0.33f, 0.55f, 260, true};
    case levels::Lighting::Night:
        return looks::DayLight{{0.16f, 0.16f, 0.18f, 1}, {0.3f, 0.28f, 0.25f, 1}, 0.4f, 0.3f, 150, true};
    case levels::Lighting::Day:
        break;
    }
    return std::nullopt;
}

// Light cast on the ground: a see-through picture, unlit so it shows in the dark; shown only
// while the lamps are lit.
GameObject& glow(GameObject& parent, const char* name, Vec3 centre, Vec2 size, const char* picture, Color c) {
    GameObject& g = patch(parent, name, centre, size, c, 0, 0.05f);
    auto* r = g.getComponent<engine::MeshRenderer>();
    r->material.texture = picture;
    r->material.emissive = true;
    g.setActive(false);
    return g;
}

} // namespace

void rainStreaks(GameObject& rain) {
    // Spread evenly through the driving camera's view (low-discrepancy steps, the same on every
    // run), each falling in its own phase, so the rain does not fall in step.
    constexpr int kStreaks = 72;
    constexpr double kFall = 0.55;
    auto step = [](int i, float k) {
        // Keeps the fraction of i * k, which scatters values evenly between 0 and 1: with k =
        // 0.618, the steps 1, 2 and 3 give about 0.618, 0.236 and 0.854.
        const float t = static_cast<float>(i) * k;
        return t - std::floor(t);
    };
    for (int i = 0; i < kStreaks; ++i) {
        const float a = step(i, 0.6180339f), b = step(i, 0.7548777f), phase = step(i, 0.5698403f);
        // Depth runs from 3 to 14, and the sideways spread grows with it to fill a widening view:
        // about 3.15 to either side at depth 3 and 14.7 at depth 14.
        const float z = 3 + 11 * b, x = (a - 0.5f) * z * 2.1f;
        const Vec3 top{x, 5, z}, bottom{x, 5 - 9.0f, z};
        GameObject& drop =
            block(rain, "Streak" + std::to_string(i), top, {0.025f, 0.8f, 0.025f}, kStreak, 0, false);
        drop.getComponent<engine::MeshRenderer>()->material.emissive = true;
        auto& fall = drop.addComponent<engine::Animation>();
        engine::AnimationClip clip{"Fall", kFall, true, {}, {}};
        // Time left until the streak reaches the bottom. A phase of 0.25 starts it a quarter of
        // the way down, at y = 2.75, and leaves 0.75 * 0.55 = 0.4125 s of fall.
        const double split = kFall * (1 - phase);
        const Vec3 start = top + (bottom - top) * phase;
        // Falls from the start to the bottom, jumps to the top within 0.1 ms, then falls back to
        // the start, so the loop closes without a visible break. Both legs have the same speed, 9
        // units in 0.55 s.
        clip.keys = {{0, start, std::nullopt, std::nullopt},
                     {split, bottom, std::nullopt, std::nullopt},
                     {split + 1e-4, top, std::nullopt, std::nullopt},
                     {kFall, start, std::nullopt, std::nullopt}};
        fall.clips.push_back(clip);
        fall.playOnEnable = "Fall";
    }
}

void buildWeatherLooks(engine::Scene& scene, Controllers& c) {
    auto& look = scene.createObject("WeatherLook").addComponent<looks::WeatherLook>();
    look.sun = c.game.DirectionalLight;
    if (const levels::Level* level = levels::current(scene.engine()))
        look.dayLight = dayLightOf(level->lighting);
    std::vector<GameObject*> posts;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.name().starts_with("LampPost") && o.find("Lamp"))
            posts.push_back(&o);
        if (auto* r = o.getComponent<engine::MeshRenderer>())
            for (std::string_view paved : kPaved)
                if (r->material.texture == paved)
                    look.ground.push_back(r->ref<engine::MeshRenderer>());
        for (const auto& child : o.children())
            walk(*child);
    };
    for (const auto& root : scene.roots())
        walk(*root);
    for (GameObject* post : posts) {
        look.lamps.push_back(
            require(*post, "Lamp").getComponent<engine::MeshRenderer>()->ref<engine::MeshRenderer>());
        look.glows.push_back(glow(*post, "LightPool", {}, {16, 16}, "light_pool", kLampLight).ref());
    }
    for (GameObject* car : c.cars.vehicles()) {
        GameObject* lights = car->find("Headlights");
        if (!lights)
            continue;
        float front = 0;
        for (const char* side : {"Left", "Right"})
            if (GameObject* lamp = lights->find(side)) {
                look.lamps.push_back(lamp->getComponent<engine::MeshRenderer>()->ref<engine::MeshRenderer>());
                front = lamp->transform().localPosition().z;
            }
        look.glows.push_back(glow(*lights, "Beam", {0, 0, front + 15}, {10, 30}, "beam", kBeamLight).ref());
    }
}

} // namespace scenes::gameplay_scene
