/*
 * Makes mono 16-bit clips, either by calculation or from WAV files. A table pairs clip names with
 * functions that open a Track of fixed length, mix notes or a sweep into its float samples and
 * convert them once at the end. synthesizeClip() reduces the requested name to a plain key, runs
 * the matching function and resamples the result when trailing digits ask for a higher variant.
 * loadWav() walks a file's chunks and returns at the first data chunk it can use. Only the table
 * and the name list are kept between calls; clips are built afresh.
 */
#include "platform/backend/window/SoundClips.h"

#include "platform/engine/Math.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace engine::window {

namespace {

constexpr int kRate = 22050;

/// A clip being written: samples as floats, mixed in, clipped at the end.
struct Track {
    explicit Track(double seconds) : samples(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
    std::vector<float> samples;

    /// Adds `wave(phase)` at `hz`, from `start` for `length` seconds, with an attack-decay
    /// envelope.
    template <class Wave>
    void note(double start, double length, double hz, float gain, Wave wave, double attack = 0.005,
              double release = 0.05) {
        auto first = static_cast<std::size_t>(start * kRate);
        auto count = static_cast<std::size_t>(length * kRate);
        double phase = 0;
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            // The envelope is the lowest of full level, the rise and the fall, so a long release
            // starts early: the crash noise, 0.9 s long with a release of 0.85, begins to fade at
            // 0.05 s.
            double env = std::min({1.0, t / attack, (length - t) / release});
            phase += hz / kRate;
            // Waves take the fraction of the current period, from 0 up to 1, so whole periods are
            // dropped. Adding instead of assigning lets notes overlap.
            samples[first + i] +=
                gain * static_cast<float>(std::max(0.0, env)) * wave(phase - std::floor(phase));
        }
    }
    SoundClip finish() const {
        SoundClip clip{kRate, {}};
        clip.samples.reserve(samples.size());
        // Overlapping notes can sum past 1, so they are clamped before scaling; 32000 stays inside
        // the 16-bit range.
        for (float s : samples)
            clip.samples.push_back(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32000));
        return clip;
    }
};

float sine(double p) {
    return static_cast<float>(std::sin(2 * kPi * p));
}
float square(double p) {
    return p < 0.5 ? 0.6f : -0.6f;
}
float triangle(double p) {
    return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}
float saw(double p) {
    return static_cast<float>(2 * p - 1);
}

