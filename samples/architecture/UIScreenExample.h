#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Color.h"
#include "framework/ui/UIScreen.h"

namespace Engine::UI {
class Button;
class Text;
class TextField;
}  // namespace Engine::UI

namespace Orvex::Samples::Architecture {

// The sample's one screen: the text DummyRepository holds, a field to edit it and a button (or Enter)
// that has DummyInteractor store the edit and save the game, confirmed by UIPopupSaved. The UI
// controller shows it when the scene is ready.
class UIScreenExample final : public Orvex::UI::UIScreen {
public:
    static constexpr const char* kSavedText = "Saved";
    static constexpr const char* kUnsavedText = "Not saved yet";
    static constexpr const char* kBlankText = "Type a text first";

    // Authored.
    Engine::Ref<Engine::UI::Text> storedLabel;
    Engine::Ref<Engine::UI::TextField> textField;
    Engine::Ref<Engine::UI::Button> buttonSave;
    Engine::Ref<Engine::UI::Text> statusLabel;

    // The edit is stored and saved through DummyInteractor; on a failed save the stored text stays as
    // it was, the edit stays in the field and the status says why.
    void Save();

protected:
    void OnPreShow() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnTextChanged(const std::string& text);
    void OnTextSubmitted(const std::string& text);
    void ShowStored(const std::string& text);
    void ShowStatus(const std::string& text, Engine::Render::Color color);
};

}  // namespace Orvex::Samples::Architecture
