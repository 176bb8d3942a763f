// gravlo: the game in a window. The same start-up and script language as gravlo-sim, with SDL for the
// picture, sound, pointer and device, and a `screenshot` command so a screen can be captured exactly
// as a player sees it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "apps/sim/CommandLine.h"
#include "apps/sim/ScriptError.h"
#include "apps/sim/ScriptRunner.h"
#include "apps/sim/SimSession.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/render/DrawList.h"
#include "framework/Game.h"
#include "game/architecture/GameGravlo.h"
#include "game/render/FrameRenderer.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/WindowLoop.h"
#include "sdk/RewardedVideoSdk.h"
#include "services/ads/ADS.h"

namespace {

// As early as the program gets to run code of its own: the start the start-up time counts from.
const Platform::Sdl::FrameStats::Clock::time_point kProgramStarted = Platform::Sdl::FrameStats::Clock::now();

constexpr const char* kUsage = R"(usage: gravlo [options]
Runs Gravlo in a window. Hold the left mouse button (or a finger) to sink the ball.

options:
  --content DIR        content folder (default: the shipped content)
  --data-dir DIR       folder of the save database (default: the per-user data folder)
  --device-model NAME  device model name (part of the save's key)
  --size WxH           window size (default 540x960); a taller window (up to 9:21) is filled, as a
                       tall phone is
  --safe-area T,R,B,L  window pixels at the top, right, bottom and left that a phone's notch and home
                       indicator would cover: the HUD and the popups keep clear of them (default none)
  --ads MODE           simulated rewarded-video network: ready (a video loads in 1 s; the default),
                       instant, never (never loads), fail, skip. A video that plays covers the window
                       with a countdown; watch it to the end, or skip it (no reward)
  --ad-seconds S       how long a rewarded video plays (default 10)
  --script FILE        play a gravlo-sim script instead of taking the pointer (fixed frame length,
                       as fast as it draws), with more commands:
                         screenshot FILE.png   save the window's picture
                         ad                    ask the game's ad service for a rewarded video; its
                                               answer is printed as "ad: success" or "ad: failed ..."
                         click X Y             a left click at reference point X Y (1080x1920) through
                                               the window's own events: on the game's buttons, or on
                                               the video's skip button
  --report             print the start-up time (from the program's start to the first interactive
                       frame) as soon as that frame is shown, and the average frame time and the seed
                       of the random draws (taken from the clock) when the game ends

Without a display (no X11 or Wayland) it exits with status 1; gravlo-sim runs the same game headless.
)";

// A rewarded video in the window plays this long unless --ad-seconds says otherwise.
constexpr double kDefaultAdSeconds = 10;

struct Options {
    Gravlo::Sim::LaunchOptions launch;
    Platform::Sdl::Window::Options window;
    Engine::Screen::Insets safeArea;
    std::string script;
    bool report = false;
    double adSeconds = kDefaultAdSeconds;
};

Engine::Screen::Insets ParseSafeArea(const std::string& text) {
    float edges[4] = {};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? text.find(',', at) : text.size();
        if (comma == std::string::npos) throw std::invalid_argument("safe-area");
        std::size_t used = 0;
        const std::string edge = text.substr(at, comma - at);
        edges[i] = std::stof(edge, &used);
        if (used != edge.size() || !(edges[i] >= 0 && edges[i] <= 4096)) throw std::out_of_range("safe-area");
        at = comma + 1;
    }
    return {edges[0], edges[1], edges[2], edges[3]};
}

double ParseAdSeconds(const std::string& text) {
    const double seconds = std::stod(text);
    if (!(seconds > 0 && seconds <= 600)) throw std::out_of_range("ad-seconds");
    return seconds;
}

Options Parse(int argc, char** argv) {
    Options options;
    options.launch.content = Gravlo::Content::DefaultContentFolder();
    Gravlo::Sim::CommandLine args("gravlo", kUsage, argc, argv);
    while (args.Next()) {
        const std::string_view arg = args.option();
        if (args.ReadLaunchOption(options.launch)) continue;
        if (arg == "--size")
            args.Value([&](const std::string& v) {
                options.window.SetSize(v);
                return 0;
            });
        else if (arg == "--safe-area")
            options.safeArea = args.Value(ParseSafeArea);
        else if (arg == "--ad-seconds")
            options.adSeconds = args.Value(ParseAdSeconds);
        else if (arg == "--script")
            options.script = args.Value();
        else if (arg == "--report")
            options.report = true;
        else
            args.FailUnknown();
    }
    // The day's stage is checked in a process of its own, so the first frames need not wait for it.
    options.launch.dailyAway = true;
    // Players must not all be drawn the same skins; gravlo-sim keeps its --seed for repeatable runs.
    options.launch.seed = static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    // A video that is watched to the end plays for its time here, so the window has a countdown to
    // show; failing and skipping networks still answer at once, as in gravlo-sim.
    if (options.launch.adNetwork.outcome == Sdk::RewardedVideoResult::Finished)
        options.launch.adNetwork.watchSeconds = options.adSeconds;
    return options;
}

// The window asked to close while a script ran; not a std::exception, so the script runner does not
// take it for a bad line.
struct QuitRequested {};

bool Interactive() {
    return Orvex::Architecture::Game::state() == Orvex::Architecture::State::Initialized;
}

class WindowedGame {
public:
    WindowedGame(Platform::Sdl::SdlPlatform& platform, Gravlo::Sim::SimSession& session, bool report)
        : platform_(platform), session_(session), report_(report) {}

