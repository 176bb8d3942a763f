/*
 * Turns the two JSON files about skins into registered resources, and can check the registered
 * result afterwards. Each file is parsed into plain records, then validated into CheckedSkin and
 * CheckedConfig, which hold what registration needs. The collecting config names skins by id;
 * reading it finds for each id the resource path the catalogue gave that skin, so the catalogue
 * has to be read first. Registration stores loaders that own copies of the checked data, and the
 * config's loader fetches its skins through those paths. CheckSkinContent looks at the resources,
 * not at the files, so it belongs after registration.
 */
#include "content/skins/SkinContent.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/DataFile.h"
#include "content/skins/SkinModels.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "game/skins/PlayerSkinCollectingConfig.h"
#include "game/skins/PlayerSkinCollectingRepository.h"
#include "game/skins/SkinObject.h"
#include "game/skins/SkinsRepository.h"

namespace Gravlo::Content {

namespace {

using Skins::SkinInfo;
using Skins::SkinLook;
using Skins::SkinPattern;
using Skins::SkinRarity;

// The files as designers write them (docs/skins.md).
struct LookRecord {
    // An empty colour fails ParseColor's length check, so a look needs both base and accent.
    std::string base;
    std::string accent;
    std::string pattern = "Solid";
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("base", &LookRecord::base),
                               Engine::JsonField("accent", &LookRecord::accent),
                               Engine::JsonField("pattern", &LookRecord::pattern));
    }
};

struct SkinRecord {
    std::string id;
    std::string prefabName;
    std::string rarity = "Simple";
    bool isUnlockedByDefault = false;
    LookRecord look;
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("id", &SkinRecord::id),
                               Engine::JsonField("prefabName", &SkinRecord::prefabName),
                               Engine::JsonField("rarity", &SkinRecord::rarity),
                               Engine::JsonField("isUnlockedByDefault", &SkinRecord::isUnlockedByDefault),
                               Engine::JsonField("look", &SkinRecord::look));
    }
};

struct CatalogueRecord {
    std::vector<SkinRecord> skins;
    static auto JsonFields() { return std::make_tuple(Engine::JsonField("skins", &CatalogueRecord::skins)); }
};

struct PairRecord {
    std::string skinId;
    // Relative to the other pairs' weights; zero is accepted, a negative one is not.
    int chanceWeight = 0;
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("skinId", &PairRecord::skinId),
                               Engine::JsonField("chanceWeight", &PairRecord::chanceWeight));
    }
};

struct ConfigRecord {
    // Both amounts are shares of the bar, where 1 is full. This one must be above 0, while the one
    // for a star may be 0.
    float progressForLevel = 0.1f;
    float progressForOneStar = 0.08f;
    std::vector<PairRecord> pairs;
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("progressForLevel", &ConfigRecord::progressForLevel),
                               Engine::JsonField("progressForOneStar", &ConfigRecord::progressForOneStar),
                               Engine::JsonField("pairs", &ConfigRecord::pairs));
    }
};

Engine::Render::Color ParseColor(const std::filesystem::path& file, const std::string& field,
                                 const std::string& text) {
    unsigned rgb = 0;
    char rest = 0;
    // The length is tested first because sscanf alone would take "#5B7" as the number 0x5B7. The
    // %c catches what follows the digits: "#5B7CFF" fills only rgb and gives 1, while "#5B7CFG"
    // stops at the G, fills rest too and gives 2, which is refused.
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x%c", &rgb, &rest) != 1)
        throw DataFileError(file, field + ": \"" + text + "\" is not a colour like \"#5B7CFF\"");
    return Engine::Render::Color::FromRgb(rgb);
}

// The match is exact, so "rare" is refused. The file and field serve only the error message.
SkinRarity ParseRarity(const std::filesystem::path& file, const std::string& field, const std::string& text) {
    if (text == "Simple") return SkinRarity::Simple;
    if (text == "Rare") return SkinRarity::Rare;
    if (text == "Legendary") return SkinRarity::Legendary;
    throw DataFileError(file, field + ": \"" + text + "\" is not a rarity (Simple, Rare, Legendary)");
}

