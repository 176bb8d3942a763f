#include "content/services/AdsSettings.h"

#include "content/DataFile.h"
#include "engine/Resources.h"
#include "services/ads/ADSSettingsAdvora.h"

namespace Gravlo::Content {

void RegisterAdsSettings(const std::filesystem::path& folder) {
    using Orvex::Monetization::ADSSettingsAdvora;
    // Read now, so a bad file stops the start-up with its name rather than the first ad request.
    auto settings = std::make_shared<ADSSettingsAdvora>(ReadDataRecord<ADSSettingsAdvora>(
        folder / "data" / (std::string(ADSSettingsAdvora::kResourcePath) + ".json")));
    Engine::Resources::Register(ADSSettingsAdvora::kResourcePath, [settings] { return settings; });
}

}  // namespace Gravlo::Content
