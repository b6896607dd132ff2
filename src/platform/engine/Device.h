#pragma once
// Device services: network, memory, platform, screen, cursor, outside pages, quit, vibration.
// Each has a setting so that every path can be reached on one machine (--offline, ...).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class PlatformKind { Desktop, Android, IPhonePlayer, WebGL };
enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, AutoRotation };

struct DeviceSettings {
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int systemMemoryMB = 4096;
    PlatformKind platform = PlatformKind::Desktop;
    /// The screen takes fingers (a phone's browser): the player taps rather than clicks.
    bool touchScreen = false;
};

class Device {
public:
    explicit Device(DeviceSettings settings = {}) : settings_(settings) {}

    NetworkReachability internetReachability() const { return settings_.reachability; }
    bool networkReachable() const { return settings_.reachability != NetworkReachability::NotReachable; }
    void setInternetReachability(NetworkReachability r) { settings_.reachability = r; }
    int systemMemorySize() const { return settings_.systemMemoryMB; }
    PlatformKind platform() const { return settings_.platform; }
    bool touchScreen() const { return settings_.touchScreen; }
    void setTouchScreen(bool touch) { settings_.touchScreen = touch; }

    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation o) { orientation_ = o; }
    bool portrait() const {
        return orientation_ == ScreenOrientation::Portrait ||
               orientation_ == ScreenOrientation::PortraitUpsideDown;
    }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool v) { cursorVisible_ = v; }
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool v) { cursorLocked_ = v; }

    /// Opens an outside page. Only http and https addresses are accepted; anything else is
    /// refused and false returned. Never goes through a shell.
    bool openUrl(std::string_view url);
    /// Addresses accepted so far, in order (tests, the headless log).
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    /// How an accepted address is opened; the window backend sets one, headless none.
    void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// The player started the game again after quitting (the monkey plays on).
    void cancelQuit() { quitRequested_ = false; }
    void vibrate() { ++vibrations_; }
    int vibrations() const { return vibrations_; }

private:
    DeviceSettings settings_;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    int targetFrameRate_ = -1;
    bool cursorVisible_ = true, cursorLocked_ = false, quitRequested_ = false;
    int vibrations_ = 0;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> urlOpener_;
};

/// True for an absolute http or https address without spaces or control characters.
bool isWebAddress(std::string_view url);

} // namespace engine