SkinPattern ParsePattern(const std::filesystem::path& file, const std::string& field,
                         const std::string& text) {
    // The message below spells out the same names, so a new pattern has to be added in both
    // places.
    static const std::pair<const char*, SkinPattern> kPatterns[] = {
        {"Solid", SkinPattern::Solid}, {"Stripes", SkinPattern::Stripes}, {"Band", SkinPattern::Band},
        {"Ring", SkinPattern::Ring},   {"Dots", SkinPattern::Dots},       {"Halves", SkinPattern::Halves},
        {"Star", SkinPattern::Star}};
    for (const auto& [name, pattern] : kPatterns)
        if (text == name) return pattern;
    throw DataFileError(
        file, field + ": \"" + text + "\" is not a pattern (Solid, Stripes, Band, Ring, Dots, Halves, Star)");
}

// The place in the file leads the name, so index 7 with id "red" ends in "007_red". Three digits
// keep the order by name equal to the file's order up to index 999; beyond that "1000" would sort
// before "999".
std::string InfoPath(std::size_t index, const std::string& id) {
    char number[24];
    std::snprintf(number, sizeof number, "%03zu", index);
    return std::string(Skins::SkinsRepository::PATH_INFOS_FOLDER) + "/" + number + "_" + id;
}

// A catalogue entry read and checked, ready to be registered.
struct CheckedSkin {
    // Keeps the texts as read; registration takes the colours, pattern and rarity from the parsed
    // members below, not from here.
    SkinRecord record;
    SkinLook look;
    SkinRarity rarity = SkinRarity::Simple;
    std::string infoPath;
};

// Returns the skins in file order and throws at the first fault. Entries are checked one by one,
// so the index in a message is that of the first bad entry.
std::vector<CheckedSkin> ReadCatalogue(const std::filesystem::path& file) {
    const auto catalogue = ReadDataRecord<CatalogueRecord>(file);
    std::vector<CheckedSkin> checked;
    std::set<std::string> prefabNames;
    for (std::size_t i = 0; i < catalogue.skins.size(); ++i) {
        const SkinRecord& skin = catalogue.skins[i];
        const std::string at = "skins[" + std::to_string(i) + "]";
        if (skin.id.empty()) throw DataFileError(file, at + ".id: is empty");
        if (skin.prefabName.empty()) throw DataFileError(file, at + ".prefabName: is empty");
        // Ids have to be unique because a collecting pair finds its skin by id and takes the first
        // match; a second skin with the same id could never be drawn.
        for (const CheckedSkin& earlier : checked)
            if (earlier.record.id == skin.id)
                throw DataFileError(file, at + ".id: \"" + skin.id + "\" is used twice");
        // The prefab name makes up the model template's resource path, so two skins sharing one
        // would claim the same path.
        if (!prefabNames.insert(skin.prefabName).second)
            throw DataFileError(file, at + ".prefabName: \"" + skin.prefabName + "\" is used twice");
        // Braces evaluate from left to right, so with several bad values the base colour is
        // reported before the accent, and both before the pattern.
        const SkinLook look{ParseColor(file, at + ".look.base", skin.look.base),
                            ParseColor(file, at + ".look.accent", skin.look.accent),
                            ParsePattern(file, at + ".look.pattern", skin.look.pattern)};
        checked.push_back({skin, look, ParseRarity(file, at + ".rarity", skin.rarity), InfoPath(i, skin.id)});
    }
    // The ball wears it on a first start and whenever a stored selection left the catalogue.
    const auto hasDefault = std::any_of(checked.begin(), checked.end(), [](const CheckedSkin& skin) {
        return skin.record.id == Skins::SkinsRepository::ID_SKIN_SELECTED_BY_DEFAULT;
    });
    // An empty list of skins ends here as well, since no entry can match.
    if (!hasDefault)
        throw DataFileError(file, std::string("skins: no skin \"") +
                                      Skins::SkinsRepository::ID_SKIN_SELECTED_BY_DEFAULT +
                                      "\", which the ball wears by default");
    return checked;
}

