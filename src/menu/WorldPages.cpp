#include "menu/WorldPages.h"

#include "core/CurrentSelection.h"
#include "levels/Catalogue.h"
#include "menu/Mainmenu2.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace {
std::string starText(int stars) {
    std::string s;
    for (int i = 0; i < 3; ++i)
        s += i < stars ? "\u2605" : "\u2606";
    return s;
}
} // namespace

WorldPages::WorldPages() {
    // As the menu's own buttons do, a press during a panel move waits for it to end: the move
    // would bring its panel back over the pages, or the level panel back over the garage.
    auto unlessMoving = [this](void (WorldPages::*op)()) {
        return [this, op] {
            if (!menuMoving())
                (this->*op)();
        };
    };
    operation("open", unlessMoving(&WorldPages::open));
    operation("back", unlessMoving(&WorldPages::back));
    operation("next", unlessMoving(&WorldPages::next));
    operation("previous", unlessMoving(&WorldPages::previous));
    operation("today", unlessMoving(&WorldPages::today));
    operation<int>("play", [this](int tile) {
        if (!menuMoving())
            play(tile);
    });
}

bool WorldPages::menuMoving() const {
    const Mainmenu2* menu = Menu ? Menu->getComponent<Mainmenu2>() : nullptr;
    return menu && menu->moving();
}

void WorldPages::update() {
    // The panel's "TODAY" tile says the day's stars each time the panel comes up. Meanwhile the
    // day's level is proven a slice a frame, once a day, so the tile's press starts it at once.
    const bool shown = LevelPanel && LevelPanel->activeInHierarchy();
    if (shown && (!panelWasShown_ || !todayReady_)) {
        todayReady_ = levels::prepareDaily(engine(), levels::today(engine()), kProofSlice).has_value();
        showToday();
    }
    panelWasShown_ = shown;
}

void WorldPages::open() {
    setActive(LevelPanel, false);
    setActive(Pages, true);
    page_ = 0;
    show();
}

void WorldPages::back() {
    setActive(Pages, false);
    setActive(LevelPanel, true);
}

void WorldPages::turn(int by) {
    const int last = static_cast<int>(levels::worlds().size()) - 1;
    if (page_ + by < 0) {
        back();
        return;
    }
    page_ = std::min(last, page_ + by);
    show();
}

void WorldPages::show() {
    const auto& world = levels::worlds()[static_cast<std::size_t>(page_)];
    const auto list = levels::catalogue(engine()).inWorld(world.id);
    const bool open = levels::worldOpen(engine(), static_cast<std::size_t>(page_));
    int stars = 0;
    for (const levels::Level* l : list)
        stars += levels::bestStars(engine(), l->id);
    if (Title)
        Title->text = world.title;
    if (Caption)
        Caption->text = open ? std::string(world.lesson) + "   " + std::to_string(stars) + " \u2605"
                             : "\u2605 " + std::to_string(world.starsToOpen) + " TO OPEN (YOU HAVE " +
                                   std::to_string(levels::totalStars(engine())) + ")" +
                                   (world.starsToOpen == 0 ? ": FINISH THE FIVE LEVELS" : "");
    for (std::size_t i = 0; i < Tiles.size(); ++i) {
        const Tile& t = Tiles[i];
        const levels::Level* l = i < list.size() ? list[i] : nullptr;
        setActive(t.button, l != nullptr);
        if (!l)
            continue;
        if (auto* b = t.button->getComponent<engine::Button>())
            b->interactable = open;
        setActive(t.lock, !open);
        if (t.name)
            t.name->text = std::to_string(l->number) + " " + l->name;
        if (t.stars)
            t.stars->text = starText(levels::bestStars(engine(), l->id));
    }
}

void WorldPages::showToday() {
    if (TodayLabel)
        TodayLabel->text =
            "TODAY " +
            (todayReady_ ? starText(levels::bestStars(engine(), levels::dailyId(engine()))) : "...");
}

void WorldPages::play(int tile) {
    const auto& world = levels::worlds()[static_cast<std::size_t>(page_)];
    const auto list = levels::catalogue(engine()).inWorld(world.id);
    if (tile < 0 || tile >= static_cast<int>(list.size()) ||
        !levels::worldOpen(engine(), static_cast<std::size_t>(page_)))
        return;
    playLevel(list[static_cast<std::size_t>(tile)]->id);
}

void WorldPages::today() {
    playLevel(levels::dailyId(engine()));
}

void WorldPages::playLevel(const std::string& id) {
    // From the level panel, as its own buttons start a level: the same moves, waits and ads.
    back();
    core::selection(engine()).levelId = id;
    if (Menu)
        Menu->sendMessage("playLevelFromData");
}
