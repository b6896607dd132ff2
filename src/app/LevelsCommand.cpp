/*
 * Serves the levels command and the checks behind --level and --level-file. One run of the command
 * does one of three jobs: writes a newly generated level as text, drives a range of daily levels
 * to a verdict, or lists the known levels. Its status is 2 for bad generate arguments, 1 when a
 * day stays unproven or a level file has an error, and 0 otherwise. The other two functions need a
 * live engine: one tells why a chosen level cannot be resolved, the other polls a level file and
 * loads the gameplay scene again.
 */
#include "app/LevelsCommand.h"

#include "app/LevelProof.h"

#include "levels/Catalogue.h"
#include "levels/Hardness.h"
#include "levels/LevelText.h"
#include "platform/engine/NumberParser.h"
#include "scenes/Scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace app {

namespace {
void line(std::ostream& out, const std::string& id, const std::string& world, const std::string& name,
          const std::string& lesson) {
    out << id << "  " << world << "  " << name << "  " << lesson << '\n';
}
// Dereferences the parsed date without a test: --date is stored only after parseDate has accepted
// the same text.
levels::Date dateOf(const Options& options) {
    return options.date ? *levels::parseDate(*options.date) : levels::today();
}

// Needs exactly three words, a count parseOptions enforces; the world is matched by its id, not
// its position.
int generateLevel(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    const auto& worlds = levels::worlds();
    std::size_t world = 0;
    while (world < worlds.size() && words[0] != worlds[world].id)
        ++world;
    const auto difficulty = engine::parseInt(words[1]);
    const auto seed = engine::parseInt(words[2]);
    if (world == worlds.size() || !difficulty || *difficulty < 0 || *difficulty > 11 || !seed || *seed < 0) {
        err << "parking: levels generate takes WORLD (carpark, street, angles, garage, harbour), "
               "DIFFICULTY 0-11 and SEED >= 0\n";
        return 2;
    }
    // The row found in worlds() is cast to a Theme, so the two have to keep the same order.
    levels::Level l =
        levels::generate(static_cast<levels::Theme>(world), *difficulty, static_cast<std::uint64_t>(*seed));
    // A layout may name its level; a designer names the others.
    if (l.name.empty())
        l.name = "NEW LEVEL";
    if (l.lesson.empty())
        l.lesson = worlds[world].lesson;
    // The room claimed is the room of the level as written, its figures rounded.
    const auto written = levels::readLevel(levels::levelText(l), "generated").level;
    // Rounds down so the claim never exceeds the measured room, and caps it at 10: a room of 3.47
    // m gives floor(34.7) / 10 = 3.4, one of 12.3 m gives 10. Text that cannot be read back leaves
    // the margin as generated.
    if (written)
        l.margin = std::min(10.0f, std::floor(levels::measure(*written).room * 10) / 10);
    // How hard it is, for the designer placing it in its world.
    const levels::Difficulty d = levels::measure(written ? *written : l);
    char figures[128];
    std::snprintf(figures, sizeof figures, "# room %.1f m, turning %.0f degrees, %d reverse, hardness %.1f\n",
                  static_cast<double>(d.room), static_cast<double>(d.turning), d.reverses,
                  static_cast<double>(levels::hardness(d)));
    // The text is made afresh here because the margin may have changed since it was read back.
    out << figures << levels::levelText(l);
    return 0;
}

// Each day's proof as a device makes it, and how the days went.
int proveDays(levels::Date from, int days, std::ostream& out) {
    // One slot per attempt number, and a last one at index kDailyTries for days on which none was
    // proven.
    int tries[levels::kDailyTries + 1] = {};
    for (int d = 0; d < days; ++d) {
        const levels::Date date = levels::dateOfDay(levels::dayNumber(from) + d);
        levels::DailySearch search(date, startProof);
        std::optional<int> attempt;
        // step returns nothing until the search is settled, so this blocks until the day has its
        // result.
        while (!(attempt = search.step(1 << 20))) {
        }
        const int frames = search.framesDriven();
        if (*attempt == levels::kDailyTries)
            attempt.reset();
        ++tries[attempt.value_or(levels::kDailyTries)];
        out << levels::kDailyPrefix << levels::dateText(date) << "  "
            << (attempt ? "attempt " + std::to_string(*attempt) + " proven"
                        : std::string("none proven: stand-in"))
            << "  " << frames << " frames driven\n";
    }
    // The middle figure is what remains: of 30 days with 25 in slot 0 and 1 in the last slot, 30 -
    // 25 - 1 = 4 were proven later.
    out << days << " days: " << tries[0] << " proven at the first attempt, "
        << days - tries[0] - tries[levels::kDailyTries] << " at a later one, " << tries[levels::kDailyTries]
        << " stand-ins\n";
    return tries[levels::kDailyTries] ? 1 : 0;
}

} // namespace