// Uses %g so that a message shows 1.5 rather than the 1.500000 of std::to_string.
std::string NumberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Each amount is at most a full bar; a win worth more (a rich stage's stars) fills one bar and carries
// at most one more (the collecting interactor's rule), so the stored progress stays within 0 and 1.
void CheckProgressPerWin(const std::filesystem::path& file, const ConfigRecord& config) {
    // Without progress for a won stage the bar fills only with stars, and never in a stage without any.
    if (!(config.progressForLevel > 0)) throw DataFileError(file, "progressForLevel: must be greater than 0");
    // The bounds are written as negated comparisons on purpose: NaN fails every comparison, so it
    // is refused here, whereas "> 1" would let it through.
    if (!(config.progressForLevel <= 1))
        throw DataFileError(file, "progressForLevel: " + NumberText(config.progressForLevel) +
                                      " is more than a full bar (1)");
    // Zero is allowed here, which leaves the progress to the won stage alone.
    if (!(config.progressForOneStar >= 0))
        throw DataFileError(file, "progressForOneStar: must not be negative");
    if (!(config.progressForOneStar <= 1))
        throw DataFileError(file, "progressForOneStar: " + NumberText(config.progressForOneStar) +
                                      " is more than a full bar (1)");
}

// The config with each pair's catalogue entry found, by its resource path.
struct CheckedConfig {
    ConfigRecord record;
    // Runs parallel to record.pairs: infoPaths[i] is the skin of pairs[i].
    // RegisterCollectingConfig indexes both with the same i, so they must stay equally long.
    std::vector<std::string> infoPaths;
};

CheckedConfig ReadCollectingConfig(const std::filesystem::path& file,
                                   const std::vector<CheckedSkin>& catalogue) {
    CheckedConfig checked{ReadDataRecord<ConfigRecord>(file), {}};
    const ConfigRecord& config = checked.record;
    CheckProgressPerWin(file, config);
    if (config.pairs.empty()) throw DataFileError(file, "pairs: needs at least one skin");
    // The draw adds the weights up in 32 bits.
    std::int64_t totalWeight = 0;
    for (std::size_t i = 0; i < config.pairs.size(); ++i) {
        const PairRecord& pair = config.pairs[i];
        const std::string at = "pairs[" + std::to_string(i) + "]";
        // With negative weights refused before the sum, the total never falls, and the first pair
        // that takes it past the limit is the one named.
        if (pair.chanceWeight < 0) throw DataFileError(file, at + ".chanceWeight: must not be negative");
        totalWeight += pair.chanceWeight;
        // The sum is kept in 64 bits so that it can pass the limit without overflowing. Two
        // weights of 2000000000 give 4000000000, above 2147483647, and the error names pairs[1].
        if (totalWeight > std::numeric_limits<std::int32_t>::max())
            throw DataFileError(file, at + ".chanceWeight: the weights add up to more than " +
                                          std::to_string(std::numeric_limits<std::int32_t>::max()));
        const auto found = std::find_if(catalogue.begin(), catalogue.end(), [&](const CheckedSkin& skin) {
            return skin.record.id == pair.skinId;
        });
        // Each pair that gets past this adds exactly one path, which keeps the two lists in step.
        if (found == catalogue.end())
            throw DataFileError(file, at + ".skinId: \"" + pair.skinId + "\" is not a skin of the catalogue");
        checked.infoPaths.push_back(found->infoPath);
    }
    return checked;
}

void RegisterCatalogue(const std::vector<CheckedSkin>& catalogue) {
    for (const CheckedSkin& skin : catalogue) {
        RegisterSkinModel(skin.record.prefabName, skin.look);
        // The loader captures copies, because the catalogue is a local of RegisterSkinContent and
        // is gone once that returns. The icon and the UI model are made inside the loader, from
        // the captured look.
        Engine::Resources::Register(
            skin.infoPath, [record = skin.record, look = skin.look, rarity = skin.rarity] {
                return std::make_shared<SkinInfo>(record.id, record.prefabName, SkinIcon(look),
                                                  SkinUIModel(look), rarity, record.isUnlockedByDefault);
            });
    }
}

// The skins are loaded inside the loader, so their infos must be registered by the time the config
// is loaded. The whole checked config is captured by value, as its source does not outlive
// RegisterSkinContent.
void RegisterCollectingConfig(const CheckedConfig& checked) {
    Engine::Resources::Register(Skins::PlayerSkinCollectingRepository::PATH_SKIN_COLLECT_CONFIG, [checked] {
        std::vector<Skins::PlayerSkinsCollectingConfigPair> pairs;
        for (std::size_t i = 0; i < checked.infoPaths.size(); ++i)
            pairs.push_back({Engine::Resources::Load<SkinInfo>(checked.infoPaths[i]),
                             checked.record.pairs[i].chanceWeight});
        return std::make_shared<Skins::PlayerSkinCollectingConfig>(
            checked.record.progressForLevel, checked.record.progressForOneStar, std::move(pairs));
    });
}

}  // namespace

