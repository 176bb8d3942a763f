/*
 * Builds a skin's model under a parent node and later destroys it, tracking one model at a time.
 */
#include "game/skins/Skin.h"

#include <stdexcept>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"

namespace Gravlo::Skins {

void Skin::CreateSkinObject(Engine::Node& parent) {
    if (isSkinObjectCreated()) throw std::logic_error("Skin object already created");
    // Checked before it joins the ball, so a template without its marker leaves nothing behind.
    std::unique_ptr<Engine::Node> model = info_->prefab()->Build();
    auto* skinObject = model->GetComponent<SkinObject>();
    if (!skinObject)
        throw std::runtime_error("Template " + info_->prefabPath() + " has no " +
                                 Engine::TypeName<SkinObject>() + " on its root");
    parent.AddChild(std::move(model));
    createdSkinObject_ = skinObject;
}

void Skin::DestroySkinObject() {
    if (SkinObject* created = createdSkinObject_.get()) Engine::Runtime::Destroy(created->node());
    // Cleared at once although the node lives to the end of the frame, so a new model can be
    // created within the same frame.
    createdSkinObject_ = nullptr;
}

}  // namespace Gravlo::Skins
