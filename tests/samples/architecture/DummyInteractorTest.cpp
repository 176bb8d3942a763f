// The sample's interactor called directly, as a screen would, in a session in the test's own process:
// what it stores, what it refuses, and that a saved text is there after a relaunch.
#include "DummyInteractor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DummyRepository.h"
#include "app/SampleProbe.h"
#include "app/SampleSession.h"
#include "framework/Game.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace Orvex::Samples::Architecture;
using Outcome = DummyInteractor::SaveResult::Outcome;

// The sample's start-up takes three frames; more than this means it is stuck.
constexpr int kStartFrameBound = 60;

class DummyInteractorSession : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() /
               ("orvex-sample-interactor-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A session over the test's data folder, run until the game is initialised.
    std::unique_ptr<App::SampleSession> Launch() const {
        Platform::Headless::HeadlessPlatform::Install();
        App::SampleOptions options;
        options.dataDir = dir_;
        options.contentDir = fs::path(GRAVLO_SOURCE_DIR) / "samples" / "architecture" / "data";
        auto session = std::make_unique<App::SampleSession>(options);
        for (int frame = 0; frame < kStartFrameBound && !App::SampleProbe::IsInitialized(); ++frame)
            session->RunFrame();
        EXPECT_TRUE(App::SampleProbe::IsInitialized());
        return session;
    }

    fs::path dir_;
};

struct TypedText {
    const char* name;
    const char* typed;
    Outcome outcome;
    const char* stored;  // after the call, and after a relaunch
};

class DummyInteractorSaving : public DummyInteractorSession,
                              public ::testing::WithParamInterface<TypedText> {};

TEST_P(DummyInteractorSaving, StoresTheTrimmedTextOrRefusesABlankOne) {
    const TypedText& typed = GetParam();
    {
        const auto session = Launch();
        auto* interactor = Orvex::Architecture::Game::GetInteractor<DummyInteractor>();
        ASSERT_NE(interactor, nullptr);
        const DummyInteractor::SaveResult result = interactor->SaveText(typed.typed);
        EXPECT_EQ(result.outcome, typed.outcome);
        EXPECT_EQ(result.text, typed.stored);
        EXPECT_EQ(result.failure, "");
        EXPECT_EQ(Orvex::Architecture::Game::GetRepository<DummyRepository>()->text(), typed.stored);
    }
    const auto relaunched = Launch();
    EXPECT_EQ(Orvex::Architecture::Game::GetRepository<DummyRepository>()->text(), typed.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, DummyInteractorSaving,
    ::testing::Values(TypedText{"Plain", "Hello Orvex", Outcome::Saved, "Hello Orvex"},
                      TypedText{"SpacesAround", "  Hello Orvex \t", Outcome::Saved, "Hello Orvex"},
                      TypedText{"SpacesInsideKept", "a  b", Outcome::Saved, "a  b"},
                      TypedText{"Empty", "", Outcome::Blank, DummyRepoEntity::kDefaultText},
                      TypedText{"OnlySpaces", " \t ", Outcome::Blank, DummyRepoEntity::kDefaultText}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
