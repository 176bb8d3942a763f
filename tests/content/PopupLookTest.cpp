// The popups as a player sees them: each opened in the real main scene, its frame drawn, and every
// label's colour measured against what is drawn behind it there — tints, translucent veils and all —
// rather than against the palette's intended pairs.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/ui/UIPalette.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/DrawList.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/render/FrameRenderer.h"
#include "game/skins/PlayerSkinCollectingInteractor.h"
#include "game/ui/UIPopupMap.h"
#include "game/ui/UIPopupSkins.h"
#include "game/ui/UIPopupSummary.h"
#include "game/ui/UIPopupWin.h"
#include "support/content/HeadlessMainScene.h"

namespace {

using Engine::Render::Color;
using Engine::Render::DrawCommand;
using Engine::Render::ShapeCommand;
using Engine::Render::TextCommand;
namespace Palette = Gravlo::Content::UIPalette;

// The colour a shape shows at a point, or none when the point is outside its bounds.
std::optional<Color> FillAt(const ShapeCommand& shape, Engine::Vec2 point) {
    const auto& box = shape.bounds;
    if (point.x < box.x || point.x > box.xMax() || point.y < box.y || point.y > box.yMax())
        return std::nullopt;
    const float down = box.height > 0 ? (point.y - box.y) / box.height : 0;
    return Color::Lerp(shape.fill.top, shape.fill.bottom, down);
}

// What shows behind a label drawn at `index`: the last opaque shape under the point with every
// translucent one drawn over it since.
Color Behind(const Engine::Render::DrawList& list, std::size_t index, Engine::Vec2 point) {
    std::size_t base = 0;
    for (std::size_t i = index; i-- > 0;) {
        const auto* shape = std::get_if<ShapeCommand>(&list[i]);
        const auto fill = shape ? FillAt(*shape, point) : std::nullopt;
        if (fill && fill->a >= 0.99f) {
            base = i;
            break;
        }
    }
    Color behind = Color::Black();
    for (std::size_t i = base; i < index; ++i)
        if (const auto* shape = std::get_if<ShapeCommand>(&list[i]))
            if (const auto fill = FillAt(*shape, point)) behind = Palette::Over(*fill, behind);
    return behind;
}

struct Reading {
    std::string text;
    float contrast;
};

// Every visible label of the frame with its worst contrast over its height.
std::vector<Reading> Readings(const Engine::Render::DrawList& list) {
    std::vector<Reading> readings;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto* text = std::get_if<TextCommand>(&list[i]);
        if (!text || text->text.empty() || text->color.a < 0.5f) continue;
        const Engine::Vec2 centre = text->bounds.center();
        float worst = 100;
        for (const float dy : {-0.25f, 0.0f, 0.25f}) {
            const Engine::Vec2 at{centre.x, centre.y + dy * std::min(text->bounds.height, text->size * 1.2f)};
            const Color behind = Behind(list, i, at);
            worst = std::min(worst, Palette::Contrast(Palette::Over(text->color, behind), behind));
        }
        readings.push_back({text->text, worst});
    }
    return readings;
}

class PopupsAsShown : public Testing::HeadlessMainScene {
protected:
    Engine::Render::DrawList Drawn() {
        Engine::Render::DrawList list;
        renderer.Build(list);
        return list;
    }
    // Fails for every label of the frame below the contrast a label must reach.
    void ExpectEveryLabelReads(const std::string& shown, const std::vector<std::string>& mustShow) {
        const auto readings = Readings(Drawn());
        for (const Reading& reading : readings)
            EXPECT_GE(reading.contrast, Palette::kMinContrast) << shown << ": \"" << reading.text << "\"";
        for (const std::string& text : mustShow)
            EXPECT_TRUE(std::any_of(readings.begin(), readings.end(),
                                    [&](const Reading& reading) { return reading.text == text; }))
                << shown << " shows \"" << text << "\"";
    }
    Engine::Node& Popup(const char* name) const {
        return *Interface().Find(std::string("UICanvas/LayerPopup/") + name);
    }
    static Gravlo::Gameplay::StageObject& Stage() {
        return *Orvex::Architecture::Game::GetInteractor<Gravlo::Gameplay::StageInteractor>()->currentStage;
    }
    static Gravlo::Gameplay::BallObject& Ball() {
        return *Engine::Scene::Active().FindFirst<Gravlo::Gameplay::BallObject>();
    }

