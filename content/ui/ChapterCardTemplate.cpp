#include "content/ui/ChapterCardTemplate.h"

#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/ui/UIWidgetChapterCard.h"

namespace Gravlo::Content {

using Engine::UI::RectLayout;
using namespace UIBuild;

// At the foot of the screen, clear of the HUD, the stage hint and the first pieces below the ball, which
// a player reads before the first touch; it catches no touch, so holding on it plays the stage.
void AddChapterCard(Engine::Node& screen) {
    constexpr float kWidth = 760, kHeight = 260, kBottom = 40;
    Engine::Node& node =
        Rect(screen, "WidgetChapterCard", RectLayout::At({0.5f, 1}, {kWidth, kHeight}, {0, -kBottom}));
    auto& widget = node.AddComponent<UI::UIWidgetChapterCard>();
    widget.group = &node.AddComponent<Engine::UI::CanvasGroup>(0.0f);
    AddImage(Rect(node, "Backing", RectLayout::Stretch()),
             Engine::UI::Sprites::RoundedRect(UIPalette::kHudBacking, 60));
    widget.textNumber = &AddLabel(node, "Number", RectLayout::At({0.5f, 0}, {kWidth - 80, 60}, {0, 28}), "",
                                  UIPalette::kNoticeSize, UIPalette::kSecondaryText);
    widget.imageRule = &AddImage(Rect(node, "Rule", RectLayout::At({0.5f, 0}, {220, 5}, {0, 96})),
                                 Engine::UI::Sprites::Rect());
    widget.textName = &AddLabel(node, "Name", RectLayout::At({0.5f, 0}, {kWidth - 80, 120}, {0, 116}), "",
                                UIPalette::kPopupTitleSize, UIPalette::kText);
}

}  // namespace Gravlo::Content
