#include "app/Monkey.h"

#include "gameplay/GamePlay2.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Widgets.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace app {

namespace {

// What may change a balance in one frame: a finish (+2000), the add-coins button or the bonus
// reward (+1000), a garage purchase (minus a vehicle's price).
const std::set<int> coinSteps = {2000, 1000, -3000, -5000, -6000, -8000};
// Zig-zag money only grows at a run's end, and shrinks by a shop item's price.
const std::set<int> moneyPrices = {1000, 2500, 5000, 10000};
// Progress that never goes back: vehicles owned and levels unlocked.
const std::vector<std::string> progressKeys = {"Truck1",     "Truck2",     "Truck3",
                                               "count1",     "levelsTwo",  "Van1Unlock",
                                               "Van2Unlock", "Van3Unlock", "Van4Unlock"};
// Panels of one screen of which at most one shows at a time (the settings and exit dialogs
// open over any menu panel; in a level, Settings is one dialog like the others).
const std::vector<std::vector<std::string>> exclusivePanels = {
    {"GaragePanel", "ModeSelectionPanel", "Mode1Panel", "Mode2Panel"},
    {"PausePanel", "SettingPanel1", "FailPanel", "LevelComplete"},
    {"GameOverScreen", "VictoryScreen", "PauseScreen"},
};

// The best rating of each car-parking level, which only a park in the bay changes.
const std::vector<std::string> starKeys = {"best_stars_level1", "best_stars_level2", "best_stars_level3",
                                           "best_stars_level4", "best_stars_level5"};
// The level's own dialogs, which no tap opens once the run is over.
const std::vector<std::string> driveDialogs = {"Canvas/PausePanel", "Canvas/SettingPanel1"};

// Error lines the game writes by design, by their start: an app-open ad that failed to load and
// a consent update that failed, both while the network is off.
const std::vector<std::string> expectedErrors = {"Network error", "No fill", "App open ad failed to load",
                                                 "Consent information update failed"};

bool expected(const std::string& line) {
    return std::any_of(expectedErrors.begin(), expectedErrors.end(),
                       [&](const std::string& start) { return line.rfind(start, 0) == 0; });
}

constexpr double kLongestMove = 8;
constexpr long kEventsPerScene = 400;

class Monkey {
public:
    Monkey(engine::Engine& e, const ads::SimulatedAdNetwork& network, MonkeyRun run)
        : e_(e), network_(network), run_(run), random_(run.seed ^ 0x6d6f6e6b6579ull) {
        e_.log().addListener([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error && !unexpected_ && !expected(line.text))
                unexpected_ = line.text;
        });
        remember();
    }

    /// One random event; returns the frames to let pass after it.
    int act() {
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            pressAButton();
            return 1 + pick(8);
        case 4:
            e_.input().tap({uniform(0, 1280), uniform(0, 720)});
            return 2;
        case 5:
            e_.input().pressButton(pick(2) ? "Submit" : "Cancel");
            return 1 + pick(10);
        case 6:
            moveASlider();
            return 1;
        case 7:
            paused_ = !paused_;
            e_.notifyApplicationPause(paused_);
            return 1 + pick(10);
        case 8:
            online_ = pick(4) != 0; // mostly on: ads and analytics run
            e_.device().setInternetReachability(
                online_ ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                        : engine::NetworkReachability::NotReachable);
            return 1;
        default:
            return 10 + pick(120); // let timed sequences, levels and runs play on
        }
    }

    /// The first invariant that does not hold, or nothing.
    std::optional<std::string> broken() {
        if (unexpected_)
            return "an unexpected error-log line: " + *unexpected_;
        for (const char* key : {"Coin", "Money"}) {
            int now = e_.prefs().getInt(key), before = balances_[key];
            if (now < 0)
                return std::string(key) + " is negative: " + std::to_string(now);
            int delta = now - before;
            bool allowed =
                delta == 0 || (std::string(key) == "Coin" ? coinSteps.count(delta) > 0
                                                          : delta > 0 || moneyPrices.count(-delta) > 0);
            if (!allowed)
                return std::string(key) + " changed by " + std::to_string(delta) +
                       ", which no purchase, payment or reward does";
        }
        for (const std::string& key : progressKeys)
            if (e_.prefs().getInt(key) < progress_[key])
                return key + " went back from " + std::to_string(progress_[key]) + " to " +
                       std::to_string(e_.prefs().getInt(key));
        GamePlay2* game = GamePlay2::Instance(e_).get();
        for (const std::string& key : starKeys)
            if (e_.prefs().getInt(key) != progress_[key] && !(game && game->parked()))
                return key + " changed to " + std::to_string(e_.prefs().getInt(key)) + " with no car parked";
        if (auto why = dialogAfterTheEnd(game))
            return why;
        ads::AdNetworkStats stats = network_.stats();
        int open = 0, rewardedShows = 0;
        for (auto f : {ads::AdFormat::Interstitial, ads::AdFormat::Rewarded,
                       ads::AdFormat::RewardedInterstitial, ads::AdFormat::AppOpen}) {
            auto i = static_cast<std::size_t>(f);
            open += stats.impressions[i] - stats.closes[i];
        }
        for (auto f : {ads::AdFormat::Rewarded, ads::AdFormat::RewardedInterstitial})
            rewardedShows += stats.impressions[static_cast<std::size_t>(f)];
        if (open > 1)
            return std::to_string(open) + " full-screen ads are showing at once";
        if (stats.completedRewardedViews > rewardedShows)
            return std::to_string(stats.completedRewardedViews) + " rewards paid for " +
                   std::to_string(rewardedShows) + " rewarded views";
        if (e_.scenes().loadsCompleted() != panelsOfLoad_)
            findPanels();
        std::vector<std::string> together;
        for (auto& group : panels_) {
            std::vector<std::string> active;
            for (auto& panel : group)
                if (panel && panel->activeInHierarchy())
                    active.push_back(panel->name());
            if (active.size() > 1)
                together = active;
        }
        // A move between panels shows both for its length; longer than any move is a fault.
        const double now = e_.time().unscaledTime();
        if (together.empty())
            togetherSince_.reset();
        else if (!togetherSince_)
            togetherSince_ = now;
        else if (now - *togetherSince_ > kLongestMove)
            return "panels that exclude each other are active together: " + together[0] + " and " +
                   together[1];
        remember();
        return std::nullopt;
    }

