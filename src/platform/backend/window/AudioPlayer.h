#pragma once
// Plays the engine's audio sources through OpenAL: each source's clip, looping or not, at its
// volume times the master volume, restarted when the game plays it again, and its one-shots.
// Without a sound device it logs one line and stays silent. The device opens when the platform
// lets sound start (in the browser, at the first tap); until then it is silent too.

#include "platform/backend/window/SoundClips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioSource.h"

#include <map>
#include <memory>
#include <string>

namespace engine::window {

class AudioPlayer {
public:
    /// Opens the default sound device once sound may start; spoken lines are looked up as
    /// `voiceDir`/NAME.wav.
    AudioPlayer(Log& log, std::string voiceDir);
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    ~AudioPlayer();

    /// True when a sound device is open.
    bool active() const { return device_ != nullptr; }
    /// Brings the sound in line with the engine's audio sources; call after every frame.
    void sync(Engine& engine);
    /// The clip of a name: synthesised, else a spoken line; none (and one log line) when there
    /// is neither. Known lengths are told to the sources that play them.
    const SoundClip* clip(const std::string& name);

private:
    struct Voice;
    void open();
    unsigned buffer(const std::string& name);
    unsigned freeOneShotSource();

    Log& log_;
    std::string voiceDir_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::map<std::string, std::optional<SoundClip>> clips_;
    std::map<std::string, unsigned> buffers_;
    std::map<const AudioSource*, std::unique_ptr<Voice>> voices_;
    std::vector<unsigned> oneShotSources_;
};

/// Where the build put the spoken lines.
std::string defaultVoiceDirectory();

} // namespace engine::window
