/*
 * Mirrors the engine's AudioSource components onto OpenAL sources. Names become clips and clips
 * become OpenAL buffers, both cached for the player's life; sync then compares each component with
 * what its Voice last saw to decide what to start or stop. One-shots play on a separate fixed pool
 * of OpenAL sources. Until open succeeds device_ is null, and sync does no more than fill in clip
 * lengths.
 */
#include "platform/backend/window/AudioPlayer.h"

#include "platform/backend/window/PlatformSeams.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace engine::window {

/// The OpenAL source that plays one audio source, and what it last saw of it.
struct AudioPlayer::Voice {
    Ref<AudioSource> source;
    ALuint al = 0;
    std::string clip;
    // Starting at -1 makes any play count from zero up look new at the first sync.
    int plays = -1, oneShots = 0;
};

namespace {

constexpr std::size_t kOneShotSources = 12;

} // namespace

std::string defaultVoiceDirectory() {
    return PARKING_VOICE_DIR;
}

AudioPlayer::AudioPlayer(Log& log, std::string voiceDir) : log_(log), voiceDir_(std::move(voiceDir)) {
    whenSoundMayStart([this] { open(); });
}

void AudioPlayer::open() {
    ALCdevice* device = soundOutputLikely() ? alcOpenDevice(nullptr) : nullptr;
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // A failure at any step releases just what was made, the context before its device. device_ is
    // set only after all steps succeed, so a half-opened device never counts as active.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
        log_.info("audio: no sound device; the game plays silently");
        return;
    }
    device_ = device;
    context_ = context;
    oneShotSources_.resize(kOneShotSources);
    alGenSources(static_cast<ALsizei>(kOneShotSources), oneShotSources_.data());
}

AudioPlayer::~AudioPlayer() {
    if (!device_) {
        // The callback from the constructor holds `this` and may not have run yet, so an empty one
        // is passed in its place.
        whenSoundMayStart({});
        return;
    }
    // The order matters: OpenAL refuses to delete a buffer that a source still uses, so sources go
    // first, and these calls need the context to be current, so it is released after them.
    for (auto& [key, voice] : voices_)
        alDeleteSources(1, &voice->al);
    alDeleteSources(static_cast<ALsizei>(oneShotSources_.size()), oneShotSources_.data());
    for (auto& [name, id] : buffers_)
        if (id)
            alDeleteBuffers(1, &id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

const SoundClip* AudioPlayer::clip(const std::string& name) {
    if (name.empty())
        return nullptr;
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        // A name that is found nowhere is cached as an empty optional, so the search and its log
        // line happen once per name. Returned pointers stay valid for the player's life, because
        // map entries do not move and none is erased.
        std::optional<SoundClip> made = synthesizeClip(name);
        if (!made)
            made = loadWav(voiceDir_ + "/" + name + ".wav");
        if (!made)
            log_.info("audio: no sound named '" + name + "'");
        it = clips_.emplace(name, std::move(made)).first;
    }
    return it->second ? &*it->second : nullptr;
}

unsigned AudioPlayer::buffer(const std::string& name) {
    if (auto it = buffers_.find(name); it != buffers_.end())
        return it->second;
    ALuint id = 0;
    // A missing or empty clip is cached as 0, OpenAL's value for no buffer, which callers test
    // before playing.
    if (const SoundClip* c = clip(name); c && !c->samples.empty()) {
        alGenBuffers(1, &id);
        alBufferData(id, AL_FORMAT_MONO16, c->samples.data(),
                     static_cast<ALsizei>(c->samples.size() * sizeof(std::int16_t)), c->sampleRate);
    }
    buffers_.emplace(name, id);
    return id;
}

unsigned AudioPlayer::freeOneShotSource() {
    for (ALuint s : oneShotSources_) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            return s;
    }
    // With all twelve sources busy the first is reused, and the sound on it is cut off.
    return oneShotSources_.front();
}

void AudioPlayer::sync(Engine& engine) {
    std::vector<AudioSource*> sources;
    engine.forEachObject(
        [&](GameObject& o) {
            for (AudioSource* s : o.getComponents<AudioSource>())
                sources.push_back(s);
        },
        true);
    // Clip lengths are known here even without a device, so non-looping sources end on time.
    for (AudioSource* s : sources)
        if (const SoundClip* c = clip(s->clip))
            s->clipLength = c->seconds();
    if (!device_)
        return;

    // Voices are keyed by address, so those of destroyed components must go before the lookup
    // below: a new component at a reused address would otherwise inherit the old voice.
    std::erase_if(voices_, [](auto& entry) {
        if (entry.second->source)
            return false;
        alSourceStop(entry.second->al);
        alDeleteSources(1, &entry.second->al);
        return true;
    });
    const float master = std::clamp(engine.masterVolume(), 0.0f, 1.0f);
    for (AudioSource* s : sources) {
        auto& voice = voices_[s];
        if (!voice) {
            voice = std::make_unique<Voice>();
            voice->source = s->ref<AudioSource>();
            // Taking the current count means one-shots requested before the voice existed, such as
            // those from before the device opened, are not played late.
            voice->oneShots = s->oneShots();
            alGenSources(1, &voice->al);
        }
        bool audible = s->isActiveAndEnabled() && !s->mute;
        // Muting only sets the gain to 0, so the sound keeps running and its position moves on; a
        // disabled source is stopped further down.
        float gain = audible ? std::clamp(s->volume, 0.0f, 1.0f) * master : 0.0f;
        alSourcef(voice->al, AL_GAIN, gain);
        alSourcei(voice->al, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);

        // The play count catches a replay of the same clip, which comparing names alone would
        // miss.
        bool restarted = s->plays() != voice->plays || s->clip != voice->clip;
        ALint state = 0;
        alGetSourcei(voice->al, AL_SOURCE_STATE, &state);
        if (!s->isPlaying() || !s->isActiveAndEnabled()) {
            if (state == AL_PLAYING)
                alSourceStop(voice->al);
        } else if (restarted || (state != AL_PLAYING && s->loop)) {
            // Reached on a new play or clip, or when a loop is found stopped, as after being
            // disabled and enabled again. A non-looping sound that has run out is left alone. The
            // stop comes first because OpenAL rejects a new buffer on a playing source.
            alSourceStop(voice->al);
            alSourcei(voice->al, AL_BUFFER, static_cast<ALint>(buffer(s->clip)));
            if (buffer(s->clip))
                alSourcePlay(voice->al);
        }
        voice->plays = s->plays();
        voice->clip = s->clip;

        // A changed count triggers one sound, whatever the difference: of several one-shots
        // between two syncs, the last is heard.
        if (s->oneShots() != voice->oneShots && audible) {
            if (ALuint b = buffer(s->lastOneShot())) {
                ALuint shot = freeOneShotSource();
                alSourceStop(shot);
                alSourcei(shot, AL_BUFFER, static_cast<ALint>(b));
                // The volumes multiply: source 0.5, master 0.8 and one-shot 0.5 give a gain of
                // 0.2.
                alSourcef(shot, AL_GAIN, gain * std::clamp(s->lastOneShotVolume(), 0.0f, 1.0f));
                alSourcePlay(shot);
            }
        }
        // Updated even when inaudible, so one-shots requested while muted are dropped instead of
        // sounding after unmuting.
        voice->oneShots = s->oneShots();
    }
}

} // namespace engine::window
