/*
 * Tracks whether a clip is playing and for how long, and counts starts and one-shots;
 * playOneShot() leaves the main clip's state alone.
 */
#include "platform/engine/audio/AudioSource.h"

#include "platform/engine/Engine.h"

namespace engine {

void AudioSource::play() {
    playing_ = true;
    playTime_ = 0;
    ++plays_;
}

void AudioSource::playOneShot(const std::string& oneShotClip, float volumeScale) {
    ++oneShots_;
    lastOneShot_ = oneShotClip;
    lastOneShotVolume_ = volumeScale;
}

void AudioSource::onEnable() {
    if (playOnAwake && !playing_)
        play();
}

void AudioSource::update() {
    if (!playing_)
        return;
    // Scaled time, so a clip cannot reach its end while the time scale is 0.
    playTime_ += engine().time().deltaTime();
    if (!loop && clipLength > 0 && playTime_ >= clipLength)
        playing_ = false;
}

} // namespace engine
