// Where a game's saves go: its own folder, named after the game, never another game's.
#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "support/engine/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets the variables for one test and puts back what was there.
class DataFolderEnvironment : public ::testing::Test {
protected:
    // Both variables get fixed absolute paths, so the expected folders below do not depend on the
    // machine. The old values must be saved before the first setenv overwrites them.
    void SetUp() override {
        Save("XDG_DATA_HOME", savedXdg_);
        Save("HOME", savedHome_);
        setenv("XDG_DATA_HOME", "/data/home", 1);
        setenv("HOME", "/home/player", 1);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", savedXdg_);
        Restore("HOME", savedHome_);
    }

private:
    // An unset variable leaves the optional empty, which is how Restore tells "was unset" from
    // "was set to an empty string". The text is copied because a later setenv may invalidate the
    // pointer getenv returned.
    static void Save(const char* name, std::optional<std::string>& saved) {
        if (const char* value = std::getenv(name)) saved = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& saved) {
        saved ? setenv(name, saved->c_str(), 1) : unsetenv(name);
    }
    std::optional<std::string> savedXdg_, savedHome_;
};

// The name stays the same while the environment changes between calls, so Default has to read the
// variables anew each time. A relative XDG_DATA_HOME counts as unset and falls through to HOME.
TEST_F(DataFolderEnvironment, FollowsXdgDataHomeThenHome) {
    Engine::DataFolder::SetFolderName("my-game");
    EXPECT_EQ(Engine::DataFolder::Default(), fs::path("/data/home/my-game"));
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(Engine::DataFolder::Default(), fs::path("/home/player/.local/share/my-game"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Engine::DataFolder::Default(), fs::path("/home/player/.local/share/my-game"));
    // With neither variable usable there is no base folder. That is a runtime_error, a fault of
    // the environment, while a missing name is a logic_error in the tests below.
    unsetenv("HOME");
    EXPECT_THROW(Engine::DataFolder::Default(), std::runtime_error);
}

TEST_F(DataFolderEnvironment, IsNamedAfterTheGameThatSetsItsName) {
    struct Case {
        const char* productName;  // nullptr: none set
        const char* folderName;   // nullptr: none set
        const char* folder;
    };
    // A folder name set outright wins over the product name; otherwise the product name is reduced
    // to one. "  Tiny: Tower Defence!  " loses its outer spaces and "!", is lowercased, and ": "
    // becomes a single hyphen, giving "tiny-tower-defence". "../Up.Stairs/" loses the leading dots
    // and the slashes but keeps the inner dot, and "é" passes through unchanged.
    for (const Case& c : {Case{"Gravlo", nullptr, "/data/home/gravlo"},
                          Case{"Orvex Sample", nullptr, "/data/home/orvex-sample"},
                          Case{"  Tiny: Tower Defence!  ", nullptr, "/data/home/tiny-tower-defence"},
                          Case{"../Up.Stairs/", nullptr, "/data/home/up.stairs"},
                          Case{"Café Nuit", nullptr, "/data/home/café-nuit"},
                          Case{"Orvex Sample", "samples", "/data/home/samples"},
                          Case{nullptr, "quiet-game", "/data/home/quiet-game"}}) {
        SCOPED_TRACE(std::string(c.productName ? c.productName : "-") + " / " +
                     (c.folderName ? c.folderName : "-"));
        // Names are global state. Without the reset, "samples" from the sixth case would still be
        // there for a later one.
        Engine::Runtime::Reset();
        if (c.productName) Engine::Application::SetProductName(c.productName);
        if (c.folderName) Engine::DataFolder::SetFolderName(c.folderName);
        EXPECT_EQ(Engine::DataFolder::Default(), fs::path(c.folder));
        EXPECT_EQ(Engine::DataFolder::Location(), fs::path(c.folder));
    }
}

TEST_F(DataFolderEnvironment, AProgramThatNeverNamesItselfIsToldWhatToCallAtTheFirstUse) {
    struct Case {
        const char* productName;
        const char* says;
    };
    // The first case has no product name at all; the second has one with no character that can go
    // into a folder name. Both messages must also point to SetFolderName as the way out.
    for (const Case& c : {Case{nullptr, "Engine::Application::SetProductName"},
                          Case{"!!!", "the product name \"!!!\" leaves none"}}) {
        SCOPED_TRACE(c.says);
        Engine::Runtime::Reset();
        if (c.productName) Engine::Application::SetProductName(c.productName);
        try {
            Engine::KeyValueStore::UseSaveDatabase();
            // Reached only if nothing was thrown. FAIL records the failure and returns from the
            // test, so the remaining case is not run.
            FAIL() << "a save database without a folder name";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Engine::DataFolder::SetFolderName"), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(DataFolderEnvironment, AFolderOfItsOwnNeedsNoName) {
    const Testing::TemporaryFolder folder;
    Engine::DataFolder::Set(folder.path() / "saves");
    // The test never creates "saves" itself, so the directory check below passes only if Set or
    // Path has made it.
    EXPECT_EQ(Engine::DataFolder::Path(), folder.path() / "saves");
    EXPECT_TRUE(fs::is_directory(folder.path() / "saves"));
}

TEST(DataFolderName, RefusesNamesThatAreNotOneFolder) {
    // The explicit length 5 keeps the embedded NUL; built from the literal alone, the string would
    // stop there and become the acceptable name "nul".
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "a/b", "/abs", "back\\slash", std::string("nul\0l", 5)}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Engine::DataFolder::SetFolderName(name), std::invalid_argument);
    }
    EXPECT_THROW(Engine::Application::SetProductName(""), std::invalid_argument);
}

// After the reset an absent product name reads as empty, but an absent folder name throws, since
// nothing is left to derive it from.
TEST(DataFolderName, ResetForgetsTheGamesName) {
    Engine::Application::SetProductName("Some Game");
    Engine::DataFolder::SetFolderName("some-game");
    Engine::Runtime::Reset();
    EXPECT_EQ(Engine::Application::productName(), "");
    EXPECT_THROW(Engine::DataFolder::FolderName(), std::logic_error);
}

}  // namespace
