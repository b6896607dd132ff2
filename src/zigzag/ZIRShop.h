#pragma once
// The zig-zag screens around the run: the vehicle shop that spends the zig-zag money, the display
// of the main game's vehicle, the loader buttons and the home button.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

/// One item of the shop: its button (an image with a "TextPrice" child), lock state and price.
struct ShopItem {
    engine::Ref<engine::GameObject> itemButton;
    /// 0 or less = locked.
    int lockState = 0;
    int costToUnlock = 10000;
    std::string prefsKey = "Van1Unlock";
};

class ZIRShop : public engine::Component {
public:
    /// The balance; its scene value is used when the money key is absent.
    int moneyLeft = 0;
    engine::Ref<engine::GameObject> moneyText;
    std::string moneyTextSuffix = "$";
    std::string moneyPrefsKey = "Money";
    std::vector<ShopItem> shopItems;
    int currentItem = 0;
    std::string prefsKey = "CurrentPlayer";
    engine::Color unselectedColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color selectedColor{1, 1, 1, 1};

    ZIRShop();
    void BuyItem(int itemNumber);
    void SelectItem(int itemNumber);
    /// Reloads the lock states and shows prices and the selection.
    void UpdateItems();

    void start() override;
    void onEnable() override;

private:
    void loadMoney();
    void showMoney();
};

/// Shows the vehicle chosen in the main game.
class ZZMainMenu : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> playerObjects;
    int Carindex = 0;
    /// Store page of the sibling bus game.
    std::string ZigZagBusAdPage = "https://studio.example/games/zigzag-bus";

    ZZMainMenu();
    void AdBtn();
    void start() override;
};

/// A loading button: opens an address, loads a scene, or restarts behind an interstitial.
class ZIRLoadLevel : public engine::Component {
public:
    float loadDelay = 1;
    std::string urlName;
    std::string levelName;
    std::string soundLoad;
    std::string soundSourceTag = "GameController";
    engine::Ref<engine::GameObject> soundSource;
    /// Prefab placed at a LoadLevel press.
    std::string transition;
    engine::Ref<engine::GameObject> AdPanel;

    ZIRLoadLevel();
    void LoadURL();
    void LoadLevel();
    void RestartCurrentLevel();
    void RestartLevel();

    void start() override;

private:
    void pressed();
    void adGatedLoad(bool reloadActive);
};

/// The home button: back to the main game's menu, in landscape.
class ZIRSkipIntro : public engine::Component {
public:
    static engine::Ref<ZIRSkipIntro>& Instance(engine::Engine& engine);
    engine::Ref<engine::GameObject> adspanel;

    ZIRSkipIntro();
    void Home();
    void awake() override;
};
