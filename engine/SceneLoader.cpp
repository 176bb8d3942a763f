/*
 * Swaps scenes by name, either at once through Load or through a single pending operation that
 * AdvanceLoads moves forward and finally hands to Load.
 */
#include "engine/SceneLoader.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace Engine {

void SceneLoader::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

void SceneLoader::Load(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw std::invalid_argument("Scene not registered: " + name);
    Scene& scene = Scene::Active();
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (!scene.root(i).persistent()) Runtime::Destroy(scene.root(i));
    // Destroy only queues the roots, so the queue is flushed here; otherwise the builder would run
    // with the old roots still in the scene.
    Runtime::FlushDestroyed();
    scene.name_ = name;
    it->second(scene);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(const std::string& name) {
    if (!IsRegistered(name)) throw std::invalid_argument("Scene not registered: " + name);
    // A second request takes the place of one still pending, whose operation then never reports
    // done.
    pending_ = std::make_shared<SceneLoadOperation>();
    pending_->sceneName_ = name;
    pending_->progress_ = std::min(0.9f, progressPerFrame_);
    return pending_;
}

void SceneLoader::AdvanceLoads() {
    if (!pending_) return;
    const std::shared_ptr<SceneLoadOperation> operation = pending_;
    if (operation->progress_ >= 0.9f && operation->allowSceneActivation) {
        // Cleared before Load, so a request made by the builder through LoadAsync is kept.
        pending_.reset();
        Load(operation->sceneName_);
        operation->progress_ = 1;
        operation->done_ = true;
        return;
    }
    operation->progress_ = std::min(0.9f, operation->progress_ + progressPerFrame_);
}

void SceneLoader::Reset() {
    builders_.clear();
    pending_.reset();
    progressPerFrame_ = 0.45f;
}

}  // namespace Engine
