// A stored record, encrypted as a save holds it, under every repository key of an otherwise empty
// store: the real game loads it headless and wins a stage, so the win popup shows the loaded skin
// progress, and goes on to the next. A second line, when there is one, is what another copy of the game
// writes under every key before that win, so its save merges it. Whatever the records hold, the game must
// start, and the save it writes on quit must hold a readable record of each repository under its key.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "apps/sim/SimSession.h"
#include "engine/Json.h"
#include "engine/JsonError.h"
#include "engine/KeyValueStore.h"
#include "engine/KeyValueStoreSqlite.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/storage/RepoData.h"
#include "framework/storage/StorageCipher.h"
#include "framework/storage/StorageKeyTexts.h"
#include "game/probe/GameProbe.h"
#include "tests/support/engine/FixtureContent.h"

namespace {

using Orvex::Architecture::StorageSystem::RepoData;
using Orvex::Architecture::StorageSystem::StorageCipher;
using Orvex::Architecture::StorageSystem::StorageKeyTexts;

constexpr const char* kRecordKeys[] = {"STAGE_REPOSITORY", "SKINS_REPOSITORY", "PLAYER_SKIN_COLLECT",
                                       "ADS_REPO"};
// Start-up takes about a second of frames; a game not started after five never will.
constexpr int kMaxStartFrames = 300;
// The fixture stage is won after about two seconds of holding; the popup's button answers a second or
// two later.
constexpr int kMaxWinFrames = 240;
constexpr int kNextLevelTaps = 6;
constexpr int kFramesBetweenTaps = 30;

namespace GameProbe = Gravlo::Probe::GameProbe;

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "savegame fuzzer: %s\n", what.c_str());
    std::abort();
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto path =
            std::filesystem::temp_directory_path() / ("gravlo-fuzz-savegame-" + std::to_string(getpid()));
        std::filesystem::create_directories(path / "data");
        return path;
    }();
    return folder;
}

// The shipped content with two short stages that holding the finger down wins.
const std::filesystem::path& Content() {
    static const std::filesystem::path content =
        Testing::FixtureContent(Folder(), {Testing::kStraightWinPieces, Testing::kStraightWinPieces});
    return content;
}

bool WinPopupShown() {
    for (const std::string& type : GameProbe::ShownPopupTypes())
        if (type == "UIPopupWin") return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A compact JSON record holds no line break of its own.
    const std::size_t lineBreak = input.find('\n');
    const std::string_view record = input.substr(0, lineBreak);
    Engine::Log::SetEcho(false);
    Gravlo::Sim::LaunchOptions options;
    options.content = Content();
    options.dataDir = Folder() / "data";
    // The game reads its records as it starts, so they are in the save database before it does.
    for (const char* file : {"save.db", "save.db-wal", "save.db-shm"})
        std::filesystem::remove(options.dataDir / file);
    StorageKeyTexts::UseFile(Content() / "data" / "storage.json");
    {
        Engine::KeyValueStoreSqlite save(options.dataDir / "save.db");
        const std::string stored = StorageCipher::Encrypt(record);
        for (const char* key : kRecordKeys) save.SetString(key, stored);
    }
    {
        Gravlo::Sim::SimSession session(options);
        for (int frame = 0; frame < kMaxStartFrames && !GameProbe::IsInitialized(); ++frame)
            session.RunFrame();
        if (!GameProbe::IsInitialized()) Finding("the game does not start on this record");

        // Written before the win, so the win's own save merges it and the next stage is built from it.
        if (lineBreak != std::string_view::npos) {
            const std::string theirs = StorageCipher::Encrypt(input.substr(lineBreak + 1));
            for (const char* key : kRecordKeys) Engine::KeyValueStore::SetString(key, theirs);
        }
        auto& touches = session.platform().touches();
        touches.Press(0, Gravlo::Sim::SimSession::kPlayAreaPoint);
        for (int frame = 0; frame < kMaxWinFrames && !WinPopupShown(); ++frame) session.RunFrame();
        touches.Release(0);
        // The button takes a tap once the popup is in and the skin bar has filled, as a player's would.
        for (int tap = 0; tap < kNextLevelTaps && WinPopupShown(); ++tap) {
            for (int frame = 0; frame < kFramesBetweenTaps; ++frame) session.RunFrame();
            session.Tap("ButtonNextLevel");
        }
        for (int frame = 0; frame < kFramesBetweenTaps; ++frame) session.RunFrame();

        Engine::Runtime::SendQuit();  // saves
        for (const char* key : kRecordKeys) {
            const std::string text = Engine::KeyValueStore::GetString(key);
            try {
                const RepoData saved = Engine::FromJson<RepoData>(StorageCipher::Decrypt(text));
                if (saved.id != key)
                    Finding(std::string("the save wrote the record of ") + saved.id + " under " + key);
            } catch (const Engine::JsonError& error) {
                Finding(std::string("the save wrote an unreadable record under ") + key + ": " +
                        error.what());
            }
        }
    }
    std::filesystem::remove(options.dataDir / "analytics.jsonl");
    return 0;
}
