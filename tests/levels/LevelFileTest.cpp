// The level file reader, the catalogue and the generator: a bad file is an error naming its
// line and fault and the other files play on; a generated level reads back as it was made.
#include "levels/LevelFile.h"
#include "levels/Catalogue.h"
#include "levels/Daily.h"
#include "levels/LevelText.h"
#include "levels/Ramp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// A small good level; each bad case replaces one of its lines.
const std::string kGood = R"(world = "carpark"
number = 3
name = "TEST"
lesson = "A lesson"
[ground]
size = [60, 80]
centre = [0, 20]
[start]
at = [0, -15]
[bay]
at = [0, 30]
[[object]]
kind = "cone"
at = [4, 10]
[[route]]
at = [0, 10]
kmh = 12
[[route]]
at = [0, 31]
kmh = -5
)";

// Swaps the first occurrence only, in a copy, so kGood stays good for the next case. A `what` that
// is not in kGood makes find return npos and replace throw std::out_of_range, so editing kGood
// without its cases fails loudly.
std::string replaced(const std::string& what, const std::string& with) {
    std::string s = kGood;
    s.replace(s.find(what), what.size(), with);
    return s;
}

TEST(LevelFile, AGoodFileReadsWithItsDefaults) {
    const levels::ReadResult r = levels::readLevel(kGood, "good.toml");
    // The message is evaluated only on failure, which is when the error is there to be read.
    ASSERT_TRUE(r.level) << r.error->text();
    EXPECT_EQ(r.level->id, "carpark:3");
    // kGood states no bay width, entry or vehicle, so these values come from the defaults.
    EXPECT_EQ(r.level->bay.width, 5.5f);
    EXPECT_EQ(r.level->bay.entry, levels::Bay::Entry::Back);
    ASSERT_EQ(r.level->route.size(), 2u);
    EXPECT_EQ(r.level->route[1].kmh, -5);
    // An object carries the line of its [[object]] header, 12 in kGood, not that of its kind (13)
    // or its place (14).
    EXPECT_EQ(r.level->objects[0].line, 12);
    EXPECT_EQ(r.level->vehicle, levels::Vehicle::Own);
}

TEST(LevelFile, ABadFileNamesItsLineAndFault) {
    struct Case {
        std::string text;
        // Counted from 1 in the changed text, so a case that adds or removes lines shifts those
        // after it; 0 goes with a fault of the route as a whole.
        int line;
        const char* fault;
    };
    // The line is as close to the fault as the reader can get: a missing table gives 1, a bad
    // value its own line (the kind on 13), and an object in the wrong place its header. The ground
    // spans x from -30 to 30, so a cone at x = 400 is read well but rejected at 12. The added
    // vehicle line follows the lesson on 4, hence 5.
    const Case cases[] = {
        {replaced("[bay]\nat = [0, 30]\n", ""), 1, "missing [bay]"},
        {replaced("kind = \"cone\"", "kind = \"tank\""), 13, "unknown kind 'tank'"},
        {replaced("at = [4, 10]", "at = [400, 10]"), 12, "cone is outside the ground"},
        {replaced("at = [4, 10]", "at = [4]"), 14, "not a pair"},
        {replaced("kmh = 12", "kmh = 0"), 17, "'kmh' is 0"},
        {replaced("kmh = 12", "kmh = \"fast\""), 17, "'kmh' is not a number"},
        {replaced("at = [0, 31]", "at = [0, -20]"), 0, "does not end in the bay"},
        {replaced("name = \"TEST\"", "name = TEST"), 3, ""}, // the TOML reader's own words
        {replaced("[start]\nat = [0, -15]\n", ""), 1, "missing [start]"},
        {replaced("kmh = 12", "kmh = 1e9"), 17, "out of range"},
        {replaced("lesson = \"A lesson\"", "lesson = \"A lesson\"\nvehicle = \"bus\""), 5,
         "unknown vehicle 'bus' (one of: own, van, truck)"},
        {replaced("lesson = \"A lesson\"", "lesson = \"A lesson\" wlozw\xef\xb3\xbfo"), 4, "ASCII"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const levels::ReadResult r = levels::readLevel(c.text, "bad.toml");
        // A rejected text must give no level at all, not a half-read one; the next check guards
        // the dereferences below it.
        ASSERT_FALSE(r.level);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->file, "bad.toml");
        EXPECT_EQ(r.error->line, c.line) << r.error->text();
        EXPECT_NE(r.error->what.find(c.fault), std::string::npos) << r.error->text();
    }
}

