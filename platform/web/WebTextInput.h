#pragma once

#include "engine/ITextInputBackend.h"
#include "platform/web/WebScreen.h"

namespace Platform::Web {

// Text entry in the page. While a text field of the game has the focus, the page's hidden input
// (index.html #text-entry, driven by host.js OrvexHost.textEntry) holds the field's text over the
// field's place, so a phone opens its keyboard and types into it — with its own word completion and
// composition; each change comes back whole, as the text and caret (a Replace edit), Enter as Submit
// and the keyboard put away as Dismiss. A tap on a field focuses the input at once, inside the touch's
// own handler, since phones open a keyboard only there. Its text widths come from the page's font.
class WebTextInput final : public Engine::ITextInputBackend {
public:
    explicit WebTextInput(const WebScreen& screen) : screen_(screen) {}
    ~WebTextInput() override;
    WebTextInput(const WebTextInput&) = delete;
    WebTextInput& operator=(const WebTextInput&) = delete;

    // Plugs it into the engine as the text back end and text measure, and answers the page's calls.
    void Install();

    void Start(const Engine::TextInputRequest& request) override;
    void Update(const Engine::TextInputRequest& request) override;
    void Stop() override;

    // Whether a tap at this point of the page (CSS pixels) lands on a text field that takes the focus.
    bool IsTextFieldAt(double clientX, double clientY) const;

    static WebTextInput* installed() { return installed_; }

private:
    const WebScreen& screen_;
    static inline WebTextInput* installed_ = nullptr;
};

}  // namespace Platform::Web

// Called by host.js.
extern "C" {
// The input's whole text and its caret as a byte offset into that text.
void orvex_text_entry_changed(const char* text, int caret);
void orvex_text_entry_submitted();
void orvex_text_entry_dismissed();
// 1 when a tap at (clientX, clientY) lands on a text field that takes the focus.
int orvex_text_field_at(double clientX, double clientY);
}
