/*
 * Ties the window, renderer, sound, input and notifications together for a frame loop. Install
 * puts the backends into the engine's global slots, and the destructor takes them out again. In a
 * frame, PumpEvents routes SDL events and sets the engine's Screen, Render draws the game or the
 * video's cover, and Present shows the result and gives the music some time. Both event routing
 * and drawing ask AdOverlay::Current whether the game or the cover is in charge.
 */
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioOutput.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/MusicMaker.h"
#include "engine/TextInput.h"
#include "engine/ui/TextMetrics.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlError.h"

namespace Platform::Sdl {

// Members are built in the order the class declares them, so SDL is up before the window, and the
// window before the renderer that draws through it; reordering the fields would break this.
SdlPlatform::SdlPlatform(const Options& options)
    : safeArea_(options.safeArea),
      window_(options.window),
      fonts_(options.font),
      renderer_(window_.renderer(), fonts_) {
    UpdateGeometry();
}

// The body runs before the members are destroyed, so the backends are detached while they still
// exist.
SdlPlatform::~SdlPlatform() {
    if (!installed_) return;
    // Detach only what is still ours: a test or a reset may have installed something else since.
    if (Engine::AudioOutput::backend() == &audio_) Engine::AudioOutput::SetBackend(nullptr);
    if (Engine::Device::backend() == &device_) Engine::Device::SetBackend(nullptr);
    if (pointerInstalled_ && Engine::Input::source() == &pointer_.tracker())
        Engine::Input::SetSource(nullptr);
    if (Engine::TextInput::backend() == &keyboard_) Engine::TextInput::SetBackend(nullptr);
    // The measuring function captures this object and must not outlive it.
    Engine::UI::TextMetrics::SetMeasure(nullptr);
}

void SdlPlatform::Install(Engine::TouchTracker* scriptedFingers) {
    Engine::AudioOutput::SetBackend(&audio_);
    Engine::Device::SetBackend(&device_);
    Engine::UI::TextMetrics::SetMeasure(
        [this](std::string_view line, float size) { return renderer_.TextWidth(line, size); });
    if (scriptedFingers) {
        pointer_.FeedInto(*scriptedFingers);
    } else {
        Engine::Input::SetSource(&pointer_.tracker());
        Engine::TextInput::SetBackend(&keyboard_);
    }
    installed_ = true;
    // With scripted fingers the touch source was set by someone else, so the destructor must leave
    // it alone.
    pointerInstalled_ = !scriptedFingers;
}

void SdlPlatform::UpdateGeometry() {
    const SDL_Point windowSize = window_.windowSize(), output = window_.outputSize();
    pointer_.SetGeometry(windowSize.x, windowSize.y, output.x, output.y);
}

void SdlPlatform::ApplyScreen() const {
    const Letterbox& box = pointer_.letterbox();
    // Window pixels → output pixels → reference pixels, less the bars that already keep clear.
    const SDL_Point windowSize = window_.windowSize(), output = window_.outputSize();
    const float toOutputX = static_cast<float>(output.x) / static_cast<float>(std::max(windowSize.x, 1));
    const float toOutputY = static_cast<float>(output.y) / static_cast<float>(std::max(windowSize.y, 1));
    // With a top edge of 50 window pixels, 2 output pixels to each, a bar of 40 and a scale of 2,
    // the inset is (100 - 40) / 2 = 30 reference pixels.
    const auto inside = [&box](float edge, float bar) { return (edge - bar) / box.scale(); };
    const float barX = box.offset().x, barY = box.offset().y;
    Engine::Screen::Set(
        box.frameHeight(),
        {inside(safeArea_.top * toOutputY, barY), inside(safeArea_.right * toOutputX, barX),
         inside(safeArea_.bottom * toOutputY, barY), inside(safeArea_.left * toOutputX, barX)});
}

bool SdlPlatform::HandleForAd(const SDL_Event& event) {
    // Looked up per event: a skip earlier in the same batch ends the video.
    if (!AdOverlay::Current()) return false;
    if (PointerInput::IsPointerEvent(event)) {
        if (const auto pointing = pointer_.Locate(event)) {
            if (pointing->phase == PointerInput::Pointing::Phase::Down)
                adOverlay_.PointerDown(pointing->at);
            else if (pointing->phase == PointerInput::Pointing::Phase::Up)
                adOverlay_.PointerUp(pointing->at);
        }
        // Moves, other buttons and the wheel are swallowed as well, so no pointer event reaches
        // the game under the cover.
        return true;
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat &&
        (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
        AdOverlay::Skip();
        return true;
    }
    return false;
}

bool SdlPlatform::PumpEvents() {
    const bool adShown = AdOverlay::Current().has_value();
    // The video covers the game: fingers held on it lift, so the game sees no release later.
    if (adShown && !adShown_) pointer_.CancelAll();
    if (!adShown) adOverlay_.Cancel();
    // Kept for the next pump, so the game's fingers are canceled once, when the video appears.
    adShown_ = adShown;

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
            UpdateGeometry();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            pointer_.CancelAll();  // the release would go to another window
            adOverlay_.Cancel();
        }
        // Comes after the window checks, so resizing and losing focus are still dealt with during
        // a video.
        if (HandleForAd(event)) continue;
        // The first handler to return true ends the chain; notifications get what is left.
        if (!pointer_.Handle(event) && !keyboard_.Handle(event)) notifications_.Handle(event);
    }
    if (QuitSignals::received()) notifications_.RequestQuit();
    ApplyScreen();
    return notifications_.quitRequested();
}

void SdlPlatform::PushClick(Engine::Vec2 reference) {
    const Engine::Vec2 at = pointer_.ToWindow(reference);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        // Zeroed, so the event's mouse id is 0 and not SDL_TOUCH_MOUSEID, and PointerInput does
        // not drop the click as a synthetic duplicate.
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(window_.window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        // SDL's mouse positions are whole window pixels, so 270.6 becomes 271.
        event.button.x = static_cast<Sint32>(std::lround(at.x));
        event.button.y = static_cast<Sint32>(std::lround(at.y));
        if (SDL_PushEvent(&event) < 0) throw SdlError("Cannot queue a click");
    }
}

void SdlPlatform::Render(const Engine::Render::DrawList& list) {
    const SDL_Point output = window_.outputSize();
    if (const auto playback = AdOverlay::Current()) {
        // Opaque and still: nothing of the game shows through or shakes it.
        adList_.Clear();
        AdOverlay::Build(*playback, adList_);
        renderer_.SetOutput(output.x, output.y, {});
        renderer_.Draw(adList_);
        return;
    }
    renderer_.SetOutput(output.x, output.y, device_.shakeOffset());
    renderer_.Draw(list);
}

void SdlPlatform::Present() {
    renderer_.Present();
    audio_.MakeMusic(Engine::MusicMaker::kMsAFrame);
}

void SdlPlatform::SaveScreenshot(const Engine::Render::DrawList& list, const std::filesystem::path& file) {
    Render(list);
    // Read before Present, after which SDL does not guarantee the drawn picture. The file is
    // written last, so a failed write still leaves the frame shown.
    const SdlRenderer::Pixels pixels = renderer_.ReadPixels();
    Present();
    PngFile::Write(file, pixels.width, pixels.height, pixels.rgba);
}

std::filesystem::path SdlPlatform::PrefPath(const char* application) {
    char* path = SDL_GetPrefPath(nullptr, application);
    if (!path) return {};
    std::filesystem::path folder(path);
    // SDL allocates the string and leaves freeing it to the caller; the path above holds its own
    // copy.
    SDL_free(path);
    return folder;
}

}  // namespace Platform::Sdl