/// Repeatable noise.
struct Noise {
    // The seed is fixed and note() takes its wave by value, so each note given a fresh Noise gets
    // the same sequence.
    std::uint32_t state = 12345;
    // The phase is ignored, so the frequency passed to note() along with a Noise has no effect.
    float operator()(double) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, are mapped to values from -1 up to just under 1.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Note 69 is 440 Hz and twelve steps double the frequency, so 81 gives 880 Hz.
double midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

/// A looping tune: bass and arpeggio over four chords.
SoundClip tune(double beat, int transpose) {
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Four bars of eight steps make 32 beats, so a beat of 0.25 s gives an 8 s tune.
    Track t(beat * 32);
    for (int bar = 0; bar < 4; ++bar)
        for (int step = 0; step < 8; ++step) {
            double at = (bar * 8 + step) * beat;
            const int* chord = chords[bar];
            t.note(at, beat * 0.9, midi(chord[step % 3] + 12 + transpose), 0.16f, square, 0.005, beat * 0.5);
            // The chord's root, an octave down, sounds on even steps. At 1.8 beats it has faded
            // out before the next one starts two beats later.
            if (step % 2 == 0)
                t.note(at, beat * 1.8, midi(chord[0] - 12 + transpose), 0.3f, triangle, 0.01, beat * 0.5);
        }
    return t.finish();
}

/// An engine's hum at `hz`, a whole number of periods long so that its loop does not click.
SoundClip engine(double hz) {
    Track t(1.0);
    t.note(0, 1.0, hz, 0.35f, saw, 0.001, 0.001);
    t.note(0, 1.0, hz * 2, 0.2f, square, 0.001, 0.001);
    t.note(0, 1.0, hz / 2, 0.25f, triangle, 0.001, 0.001);
    return t.finish();
}

SoundClip sweep(double seconds, double fromHz, double toHz, float gain) {
    Track t(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < t.samples.size(); ++i) {
        double f = static_cast<double>(i) / static_cast<double>(t.samples.size());
        // The frequency changes with every sample, so the phase is summed step by step;
        // multiplying the elapsed time by the current frequency would give a wrong pitch along the
        // way.
        phase += (fromHz + (toHz - fromHz) * f) / kRate;
        t.samples[i] = gain * static_cast<float>(1 - f) * square(phase - std::floor(phase));
    }
    return t.finish();
}

SoundClip notes(std::initializer_list<int> melody, double each, float gain) {
    // Each note lasts 1.2 times the spacing and overlaps the next. The extra 0.1 s holds the last
    // one's tail, which is 0.04 s at a spacing of 0.2.
    Track t(each * static_cast<double>(melody.size()) + 0.1);
    double at = 0;
    for (int n : melody) {
        t.note(at, each * 1.2, midi(n), gain, square, 0.005, each * 0.6);
        at += each;
    }
    return t.finish();
}

// Built on the first call; a clip's function runs only when that clip is requested. The names view
// string literals, so views handed out stay valid.
const std::vector<std::pair<std::string_view, std::function<SoundClip()>>>& synths() {
    static const std::vector<std::pair<std::string_view, std::function<SoundClip()>>> table = {
        {"menu_music", [] { return tune(0.25, 0); }},
        {"zigzag_theme", [] { return tune(0.18, 5); }},
        {"engine", [] { return engine(55); }},
        {"engine_idle", [] { return engine(40); }},
        {"engine_run", [] { return engine(70); }},
        {"waterfall",
         [] {
             Track t(2.0);
             t.note(0, 2.0, 1, 0.3f, Noise{}, 0.001, 0.001);
             return t.finish();
         }},
        {"bgmusic", [] { return tune(0.22, -3); }},
        {"crash",
         [] {
             Track t(0.9);
             t.note(0, 0.9, 1, 0.8f, Noise{}, 0.002, 0.85);
             t.note(0, 0.4, 60, 0.6f, sine, 0.002, 0.35);
             return t.finish();
         }},
        {"horn",
         [] {
             Track t(0.6);
             t.note(0, 0.6, 392, 0.35f, square, 0.01, 0.05);
             t.note(0, 0.6, 494, 0.3f, square, 0.01, 0.05);
             return t.finish();
         }},
        {"beep",
         [] {
             Track t(0.15);
             t.note(0, 0.15, 880, 0.5f, sine, 0.005, 0.03);
             return t.finish();
         }},
        {"reverse_beep",
         [] {
             Track t(1.0);
             t.note(0, 0.3, 1000, 0.45f, sine, 0.005, 0.03);
             return t.finish();
         }},
        // Hits, one sound per kind of thing struck.
        {"hit_cone",
         [] {
             Track t(0.3);
             t.note(0, 0.3, 520, 0.5f, sine, 0.002, 0.25);
             t.note(0, 0.08, 1, 0.4f, Noise{}, 0.001, 0.07);
             return t.finish();
         }},
        {"hit_car",
         [] {
             Track t(0.8);
             t.note(0, 0.8, 1, 0.7f, Noise{}, 0.002, 0.7);
             t.note(0, 0.6, 330, 0.3f, square, 0.002, 0.55);
             return t.finish();
         }},
        {"hit_wall",
         [] {
             Track t(0.35);
             t.note(0, 0.35, 70, 0.8f, sine, 0.002, 0.3);
             t.note(0, 0.1, 1, 0.4f, Noise{}, 0.001, 0.09);
             return t.finish();
         }},
        {"hit_walker", [] { return sweep(0.4, 900, 450, 0.4f); }},
        {"pickup",
         [] {
             return notes({76, 83, 88}, 0.06, 0.35f);
         }},
        {"turn", [] { return sweep(0.12, 300, 700, 0.3f); }},
        {"click",
         [] {
             Track t(0.05);
             t.note(0, 0.05, 1, 0.5f, Noise{}, 0.001, 0.04);
             return t.finish();
         }},
        {"levelup",
         [] {
             return notes({72, 76, 79, 84}, 0.09, 0.35f);
         }},
        {"gameover",
         [] {
             return notes({67, 63, 60, 55}, 0.18, 0.35f);
         }},
        {"victory",
         [] {
             return notes({72, 76, 79, 84, 79, 84}, 0.12, 0.35f);
         }},
        {"park",
         [] {
             return notes({79, 84}, 0.15, 0.35f);
         }},
        {"ready",
         [] {
             return notes({72, 72, 84}, 0.2, 0.35f);
         }},
    };
    return table;
}

/// Other names the scenes use for the same sounds.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"readytogo", "ready"}, {"parksound", "park"}, {"winsound", "victory"}};

/// Lower case without underscores: "ReverseBeep", "reverse_beep" and "REVERSEBEEP" are one name.
std::string normalised(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '_')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// Raises a clip's pitch by resampling.
SoundClip pitched(const SoundClip& clip, double factor) {
    // Steps through the source `factor` samples at a time at an unchanged rate, so the clip gets
    // shorter too: 1.12 turns 1120 samples into about 1000. The factor must be above zero or the
    // loop would not end.
    SoundClip out{clip.sampleRate, {}};
    for (double at = 0; at < static_cast<double>(clip.samples.size()); at += factor)
        out.samples.push_back(clip.samples[static_cast<std::size_t>(at)]);
    return out;
}

// Takes up to four bytes, lowest first: 0x22 0x56 gives 0x5622, which is 22050.
std::uint32_t readLe(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

} // namespace

const std::vector<std::string_view>& synthesizedClipNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (auto& [name, make] : synths())
            out.push_back(name);
        return out;
    }();
    return names;
}

