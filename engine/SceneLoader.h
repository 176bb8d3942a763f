#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ResetHook.h"

namespace Engine {

class Scene;

// Progress of an asynchronous scene load. Loading reports 0.9 once the content is ready; the scene
// replaces the loaded one at the start of the first frame after activation is allowed.
class SceneLoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneLoader;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
};

// Builds engine scenes by name. Loading replaces every root that is not persistent.
class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name) { return builders_.count(name) != 0; }
    // Replaces the active scene now.
    static void Load(const std::string& name);
    static std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name);
    // How far an asynchronous load gets each frame, up to 0.9.
    static void SetProgressPerFrame(float step) { progressPerFrame_ = step; }

    static void AdvanceLoads();  // once per frame, by the frame loop
    static void Reset();

private:
    static inline std::map<std::string, Builder> builders_;
    static inline std::shared_ptr<SceneLoadOperation> pending_;
    static inline float progressPerFrame_ = 0.45f;
    static inline const ResetHook resetHook_{&SceneLoader::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