private:
    int pick(int n) { return static_cast<int>(engine::uniformBelow(random_, static_cast<std::uint64_t>(n))); }
    float uniform(float a, float b) { return a + (b - a) * static_cast<float>(engine::uniformUnit(random_)); }

    // A dialog open as the run ends may close; none opens after it.
    std::optional<std::string> dialogAfterTheEnd(GamePlay2* game) {
        if (!game || !game->runOver()) {
            endOfLoad_.reset();
            return std::nullopt;
        }
        const bool firstSeen = endOfLoad_ != e_.scenes().loadsCompleted();
        endOfLoad_ = e_.scenes().loadsCompleted();
        for (const std::string& path : driveDialogs) {
            engine::GameObject* dialog = e_.find(path);
            const bool open = dialog && dialog->activeSelf();
            if (firstSeen && open)
                openAtEnd_.insert(path);
            else if (!open)
                openAtEnd_.erase(path);
            else if (!openAtEnd_.count(path))
                return path + " opened after the run ended";
        }
        return std::nullopt;
    }

    // The checked panels of the scene just loaded, found once rather than every frame.
    void findPanels() {
        panelsOfLoad_ = e_.scenes().loadsCompleted();
        panels_.clear();
        for (const std::vector<std::string>& names : exclusivePanels) {
            std::vector<engine::Ref<engine::GameObject>> group;
            e_.forEachObject([&](engine::GameObject& o) {
                if (std::find(names.begin(), names.end(), o.name()) != names.end())
                    group.push_back(o.ref());
            });
            panels_.push_back(std::move(group));
        }
    }

public:
    void quitOnce() { quitOnce_ = true; }

    /// Goes on to the next scene as the menu would: the menu, a random level, the zig-zag run.
    void hop() {
        const int scene = 1 + hops_++ % 3;
        if (scene == 2) {
            Mainmenu2::modeno(e_) = 1 + pick(2);
            Mainmenu2::levelNo(e_) = 1 + pick(5);
            Mainmenu2::carNumber(e_) = 1 + pick(5);
        }
        e_.scenes().loadScene(scene);
    }

private:
    void remember() {
        for (const char* key : {"Coin", "Money"})
            balances_[key] = e_.prefs().getInt(key);
        for (const std::string& key : progressKeys)
            progress_[key] = e_.prefs().getInt(key);
        for (const std::string& key : starKeys)
            progress_[key] = e_.prefs().getInt(key);
    }

    template <class Widget> std::vector<Widget*> onScreen() {
        std::vector<Widget*> found;
        e_.forEachObject(
            [&](engine::GameObject& o) {
                if (auto* w = o.getComponent<Widget>(); w && w->isActiveAndEnabled() && w->interactable)
                    found.push_back(w);
            },
            false);
        return found;
    }

    void pressAButton() {
        auto buttons = onScreen<engine::Button>();
        // Quitting once is enough: after that the exit dialog is left alone, to play deeper.
        if (quitOnce_)
            buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                         [](engine::Button* b) {
                                             return b->gameObject().path().find("ExitPanel") !=
                                                    std::string::npos;
                                         }),
                          buttons.end());
        if (!buttons.empty())
            buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))]->press();
    }

    void moveASlider() {
        auto sliders = onScreen<engine::Slider>();
        if (sliders.empty())
            return;
        engine::Slider* s = sliders[static_cast<std::size_t>(pick(static_cast<int>(sliders.size())))];
        s->setValue(uniform(s->minValue, s->maxValue));
    }

    engine::Engine& e_;
    const ads::SimulatedAdNetwork& network_;
    MonkeyRun run_;
    std::mt19937_64 random_;
    bool paused_ = false, online_ = true, quitOnce_ = false;
    int hops_ = 0;
    std::optional<std::string> unexpected_;
    std::optional<double> togetherSince_;
    std::optional<int> endOfLoad_;
    std::set<std::string> openAtEnd_;
    int panelsOfLoad_ = -1;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> panels_;
    std::map<std::string, int> balances_, progress_;
};

} // namespace

int runMonkey(engine::Engine& engine, const ads::SimulatedAdNetwork& network, double step, MonkeyRun run,
              std::ostream& out, std::ostream& err) {
    engine::HeadlessDriver driver(engine, step);
    Monkey monkey(engine, network, run);
    long frames = 0;
    for (long event = 1; event <= run.events; ++event) {
        if (event % kEventsPerScene == 0)
            monkey.hop(); // random presses alone seldom leave a level or a run
        for (int n = monkey.act(); n > 0; --n) {
            driver.frame();
            ++frames;
            if (engine.device().quitRequested()) {
                // The exit panel's yes: the player starts the game again, on the same save.
                engine.device().cancelQuit();
                engine.scenes().loadScene(0);
                monkey.quitOnce();
            }
            if (auto why = monkey.broken()) {
                err << "parking: monkey seed " << run.seed << ", event " << event << ": " << *why << '\n';
                return 1;
            }
        }
    }
    out << "monkey: " << run.events << " events, " << frames << " frames, seed " << run.seed
        << ", every invariant held\n";
    return 0;
}

} // namespace app
