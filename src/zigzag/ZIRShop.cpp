/*
 * Connects the zig-zag menus to the preference store, the ads and the scene loader. The shop keeps
 * its balance, lock states and selection in preferences, and its fields are working copies that
 * are reloaded before they are shown. Loader buttons work in two halves: the press restores time
 * and plays a sound, then a delayed operation, found by name, does the loading. Restart and home
 * also raise a panel and request an interstitial before they change the scene.
 */
#include "zigzag/ZIRShop.h"

#include "ads/AdsManager.h"
#include "core/CurrentSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Widgets.h"
#include "zigzag/ZigZagUtil.h"

// Returns the slot that belongs to this engine, by reference, so awake can store the current
// component in it.
engine::Ref<ZIRSkipIntro>& ZIRSkipIntro::Instance(engine::Engine& engine) {
    return engine.instanceOf<ZIRSkipIntro>();
}

// --- Shop ---------------------------------------------------------------------------------------

ZIRShop::ZIRShop() {
    operation<int>("BuyItem", [this](int n) { BuyItem(n); });
    operation<int>("SelectItem", [this](int n) { SelectItem(n); });
}

void ZIRShop::start() {
    loadMoney();
    // Must be read before UpdateItems, which uses it to decide which button gets the selected
    // colour.
    currentItem = engine().prefs().getInt(prefsKey, currentItem);
    UpdateItems();
}

void ZIRShop::onEnable() {
    // Runs pay into the same key while the shop is closed: each opening shows the balance as
    // it is now.
    loadMoney();
}

void ZIRShop::loadMoney() {
    moneyLeft = engine().prefs().getInt(moneyPrefsKey, moneyLeft);
    showMoney();
}

void ZIRShop::showMoney() {
    zigzag::setLabel(moneyText.get(), std::to_string(moneyLeft) + moneyTextSuffix);
}

void ZIRShop::UpdateItems() {
    for (std::size_t i = 0; i < shopItems.size(); ++i) {
        ShopItem& item = shopItems[i];
        // The stored state wins over the scene value, which serves only while the key is absent.
        item.lockState = engine().prefs().getInt(item.prefsKey, item.lockState);
        engine::GameObject* button = item.itemButton.get();
        if (!button)
            continue;
        auto* image = button->getComponent<engine::Image>();
        if (image)
            image->color = unselectedColor;
        engine::GameObject* price = button->find("TextPrice");
        if (item.lockState > 0) {
            if (price)
                price->setActive(false);
            if (image && static_cast<int>(i) == currentItem)
                image->color = selectedColor;
        } else {
            zigzag::setLabel(price, std::to_string(item.costToUnlock) + moneyTextSuffix);
        }
    }
}

// Doubles as the select action: an item that is already unlocked skips the payment and just
// becomes the current one. An index outside the list is ignored.
void ZIRShop::BuyItem(int itemNumber) {
    if (itemNumber < 0 || itemNumber >= static_cast<int>(shopItems.size()))
        return;
    ShopItem& item = shopItems[static_cast<std::size_t>(itemNumber)];
    if (item.lockState <= 0) {
        // Spent in one step of the store, so a copy paying in at the same moment is not lost.
        std::optional<std::int32_t> left = engine().prefs().add(moneyPrefsKey, -item.costToUnlock, 0);
        // No value means the payment was refused. The item stays locked, the selection is
        // unchanged, and the balance is reloaded because the one on show may be out of date.
        if (!left) {
            loadMoney();
            UpdateItems();
            return;
        }
        item.lockState = 1;
        // Must be stored before UpdateItems runs, since that reads the lock state back and an old
        // 0 would lock the item again.
        engine().prefs().setInt(item.prefsKey, 1);
        // Takes the balance from the store's answer rather than subtracting from the field: 12000
        // less a cost of 10000 shows 2000, whatever the field held before.
        moneyLeft = *left;
        showMoney();
    }
    currentItem = itemNumber;
    engine().prefs().setInt(prefsKey, currentItem);
    UpdateItems();
}

void ZIRShop::SelectItem(int itemNumber) {
    currentItem = itemNumber;
    engine().prefs().setInt(prefsKey, currentItem);
}

// --- Vehicle display ----------------------------------------------------------------------------

