/*
 * Carries text entry between the engine and the page's input element. Outgoing calls turn the
 * field's reference rect into CSS pixels and pass it to host.js with the text and caret; incoming
 * calls from the page are queued as engine text input events. Install must run before the page can
 * ask about text fields, since orvex_text_field_at reaches the object through the installed
 * pointer.
 */
#include "platform/web/WebTextInput.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/TextInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"

// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(void, orvex_text_entry_start, (const char* text, int caret, double x, double y, double w, double h,
                                      int limit), {
    OrvexHost.textEntry.start(UTF8ToString(text), caret, x, y, w, h, limit);
});
EM_JS(void, orvex_text_entry_update, (const char* text, int caret, double x, double y, double w, double h), {
    OrvexHost.textEntry.update(UTF8ToString(text), caret, x, y, w, h);
});
EM_JS(void, orvex_text_entry_stop, (), { OrvexHost.textEntry.stop(); });
// Takes a byte length because the measured line comes from a string_view, which need not end in a
// zero byte.
EM_JS(double, orvex_text_width, (const char* text, int length, double size), {
    return OrvexHost.textEntry.measure(UTF8ToString(text, length), size);
});
// clang-format on

namespace Platform::Web {

namespace {

struct CssPlace {
    double x, y, width, height;
};

CssPlace PlaceOf(const WebScreen& screen, const Engine::TextInputRequest& request) {
    const WebScreen::CssRect css = screen.ReferenceToCss(request.rect);
    return {css.left, css.top, css.width, css.height};
}

}  // namespace

WebTextInput::~WebTextInput() {
    // An instance that was never installed, or that a later Install replaced, must leave the
    // engine's hooks alone.
    if (installed_ != this) return;
    installed_ = nullptr;
    // The back end is cleared only while it is still this object, so one set by other code stays
    // in place.
    if (Engine::TextInput::backend() == this) Engine::TextInput::SetBackend(nullptr);
    Engine::UI::TextMetrics::SetMeasure(nullptr);
}

void WebTextInput::Install() {
    installed_ = this;
    Engine::TextInput::SetBackend(this);
    Engine::UI::TextMetrics::SetMeasure([](std::string_view line, float size) {
        return static_cast<float>(orvex_text_width(line.data(), static_cast<int>(line.size()), size));
    });
}

void WebTextInput::Start(const Engine::TextInputRequest& request) {
    const CssPlace place = PlaceOf(screen_, request);
    // c_str() has to stay valid only during the call, as UTF8ToString copies the bytes into a
    // JavaScript string. The character limit is sent here and not in Update, so it holds for the
    // whole entry.
    orvex_text_entry_start(request.text.c_str(), static_cast<int>(request.caret), place.x, place.y,
                           place.width, place.height, static_cast<int>(request.characterLimit));
}

void WebTextInput::Update(const Engine::TextInputRequest& request) {
    const CssPlace place = PlaceOf(screen_, request);
    orvex_text_entry_update(request.text.c_str(), static_cast<int>(request.caret), place.x, place.y,
                            place.width, place.height);
}

void WebTextInput::Stop() {
    orvex_text_entry_stop();
}

bool WebTextInput::IsTextFieldAt(double clientX, double clientY) const {
    const Engine::UI::Selectable* control =
        Engine::UI::EventSystem::ControlAt(screen_.CssToReference(clientX, clientY));
    // A null control or one of another type casts to null, so a tap on empty space or on a button
    // gives false.
    const auto* field = dynamic_cast<const Engine::UI::TextField*>(control);
    return field && field->interactable && Engine::UI::EventSystem::current() &&
           Engine::UI::EventSystem::current()->isActiveAndEnabled();
}

}  // namespace Platform::Web

extern "C" {

EMSCRIPTEN_KEEPALIVE void orvex_text_entry_changed(const char* text, int caret) {
    // A negative caret would turn into a huge offset in the cast to size_t, so it is dropped along
    // with a null text.
    if (!text || caret < 0) return;
    Engine::TextInput::Push(Engine::TextInputEvent::Replace(text, static_cast<std::size_t>(caret)));
}

EMSCRIPTEN_KEEPALIVE void orvex_text_entry_submitted() {
    Engine::TextInput::Push(Engine::TextInputEvent::Key(Engine::TextInputEvent::Kind::Submit));
}

EMSCRIPTEN_KEEPALIVE void orvex_text_entry_dismissed() {
    Engine::TextInput::Push(Engine::TextInputEvent::Key(Engine::TextInputEvent::Kind::Dismiss));
}

EMSCRIPTEN_KEEPALIVE int orvex_text_field_at(double clientX, double clientY) {
    const Platform::Web::WebTextInput* input = Platform::Web::WebTextInput::installed();
    // With nothing installed the answer is 0.
    return input && input->IsTextFieldAt(clientX, clientY) ? 1 : 0;
}
}