// Both files are read and checked before anything is registered, so a bad one changes nothing.
void RegisterSkinContent(const std::filesystem::path& folder) {
    const std::filesystem::path skins = folder / "data" / "skins";
    const auto catalogue = ReadCatalogue(skins / "SkinInfos.json");
    const auto config = ReadCollectingConfig(skins / "PlayerSkinsCollectingConfig.json", catalogue);
    // The catalogue goes first, so the paths the config refers to exist as soon as the config can
    // be loaded.
    RegisterCatalogue(catalogue);
    RegisterCollectingConfig(config);
}

void CheckSkinContent() {
    const auto infos = Engine::Resources::LoadAll<SkinInfo>(Skins::SkinsRepository::PATH_INFOS_FOLDER);
    const auto inCatalogue = [&](const std::string& id) {
        return std::any_of(infos.begin(), infos.end(), [&](const auto& info) { return info->id() == id; });
    };
    if (!inCatalogue(Skins::SkinsRepository::ID_SKIN_SELECTED_BY_DEFAULT))
        throw std::runtime_error(std::string("Skin catalogue: no skin \"") +
                                 Skins::SkinsRepository::ID_SKIN_SELECTED_BY_DEFAULT + "\"");
    for (const auto& info : infos) {
        // Tested before prefab() is used, so that a missing template is reported with the skin's
        // id and the path.
        if (!Engine::Resources::Exists(info->prefabPath()))
            throw std::runtime_error("Skin \"" + info->id() + "\": model template " + info->prefabPath() +
                                     " is missing");
        // The component is looked up on a built object, so each template is built once here just
        // to inspect its root.
        if (!info->prefab()->Build()->GetComponent<Skins::SkinObject>())
            throw std::runtime_error("Skin \"" + info->id() + "\": model template " + info->prefabPath() +
                                     " has no SkinObject on its root");
        // A UI model is optional. The result is dropped: building it only lets an error in the
        // model surface now.
        if (info->uiSkin()) info->uiSkin()->Build();
    }
    const auto config = Engine::Resources::Load<Skins::PlayerSkinCollectingConfig>(
        Skins::PlayerSkinCollectingRepository::PATH_SKIN_COLLECT_CONFIG);
    if (config->pairs.empty()) throw std::runtime_error("Skin collecting config: no pairs");
    for (std::size_t i = 0; i < config->pairs.size(); ++i) {
        const auto& skin = config->pairs[i].skinInfo;
        // The null test comes first, as id() is called on the skin right after it.
        if (!skin || !inCatalogue(skin->id()))
            throw std::runtime_error("Skin collecting config: pairs[" + std::to_string(i) +
                                     "] names no skin of the catalogue");
    }
}

}  // namespace Gravlo::Content
