// Which level a day offers: the first attempt the proof accepts, proven once on a device and
// kept; a rejected attempt never, and when none passes a level of the first world stands in.
#include "levels/Catalogue.h"
#include "levels/LevelText.h"
#include "platform/engine/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr levels::Date kDay{2027, 1, 6};

// A proof that takes ten frames to say what it was told.
struct Answer : levels::ProofRun {
    explicit Answer(bool parked) : parks(parked) {}
    bool parks;
    int driven = 0;
    std::optional<bool> advance(int frames) override {
        driven = std::min(10, driven + frames);
        return driven < 10 ? std::nullopt : std::optional<bool>(parks);
    }
    int frames() const override { return driven; }
};

// A device: its saved data outlives the engine, as a restart of the game.
struct Device {
    std::shared_ptr<engine::MemoryPreferenceStore> prefs = std::make_shared<engine::MemoryPreferenceStore>();
    int proofs = 0;

    // An engine whose proof accepts the attempts from `firstGood` on.
    std::unique_ptr<engine::Engine> start(int firstGood) {
        engine::EngineSettings settings;
        settings.prefs = prefs;
        auto e = std::make_unique<engine::Engine>(settings);
        e->log().setCapture(true);
        e->extension<levels::DailyProof>().start = [this, firstGood](const levels::Level& l) {
            ++proofs;
            bool parks = true;
            for (int a = 0; a < firstGood; ++a)
                parks = parks && levels::levelText(levels::dailyCandidate(kDay, a)) != levels::levelText(l);
            return std::make_unique<Answer>(parks);
        };
        return e;
    }
    std::string offered(engine::Engine& e) {
        std::string error;
        auto l = levels::resolve(e, "daily:" + levels::dateText(kDay), error);
        EXPECT_TRUE(l) << error;
        return l ? levels::levelText(*l) : "";
    }
};

std::string candidate(int attempt) {
    return levels::levelText(levels::dailyCandidate(kDay, attempt));
}

TEST(DailyProof, AFailedAttemptIsNeverOfferedAndTheProvenOneIsKeptAndReused) {
    Device phone;
    auto e = phone.start(2);
    EXPECT_EQ(phone.offered(*e), candidate(2));
    EXPECT_EQ(phone.proofs, 3);
    EXPECT_TRUE(e->log().contains("Daily level 2027-01-06: attempt 2 proven"));
    // Played again, and after a restart: no proof, the same level.
    EXPECT_EQ(phone.offered(*e), candidate(2));
    e = phone.start(0);
    EXPECT_EQ(phone.offered(*e), candidate(2));
    EXPECT_EQ(phone.proofs, 3);
}

TEST(DailyProof, ProvenASliceAtATimeTheDayKeepsTheSameAttemptOnlyOnceItIsKnown) {
    Device phone;
    auto e = phone.start(2);
    int calls = 0;
    std::optional<int> attempt;
    while (!(attempt = levels::prepareDaily(*e, kDay, 4))) {
        EXPECT_FALSE(phone.prefs->hasKey(levels::kDailyProvenKey));
        ASSERT_LT(++calls, 100);
    }
    EXPECT_EQ(*attempt, 2);
    EXPECT_EQ(calls, 7) << "three proofs of ten frames, four frames a call";
    EXPECT_EQ(phone.offered(*e), candidate(2));
    EXPECT_EQ(phone.proofs, 3);
}

TEST(DailyProof, KeptAttemptsThatDoNotMatchTheseLevelsAreProvenAgain) {
    Device phone;
    const std::string day = levels::dateText(kDay);
    const std::string kept[] = {day + " 0 0123456789abcdef", // another generator's attempt 0
                                day + " x",
                                day + " 9 0",
                                "2027-01-05 1",
                                day,
                                ""};
    for (const std::string& value : kept) {
        phone.prefs->setString(levels::kDailyProvenKey, value);
        auto e = phone.start(1);
        const int before = phone.proofs;
        EXPECT_EQ(phone.offered(*e), candidate(1)) << value;
        EXPECT_EQ(phone.proofs - before, 2) << value;
    }
}

TEST(DailyProof, WhenNoAttemptIsProvenAFirstWorldLevelStandsInUnderTheDaysId) {
    Device phone;
    auto e = phone.start(levels::kDailyTries);
    std::string error;
    const auto l = levels::resolve(*e, "daily:2027-01-06", error);
    ASSERT_TRUE(l) << error;
    EXPECT_EQ(phone.proofs, levels::kDailyTries);
    EXPECT_EQ(l->id, "daily:2027-01-06");
    EXPECT_EQ(l->name, "WEDNESDAY 2027-01-06");
    const auto first = levels::catalogue(*e).inWorld(levels::worlds()[0].id);
    levels::Level stand = *first[2 * first.size() / 7];
    stand.world = l->world;
    stand.number = l->number;
    stand.id = l->id;
    stand.name = l->name;
    stand.lesson = l->lesson;
    EXPECT_EQ(levels::levelText(*l), levels::levelText(stand));
    // Kept as well: the stand-in is not proven again.
    levels::resolve(*e, "daily:2027-01-06", error);
    EXPECT_EQ(phone.proofs, levels::kDailyTries);
}

} // namespace