    // Draws the current frame and shows it.
    void Present() {
        frame_.Build(list_);
        platform_.Render(list_);
        platform_.Present();
        const bool wasInteractive = stats_.interactive();
        stats_.FramePresented(Interactive());
        if (report_ && !wasInteractive && stats_.interactive()) {
            std::printf("%s\n", stats_.StartupLine().c_str());
            std::fflush(stdout);
        }
    }

    // Draws the current frame and saves it as a PNG before showing it.
    void Screenshot(const std::string& file) {
        frame_.Build(list_);
        platform_.SaveScreenshot(list_, file);
    }

    int RunScript(std::istream& script) {
        session_.SetFrameHook([this] {
            if (platform_.PumpEvents()) throw QuitRequested{};
            Present();
        });
        Gravlo::Sim::ScriptRunner runner(session_, std::cout);
        runner.AddCommand("screenshot", [this](const Gravlo::Sim::ScriptRunner::Args& args) {
            if (args.size() != 2) throw Gravlo::Sim::ScriptError("screenshot takes a file name");
            Screenshot(args[1]);
        });
        runner.AddCommand("ad", [](const Gravlo::Sim::ScriptRunner::Args& args) {
            if (args.size() != 1) throw Gravlo::Sim::ScriptError("ad takes no arguments");
            if (!Interactive()) throw Gravlo::Sim::ScriptError("ad needs the game initialised");
            Orvex::Monetization::ADS::ShowRewardedVideo([](bool success, const std::string& error) {
                std::cout << (success ? "ad: success" : "ad: failed " + error) << std::endl;
            });
        });
        runner.AddCommand("click", [this](const Gravlo::Sim::ScriptRunner::Args& args) {
            if (args.size() != 3) throw Gravlo::Sim::ScriptError("click takes X and Y in reference pixels");
            using Gravlo::Sim::ScriptRunner;
            const Engine::Vec2 at{
                static_cast<float>(ScriptRunner::Real(args[1], "click takes X", 0, Engine::Screen::kWidth)),
                static_cast<float>(
                    ScriptRunner::Real(args[2], "click takes Y", 0, Engine::Screen::kMaxHeight))};
            // Read by the next frame's event pump, as a player's click is.
            platform_.PushClick(at);
        });
        try {
            return runner.Run(script, std::cerr);
        } catch (const QuitRequested&) {
            Engine::Runtime::SendQuit();
            return 0;
        }
    }

    int RunInteractive() {
        Platform::Sdl::WindowLoop::Run(platform_, [this](float dt) {
            Engine::Runtime::Tick(dt);
            session_.TakeDailyAnswer();
            Present();
        });
        Engine::Runtime::SendQuit();
        return 0;
    }

    // The figures `--report` prints when the game ends.
    void PrintReport() const {
        if (!stats_.interactive()) std::printf("%s\n", stats_.StartupLine().c_str());
        std::printf("%s\n", stats_.FramesLine().c_str());
    }

private:
    Platform::Sdl::SdlPlatform& platform_;
    Gravlo::Sim::SimSession& session_;
    Gravlo::Render::FrameRenderer frame_;
    Engine::Render::DrawList list_;
    bool report_;
    Platform::Sdl::FrameStats stats_{kProgramStarted};
};

// Saves go to --data-dir, else the folder SDL picks for this user.
void UseSaveFolder(Gravlo::Sim::LaunchOptions& launch) {
    if (launch.dataDir.empty())
        launch.dataDir = Platform::Sdl::SdlPlatform::PrefPath(Engine::DataFolder::FolderName().c_str());
    if (!launch.dataDir.empty()) Engine::DataFolder::Set(launch.dataDir);
    Engine::KeyValueStore::UseSaveDatabase();
}

}  // namespace

int main(int argc, char** argv) {
    // Named before anything uses the name: the window's title, the save folder.
    Engine::Application::SetProductName(Gravlo::Architecture::GameGravlo::kProductName);
    Options options = Parse(argc, argv);
    std::ifstream script;
    if (!options.script.empty()) {
        script.open(options.script);
        if (!script) {
            std::fprintf(stderr, "gravlo: cannot open script %s\n", options.script.c_str());
            return 2;
        }
    }

    std::unique_ptr<Platform::Sdl::SdlPlatform> platform;
    try {
        // Another content folder may bring its own font; else the shipped one.
        std::filesystem::path font = options.launch.content / "fonts" / "DejaVuSans-Bold.ttf";
        if (!std::filesystem::exists(font))
            font = Gravlo::Content::DefaultContentFolder() / "fonts" / "DejaVuSans-Bold.ttf";
        platform = std::make_unique<Platform::Sdl::SdlPlatform>(Platform::Sdl::SdlPlatform::Options{
            .window = options.window, .font = font, .safeArea = options.safeArea});
    } catch (const Platform::Sdl::SdlError& error) {
        std::fprintf(stderr,
                     "gravlo: %s\ngravlo needs a display; gravlo-sim runs the same game without one.\n",
                     error.what());
        return 1;
    }

    try {
        UseSaveFolder(options.launch);
        Gravlo::Sim::SimSession session(options.launch);
        platform->Install(options.script.empty() ? nullptr : &session.platform().touches().tracker());
        WindowedGame game(*platform, session, options.report);
        const int status = options.script.empty() ? game.RunInteractive() : game.RunScript(script);
        if (options.report) {
            game.PrintReport();
            std::printf("seed %u (taken from the clock)\n", options.launch.seed);
        }
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gravlo: %s\n", error.what());
        return 1;
    }
}
