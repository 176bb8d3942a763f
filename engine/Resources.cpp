/*
 * Maps paths to loaders and to the assets they have made. A first load runs the loader and later
 * ones share its result, until unloading drops it and the next load makes it anew.
 */
#include "engine/Resources.h"

namespace Engine {

void Resources::Register(const std::string& path, Loader loader) {
    entries_[path] = {std::move(loader), nullptr};
}

void Resources::RegisterTemplate(const std::string& path, Template::Builder builder) {
    Register(path, [builder = std::move(builder)] { return std::make_shared<Template>(builder); });
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
    auto it = entries_.find(path);
    if (it == entries_.end()) throw std::runtime_error("Resource not found: " + path);
    Entry& entry = it->second;
    if (!entry.loaded) entry.loaded = entry.loader();
    return entry.loaded;
}

std::vector<std::string> Resources::PathsIn(const std::string& folder) {
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> paths;
    // The map is ordered, so matching paths are neighbours. The added slash makes "UI" match
    // "UI/Win" but not "UIElements/Win".
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it)
        paths.push_back(it->first);
    return paths;
}

void Resources::UnloadUnusedAssets() {
    // A count of 1 is the registry's own share.
    for (auto& [path, entry] : entries_)
        if (entry.loaded && entry.loaded.use_count() == 1) entry.loaded.reset();
}

std::size_t Resources::loadedCount() {
    std::size_t count = 0;
    for (const auto& [path, entry] : entries_) count += entry.loaded ? 1 : 0;
    return count;
}

}  // namespace Engine
