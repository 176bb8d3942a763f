#include "UIScreenExample.h"

#include <string>

#include "DummyRepository.h"
#include "content/StyleExample.h"
#include "engine/Connection.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UITraversal.h"
#include "framework/ArchitectureExtentions.h"
#include "framework/Game.h"
#include "framework/storage/Storage.h"
#include "framework/ui/UIExtentions.h"

namespace Orvex::Samples::Architecture {

using Orvex::Architecture::Game;
using Orvex::Architecture::Extentions::ArchitectureExtentions;
using Orvex::Architecture::Extentions::UIExtentions;
using Orvex::Architecture::StorageSystem::Storage;
namespace Style = Content::StyleExample;

void UIScreenExample::OnPreShow() {
    const std::string& stored = ArchitectureExtentions::GetRepository<DummyRepository>(*this)->text();
    ShowStored(stored);
    textField->SetTextWithoutNotify(stored);
    statusLabel->text.clear();
}

void UIScreenExample::OnEnabled() {
    UIExtentions::AddListener(*buttonSave, this, &UIScreenExample::Save);
    textField->onValueChanged.Subscribe(this, &UIScreenExample::OnTextChanged);
    textField->onSubmit.Subscribe(this, &UIScreenExample::OnTextSubmitted);
}

void UIScreenExample::OnDisabled() {
    UIExtentions::RemoveListener(*buttonSave, this, &UIScreenExample::Save);
    textField->onValueChanged.Unsubscribe(this, &UIScreenExample::OnTextChanged);
    textField->onSubmit.Unsubscribe(this, &UIScreenExample::OnTextSubmitted);
}

void UIScreenExample::Save() {
    auto* repository = ArchitectureExtentions::GetRepository<DummyRepository>(*this);
    const std::string previous = repository->text();
    repository->SetText(textField->text());
    // A failed save is logged and changes nothing stored; the screen says so and keeps the edit.
    std::string failure;
    {
        const Engine::Connection listening =
            Storage::OnSaveFailedEvent.Connect([&](const std::string& reason) { failure = reason; });
        Game::SaveGame();
    }
    if (!failure.empty()) {
        repository->SetText(previous);
        Engine::Log::Error("The text was not saved: " + failure);
        ShowStatus("Not saved: " + failure, Style::kError);
        return;
    }
    ShowStored(repository->text());
    ShowStatus(kSavedText, Style::kSuccess);
}

void UIScreenExample::OnTextChanged(const std::string& text) {
    const bool unsaved = text != ArchitectureExtentions::GetRepository<DummyRepository>(*this)->text();
    if (unsaved)
        ShowStatus(kUnsavedText, Style::kSecondaryText);
    else
        statusLabel->text.clear();
}

void UIScreenExample::OnTextSubmitted(const std::string&) {
    Save();
}

void UIScreenExample::ShowStored(const std::string& text) {
    storedLabel->text = text;
    // A long text gets a smaller size rather than running out of its box.
    const auto box = Engine::UI::UITraversal::LayoutRectOf(storedLabel->node());
    const float width = Engine::UI::TextMetrics::Width(text, Style::kValueSize);
    storedLabel->fontSize =
        box && width > box->width ? Style::kValueSize * box->width / width : Style::kValueSize;
}

void UIScreenExample::ShowStatus(const std::string& text, Engine::Render::Color color) {
    statusLabel->text = text;
    statusLabel->color = color;
}

}  // namespace Orvex::Samples::Architecture
