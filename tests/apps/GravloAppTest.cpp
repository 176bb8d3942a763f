// The real `gravlo` program on SDL's offscreen video driver, its sound recorded through SDL's disk audio
// driver: what a player hears.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace {

namespace fs = std::filesystem;

// GRAVLO_BINARY_DIR has to be defined by the build as a string literal; the program is looked for
// in its apps folder.
const fs::path kProgram = fs::path(GRAVLO_BINARY_DIR) / "apps" / "gravlo";

class GravloApp : public ::testing::Test {
protected:
    // A skip here leaves dir_ empty, and TearDown still runs after it, which is why TearDown tests
    // the path before removing anything. The process id and test name keep tests that run side by
    // side out of each other's folders.
    void SetUp() override {
        if (!fs::exists(kProgram)) GTEST_SKIP() << "gravlo is not built (no SDL2 development files)";
        dir_ = fs::temp_directory_path() / ("gravlo-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Plays `script`; what it prints is left in out.txt, the mix SDL's audio device was fed in mix.raw
    // (mono 32-bit floats).
    int Run(const std::string& script, const std::string& options = "") const {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the program starts.
        std::ofstream(dir_ / "script.txt") << script;
        // Leak detection is off so that leaks do not change the exit code, while other sanitizer
        // findings abort the program and cannot pass as exit 0.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk "
            "SDL_DISKAUDIOFILE=" +
            (dir_ / "mix.raw").string() + " " + kProgram.string() + " --data-dir " +
            (dir_ / "data").string() + " --script " + (dir_ / "script.txt").string() + " " + options + " >" +
            (dir_ / "out.txt").string() + " 2>" + (dir_ / "err.txt").string();
        // system gives back a wait status, not an exit code. It has to be unpacked, and a run that
        // did not exit normally becomes -1.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Text(const char* name) const {
        std::ifstream in(dir_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Errors() const { return Text("err.txt"); }
    std::vector<float> Mix() const {
        std::ifstream in(dir_ / "mix.raw", std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // The division drops an incomplete sample at the end: 10 bytes give 2 floats, and just 8
        // bytes are copied.
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(samples.size() * sizeof(float)),
                  reinterpret_cast<char*>(samples.data()));
        return samples;
    }

    fs::path dir_;
};

TEST_F(GravloApp, TheMusicIsHeardFromLaunch) {
    // Nobody touches anything: whatever sounds is the music.
    ASSERT_EQ(Run("until initialized 10\nframes 240\n"), 0) << Errors();
    // A machine without a usable audio device still runs the program to exit 0, so the missing
    // sound is read from the error text and the test is skipped.
    if (Errors().find("Sound is off") != std::string::npos) GTEST_SKIP() << Errors();
    const std::vector<float> mix = Mix();
    ASSERT_FALSE(mix.empty()) << "nothing was recorded";
    // The length of the mix stands for "not found yet"; the loop ends as soon as an index replaces
    // it.
    std::size_t firstHeard = mix.size();
    for (std::size_t i = 0; i < mix.size() && firstHeard == mix.size(); ++i)
        if (std::abs(mix[i]) > 0.01f) firstHeard = i;
    ASSERT_LT(firstHeard, mix.size()) << "silent for the whole recording of " << mix.size() << " samples";
    // The mix is mono, so one index is one sample and dividing by the sample rate gives seconds
    // from the start of the recording.
    EXPECT_LT(static_cast<double>(firstHeard) / Engine::AudioClip::kSampleRate, 2.0)
        << "the music starts late: " << static_cast<double>(firstHeard) / Engine::AudioClip::kSampleRate
        << " s";
}

TEST_F(GravloApp, AScriptedClickReachesTheGameLikeAPlayersClick) {
    // The HUD's settings button, once the game is up.
    ASSERT_EQ(Run("until initialized 10\nwait 0.5\nclick 957 147\nframes 3\nuntil popup UIPopupSettings 2\n"
                  "state\n"),
              0)
        << Errors();
    EXPECT_NE(Text("out.txt").find(R"("popups":["UIPopupSettings"])"), std::string::npos) << Text("out.txt");
}

TEST_F(GravloApp, EachLaunchSeedsItsDrawsAfresh) {
    std::vector<std::string> seeds;
    for (int launch = 0; launch < 2; ++launch) {
        ASSERT_EQ(Run("until initialized 10\n", "--report"), 0) << Errors();
        // The next launch overwrites out.txt, so its text has to be read before the loop goes
        // round.
        const std::string out = Text("out.txt");
        const std::size_t at = out.find("\nseed ");
        ASSERT_NE(at, std::string::npos) << out;
        seeds.push_back(out.substr(at));
    }
    EXPECT_NE(seeds[0], seeds[1]);
}

}  // namespace
