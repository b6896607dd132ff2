#pragma once
// The car-parking levels beyond the five: the level panel's "MORE LEVELS" opens a page per
// world (its tiles with each level's name and best stars, closed until the world's stars are
// in), and its "TODAY" tile plays the day's level, proven while the panel shows ("TODAY ..."
// until then). A tile starts its level the way the panel's
// own buttons do.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Widgets.h"

#include <string>
#include <vector>

class WorldPages : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    struct Tile {
        ObjectRef button, lock;
        engine::Ref<engine::Text> name, stars;
    };

    /// The five levels' panel, and the pages' panel that takes its place.
    ObjectRef LevelPanel, Pages;
    engine::Ref<engine::Text> Title, Caption, TodayLabel;
    std::vector<Tile> Tiles;
    /// The menu controller whose level start the tiles use.
    ObjectRef Menu;

    WorldPages();
    void update() override;

    void open();
    void back();
    void turn(int by);
    void next() { turn(1); }
    void previous() { turn(-1); }
    void play(int tile);
    void today();
    int page() const { return page_; }

private:
    bool menuMoving() const;
    void show();
    void showToday();
    void playLevel(const std::string& id);

    /// Frames of the day's proof driven in a frame of the menu: about 0.2 ms on the desktop
    /// and 0.7 ms in the browser build (bench/DailyProofBench.cpp, README), so a proof takes
    /// twenty to thirty-five frames.
    static constexpr int kProofSlice = 60;

    int page_ = 0;
    bool panelWasShown_ = false;
    bool todayReady_ = false;
};
