#pragma once

#include <filesystem>

namespace Gravlo::Content {

// The data asset "ADSSettingsAdvora", from data/ADSSettingsAdvora.json.
void RegisterAdsSettings(const std::filesystem::path& folder);

}  // namespace Gravlo::Content
