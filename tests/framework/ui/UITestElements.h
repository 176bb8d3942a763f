#pragma once

// Recording UI elements and a small interface fixture for the UI framework tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UILayer.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupAnim.h"
#include "framework/ui/UIScreen.h"
#include "framework/ui/UIWidget.h"

namespace UITest {

using Trace = std::vector<std::string>;
inline Trace trace;

// Appends every hook and event of the element to `trace`, prefixed by `tag` when one is set.
template <class Base>
class Recording : public Base {
public:
    std::string tag;

    Recording() {
        this->OnElementAppearedEvent.Subscribe([this](Orvex::UI::UIElement&) { Add("Appeared"); });
        this->OnElementDisappearedEvent.Subscribe([this](Orvex::UI::UIElement&) { Add("Disappeared"); });
    }

protected:
    void OnStart() override { Add("OnStart"); }
    void OnEnabled() override { Add("OnEnabled"); }
    void OnDisabled() override { Add("OnDisabled"); }
    void OnPreShow() override { Add("OnPreShow"); }
    void OnShow() override { Add("OnShow"); }
    void OnHide() override { Add("OnHide"); }

    void Add(const std::string& entry) const { trace.push_back(tag.empty() ? entry : tag + "." + entry); }
};

class TestScreen final : public Recording<Orvex::UI::UIScreen> {};
class TestWidget final : public Recording<Orvex::UI::UIWidget> {};
class TestPopup final : public Recording<Orvex::UI::UIPopup> {};
class OtherPopup final : public Recording<Orvex::UI::UIPopup> {};

class TestPopupAnim final : public Recording<Orvex::UI::UIPopupAnim> {
public:
    int closeClicks = 0;

protected:
    void OnCloseButtonClick() override {
        ++closeClicks;
        UIPopupAnim::OnCloseButtonClick();
    }
};

// A layer root in the active scene: a canvas and a UILayer.
inline Orvex::UI::UILayer& MakeLayer(Orvex::UI::Layer layer, const std::string& name = "Layer") {
    Engine::Node& node = Engine::Scene::Active().CreateRoot(name);
    node.AddComponent<Engine::UI::Canvas>();
    return node.AddComponent<Orvex::UI::UILayer>(layer);
}

// A detached node carrying T, for a test to author before it joins the scene.
template <class T>
struct Built {
    std::unique_ptr<Engine::Node> node;
    T& element;
};
template <class T>
Built<T> Build(const std::string& name, bool active) {
    auto node = std::make_unique<Engine::Node>(name);
    node->SetActive(active);
    T& element = node->template AddComponent<T>();
    return {std::move(node), element};
}

// An element placed under `parent`, stored inactive unless asked.
template <class T>
T& AddElement(Engine::Node& parent, const std::string& name, bool active = false) {
    Built<T> built = Build<T>(name, active);
    parent.AddChild(std::move(built.node));
    return built.element;
}

}  // namespace UITest
