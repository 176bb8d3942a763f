/*
 * Gathers the running game's state into one JSON object and returns it as text. StateReport opens
 * the object, writes the fields that need no game objects, and calls the Write helpers once
 * GameProbe says the game is initialized. The helpers share one JsonWriter and add their keys
 * straight to the open top-level object, so each must close whatever it opens and write a value
 * after each key. What they report is read from the active scene, the repositories and the
 * interactors at the moment of the call; nothing is kept between reports.
 */
#include "game/probe/StateReport.h"

#include "app/SoundSettings.h"
#include "app/VibroSettings.h"
#include "engine/JsonWriter.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "framework/Game.h"
#include "framework/LoadingScreenVisualBase.h"
#include "framework/storage/Storage.h"
#include "framework/ui/EventSystemController.h"
#include "game/daily/DailyClock.h"
#include "game/daily/DailyRecord.h"
#include "game/daily/DailyRepository.h"
#include "game/daily/DailyStageOffer.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/ChapterBook.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StageStarsRepository.h"
#include "game/probe/GameProbe.h"
#include "game/skins/PlayerSkinCollectingInteractor.h"
#include "game/skins/SkinsInteractor.h"
#include "game/ui/UIWidgetLevelValue.h"
#include "game/ui/UIWidgetStarsCollected.h"
#include "game/ui/UIWidgetWelcomeBack.h"

