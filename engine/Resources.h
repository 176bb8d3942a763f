#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Node.h"
#include "engine/ResetHook.h"
#include "engine/Template.h"
#include "engine/TypeName.h"

namespace Engine {

// The registry of templates and data assets by resource path ("UIElements/UIPopupWin"). Content
// registers a loader per path at start-up; an asset is made on its first load and kept until
// UnloadUnusedAssets finds nothing else holding it.
class Resources {
public:
    using Loader = std::function<std::shared_ptr<Asset>()>;

    static void Register(const std::string& path, Loader loader);
    static void RegisterTemplate(const std::string& path, Template::Builder builder);
    static bool Exists(const std::string& path) { return entries_.count(path) != 0; }

    // Fails with "Resource not found: <path>" or "Resource <path> is not a <type>".
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(LoadAsset(path));
        if (!typed) throw std::runtime_error("Resource " + path + " is not a " + TypeName<T>());
        return typed;
    }
    // Every asset directly in the folder or below it, ordered by path.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> found;
        for (const std::string& path : PathsIn(folder))
            if (auto typed = std::dynamic_pointer_cast<T>(LoadAsset(path))) found.push_back(std::move(typed));
        return found;
    }
    // A template whose root carries a T. The tree is checked before it joins the scene, so a wrong
    // template fails without waking anything.
    template <class T>
    static T& InstantiateAs(const std::string& path, Node* parent = nullptr) {
        std::unique_ptr<Node> tree = Load<Template>(path)->Build();
        T* component = tree->GetComponent<T>();
        if (!component)
            throw std::runtime_error("Template " + path + " has no " + TypeName<T>() + " on its root");
        Place(std::move(tree), parent);
        return *component;
    }

    static std::vector<std::string> PathsIn(const std::string& folder);
    static void UnloadUnusedAssets();
    static std::size_t loadedCount();
    static void Reset() { entries_.clear(); }

private:
    struct Entry {
        Loader loader;
        std::shared_ptr<Asset> loaded;
    };
    static std::shared_ptr<Asset> LoadAsset(const std::string& path);

    static inline std::map<std::string, Entry> entries_;
    static inline const ResetHook resetHook_{&Resources::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
