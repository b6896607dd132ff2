#include "scenes/gameplay/Kit.h"
#include "scenes/gameplay/Parts.h"

#include "platform/engine/audio/AudioSource.h"

namespace scenes::gameplay_scene {

namespace {

engine::AudioSource& sound(engine::GameObject& root, const char* name, bool loop = false) {
    auto& s = root.createChild(name).addComponent<engine::AudioSource>();
    s.clip = name;
    s.loop = loop;
    return s;
}

// A voice or jingle that plays whenever its object is switched on.
engine::GameObject& voice(engine::GameObject& root, const char* name, bool loop = false) {
    auto& s = sound(root, name, loop);
    s.playOnAwake = true;
    s.gameObject().setActive(false);
    return s.gameObject();
}

} // namespace

void buildSounds(engine::Scene& scene, Controllers& c) {
    engine::GameObject& root = scene.createObject("Sounds");
    GamePlay2& g = c.game;
    g.horn = sound(root, "horn").ref<engine::AudioSource>();
    g.ReadyToGo = sound(root, "ReadyToGo").ref<engine::AudioSource>();
    g.Crash = sound(root, "Crash").ref<engine::AudioSource>();
    g.WaterFall = sound(root, "WaterFall").ref<engine::AudioSource>();
    g.ReverseBeep = sound(root, "ReverseBeep", true).ref<engine::AudioSource>();
    // The bay sound plays while its object is on, that is while the vehicle is in a bay.
    g.ParkSound =
        voice(root, "ParkSound", true).getComponent<engine::AudioSource>()->ref<engine::AudioSource>();
    g.bgmusic = voice(root, "bgmusic", true).ref();
    g.stopvoice = voice(root, "stopvoice").ref();
    g.slowvoice = voice(root, "slowvoice").ref();
    g.lanevoice = voice(root, "lanevoice").ref();
    g.siganlvoice = voice(root, "siganlvoice").ref();
    g.indicatorvoice = voice(root, "indicatorvoice").ref();
    for (const char* name : {"malevoice", "femalevoice", "goodvoice", "notgood", "winsound"})
        voice(root, name);
}

} // namespace scenes::gameplay_scene
