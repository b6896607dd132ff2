#include "app/Autoplay.h"

#include "app/Autopilot.h"

#include "platform/engine/GameObject.h"
#include "scenes/Scenes.h"
#include "zigzag/ZigZagBot.h"

#include <map>

namespace app {

namespace {

// The main menu as a first-time player meets it: start panel, intro, garage with a purchase
// refused for want of coins, the mode screen and a level. It ends with the gameplay scene load.
constexpr const char* kMainMenuTour = R"(say Tour: main menu
frames 2
expect scene MainMenu
press MainMenu/StartPanel/StartButton
expect active MainMenu/MainMenuPanel
expect inactive MainMenu/StartPanel
wait 3.1
say Tour: the intro's continue button
expect active MainMenu/MainMenuPanel/IntroButtons/ContinueButton
press MainMenu/MainMenuPanel/IntroButtons/ContinueButton
wait 4.6
expect active MainCamera
expect inactive CutsceneCamera
say Tour: garage
press MainMenu/MainMenuPanel/PlayButton
wait 5.5
expect active MainMenu/GaragePanel
press MainMenu/GaragePanel/RightArrow
expect text MainMenu/GaragePanel/PriceTag/Price 3000 COINS
press MainMenu/GaragePanel/RightArrow
press MainMenu/GaragePanel/RightArrow
press MainMenu/GaragePanel/RightArrow
expect active Car5
expect inactive MainMenu/GaragePanel/RightArrow
say Tour: buying vehicle 5 without the coins
press MainMenu/GaragePanel/BuyButton
expect active MainMenu/GaragePanel/PopUpEnough
wait 2.1
expect inactive MainMenu/GaragePanel/PopUpEnough
press MainMenu/GaragePanel/LeftArrow
press MainMenu/GaragePanel/LeftArrow
press MainMenu/GaragePanel/LeftArrow
press MainMenu/GaragePanel/LeftArrow
expect active Car1
say Tour: vehicle 1 chosen, mode selection
press MainMenu/GaragePanel/SelectButton
wait 5.4
expect active MainMenu/ModeSelectionPanel
say Tour: car parking levels
press MainMenu/ModeSelectionPanel/CarParkingButton
wait 5.6
expect active MainMenu/Mode2Panel
say Tour: level 1
press MainMenu/Mode2Panel/Level1
wait 5.1
)";

} // namespace

std::string tourFor(std::string_view sceneName) {
    static const std::map<std::string, std::string, std::less<>> tours = {
        {scenes::kMainMenuScene, kMainMenuTour},
        {scenes::kGameplayScene, "say Tour: gameplay scene loaded, the autopilot drives\n"},
    };
    auto it = tours.find(sceneName);
    return it == tours.end() ? std::string() : it->second;
}

void installBots(engine::Engine& engine, const Options& options) {
    if (engine.activeScene().name() == scenes::kGameplayScene)
        engine.activeScene().createObject("Autopilot").addComponent<Autopilot>().quitWhenDone =
            !options.script;
    if (engine.activeScene().name() == scenes::kZigZagScene) {
        auto& bot = engine.activeScene().createObject("ZigZagBot").addComponent<ZigZagBot>();
        bot.missCorner = options.autoplayMiss;
        // Alone, the tour ends with the run; beside a script it goes home and the script goes on.
        bot.leaveWhenOver = options.script.has_value();
        bot.quitWhenOver = !options.script;
    }
}

} // namespace app