std::optional<SoundClip> synthesizeClip(std::string_view name) {
    std::string key = normalised(name);
    for (auto [alias, clip] : kAliases)
        if (key == alias)
            key = clip;
    std::size_t digits = key.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(key[digits - 1])))
        --digits;
    int variant = digits < key.size() ? std::atoi(key.c_str() + digits) : 0;
    // The full key goes first, so a table name ending in a digit would be used at its own pitch.
    // Otherwise the digits set the pitch: "turn2" finds "turn" and is resampled by 1.12, "turn3"
    // by 1.24, and "turn1" is left as it is.
    for (std::string_view candidate : {std::string_view(key), std::string_view(key).substr(0, digits)})
        for (auto& [n, make] : synths())
            if (normalised(n) == candidate) {
                SoundClip clip = make();
                return candidate.size() == key.size() || variant <= 1
                           ? clip
                           : pitched(clip, 1 + 0.12 * (variant - 1));
            }
    return std::nullopt;
}

std::optional<SoundClip> loadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves `data` empty and ends here too.
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int channels = 0, rate = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= data.size();) {
        std::uint32_t size = readLe(&data[at + 4], 4);
        const unsigned char* body = &data[at + 8];
        // A chunk's stated size can exceed what the file holds. Limiting it lets a cut-off data
        // chunk still yield its complete frames.
        std::size_t available = std::min<std::size_t>(size, data.size() - at - 8);
        if (std::memcmp(&data[at], "fmt ", 4) == 0 && available >= 16) {
            // PCM, plain or in the extensible form (its sub-format's first two bytes).
            std::uint32_t tag = readLe(body, 2);
            if (tag == 0xFFFE && available >= 26)
                tag = readLe(body + 24, 2);
            if (tag != 1)
                return std::nullopt;
            channels = static_cast<int>(readLe(body + 2, 2));
            rate = static_cast<int>(readLe(body + 4, 4));
            bits = static_cast<int>(readLe(body + 14, 2));
        } else if (std::memcmp(&data[at], "data", 4) == 0 && channels > 0 && (bits == 8 || bits == 16)) {
            // The format chunk must have come earlier; a data chunk ahead of it is skipped. The
            // file's own sample rate is kept.
            SoundClip clip{rate, {}};
            std::size_t frame = static_cast<std::size_t>(channels * bits / 8);
            for (std::size_t f = 0; f + frame <= available; f += frame) {
                int sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const unsigned char* s = body + f + static_cast<std::size_t>(c * bits / 8);
                    // Eight-bit samples are unsigned with silence at 128, so 0 becomes -32768 and
                    // 255 becomes 32512.
                    sum += bits == 16 ? static_cast<std::int16_t>(readLe(s, 2))
                                      : (static_cast<int>(*s) - 128) * 256;
                }
                clip.samples.push_back(static_cast<std::int16_t>(sum / channels));
            }
            return clip;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size % 2);
    }
    return std::nullopt;
}

} // namespace engine::window