TEST(LevelFile, TheCatalogueSkipsABadFileAndATwinAndPlaysOn) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "carpark");
    auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so each file is fully written
        // before the catalogue is loaded.
        std::ofstream(dir / "carpark" / name) << text;
    };
    write("a.toml", kGood);
    write("b.toml", replaced("number = 3", "number = 1"));
    write("c.toml", replaced("kind = \"cone\"", "kind = \"tank\""));
    write("d.toml", kGood); // a second carpark:3
    write("e.toml", replaced("world = \"carpark\"", "world = \"moon\""));
    const levels::Catalogue c = levels::loadCatalogue(dir.string());
    // Removed before the first ASSERT, which would leave the test early and the folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(c.levels.size(), 2u);
    // carpark:1 comes from b.toml and carpark:3 from a.toml, so the order is that of the numbers,
    // not of the file names.
    EXPECT_EQ(c.levels[0].id, "carpark:1");
    EXPECT_EQ(c.next("carpark:1")->id, "carpark:3");
    EXPECT_EQ(c.next("carpark:3"), nullptr);
    // One error for each of c, d and e, in that order; a bad file costs only its own level.
    ASSERT_EQ(c.errors.size(), 3u);
    EXPECT_NE(c.errors[0].text().find("c.toml:13: unknown kind"), std::string::npos);
    EXPECT_NE(c.errors[1].text().find("already"), std::string::npos);
    EXPECT_NE(c.errors[2].text().find("unknown world 'moon'"), std::string::npos);
}

TEST(LevelFile, GeneratedLevelsReadBackAndAreTheSameForTheSameSeed) {
    // The cast takes themes 0 to 4, so with three difficulties this makes fifteen levels, all from
    // seed 42.
    for (int theme = 0; theme < 5; ++theme)
        for (int difficulty : {0, 6, 11}) {
            SCOPED_TRACE(std::to_string(theme) + "/" + std::to_string(difficulty));
            levels::Level l = levels::generate(static_cast<levels::Theme>(theme), difficulty, 42);
            l.name = "N";
            l.lesson = "L";
            const std::string text = levels::levelText(l);
            levels::Level again = levels::generate(static_cast<levels::Theme>(theme), difficulty, 42);
            again.name = "N";
            again.lesson = "L";
            EXPECT_EQ(levels::levelText(again), text);
            const levels::ReadResult r = levels::readLevel(text, "gen.toml");
            ASSERT_TRUE(r.level) << r.error->text() << "\n" << text;
            EXPECT_EQ(r.level->objects.size(), l.objects.size());
            EXPECT_EQ(r.level->route.size(), l.route.size());
            // Comparing the texts again covers every field the text carries, where the two counts
            // above would miss a changed value.
            EXPECT_EQ(levels::levelText(*r.level), text);
        }
    EXPECT_NE(levels::levelText(levels::generate(levels::Theme::CarPark, 3, 1)),
              levels::levelText(levels::generate(levels::Theme::CarPark, 3, 2)));
}

