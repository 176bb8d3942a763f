#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Asset.h"
#include "engine/Node.h"  // Template.h builds nodes inline
#include "engine/Template.h"
#include "engine/ui/Sprite.h"
#include "game/skins/SkinRarity.h"

namespace Gravlo::Skins {

// One catalogue entry, a data asset in the resource folder "SkinInfos".
class SkinInfo : public Engine::Asset {
public:
    static constexpr const char* PATH_PREFABS_FOLDER = "SkinPrefabs";

    SkinInfo() = default;
    SkinInfo(std::string id, std::string prefabName, std::optional<Engine::UI::Sprite> skinIcon,
             std::shared_ptr<const Engine::Template> uiSkin, SkinRarity rarity, bool isUnlockedByDefault);

    const std::string& id() const { return m_id; }
    // Name of the model template inside "SkinPrefabs".
    const std::string& prefabName() const { return prefabName_; }
    const std::optional<Engine::UI::Sprite>& skinIcon() const { return m_SkinIcon; }
    // The model shown inside UI widgets; null when none is authored.
    const std::shared_ptr<const Engine::Template>& uiSkin() const { return m_uiSkin; }
    SkinRarity rarity() const { return m_rarity; }
    bool isUnlockedByDefault() const { return m_isUnlockedByDefault; }

    // "SkinPrefabs/<prefabName>".
    std::string prefabPath() const;
    // Loaded on every call, not cached; "Resource not found: <path>" when it is missing.
    std::shared_ptr<Engine::Template> prefab() const { return LoadPrefab(); }

private:
    std::shared_ptr<Engine::Template> LoadPrefab() const;

    std::string m_id = "skinId";
    std::string prefabName_ = "prefabName";
    std::optional<Engine::UI::Sprite> m_SkinIcon;
    std::shared_ptr<const Engine::Template> m_uiSkin;
    SkinRarity m_rarity = SkinRarity::Simple;
    bool m_isUnlockedByDefault = false;
};

}  // namespace Gravlo::Skins
