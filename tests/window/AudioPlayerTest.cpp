// Sound through OpenAL, heard through OpenAL's wave-file writer in place of a sound card.

#include "platform/backend/window/AudioPlayer.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace engine;
using namespace engine::window;

namespace {

// Each test gets a temporary directory with an OpenAL configuration that sends the mixer's output
// to a wave file there. loudest() runs an engine with one audio source, lets an AudioPlayer follow
// it for a while, then reads the file back and returns its peak, and the tests compare such peaks
// or ask the player for clips directly. ALSOFT_CONF has to be set before an AudioPlayer is
// created, so SetUp does it.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("parking-audio-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "al.conf") << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                                          "frequency = 22050\n[wave]\nfile = "
                                       << (dir / "out.wav").string() << "\n";
        setenv("ALSOFT_CONF", (dir / "al.conf").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ALSOFT_CONF");
        std::filesystem::remove_all(dir);
    }

    /// Plays a looping source of `clip` for a short while with `volume` and `master`, and
    /// returns the loudest sample written.
    int loudest(const std::string& clip, float volume, float master, bool mute = false,
                bool oneShot = false) {
        testing_support::TestEngine t;
        AudioSource* source = nullptr;
        // The callback fills `source` when start() builds the scene, so the pointer is usable only
        // after that.
        t->scenes().setBuildList({{0, "Sound", [&](Scene& s) {
                                       source = &s.createObject("Speaker").addComponent<AudioSource>();
                                       source->clip = clip;
                                       source->loop = true;
                                       source->playOnAwake = !oneShot;
                                       source->volume = volume;
                                       source->mute = mute;
                                   }}});
        t.driver.start(0);
        t->setMasterVolume(master);
        {
            // The inner scope destroys the player before the wave file is read, so the output is
            // finished by then.
            AudioPlayer player(t->log(), dir.string());
            EXPECT_TRUE(player.active());
            for (int i = 0; i < 25; ++i) {
                if (oneShot && i == 2)
                    source->playOneShot(clip, 0.8f);
                t.driver.frame();
                player.sync(*t);
                // The sound is written in real time, so the loop has to wait: 25 rounds of 10 ms
                // give it at least a quarter of a second.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        auto written = loadWav((dir / "out.wav").string());
        EXPECT_TRUE(written);
        int peak = 0;
        // EXPECT_TRUE does not leave the function, so a file that failed to load is skipped here
        // and gives a peak of 0.
        if (written)
            for (auto s : written->samples)
                peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    std::filesystem::path dir;
};

TEST_F(AudioPlayerTest, ASourcePlaysAtItsVolumeTimesTheMasterVolume) {
    int full = loudest("beep", 1, 1);
    EXPECT_GT(full, 4000);
    // The band is wide on purpose: a full peak of 8000 accepts anything between 2000 and 6000.
    int half = loudest("beep", 1, 0.5f);
    EXPECT_GT(half, full / 4);
    EXPECT_LT(half, full * 3 / 4);
    EXPECT_LT(loudest("beep", 1, 0), 50) << "master volume 0 silences everything";
    EXPECT_LT(loudest("beep", 0, 1), 50);
    EXPECT_LT(loudest("beep", 1, 1, true), 50) << "muted";
    EXPECT_GT(loudest("pickup", 1, 1, false, true), 3000) << "a one-shot over a source that is not playing";
}

TEST_F(AudioPlayerTest, SpokenLinesComeFromTheVoiceFilesAndUnknownClipsAreSilentWithOneLogLine) {
    std::filesystem::copy_file(std::filesystem::path(defaultVoiceDirectory()) / "stopvoice.wav",
                               dir / "stopvoice.wav");
    EXPECT_GT(loudest("stopvoice", 1, 1), 1000);

    testing_support::TestEngine t;
    AudioPlayer player(t->log(), dir.string());
    EXPECT_EQ(player.clip("no_such_clip"), nullptr);
    // The second request shows that a repeated miss adds no second log line.
    EXPECT_EQ(player.clip("no_such_clip"), nullptr);
    int lines = 0;
    for (auto& line : t.log->lines())
        lines += line.text.find("no sound named 'no_such_clip'") != std::string::npos;
    EXPECT_EQ(lines, 1);
    ASSERT_NE(player.clip("crash"), nullptr);
}

} // namespace
