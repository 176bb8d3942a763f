#include "content/ui/StageNoticeTemplate.h"

#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/ui/UIWidgetChapterCard.h"
#include "game/ui/UIWidgetStageHint.h"

namespace Gravlo::Content {

namespace {

using Engine::UI::RectLayout;
using namespace UIBuild;

constexpr float kWidth = 900, kHeight = 190;

// A notice's place, its pill and the group that fades both. It catches no touch, so a finger held on
// it plays the stage.
template <class Widget>
Widget& AddPanel(Engine::Node& screen, const char* name, float top) {
    Engine::Node& node = Rect(screen, name, RectLayout::At({0.5f, 0}, {kWidth, kHeight}, {0, top}));
    auto& widget = node.AddComponent<Widget>();
    widget.group = &node.AddComponent<Engine::UI::CanvasGroup>(0.0f);
    AddImage(Rect(node, "Backing", RectLayout::Stretch()),
             Engine::UI::Sprites::RoundedRect(UIPalette::kHudBacking, 50));
    return widget;
}

// The description until the first touch, wrapped to the pill.
UI::UIWidgetStageHint& AddStageHint(Engine::Node& screen, float top) {
    auto& widget = AddPanel<UI::UIWidgetStageHint>(screen, "WidgetStageHint", top);
    widget.textHint = &AddLabel(widget.node(), "Text", RectLayout::Stretch(40, 10, 40, 10), "",
                                UIPalette::kCounterSize, UIPalette::kText);
    widget.wrapWidth = kWidth - 100;
    return widget;
}

// The number in the chapter's accent over its rule, the name large under them.
UI::UIWidgetChapterCard& AddChapterCard(Engine::Node& screen, float top) {
    auto& widget = AddPanel<UI::UIWidgetChapterCard>(screen, "WidgetChapterCard", top);
    Engine::Node& node = widget.node();
    widget.textNumber = &AddLabel(node, "Number", RectLayout::At({0.5f, 0}, {kWidth - 80, 52}, {0, 14}), "",
                                  UIPalette::kNoticeSize, UIPalette::kSecondaryText);
    widget.imageRule = &AddImage(Rect(node, "Rule", RectLayout::At({0.5f, 0}, {220, 5}, {0, 70})),
                                 Engine::UI::Sprites::Rect());
    widget.textName = &AddLabel(node, "Name", RectLayout::At({0.5f, 0}, {kWidth - 80, 104}, {0, 78}), "",
                                UIPalette::kPopupTitleSize, UIPalette::kText);
    return widget;
}

}  // namespace

void AddStageNotices(Engine::Node& screen, float top) {
    UI::UIWidgetStageHint& hint = AddStageHint(screen, top);
    hint.after = &AddChapterCard(screen, top);
}

}  // namespace Gravlo::Content