int runLevelsCommand(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.generate.empty())
        return generateLevel(options.generate, out, err);
    if (options.provenDays)
        return proveDays(dateOf(options), *options.provenDays, out);
    static const char* const kSchool[] = {"Stop", "Slow down", "Keep the lane", "Obey the signal",
                                          "Use the indicator"};
    // These ids have the MODE:LEVEL form that --level takes: 1:1 to 1:5 here, 2:1 to 2:5 below.
    for (int i = 0; i < 5; ++i)
        line(out, "1:" + std::to_string(i + 1), "school", "Level " + std::to_string(i + 1), kSchool[i]);
    for (int i = 0; i < 5; ++i)
        line(out, "2:" + std::to_string(i + 1), "parking", "Level " + std::to_string(i + 1),
             "Park in the bay without hitting anything");
    const levels::Catalogue c = levels::loadCatalogue(levels::levelDirectory());
    for (const levels::Level& l : c.levels) {
        const levels::Difficulty d = levels::measure(l);
        char figures[96];
        std::snprintf(figures, sizeof figures,
                      " (room %.1f m, turning %.0f\u00b0, %d reverse, hardness %.1f)",
                      static_cast<double>(d.room), static_cast<double>(d.turning), d.reverses,
                      static_cast<double>(levels::hardness(d)));
        line(out, l.id, l.world, l.name, l.lesson + figures);
    }
    // Its id, name and lesson are the day's whichever attempt is proven: the listing proves none.
    const levels::Level daily = levels::dailyCandidate(dateOf(options), 0);
    line(out, daily.id, daily.world, daily.name, daily.lesson);
    for (const levels::LevelError& e : c.errors)
        err << "parking: " << e.text() << '\n';
    return c.errors.empty() ? 0 : 1;
}

std::optional<std::string> levelProblem(engine::Engine& engine, const LevelChoice& choice) {
    // An empty id means a MODE:LEVEL choice, whose numbers parseOptions has already held to their
    // ranges.
    if (choice.id.empty())
        return std::nullopt;
    std::string error;
    if (levels::resolve(engine, choice.id, error))
        return std::nullopt;
    const std::string file = levels::kFilePrefix;
    // --level-file put this prefix on the path; cutting it off again makes the message show the
    // value as typed.
    const bool fromFile = choice.id.rfind(file, 0) == 0;
    return "bad value '" + (fromFile ? choice.id.substr(file.size()) : choice.id) + "' for " +
           (fromFile ? "--level-file: " : "--level: ") + error;
}

void installLevelFileWatch(engine::Engine& engine, const std::string& path) {
    struct Watch {
        std::filesystem::file_time_type seen{};
        int frames = 0;
    };
    // Shared, so that the state outlives this function and is the same one for any copy of the
    // handler.
    auto watch = std::make_shared<Watch>();
    std::error_code unreadable;
    // A file that cannot be read now gives the lowest time, so its first readable time counts as a
    // change.
    watch->seen = std::filesystem::last_write_time(path, unreadable);
    engine.addEndOfFrameHandler([&engine, path, watch] {
        // Asks the disk on every 30th frame only, about twice a second at 60 frames a second.
        if (++watch->frames % 30 != 0)
            return;
        std::error_code ec;
        const auto now = std::filesystem::last_write_time(path, ec);
        // A failed read, as while an editor replaces the file, keeps the old time, so a later look
        // still sees the change.
        if (ec || now == watch->seen)
            return;
        // Recorded before the scene test: a change noticed in another scene is used up without a
        // load.
        watch->seen = now;
        if (engine.activeScene().name() != scenes::kGameplayScene)
            return;
        engine.log().info("Level file changed: loading " + path + " again");
        engine.scenes().loadScene(engine.activeScene().buildIndex());
    });
}

} // namespace app