ZZMainMenu::ZZMainMenu() {
    operation("AdBtn", [this] { AdBtn(); });
}

void ZZMainMenu::start() {
    if (AdsManager* a = AdsManager::live(engine())) {
        a->hideAllAdmobBanners();
        a->showAdMobBannerTopLeft();
    }
    // The selection counts from 1 and the list from 0, so car 3 shows playerObjects[2]. A number
    // outside the list hides them all.
    Carindex = core::selection(engine()).carNumber - 1;
    for (std::size_t i = 0; i < playerObjects.size(); ++i)
        zigzag::setActive(playerObjects[i], static_cast<int>(i) == Carindex);
}

void ZZMainMenu::AdBtn() {
    zigzag::openPage(engine(), ZigZagBusAdPage);
}

// --- Loaders ------------------------------------------------------------------------------------

ZIRLoadLevel::ZIRLoadLevel() {
    operation("LoadURL", [this] { LoadURL(); });
    operation("LoadLevel", [this] { LoadLevel(); });
    operation("RestartCurrentLevel", [this] { RestartCurrentLevel(); });
    operation("RestartLevel", [this] { RestartLevel(); });
    // The delayed halves of the presses, scheduled as one-shot calls.
    operation("OpenUrlNow", [this] { zigzag::openPage(engine(), urlName); });
    operation("LoadLevelNow", [this] { engine().scenes().loadScene(levelName); });
    operation("RestartCurrentLevelNow", [this] { adGatedLoad(false); });
    operation("RestartLevelNow", [this] { adGatedLoad(true); });
}

void ZIRLoadLevel::start() {
    if (!soundSource)
        if (engine::GameObject* source = engine().findWithTag(soundSourceTag))
            soundSource = source->ref();
}

void ZIRLoadLevel::pressed() {
    // The run freezes and speeds up the game through the time scale, so normal speed is restored
    // before the delayed half is scheduled.
    engine().time().setTimeScale(1);
    if (soundSource && !soundLoad.empty())
        if (auto* audio = soundSource->getComponent<engine::AudioSource>())
            audio->playOneShot(soundLoad);
}

void ZIRLoadLevel::LoadURL() {
    pressed();
    invoke("OpenUrlNow", loadDelay);
}

void ZIRLoadLevel::LoadLevel() {
    pressed();
    // The transition is created at the press, which leaves it loadDelay to play before the scene
    // changes.
    if (!transition.empty())
        engine().instantiate(transition);
    invoke("LoadLevelNow", loadDelay);
}

void ZIRLoadLevel::RestartCurrentLevel() {
    pressed();
    invoke("RestartCurrentLevelNow", loadDelay);
}

void ZIRLoadLevel::RestartLevel() {
    pressed();
    invoke("RestartLevelNow", loadDelay);
}

// RestartLevel passes true and reloads the active scene by its name; RestartCurrentLevel passes
// false and loads levelName. The panel is up for 1.5 s before the interstitial is requested, and
// the load follows in the same step without waiting on a result.
void ZIRLoadLevel::adGatedLoad(bool reloadActive) {
    zigzag::setActive(AdPanel, true);
    startSequence(engine::Sequence().wait(1.5).then([this, reloadActive] {
        showInterstitial(engine(), reloadActive ? "zigzag-restart" : "zigzag-restart-current");
        zigzag::setActive(AdPanel, false);
        engine::Engine& e = engine();
        e.scenes().loadScene(reloadActive ? e.activeScene().name() : levelName);
    }));
}

// --- Home ---------------------------------------------------------------------------------------

ZIRSkipIntro::ZIRSkipIntro() {
    operation("Home", [this] { Home(); });
}

void ZIRSkipIntro::awake() {
    Instance(engine()) = ref<ZIRSkipIntro>();
}

void ZIRSkipIntro::Home() {
    zigzag::setActive(adspanel, true);
    startSequence(engine::Sequence().wait(0.7).then([this] {
        showInterstitial(engine(), "zigzag-home");
        zigzag::setActive(adspanel, false);
        // Set before the load so that the menu starts in landscape; the scene is chosen by build
        // index, so its place in the build list matters.
        engine().device().setOrientation(engine::ScreenOrientation::LandscapeLeft);
        engine().scenes().loadScene(1);
    }));
}
