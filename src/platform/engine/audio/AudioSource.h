#pragma once
// Audio sources: a clip with a volume that plays, stops or plays once. The engine's master
// volume scales them all; the window backend turns them into sound.

#include "platform/engine/Component.h"

#include <string>

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void play();
    void stop() { playing_ = false; }
    /// Plays `clip` once over whatever plays (a pick-up, a beep).
    void playOneShot(const std::string& oneShotClip, float volumeScale = 1);
    bool isPlaying() const { return playing_; }
    /// Seconds since play(); the backend loops or ends the clip.
    double playTime() const { return playTime_; }
    /// How many times play() started the clip (tests, the backend's restart detection).
    int plays() const { return plays_; }
    int oneShots() const { return oneShots_; }
    const std::string& lastOneShot() const { return lastOneShot_; }
    float lastOneShotVolume() const { return lastOneShotVolume_; }
    /// Playback ends after this many seconds unless looping; set by the backend that knows the
    /// clip's length (0: unknown, plays until stopped).
    double clipLength = 0;

    void onEnable() override;
    void update() override;

private:
    bool playing_ = false;
    double playTime_ = 0;
    int plays_ = 0, oneShots_ = 0;
    std::string lastOneShot_;
    float lastOneShotVolume_ = 0;
};

} // namespace engine
