// The sample's screen in the test's own process, over a store that refuses to write.
#include "UIScreenExample.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/SampleScript.h"
#include "app/SampleSession.h"
#include "engine/KeyValueStore.h"
#include "engine/KeyValueStoreError.h"
#include "engine/KeyValueStoreMemory.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace Orvex::Samples::Architecture;

// A full disk: what is there can be read, nothing new is written.
class RefusingStore final : public Engine::KeyValueStoreMemory {
public:
    // Only the text write is overridden, so everything else is the memory store's. The error's
    // text is checked twice below, in the log and in the screen's status.
    void SetString(std::string_view, std::string_view) override {
        throw Engine::KeyValueStoreError("Key-value store save.db: writing failed: disk full");
    }
};

TEST(UIScreenExample, AFailedSaveKeepsTheStoredTextAndTheEditAndSaysWhy) {
    const fs::path dir = fs::temp_directory_path() / ("orvex-sample-refusing-" + std::to_string(::getpid()));
    std::ostringstream out, errors;
    {
        Platform::Headless::HeadlessPlatform& platform = Platform::Headless::HeadlessPlatform::Install();
        App::SampleOptions options;
        options.dataDir = dir;
        options.contentDir = fs::path(GRAVLO_SOURCE_DIR) / "samples" / "architecture" / "data";
        App::SampleSession session(options);
        // Put in once the session exists and before the script's first line runs, so the tap on
        // the save button is what meets the refusal.
        Engine::KeyValueStore::Use(std::make_unique<RefusingStore>());
        App::SampleScript script(session, platform.touches().tracker(), out);
        // Nothing is erased first, so the "!" lands after the default text: the field holds
        // "Default string!" while the stored text and the label stay "Default string".
        std::istringstream lines("tap TextField\ntype !\ntap ButtonSave\nstate\n");
        ASSERT_EQ(script.Run(lines, errors), 0) << errors.str();
        EXPECT_TRUE(Engine::Log::Contains(
            Engine::Log::Level::Error,
            "The text was not saved: Key-value store save.db: writing failed: disk full"));
    }
    // The session's block has closed by now, so its folder is removed only after the session is
    // gone.
    fs::remove_all(dir);

    // The script has a single state command, so the whole output parses as one JSON value.
    const nlohmann::json state = nlohmann::json::parse(out.str());
    EXPECT_EQ(state["stored"], "Default string");
    EXPECT_EQ(state["label"], "Default string");
    EXPECT_EQ(state["field"]["text"], "Default string!");
    EXPECT_EQ(state["status"], "Not saved: Key-value store save.db: writing failed: disk full");
}

}  // namespace