namespace Gravlo::Probe {

namespace {

using Orvex::Architecture::Game;

// Has no default case, so a compiler that warns about unhandled enumerators can point here when a
// state is added; a value outside the three becomes "?" in the report.
const char* StateName(Orvex::Architecture::State state) {
    switch (state) {
        case Orvex::Architecture::State::NotInitialized:
            return "NotInitialized";
        case Orvex::Architecture::State::Initializing:
            return "Initializing";
        case Orvex::Architecture::State::Initialized:
            return "Initialized";
    }
    return "?";
}

// True only when the root node exists, carries the visual component and that component is active,
// so a cover left in the scene but hidden counts as not shown.
bool LoadingScreenShown() {
    const Engine::Node* cover = Engine::Scene::Active().FindRoot("[LOADING_SCREEN]");
    const auto* visual =
        cover ? cover->GetComponent<Orvex::Core::Loadging::LoadingScreenVisualBase>() : nullptr;
    return visual && visual->isActive();
}

// The text a HUD widget shows, if the widget is on screen.
template <class Widget, class TextField>
void WriteHudText(Engine::JsonWriter& json, const char* key, TextField Widget::*field) {
    // Both checks come before the key, since a key without a value would break the JSON. The value
    // goes out as a string even where the text is a number.
    const auto* widget = Engine::Scene::Active().FindFirst<Widget>();
    if (!widget || !(widget->*field)) return;
    json.Key(key);
    json.String((widget->*field)->text);
}

// Each part is tested on its own and left out when its source is absent, so a reader must treat
// these fields as optional one by one.
void WriteGame(Engine::JsonWriter& json) {
    WriteHudText(json, "level", &UI::UIWidgetLevelValue::textLevelValue);
    WriteHudText(json, "stars", &UI::UIWidgetStarsCollected::textStarsCount);
    // The test asks whether there is an index, not whether it is nonzero, so stage 0 is still
    // reported.
    if (const auto stage = GameProbe::LiveStageIndex()) {
        json.Key("stage");
        json.Integer(*stage);
    }
    // The repository pointer is used unchecked, which relies on StateReport calling this only
    // after initialization; the entity may still be null.
    if (const auto* entity = Game::GetRepository<Gameplay::StageRepository>()->repoEntity()) {
        json.Key("saved");
        json.BeginObject();
        json.Key("currentStageIndex");
        json.Integer(entity->currentStageIndex);
        json.Key("fakeStageIndex");
        json.Integer(entity->fakeStageIndex);
        json.EndObject();
    }
    // The position comes from the object the ball component refers to, so both must exist. It is
    // written as [x, y, z].
    if (const auto* ball = Engine::Scene::Active().FindFirst<Gameplay::BallObject>();
        ball && ball->ballObject) {
        const Engine::Vec3 position = ball->ballObject->transform().position();
        json.Key("ball");
        json.BeginArray();
        for (float coordinate : {position.x, position.y, position.z}) json.Float(coordinate);
        json.EndArray();
    }
    if (const auto* input = Game::GetInteractor<Gameplay::InputInteractor>()->inputController()) {
        json.Key("inputBlocked");
        json.Bool(input->isBlocked());
    }
    if (const auto* blocker = Orvex::UI::EventSystemController::instance()) {
        json.Key("uiBlockers");
        json.Integer(blocker->uiBlockersCount());
    }
}

// Each won stage's best, the star total, and the live stage's depth against its best.
void WriteBests(Engine::JsonWriter& json) {
    // Both objects below are keyed by stage id and filled from the same list: a stage "a" with 2
    // stars and a time of 12.5 gives "bestStars": {"a": 2} and "bestTimes": {"a": 12.5}. With no
    // entries they are written as empty objects rather than left out.
    const auto& bests = *Game::GetRepository<Gameplay::StageStarsRepository>();
    json.Key("bestStars");
    json.BeginObject();
    for (const auto& best : bests.repoEntity().stages) {
        json.Key(best.id);
        json.Integer(best.stars);
    }
    json.EndObject();
    json.Key("bestTimes");
    json.BeginObject();
    // A second pass, because the writer emits in order and the stars object has to be closed
    // before the times can start.
    for (const auto& best : bests.repoEntity().stages) {
        json.Key(best.id);
        json.Float(best.time);
    }
    json.EndObject();
    // These four fields have no condition, so they are present whether or not a stage is live.
    const auto& stages = *Game::GetInteractor<Gameplay::StageInteractor>();
    json.Key("starTotal");
    json.Integer(stages.starTotal());
    json.Key("replay");
    json.Bool(stages.isReplaying());
    json.Key("depth");
    json.Float(stages.depth());
    json.Key("bestDepth");
    json.Float(stages.bestDepth());
}

// With no popup up this writes an empty array, so a reader can tell "none shown" from a report
// made before initialization, where the key is absent.
void WritePopups(Engine::JsonWriter& json) {
    json.Key("popups");
    json.BeginArray();
    for (const std::string& type : GameProbe::ShownPopupTypes()) json.String(type);
    json.EndArray();
}

void WriteSkins(Engine::JsonWriter& json) {
    const auto* skins = Game::GetInteractor<Skins::SkinsInteractor>();
    const auto* collecting = Game::GetInteractor<Skins::PlayerSkinCollectingInteractor>();
    json.Key("skin");
    json.BeginObject();
    // "selected" is left out when no skin is selected. It is separate from "worn" below, as the
    // choice and the model on the ball are read from different places.
    if (const Skins::Skin* selected = skins->selectedSkin()) {
        json.Key("selected");
        json.String(selected->info().id());
    }
    // The skin whose model the ball carries.
    for (const Skins::Skin* skin : skins->GetSkinsList())
        if (skin->isSkinObjectCreated()) {
            json.Key("worn");
            json.String(skin->info().id());
        }
    // Ids keep the order of the skins list, and the array is written even when it is empty.
    json.Key("unlocked");
    json.BeginArray();
    for (const Skins::Skin* skin : skins->GetSkinsList())
        if (skin->state().isUnlocked) json.String(skin->info().id());
    json.EndArray();
    json.Key("collecting");
    json.String(collecting->collectingSkin().info().id());
    json.Key("progress");
    json.Float(collecting->progressNormalized());
    json.EndObject();
}

// The daily stage this run offers, the streak as it stands today, and the welcome line while it is up.
void WriteDaily(Engine::JsonWriter& json) {
    // Without the repository or its entity the whole group is skipped, the streak and the welcome
    // line included.
    const auto* repository = Game::GetRepository<Daily::DailyRepository>();
    const Daily::DailyEntity* entity = repository ? repository->repoEntity() : nullptr;
    if (!entity) return;
    // Read once, so the win check and the streak are judged against the same day even if midnight
    // passes during the report.
    const Daily::CivilDate today = Daily::DailyClock::Today();
    if (const auto offer = Daily::DailyStageOffer::Current()) {
        // Looked up by the offer's own date, not by today's, so an offer still standing after
        // midnight keeps showing its own result.
        const auto stars = Daily::DailyRecord::BestStars(*entity, offer->date);
        json.Key("daily");
        json.BeginObject();
        json.Key("date");
        json.String(offer->date.ToString());
        json.Key("signature");
        json.String(offer->signature);
        // Which draw passed the check (8: the fallback) and its quickest win, as the daily report says.
        json.Key("draw");
        json.Integer(offer->draw);
        json.Key("quickestSeconds");
        json.Float(offer->figures.quickestSeconds);
        // No recorded result and a result of 0 stars both read 0 here; "wonToday" tells them apart
        // while the offer is today's.
        json.Key("bestStars");
        json.Integer(stars.value_or(0));
        // Needs both a result and a matching date: an offer of the 5th, won and still up on the
        // 6th, reports false.
        json.Key("wonToday");
        json.Bool(stars.has_value() && offer->date == today);
        json.Key("playing");
        json.Bool(Game::GetInteractor<Gameplay::StageInteractor>()->isPlayingDaily());
        json.EndObject();
    }
    // Outside the offer's block, so the streak is reported even when there is no daily stage to
    // offer.
    json.Key("streak");
    json.Integer(Daily::DailyRecord::CurrentStreak(*entity, today));
    const auto* welcome = Engine::Scene::Active().FindFirst<UI::UIWidgetWelcomeBack>();
    if (welcome && welcome->isShowing()) {
        json.Key("welcome");
        json.String(welcome->line());
    }
}

// The chapter of the stage built now: its number and name.
void WriteChapter(Engine::JsonWriter& json) {
    // Held until the function returns, so a chapter pointer into the book stays valid while its
    // fields are written.
    const auto book = Gameplay::ChapterBook::Registered();
    // Starts empty on each call, so no stage is remembered from one report to the next;
    // ChapterBackdrop keeps its own as a member instead.
    Engine::Ref<const Gameplay::StageObject> stage;
    const Gameplay::Chapter* chapter = book ? Gameplay::ChapterBook::OfSceneStage(*book, stage) : nullptr;
    if (!chapter) return;
    json.Key("chapter");
    json.BeginObject();
    json.Key("number");
    json.Integer(chapter->number);
    json.Key("name");
    json.String(chapter->name);
    json.EndObject();
}

}  // namespace

// Call order sets the order of the fields. Those outside the initialized block appear in every
// report, so a script can poll "game" and "loading" from the start.
std::string StateReport() {
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("frame");
    json.Unsigned(Engine::Time::frameCount());
    json.Key("time");
    // Cast to float, whose steps widen as the value grows: from 131072 seconds on they are 1/64 s.
    // Compare "frame" to tell close reports apart.
    json.Float(static_cast<float>(Engine::Time::time()));
    json.Key("game");
    json.String(StateName(Game::state()));
    json.Key("loading");
    json.Bool(LoadingScreenShown());
    // The helpers dereference repositories and interactors without checking them, so they must
    // stay behind this test.
    if (GameProbe::IsInitialized()) {
        WriteGame(json);
        WriteChapter(json);
        WriteBests(json);
        WriteDaily(json);
        WritePopups(json);
        WriteSkins(json);
        json.Key("sfx");
        json.Bool(App::Settings::SoundSettings::sfxEnabled());
        json.Key("vibro");
        json.Bool(App::Settings::VibroSettings::isEnabled());
    }
    // False while what is played cannot be stored; the player sees a notice meanwhile.
    json.Key("saving");
    // Kept outside the block above, so a storage problem also shows before the game is
    // initialized.
    json.Bool(Orvex::Architecture::StorageSystem::Storage::isSaving());
    json.EndObject();
    return json.text();
}

}  // namespace Gravlo::Probe
