/*
 * Pairs each catalogue entry with its saved lock state and keeps the selected skin's model on the
 * ball. The map is built in Initialize, while dressing waits for the game-initialized event
 * because the ball comes from the scene. Selecting stores the id in the repository and swaps the
 * model; unlocking writes into the state object shared with the repository.
 */
#include "game/skins/SkinsInteractor.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/Game.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/skins/SkinsRepository.h"

namespace Gravlo::Skins {

using Orvex::Architecture::Game;

void SkinsInteractor::Initialize() {
    skinsRepository_ = GetRepository<SkinsRepository>();
    gameInitialized_ = Game::OnGameInitializedEvent.Connect(this, &SkinsInteractor::OnGameInitialized);
    InitSkinsMap();
}

void SkinsInteractor::InitSkinsMap() {
    // Emptying the map destroys its Skin objects, so a rebuild would leave selectedSkin_ and
    // pointers handed out earlier dangling.
    skinsMap_ = {};
    for (const auto& info : skinsRepository_->GetAllSkinsInfo()) {
        const std::shared_ptr<SkinState>* stored = skinsRepository_->skinStatesMap().Find(info->id());
        // A skin without a saved state gets a default one that the repository registers too, so a
        // later unlock is saved like the others.
        std::shared_ptr<SkinState> state = stored ? *stored : skinsRepository_->CreateDeafultSkinState(*info);
        skinsMap_.Set(info->id(), std::make_unique<Skin>(info, std::move(state)));
    }
}

void SkinsInteractor::OnGameInitialized() {
    gameInitialized_.Disconnect();
    _sceneManager = Game::GetSceneManager<Architecture::SceneManagerGravlo>();
    Gameplay::BallObject* ball =
        _sceneManager->sceneController ? _sceneManager->sceneController->GetBallObject() : nullptr;
    if (!ball) {
        Engine::Log::Error("Skins: the scene has no ball to dress");
        return;
    }
    _ballObject = ball;
    SetSkin(*ball);
}

void SkinsInteractor::SetSkin(Gameplay::BallObject& ball) {
    if (Engine::Node* container = ball.skinContainer.get()) CreateSelectedSkinObject(*container);
}

Skin& SkinsInteractor::GetSkin(const std::string& skinId) const {
    return *skinsMap_.At(skinId);
}

int SkinsInteractor::GetSkinsCount() const {
    return static_cast<int>(skinsMap_.size());
}

int SkinsInteractor::GetUnlockedSkinsCount() const {
    return static_cast<int>(std::count_if(skinsMap_.begin(), skinsMap_.end(), [](const auto& entry) {
        return entry.second->state().isUnlocked;
    }));
}

bool SkinsInteractor::HasAnyLockedSkins() const {
    return std::any_of(skinsMap_.begin(), skinsMap_.end(),
                       [](const auto& entry) { return !entry.second->state().isUnlocked; });
}

// The pointers are borrowed: skinsMap_ keeps ownership.
std::vector<Skin*> SkinsInteractor::GetSkinsList() const {
    std::vector<Skin*> skins;
    skins.reserve(skinsMap_.size());
    for (const auto& [id, skin] : skinsMap_) skins.push_back(skin.get());
    return skins;
}

bool SkinsInteractor::IsSkinSelected(const Skin& skin) const {
    return selectedSkin_ && selectedSkin_->info().id() == skin.info().id();
}

// The order matters: the new id is stored first because CreateSelectedSkinObject looks the skin up
// by it, and the old model goes while selectedSkin_ still points to its skin. Without a ball the
// choice is still recorded and announced.
void SkinsInteractor::SelectSkin(Engine::Object* sender, Skin& skin) {
    if (IsSkinSelected(skin)) return;
    skinsRepository_->SetSelectedSkinId(skin.info().id());
    DestroyOldSkinObject();
    selectedSkin_ = &skin;
    if (Gameplay::BallObject* ball = _ballObject.get()) SetSkin(*ball);
    OnNewSkinSelectedEvent.Raise(sender);
}

void SkinsInteractor::UnlockSkin(Skin& skin) {
    // Set before the save, which would otherwise write the skin as locked.
    skin.state().isUnlocked = true;
    Game::SaveGame();
    OnSkinUnlockedEvent.Raise(skin);
}

void SkinsInteractor::CreateSelectedSkinObject(Engine::Node& parent) {
    if (selectedSkin_ && selectedSkin_->isSkinObjectCreated()) return;
    selectedSkin_ = &GetSkin(skinsRepository_->selectedSkinId());
    DressSelectedSkin(parent);
}

void SkinsInteractor::DressSelectedSkin(Engine::Node& parent) {
    try {
        // After a failure selectedSkin_ stays set, so the skin still counts as selected, and a
        // later CreateSelectedSkinObject tries again if no model exists.
        selectedSkin_->CreateSkinObject(parent);
    } catch (const std::runtime_error& error) {
        Engine::Log::Error("Skins: cannot dress skin '" + Engine::Log::Escape(selectedSkin_->info().id()) +
                           "': " + Engine::Log::Escape(error.what()));
    }
}

void SkinsInteractor::DestroyOldSkinObject() {
    if (selectedSkin_) selectedSkin_->DestroySkinObject();
}

}  // namespace Gravlo::Skins
