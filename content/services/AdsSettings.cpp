#include "content/services/AdsSettings.h"

#include "content/DataFile.h"
#include "engine/Resources.h"
#include "services/ads/ADSSettingsAdvora.h"

namespace Gravlo::Content {

void RegisterAdsSettings(const std::filesystem::path& folder) {
    using Orvex::Monetization::ADSSettingsAdvora;
    // Read now, so a bad file stops the start-up with its name rather than the first ad request.
    const std::filesystem::path file =
        folder / "data" / (std::string(ADSSettingsAdvora::kResourcePath) + ".json");
    auto settings = std::make_shared<ADSSettingsAdvora>(ReadDataRecord<ADSSettingsAdvora>(file));
    // The time a video may take to load: without any, no video is ever shown.
    if (!(settings->m_breakTime > 0))
        throw DataFileError(file, "m_breakTime: must be a positive number of seconds");
    Engine::Resources::Register(ADSSettingsAdvora::kResourcePath, [settings] { return settings; });
}

}  // namespace Gravlo::Content
