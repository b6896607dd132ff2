// The proof a generated level passes before it is offered: the autopilot parks in it in the real
// physics without a hit, and a level with no clean way in fails, never hangs.
#include "app/LevelProof.h"
#include "levels/Daily.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Verdict = app::LevelProof::Verdict;

TEST(LevelProof, TheDaysLevelParksAndALevelWithNoCleanWayInFails) {
    const levels::Level day = levels::dailyCandidate({2027, 1, 10}, 0);
    auto with = [&](levels::Kind kind, levels::Vec2 at, levels::Vec2 size) {
        levels::Level l = day;
        levels::Object o;
        o.kind = kind;
        o.at = o.to = at;
        o.size = size;
        l.objects.push_back(o);
        return l;
    };
    const struct {
        const char* what;
        levels::Level level;
        Verdict verdict;
        bool beforeTheLimit;
    } cases[] = {
        {"the day's level", day, Verdict::Parked, true},
        {"a parked car on its route", with(levels::Kind::Car, day.route[0].at, {}), Verdict::Failed, true},
        // Free to touch, but it walls the bay off: the time runs out.
        {"a wall round the bay", with(levels::Kind::Wall, day.bay.at, {day.bay.depth + 1, day.bay.depth + 1}),
         Verdict::Failed, false},
    };
    const int limit = static_cast<int>(app::LevelProof::kTimeLimit * 60);
    for (const auto& c : cases) {
        app::LevelProof proof(c.level);
        while (proof.advance(60) == Verdict::Driving) {
        }
        EXPECT_EQ(proof.verdict(), c.verdict) << c.what;
        EXPECT_EQ(proof.frames() < limit, c.beforeTheLimit) << c.what << ", " << proof.frames() << " frames";
        // As the day's search drives it, in slices of another size: the same verdict.
        auto run = app::startProof(c.level);
        std::optional<bool> parked;
        while (!(parked = run->advance(7))) {
        }
        EXPECT_EQ(*parked, c.verdict == Verdict::Parked) << c.what;
        EXPECT_EQ(run->frames(), proof.frames()) << c.what;
    }
}

} // namespace
