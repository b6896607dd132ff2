#pragma once
// The proof that a generated level can be played: the autopilot drives it in the real physics,
// with the game's vehicle controller and collision rules, in a world of its own (not the
// player's scene: no sound, ads, analytics or saved progress), on a simulated clock, and the
// level counts as made once the car parks without a hit. The same level gives the same verdict
// on every run, so a verdict kept on a device is the one any device would reach.

#include "levels/Daily.h"

#include <memory>

namespace app {

class LevelProof {
public:
    enum class Verdict { Driving, Parked, Failed };
    /// Simulated seconds the car has to park in; past them the level fails.
    static constexpr double kTimeLimit = 120;

    explicit LevelProof(const levels::Level& level);
    ~LevelProof();
    LevelProof(const LevelProof&) = delete;
    LevelProof& operator=(const LevelProof&) = delete;

    /// Drives up to `frames` more frames of 1/60 s, so a caller can spread the proof over its
    /// own frames; returns the verdict so far.
    Verdict advance(int frames);
    Verdict verdict() const;
    /// Frames driven so far.
    int frames() const;

private:
    struct World;
    std::unique_ptr<World> world_;
};

/// A proof of `level` as the daily level's search drives it (levels::StartProof).
std::unique_ptr<levels::ProofRun> startProof(const levels::Level& level);

} // namespace app