    Gravlo::Render::FrameRenderer renderer;
};

TEST_F(PopupsAsShown, TheSkinsPopupsLabelsReadOnEveryOpenAndEveryTab) {
    for (int open = 1; open <= 3; ++open) {
        TapOn(*Screen().Find("ButtonSkins"));
        Seconds(0.6);
        auto* popup = Engine::Scene::Active().FindFirst<Gravlo::UI::UIPopupSkins>();
        ASSERT_TRUE(popup && popup->isActive());
        ExpectEveryLabelReads("skins popup, open " + std::to_string(open),
                              {"SIMPLE", "RARE", "LEGENDARY", "SKINS"});
        for (const char* tab : {"TabRare", "TabLegendary", "TabSimple"}) {
            TapOn(*popup->node().Find(std::string("Panel/") + tab));
            Seconds(0.2);
            ExpectEveryLabelReads(std::string("skins popup on ") + tab, {});
        }
        TapOn(*popup->node().Find("Panel/ButtonCloseSkins"));
        ASSERT_TRUE(Until(
            [&] {
                return !Engine::Scene::Active().FindFirst<Gravlo::UI::UIPopupSkins>() ||
                       !Engine::Scene::Active().FindFirst<Gravlo::UI::UIPopupSkins>()->isActive();
            },
            2));
        Seconds(0.2);
    }
}

// Every chapter's page, with won, locked and the story's tiles on the first: the numbers on each fill,
// the chapter's name in its accent.
TEST_F(PopupsAsShown, TheMapsLabelsReadOnEveryChapter) {
    for (int won = 0; won < 2; ++won) {
        Stage().endOfStage->OnBallTrigerred(Ball());
        const auto win = [] { return Engine::Scene::Active().FindFirst<Gravlo::UI::UIPopupWin>(); };
        ASSERT_TRUE(Until([&] { return win() && win()->isActive(); }, 2));
        Seconds(1);
        win()->buttonNextLevel->onClick.Raise();
        ASSERT_TRUE(Until([&] { return !win() || !win()->isActive(); }, 2));
    }
    TapOn(*Screen().Find("ButtonMap"));
    Seconds(0.6);
    auto* map = Engine::Scene::Active().FindFirst<Gravlo::UI::UIPopupMap>();
    ASSERT_TRUE(map && map->isActive());
    for (std::size_t page = 0; page < map->chapters().size(); ++page) {
        ExpectEveryLabelReads("map, chapter " + std::to_string(page + 1), {"MAP"});
        if (page + 1 < map->chapters().size()) {
            TapOn(*map->node().Find("Panel/ButtonMapNext"));
            Seconds(0.2);
        }
    }
    EXPECT_EQ(map->shownChapter() + 1, map->chapters().size());
}

TEST_F(PopupsAsShown, TheResultPopupsAndTheSummaryReadAsShown) {
    EndLiveStage(false);
    Seconds(1.2);
    ExpectEveryLabelReads("defeat popup", {});
    TapOn(*Popup("UIPopupDefeat").Find("Panel/ButtonRestart"));
    Seconds(0.6);

    // A win that fills the bar: the win popup, then the summary over it.
    auto* collecting =
        Orvex::Architecture::Game::GetInteractor<Gravlo::Skins::PlayerSkinCollectingInteractor>();
    collecting->AddProgress(0.95f - collecting->progressNormalized());
    collecting->progressNormalizedOld = collecting->progressNormalized();
    Stage().endOfStage->OnBallTrigerred(Ball());
    Seconds(0.6);
    ExpectEveryLabelReads("win popup", {});
    ASSERT_TRUE(Until(
        [] {
            auto* summary = Engine::Scene::Active().FindFirst<Gravlo::UI::UIPopupSummary>();
            return summary && summary->isActive();
        },
        10));
    Seconds(3.5);  // until NO, THANKS is shown
    ExpectEveryLabelReads("summary popup", {"GET IT", "NO, THANKS"});
}

}  // namespace
