// The layers of the architecture point down only: nothing in the platform may include a header
// of the game layer or of the scene data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

TEST(Layering, PlatformIncludesNoGameOrSceneHeaders) {
    const std::filesystem::path platform = std::filesystem::path(PARKING_SOURCE_DIR) / "src" / "platform";
    const std::regex gameInclude(
        R"(^\s*#\s*include\s*["<](core|menu|gameplay|zigzag|ads|analytics|scenes|app)/)");
    std::vector<std::string> offenders;
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(platform)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, gameInclude))
                offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
    }
    EXPECT_GT(files, 10);
    for (auto& o : offenders)
        ADD_FAILURE() << o;
}

} // namespace
