// A stored save text, as a record under any repository key would hold it: decrypted (or taken as plain
// JSON when it does not decrypt), read as a record, and its entity read as each repository's entity.
// Bad input must end in a JsonError; what reads must write back and read again to the same text, and
// the cipher must give back what it was given.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/JsonError.h"
#include "engine/JsonUtf8.h"
#include "framework/storage/RepoData.h"
#include "framework/storage/StorageCipher.h"
#include "framework/storage/StorageKeyTexts.h"
#include "game/gameplay/StagesEntity.h"
#include "game/skins/PlayerSkinCollectingRepoEntity.h"
#include "game/skins/SkinsRepoEntity.h"
#include "services/ads/ADSRepoEntity.h"

namespace {

using Orvex::Architecture::StorageSystem::RepoData;
using Orvex::Architecture::StorageSystem::StorageCipher;
using Orvex::Architecture::StorageSystem::StorageKeyTexts;

constexpr std::size_t kMaxRoundTripSize = 64;

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "save fuzzer: %s\n", what.c_str());
    std::abort();
}

// A record whose entity reads must survive the save's write and the next launch's read unchanged.
template <class Entity>
void ReadEntity(const RepoData& record, const char* name) {
    Entity entity;
    try {
        entity = record.GetEntity<Entity>();
    } catch (const Engine::JsonError&) {
        return;
    }
    std::string written;
    try {
        written = entity.ToJson();
    } catch (const Engine::JsonError& error) {
        Finding(std::string(name) + " read but cannot be written: " + error.what());
    }
    try {
        const std::string again = Engine::FromJson<Entity>(written).ToJson();
        if (again != written)
            Finding(std::string(name) + " changes on a second round: " + written + " / " + again);
    } catch (const Engine::JsonError& error) {
        Finding(std::string(name) + " written as " + written + " does not read back: " + error.what());
    }
}

void CheckCipherRoundTrip(std::string_view text) {
    const std::string stored = StorageCipher::Encrypt(text);
    const std::string plain = StorageCipher::Decrypt(stored);
    std::string expected(text);
    expected.erase(expected.find_last_not_of('\0') + 1);
    // Zero padding makes the decrypted text well-formed UTF-8 exactly when the input was.
    if (!Engine::JsonUtf8::IsWellFormed(text)) expected = stored;
    if (plain != expected) Finding("the cipher does not give back what it was given");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The test key texts and device model, under which the seeds were encrypted (fuzz/README.md).
    StorageKeyTexts::UseFile(GRAVLO_SOURCE_DIR "/tests/data/storage-keys.json");
    StorageKeyTexts::Current();
    Engine::Application::SetDeviceModel("SM-A515F");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view stored(reinterpret_cast<const char*>(data), size);
    // Each cipher call derives its key anew (about a millisecond); short texts already hold every
    // padding and UTF-8 edge, so longer ones spend their time on the reader.
    if (size <= kMaxRoundTripSize) CheckCipherRoundTrip(stored);

    RepoData record;
    try {
        record = Engine::FromJson<RepoData>(StorageCipher::Decrypt(stored));
    } catch (const Engine::JsonError&) {
        return 0;
    }
    // The save writes the record it loaded back as it read it.
    const std::string written = Engine::ToJson(record);
    const RepoData again = Engine::FromJson<RepoData>(written);
    if (again.id != record.id || again.version != record.version || again.json != record.json)
        Finding("the record changes on a second round: " + written);

    ReadEntity<Gravlo::Gameplay::StagesEntity>(record, "StagesEntity");
    ReadEntity<Gravlo::Skins::SkinsRepoEntity>(record, "SkinsRepoEntity");
    ReadEntity<Gravlo::Skins::PlayerSkinCollectingRepoEntity>(record, "PlayerSkinCollectingRepoEntity");
    ReadEntity<Orvex::Monetization::ADSRepoEntity>(record, "ADSRepoEntity");
    return 0;
}
