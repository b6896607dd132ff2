#include "app/Autoplay.h"

#include "scenes/Scenes.h"

#include <map>

namespace app {

std::string tourFor(std::string_view sceneName) {
    static const std::map<std::string, std::string, std::less<>> tours = {
        {scenes::kMainMenuScene, "wait 1\n"
                                 "expect scene MainMenu\n"
                                 "end\n"},
    };
    auto it = tours.find(sceneName);
    return it == tours.end() ? std::string() : it->second;
}

void installBots(engine::Engine&, const Options&) {}

} // namespace app
