/*
 * Stores a skin's catalogue data and finds its model template by joining the prefab folder and
 * name into a resource path.
 */
#include "game/skins/SkinInfo.h"

#include "engine/Resources.h"

namespace Gravlo::Skins {

SkinInfo::SkinInfo(std::string id, std::string prefabName, std::optional<Engine::UI::Sprite> skinIcon,
                   std::shared_ptr<const Engine::Template> uiSkin, SkinRarity rarity,
                   bool isUnlockedByDefault)
    : m_id(std::move(id)),
      prefabName_(std::move(prefabName)),
      m_SkinIcon(std::move(skinIcon)),
      m_uiSkin(std::move(uiSkin)),
      m_rarity(rarity),
      m_isUnlockedByDefault(isUnlockedByDefault) {}

std::string SkinInfo::prefabPath() const {
    // The folder is a plain C string, so it becomes a std::string before + can join the parts; the
    // default name gives "SkinPrefabs/prefabName".
    return std::string(PATH_PREFABS_FOLDER) + "/" + prefabName_;
}

std::shared_ptr<Engine::Template> SkinInfo::LoadPrefab() const {
    return Engine::Resources::Load<Engine::Template>(prefabPath());
}

}  // namespace Gravlo::Skins
