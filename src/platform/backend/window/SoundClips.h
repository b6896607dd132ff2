#pragma once
// The game's sounds, synthesised by code (tones, noise and envelopes), and spoken lines read
// from WAV files made at build time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::window {

/// Mono 16-bit samples.
struct SoundClip {
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

/// Every name synthesizeClip() knows: "menu_music", "zigzag_theme", "bgmusic", "engine",
/// "engine_idle", "engine_run", "crash", "horn", "beep", "reverse_beep", "waterfall", "pickup",
/// "turn", "click", "levelup", "gameover", "victory", "win_sound", "park", "park_sound",
/// "ready", "ready_to_go".
const std::vector<std::string_view>& synthesizedClipNames();

/// The synthesised clip of `name`, ignoring case and underscores ("ReverseBeep" is
/// "reverse_beep"); trailing digits pick a variant of the clip without them ("turn2" is "turn",
/// a little higher). None for an unknown name.
std::optional<SoundClip> synthesizeClip(std::string_view name);

/// A PCM WAV file (8 or 16 bit, any channel count, mixed to mono; plain or extensible); none
/// when it cannot be read.
std::optional<SoundClip> loadWav(const std::string& path);

} // namespace engine::window
