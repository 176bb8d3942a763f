#pragma once

#include <memory>

#include "engine/Ref.h"
#include "game/skins/SkinInfo.h"
#include "game/skins/SkinObject.h"
#include "game/skins/SkinState.h"

namespace Engine {
class Node;
}

namespace Gravlo::Skins {

// A catalogue entry paired with its lock state at run time. The state is the very object the
// repository saves, so unlocking through it changes what is written.
class Skin {
public:
    Skin(std::shared_ptr<const SkinInfo> info, std::shared_ptr<SkinState> state)
        : info_(std::move(info)), state_(std::move(state)) {}

    const SkinInfo& info() const { return *info_; }
    SkinState& state() const { return *state_; }

    // The live model instance, or empty.
    SkinObject* createdSkinObject() const { return createdSkinObject_.get(); }
    bool isSkinObjectCreated() const { return static_cast<bool>(createdSkinObject_); }

    // Instantiates the model template under `parent`; "Skin object already created" when one lives.
    void CreateSkinObject(Engine::Node& parent);
    // Destroys the model's node (at the end of the frame), if there is one.
    void DestroySkinObject();

private:
    std::shared_ptr<const SkinInfo> info_;
    std::shared_ptr<SkinState> state_;
    Engine::Ref<SkinObject> createdSkinObject_;
};

}  // namespace Gravlo::Skins
