// Day, night and rain in the window, switched from the in-game settings as a player does, in a
// car-parking level with the headlights on: each looks its own. The README's pictures of them
// come from here.

#include "window/GameWindowFixture.h"

#include "menu/Mainmenu2.h"
#include "scenes/Scenes.h"

using namespace engine;
using namespace testing_support;

namespace {

/// Mean brightness and colourfulness of a box (bottom-left coordinates), sampled every 4 px.
struct Tone {
    double brightness = 0, saturation = 0;
};
Tone toneOf(const Picture& p, float x, float y, float w, float h) {
    Tone t;
    int n = 0;
    for (float py = y; py < y + h; py += 4)
        for (float px = x; px < x + w; px += 4, ++n) {
            const Color c = p.at(px, py);
            t.brightness += (c.r + c.g + c.b) / 3;
            t.saturation += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        }
    t.brightness /= n;
    t.saturation /= n;
    return t;
}

/// The share of a box's pixels paler than `level` in every channel.
double paleShare(const Picture& p, float x, float y, float w, float h, float level) {
    int pale = 0, n = 0;
    for (float py = y; py < y + h; py += 2)
        for (float px = x; px < x + w; px += 1, ++n) {
            const Color c = p.at(px, py);
            pale += std::min({c.r, c.g, c.b}) > level;
        }
    return static_cast<double>(pale) / n;
}

class WeatherWindowTest : public GameWindowFixture {
protected:
    void SetUp() override { startGame(); }
    void weather(const char* button) {
        clickWidget("Canvas/SettingsBtn");
        ASSERT_TRUE(stepUntil([&] { return active("Canvas/SettingPanel1"); }, 2));
        clickWidget(std::string("Canvas/SettingPanel1/") + button);
        clickWidget("Canvas/SettingPanel1/Ok");
        ASSERT_TRUE(stepUntil([&] { return !active("Canvas/SettingPanel1"); }, 2));
        wait(0.5);
        frames(2);
    }
};

TEST_F(WeatherWindowTest, DayNightAndRainEachLookTheirOwn) {
    ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kMainMenuScene; }, 20));
    window->step();
    Mainmenu2::modeno(e()) = 2;
    Mainmenu2::levelNo(e()) = 1;
    e().scenes().loadScene(scenes::kGameplayScene);
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/StartBtn"); }, 40));
    settle();
    clickWidget("Canvas/StartBtn");
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/SeatBeltBtn"); }, 5));
    clickWidget("Canvas/SeatBeltBtn");
    wait(0.5);
    clickWidget("Canvas/Controlls/Headlight");
    wait(0.3);

    weather("Day");
    const Picture day = shot("weather_day");
    weather("Night");
    const Picture night = shot("weather_night");
    weather("Rain");
    const Picture rain = shot("weather_rain");

    // The headlights switched off (low and high beam, then off) for a night picture without them.
    weather("Night");
    clickWidget("Canvas/Controlls/Headlight");
    clickWidget("Canvas/Controlls/Headlight");
    wait(0.3);
    frames(2);
    const Picture unlit = shot("weather_night_unlit");

    // The sky above the hills, and the road ahead of the car, beyond its roof.
    const Tone daySky = toneOf(day, 430, 560, 420, 60), nightSky = toneOf(night, 430, 560, 420, 60),
               rainSky = toneOf(rain, 430, 560, 420, 60);
    EXPECT_LT(nightSky.brightness, daySky.brightness * 0.3) << "a dark night sky";
    EXPECT_LT(rainSky.saturation, daySky.saturation * 0.5) << "a grey rain sky";
    EXPECT_LT(rainSky.brightness, daySky.brightness) << "a darker rain sky";
    const Tone dayRoad = toneOf(day, 100, 330, 300, 60), nightRoad = toneOf(night, 100, 330, 300, 60),
               rainRoad = toneOf(rain, 100, 330, 300, 60);
    EXPECT_LT(nightRoad.brightness, dayRoad.brightness * 0.4) << "a dark road at night";
    EXPECT_LT(rainRoad.brightness, dayRoad.brightness * 0.8) << "a wet, darker road in rain";
    const Tone lit = toneOf(night, 560, 400, 160, 24), dark = toneOf(unlit, 560, 400, 160, 24);
    EXPECT_GT(lit.brightness, dark.brightness + 0.08) << "the headlights light the road ahead";
    // Falling streaks in rain: thin, pale lines over the dark road beside the car.
    EXPECT_GT(paleShare(rain, 0, 300, 480, 140, 0.4f), 0.002) << "streaks of rain";
    EXPECT_LT(paleShare(day, 0, 300, 480, 140, 0.4f), 0.0005);
}

} // namespace
