// orvex-sample: the Orvex sample in a window. Tap the field, type, press SAVE (or Enter); the text is
// there again on the next start. With --script it runs the orvex-sample-sim commands instead, plus
// `screenshot FILE.png`.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/ProgramArguments.h"
#include "app/SampleFrame.h"
#include "app/SampleScript.h"
#include "app/SampleSession.h"
#include "app/ScriptSource.h"
#include "content/ContentExample.h"
#include "engine/Runtime.h"
#include "engine/render/DrawList.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/WindowLoop.h"

namespace {

using namespace Orvex::Samples::Architecture::App;

// The 540x960 named here repeats the initial window size in Options, so the two must change
// together.
constexpr const char* kUsage = R"(usage: orvex-sample [options]
Runs the Orvex sample in a window: tap the field, type a text, press SAVE (or Enter). The text is saved
encrypted in save.db and shown again on the next start.

options:
  --data-dir DIR       folder of the save database save.db (default: the per-user folder SDL picks)
  --device-model NAME  device model name (part of the save's key)
  --size WxH           window size (default 540x960)
  --font FILE          the font to draw with (default: fonts/DejaVuSans-Bold.ttf beside the program)
  --script FILE        run the orvex-sample-sim commands (orvex-sample-sim --help) instead of taking
                       the pointer and keyboard, with one more:
                         screenshot FILE.png   save the window's picture

Without a display (no X11 or Wayland) it exits with status 1; orvex-sample-sim runs it headless.
)";

struct Options {
    SampleOptions sample;
    // These are the values used when --size and --font are not given.
    Platform::Sdl::SdlPlatform::Options platform{
        {"Orvex sample", 540, 960}, Orvex::Samples::Architecture::Content::ContentExample::DefaultFont(), {}};
    // Empty means interactive: main picks the mode by this string.
    std::string script;
};

Options Parse(int argc, char** argv) {
    Options options;
    ProgramArguments("orvex-sample", kUsage)
        .Value("--data-dir", [&](const std::string& dir) { options.sample.dataDir = dir; })
        .Value("--device-model", [&](const std::string& model) { options.sample.deviceModel = model; })
        .Value("--size", [&](const std::string& size) { options.platform.window.SetSize(size); })
        .Value("--font", [&](const std::string& font) { options.platform.font = font; })
        .Value("--script", [&](const std::string& file) { options.script = file; })
        .Parse(argc, argv);
    return options;
}

// The window and what runs in it: the player, or a script.
class SampleWindow {
public:
    // Fails with SdlError when no display can be opened.
    explicit SampleWindow(const Platform::Sdl::SdlPlatform::Options& options) : platform_(options) {}

    // Builds the draw list afresh, draws it and then shows it. Both run modes put their frames on
    // screen through this method.
    void Present() {
        SampleFrame::Build(list_);
        platform_.Render(list_);
        platform_.Present();
    }

    // Builds its own list rather than reusing the one from the last Present, so the picture
    // includes whatever script commands changed since that frame.
    void Screenshot(const std::string& file) {
        SampleFrame::Build(list_);
        platform_.SaveScreenshot(list_, file);
    }

    // The loop calls the lambda with the frame time; the engine advances first, so the frame shown
    // already holds this tick's changes. Once the loop returns, the quit notification goes out,
    // which is what gives the game its chance to save.
    int RunInteractive() {
        platform_.Install();
        Platform::Sdl::WindowLoop::Run(platform_, [this](float dt) {
            Engine::Runtime::Tick(dt);
            Present();
        });
        Engine::Runtime::SendQuit();
        return 0;
    }

    int RunScript(SampleSession& session, std::istream& lines) {
        // Scripted fingers, as in orvex-sample-sim; the window only shows what they do.
        Platform::Headless::HeadlessPlatform& headless = Platform::Headless::HeadlessPlatform::Install();
        // The window platform is handed the headless touch tracker, the same one the script taps
        // through below, so both work on one set of touches.
        platform_.Install(&headless.touches().tracker());
        // The hook captures this, so the window must outlive the session's last frame. In main the
        // window is declared before the session and is therefore destroyed after it.
        session.SetFrameHook([this] {
            if (platform_.PumpEvents()) {
                // Quit is sent before the throw because the exception abandons the remaining
                // commands, and the game would otherwise end without its quit notification.
                Engine::Runtime::SendQuit();
                throw ScriptError("the window was closed");
            }
            Present();
        });
        SampleScript script(session, headless.touches().tracker(), std::cout);
        script.AddCommand("screenshot", [this](const std::string& file) {
            // The command needs an argument; without one it raises a script error before anything
            // is drawn.
            if (file.empty()) throw ScriptError("screenshot takes a file name");
            Screenshot(file);
        });
        return script.Run(lines, std::cerr);
    }

private:
    // Constructed first in the window's constructor, so a display that cannot be opened throws
    // before anything else exists.
    Platform::Sdl::SdlPlatform platform_;
    Engine::Render::DrawList list_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    try {
        // Stays empty in interactive mode. The script source is created before the window, so a
        // failure there is reported without a window having opened.
        std::optional<ScriptSource> script;
        if (!options.script.empty()) script.emplace(options.script);
        SampleWindow window(options.platform);
        // SDL's per-user folder is looked up only when --data-dir was not given, and must be
        // filled in before the session is built from these options.
        if (options.sample.dataDir.empty())
            options.sample.dataDir = Platform::Sdl::SdlPlatform::PrefPath(SampleSession::kFolderName);
        SampleSession session(options.sample);
        return script ? window.RunScript(session, script->lines()) : window.RunInteractive();
    } catch (const Platform::Sdl::SdlError& error) {
        std::fprintf(stderr,
                     "orvex-sample: %s\nWithout a display, orvex-sample-sim runs the sample headless.\n",
                     error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvex-sample: %s\n", error.what());
        return 1;
    }
}
