/*
 * Answers questions about the running sample by reading the active scene and the game's state
 * afresh on each call, keeping nothing in between. Controls are found by walking the node tree,
 * and their screen rectangles give the points a script can tap. State gathers the same kind of
 * facts into one JSON object, leaving out what does not exist before the game is initialised.
 */
#include "app/SampleProbe.h"

#include "DummyRepository.h"
#include "UIPopupSaved.h"
#include "UIScreenExample.h"
#include "engine/JsonWriter.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextInput.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UITraversal.h"
#include "framework/Game.h"
#include "framework/LoadingScreenVisualBase.h"

namespace Orvex::Samples::Architecture::App::SampleProbe {

namespace {

using Orvex::Architecture::Game;
using Orvex::Architecture::State;

const char* StateName(State state) {
    switch (state) {
        case State::NotInitialized:
            return "NotInitialized";
        case State::Initializing:
            return "Initializing";
        case State::Initialized:
            return "Initialized";
    }
    // Reached only for a value that is none of the enumerators. With no default case, compilers
    // can warn when a new state is missing above.
    return "?";
}

// Searches depth first, a node before its children and the children in order, so the first usable
// match wins when names repeat.
Engine::UI::Selectable* FindIn(const Engine::Node& node, const std::string& name) {
    // An inactive node ends the search of its whole subtree.
    if (!node.activeInHierarchy()) return nullptr;
    auto* control = node.GetComponent<Engine::UI::Selectable>();
    // A node with the right name but a disabled or non-interactable control does not stop the
    // search; its children are still tried.
    if (control && node.name() == name && control->isActiveAndEnabled() && control->interactable)
        return control;
    for (std::size_t i = 0; i < node.childCount(); ++i)
        if (auto* found = FindIn(node.child(i), name)) return found;
    return nullptr;
}

// Adds keys to the object State has already opened. The screen's references are used without a
// check, so the label, field and status must be assigned.
void WriteScreen(Engine::JsonWriter& json, const UIScreenExample& screen) {
    const Engine::UI::TextField& field = *screen.textField;
    json.Key("label");
    json.String(screen.storedLabel->text);
    json.Key("field");
    json.BeginObject();
    json.Key("text");
    json.String(field.text());
    json.Key("caret");
    json.Unsigned(field.caretPosition());
    json.Key("focused");
    json.Bool(field.isFocused());
    json.EndObject();
    json.Key("status");
    json.String(screen.statusLabel->text);
}

}  // namespace

bool IsInitialized() {
    // Before "::" the lookup ignores functions, so this finds the enum and not the function State
    // declared in the header.
    return Game::state() == State::Initialized;
}

Engine::UI::Selectable* FindControl(const std::string& name) {
    const Engine::Scene& scene = Engine::Scene::Active();
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (auto* found = FindIn(scene.root(i), name)) return found;
    return nullptr;
}

// Gives nothing when the node has no screen rectangle, which callers must check before using the
// point.
std::optional<Engine::Vec2> CentreOf(const Engine::UI::Selectable& control) {
    const auto rect = Engine::UI::UITraversal::ScreenRectOf(control.node());
    if (!rect) return std::nullopt;
    return rect->center();
}

bool IsTyping() {
    return Engine::TextInput::active();
}

std::string State() {
    const Engine::Scene& scene = Engine::Scene::Active();
    const auto* loading = scene.FindFirst<Orvex::Core::Loadging::LoadingScreenVisualBase>();
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("frame");
    json.Unsigned(Engine::Time::frameCount());
    json.Key("game");
    json.String(StateName(Game::state()));
    json.Key("loading");
    // A scene with no loading screen reports false, the same as one whose loading screen is
    // inactive.
    json.Bool(loading && loading->isActive());
    // The repository and the screen exist once the game is initialised.
    if (const auto* screen = IsInitialized() ? scene.FindFirst<UIScreenExample>() : nullptr) {
        json.Key("stored");
        json.String(Game::GetRepository<DummyRepository>()->text());
        WriteScreen(json, *screen);
        // Up from its show until its hide animation has ended.
        const auto* popup = scene.FindFirst<UIPopupSaved>();
        json.Key("popup");
        json.Bool(popup && popup->isActive());
    }
    json.EndObject();
    return json.text();
}

}  // namespace Orvex::Samples::Architecture::App::SampleProbe
