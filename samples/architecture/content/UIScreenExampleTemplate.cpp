/*
 * Builds the text-editing screen as a tree: headings and a hint on the root, and a panel with the
 * stored text, the field, the save button and the status line. The helpers return the components
 * they add, and BuildScreen stores their addresses in the UIScreenExample component, which reaches
 * its controls through these. The root owns everything and is returned inactive. Positions inside
 * the panel are fixed offsets from its top, so changing one height means checking the rows below
 * it.
 */
#include "content/UIScreenExampleTemplate.h"

#include "UIScreenExample.h"
#include "content/StyleExample.h"
#include "content/UIBuildExample.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/TextField.h"

namespace Orvex::Samples::Architecture::Content::UIScreenExampleTemplate {

namespace {

using Engine::Render::HorizontalAlign;
using Engine::UI::RectLayout;
using namespace UIBuildExample;
namespace Style = StyleExample;

// In the 920 wide panel, centred rows of 800 leave 60 on either side.
constexpr float kContentWidth = 800;
constexpr float kFieldPadding = 36;

// A rectangle centred across its parent, `top` reference pixels below the parent's top edge.
RectLayout Row(float top, float height, float width = kContentWidth) {
    // Row(130, 130), for example, covers 130 to 260 below the parent's top edge.
    return RectLayout::At({0.5f, 0}, {width, height}, {0, top});
}

Engine::UI::Text& Caption(Engine::Node& parent, const std::string& name, float top, const std::string& text) {
    return Label(Node(parent, name, Row(top, 60)), text, Style::kCaptionSize, Style::kSecondaryText);
}

Engine::UI::TextField& AddTextField(Engine::Node& parent, float top) {
    Engine::Node& node = Node(parent, "TextField", Row(top, 140));
    Engine::UI::Sprite frame = Engine::UI::Sprites::RoundedRect(Style::kFieldFill, 24);
    frame.outlineColor = Style::kFieldOutline;
    frame.outlineThickness = 5;
    // The frame catches the pointer, so a tap anywhere in the field's rectangle lands on it, the
    // padding included.
    Picture(node, frame, true);
    auto& field = node.AddComponent<Engine::UI::TextField>();
    field.SetCharacterLimit(kCharacterLimit);

    // The padding narrows the 800 wide field to a view of 728, which keeps text and caret off the
    // outline.
    Engine::Node& view = Node(node, "View", RectLayout::Stretch(kFieldPadding, 0, kFieldPadding, 0));
    view.AddComponent<Engine::UI::Mask>(false);
    // The text sits in the masked view with a default layout instead of a stretched one, and the
    // caret is its child, so moving the text carries the caret along.
    Engine::Node& text = Node(view, "Text", {});
    field.textComponent = &Label(text, "", Style::kFieldTextSize, Style::kText, HorizontalAlign::Left);
    field.textComponent->shadow = false;
    field.placeholder =
        &Label(Node(view, "Hint", RectLayout::Stretch()), "Type a new text", Style::kFieldTextSize,
               Style::kSecondaryText.WithAlpha(0.45f), HorizontalAlign::Left);
    field.placeholder->shadow = false;
    field.caret = &Picture(Node(text, "Caret", RectLayout::At({0, 0.5f}, {6, 72})),
                           Engine::UI::Sprites::Rect(Style::kFieldOutline));
    return field;
}

Engine::UI::Button& AddSaveButton(Engine::Node& parent, float top) {
    Engine::Node& node = Node(parent, "ButtonSave", Row(top, 150, 520));
    Picture(node, Engine::UI::Sprites::ButtonSuccess(), true);
    Label(Node(node, "Label", RectLayout::Stretch()), "SAVE", Style::kButtonLabelSize, Style::kText);
    return node.AddComponent<Engine::UI::Button>();
}

std::unique_ptr<Engine::Node> BuildScreen() {
    auto root = std::make_unique<Engine::Node>("UIScreenExample");
    root->AddComponent<Engine::UI::RectTransform>(RectLayout::Stretch());
    auto& screen = root->AddComponent<UIScreenExample>();

    Label(Node(*root, "Title", Row(230, 130, 1000)), "Orvex sample", Style::kTitleSize, Style::kText);
    Label(Node(*root, "Scene", Row(370, 60, 1000)), "GameArchitectureExample", Style::kCaptionSize,
          Style::kSecondaryText);

    // The panel is 900 high and its last row, the status line, runs from 790 to 850, so another
    // row needs a taller panel.
    Engine::Node& panel = Node(*root, "Panel", Row(500, 900, 920));
    Picture(panel, Engine::UI::Sprites::Panel());
    Caption(panel, "StoredCaption", 60, "Stored text");
    Engine::Node& stored = Node(panel, "Stored", Row(130, 130));
    Picture(stored, Engine::UI::Sprites::RoundedRect(Style::kFieldFill.WithAlpha(0.55f), 24));
    screen.storedLabel = &Label(Node(stored, "StoredText", RectLayout::Stretch(24, 0, 24, 0)), "",
                                Style::kValueSize, Style::kText);
    Caption(panel, "EditCaption", 320, "Edit it");
    // The field ends at 390 + 140 = 530, which leaves 70 before the save button at 600.
    screen.textField = &AddTextField(panel, 390);
    screen.buttonSave = &AddSaveButton(panel, 600);
    screen.statusLabel =
        &Label(Node(panel, "Status", Row(790, 60)), "", Style::kCaptionSize, Style::kSecondaryText);

    Label(Node(*root, "Hint", RectLayout::At({0.5f, 1}, {960, 130}, {0, -110})),
          "The text is saved encrypted in save.db:\nclose the sample, start it again, it is still there.", 36,
          Style::kSecondaryText);
    root->SetActive(false);
    return root;
}

}  // namespace

void Register() {
    Engine::Resources::RegisterTemplate(kPath, BuildScreen);
}

}  // namespace Orvex::Samples::Architecture::Content::UIScreenExampleTemplate