TEST(DailyLevel, DatesReadBackAndTheWeekGetsHarder) {
    EXPECT_EQ(levels::dateText(*levels::parseDate("2028-02-29")), "2028-02-29");
    // 2027 is no leap year, April has 30 days, and month, day and year must be written with all
    // their digits.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-01", "27-01-01", "2027-04-31", ""})
        EXPECT_FALSE(levels::parseDate(bad)) << bad;
    // Weekdays count from Monday as 0, which makes the tenth, used below, the Sunday of the same
    // week.
    EXPECT_EQ(levels::weekday({2027, 1, 4}), 0); // a Monday
    EXPECT_EQ(levels::dateText(levels::dateOfDay(levels::dayNumber({2027, 12, 31}))), "2027-12-31");
    const levels::Level monday = levels::dailyCandidate({2027, 1, 4}, 0),
                        sunday = levels::dailyCandidate({2027, 1, 10}, 0);
    EXPECT_EQ(monday.id, "daily:2027-01-04");
    EXPECT_LT(sunday.bay.width, monday.bay.width);
    EXPECT_EQ(levels::levelText(monday), levels::levelText(levels::dailyCandidate({2027, 1, 4}, 0)));
    // checkLevel gives back a fault, so false means it found none; routeClear answers the other
    // way round.
    EXPECT_FALSE(levels::checkLevel(sunday));
    EXPECT_TRUE(levels::routeClear(sunday));
    // A car parked across the route: that level is never offered.
    levels::Level blocked = monday;
    levels::Object car;
    car.kind = levels::Kind::Car;
    car.at = car.to = monday.route[0].at;
    blocked.objects.push_back(car);
    EXPECT_FALSE(levels::routeClear(blocked));
}

// A ramp turned to +x: up from its foot at x = -10 to the landing from x = 2, walled on both
// sides and at x = 10. A route keeps between the walls; the height rises along it.
TEST(Ramp, ItRisesAlongItsYawAndARouteKeepsBetweenItsWalls) {
    // Width 5.5 and length 20: at yaw 90 the length lies along x, so the ramp covers x from -10 to
    // 10 and y from -2.75 to 2.75.
    const levels::Vec2 centre{0, 0}, size{5.5f, 20};
    EXPECT_NEAR(levels::onRamp(centre, 90, size, {-9.99f, 0})->height, 0, 0.01f);
    // The slope is 12 m long, from -10 to 2, so x = -4 is 6 m up it and at half the rise.
    EXPECT_NEAR(levels::onRamp(centre, 90, size, {-4, 0})->height, levels::kRampRise * 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(levels::onRamp(centre, 90, size, {6, 2})->height, levels::kRampRise);
    EXPECT_FLOAT_EQ(levels::onRamp(centre, 90, size, {6, 2})->gradient, 0);
    // One point past a side (3 against 2.75) and one past each end (10.5 against 10): off the ramp
    // there is no height at all, not a height of 0.
    for (levels::Vec2 off : {levels::Vec2{0, 3}, levels::Vec2{-10.5f, 0}, levels::Vec2{10.5f, 0}})
        EXPECT_FALSE(levels::onRamp(centre, 90, size, off)) << off.x << ", " << off.y;

    struct Case {
        levels::Vec2 start, end;
        bool clear;
    };
    // The foot at x = -10 is the one open side. At y = 1.5 the route runs 1.25 m from the wall at
    // 2.75, which is too close although the line itself never touches it.
    const Case cases[] = {{{6, 0}, {-16, 0}, true},        // down the middle and off its foot
                          {{6, 1.5f}, {-16, 1.5f}, false}, // too near its side wall
                          {{0, -12}, {0, 12}, false},      // across it
                          {{-6, 0}, {16, 0}, false}};      // through the landing's end
    for (const Case& c : cases) {
        levels::Level l;
        levels::Object ramp;
        ramp.kind = levels::Kind::Ramp;
        ramp.at = ramp.to = centre;
        ramp.yaw = 90;
        ramp.size = size;
        l.objects = {ramp};
        l.start = c.start;
        // The last leg, 1 m along y, lies off the ramp in each case, so the leg from the start to
        // `end` decides the answer.
        l.route = {{c.end, 10}, {c.end + levels::Vec2{0, 1}, 5}};
        EXPECT_EQ(levels::routeClear(l), c.clear) << c.start.x << ", " << c.start.y;
    }
}

} // namespace
