/*
 * Gives tests a throwaway directory, plain file access and a way to run the real program through
 * the shell. runParking first writes its input to a file in the data directory, which must exist
 * by then, because popen's one pipe is already used for reading the output.
 */
#include "support/RunParking.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() /
           ("parking-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // With `ec` a failed removal is reported, not thrown; an exception leaving a destructor would
    // end the test program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::filesystem::path writeFile(const std::filesystem::path& dir, const std::string& name,
                                const std::string& text) {
    auto p = dir / name;
    // The unnamed stream closes at the semicolon, so the text is written out before anyone gets
    // the path.
    std::ofstream(p) << text;
    return p;
}

RunResult runParking(const std::string& args, const std::filesystem::path& dataDir,
                     const std::string& input) {
    auto inputFile = writeFile(dataDir, ".stdin", input);
    std::string cmd = std::string("'") + PARKING_BINARY + "' --data-dir '" + dataDir.string() + "' " + args +
                      " < '" + inputFile.string() + "' 2>&1";
    RunResult result;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // An end by signal 9 gives 128 + 9 = 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace testing_support
