#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "framework/Interactor.h"
#include "game/skins/InsertionOrderedMap.h"
#include "game/skins/Skin.h"

namespace Engine {
class Node;
}

namespace Gravlo::Architecture {
class SceneManagerGravlo;
}

namespace Gravlo::Gameplay {
class BallObject;
}

namespace Gravlo::Skins {

class SkinsRepository;

// What the game asks about skins: the catalogue with lock states, the worn skin and its model on
// the ball, selecting and unlocking.
class SkinsInteractor final : public Orvex::Architecture::Interactor {
public:
    // The sender is whoever asked for the selection (a skins tile, the summary popup...).
    Engine::Event<Engine::Object*> OnNewSkinSelectedEvent;
    Engine::Event<Skin&> OnSkinUnlockedEvent;

    // None until the game is initialised.
    Skin* selectedSkin() const { return selectedSkin_; }

    // A lookup error naming the id when it is not in the catalogue.
    Skin& GetSkin(const std::string& skinId) const;
    int GetSkinsCount() const;
    int GetUnlockedSkinsCount() const;
    bool HasAnyLockedSkins() const;
    // All skins in catalogue order.
    std::vector<Skin*> GetSkinsList() const;
    bool IsSkinSelected(const Skin& skin) const;

    // Wears `skin` at once; the choice reaches storage with the next save.
    void SelectSkin(Engine::Object* sender, Skin& skin);
    // Unlocks and saves at once; does not select.
    void UnlockSkin(Skin& skin);
    // Dresses the selected skin under `parent` unless its model already lives.
    void CreateSelectedSkinObject(Engine::Node& parent);
    void DestroyOldSkinObject();

protected:
    void Initialize() override;

private:
    void InitSkinsMap();
    void OnGameInitialized();
    void SetSkin(Gameplay::BallObject& ball);
    // Creates the selected model; a broken template is logged, and the game goes on without it.
    void DressSelectedSkin(Engine::Node& parent);

    SkinsRepository* skinsRepository_ = nullptr;
    InsertionOrderedMap<std::unique_ptr<Skin>> skinsMap_;
    Skin* selectedSkin_ = nullptr;
    Architecture::SceneManagerGravlo* _sceneManager = nullptr;
    Engine::Ref<Gameplay::BallObject> _ballObject;
    Engine::Connection gameInitialized_;
};

}  // namespace Gravlo::Skins
