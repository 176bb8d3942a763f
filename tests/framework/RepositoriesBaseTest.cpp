/*
 * Exercises the two registries that create repositories and interactors from a scene
 * configuration. A test builds a registry over the fixture's config, creates the objects, then
 * looks them up or runs an initialize or start pass and compares the status texts and Trace lines
 * that come out. Creation has to come first, because the lookups find nothing before it has
 * returned. The recording lives in static state that outlasts a test, so the fixture calls
 * ResetRecording on both sides of the test body.
 */
#include "framework/RepositoriesBase.h"

#include <gtest/gtest.h>

#include "framework/InteractorsBase.h"
#include "support/framework/RecordingServices.h"
#include "support/framework/TestGame.h"

using namespace Orvex::Architecture;
using namespace Testing;

namespace {

class Registries : public ::testing::Test {
protected:
    void SetUp() override { ResetRecording(); }
    void TearDown() override { ResetRecording(); }
    RecordingSceneConfig config;
};

// Sits in the anonymous namespace so that the expected error text has to carry the "(anonymous
// namespace)::" prefix, not just the bare class name.
class UnregisteredRepository : public RecordingRepository<99> {};

TEST_F(Registries, LookupTakesExactTypeThenFirstMatchInRegistryOrder) {
    RepositoriesBase repositories(config);
    repositories.CreateAllRepositories();
    // The exact type wins over registry order: REPO_2 is found although REPO_1 stands before it.
    // IRepository and Repository fit both objects, so there the first in order, REPO_1, is the
    // answer.
    EXPECT_EQ(repositories.GetRepository<RepoB>()->id(), "REPO_2");
    EXPECT_EQ(repositories.GetRepository<IRepository>()->id(), "REPO_1");
    EXPECT_EQ(repositories.GetRepository<Repository>()->id(), "REPO_1");
    const auto all = repositories.GetRepositories<IRepository>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->id(), "REPO_1");
    EXPECT_EQ(all[1]->id(), "REPO_2");
}

TEST_F(Registries, LookupOfUnregisteredTypeFailsWithItsFullName) {
    InteractorsBase interactors(config);
    interactors.CreateAllInteractors();
    try {
        interactors.GetInteractor<UnregisteredRepository>();
        // Reached if the lookup returns normally. Without it a lookup that stopped throwing would
        // let the test pass, since the message is compared inside the handler.
        FAIL() << "lookup should fail";
    } catch (const Orvex::KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Key: (anonymous namespace)::UnregisteredRepository");
    }
}

TEST_F(Registries, RegistryTakesTheNewMapOnlyWhenTheConfigurationReturns) {
    RepositoriesBase repositories(config);
    bool sawOwnRegistryEmpty = false;
    // Runs in the middle of CreateAllRepositories, when RepoA has been created but the map holding
    // it has not yet reached the registry. Code run while repositories are being created therefore
    // cannot look up its siblings. The lambda refers to locals, so it is valid only during this
    // test body.
    RepoB::onCreate = [&] {
        try {
            repositories.GetRepository<RepoA>();
        } catch (const Orvex::KeyNotFoundError&) {
            sawOwnRegistryEmpty = true;
        }
    };
    repositories.CreateAllRepositories();
    EXPECT_TRUE(sawOwnRegistryEmpty);
    EXPECT_NO_THROW(repositories.GetRepository<RepoA>());
}

TEST_F(Registries, SecondInitializationPassCallsNobodyAndRaisesNothing) {
    InteractorsBase interactors(config);
    interactors.CreateAllInteractors();
    std::vector<std::string> statuses;
    interactors.OnInteractorBaseStatusChangedEvent.Subscribe(
        [&](const std::string& status) { statuses.push_back(status); });
    // No frame is ticked before the statuses are compared: with nothing to wait for, the pass runs
    // through both interactors inside the call.
    interactors.InitializeAllInteractors();
    EXPECT_EQ(statuses, (std::vector<std::string>{
                            "INTERACTOR START INITIALIZING: Testing::RecordingInteractor<1>",
                            "INTERACTOR INITIALIZING COMPLETE: Testing::RecordingInteractor<1>",
                            "INTERACTOR START INITIALIZING: Testing::RecordingInteractor<2>",
                            "INTERACTOR INITIALIZING COMPLETE: Testing::RecordingInteractor<2>"}));
    // Both recorders are emptied here, so anything found below can only come from the second pass.
    statuses.clear();
    Trace::lines().clear();
    EXPECT_TRUE(interactors.InitializeAllInteractors().done());
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(Trace::lines().empty());
}

TEST_F(Registries, StartPassStartsEveryObjectWhateverItsState) {
    RepositoriesBase repositories(config);
    repositories.CreateAllRepositories();
    std::vector<std::string> statuses;
    repositories.OnRepositoriesBaseStatusChangedEvent.Subscribe(
        [&](const std::string& status) { statuses.push_back(status); });
    // The objects have been created but not initialized, and the pass still starts them. The
    // caller is responsible for running the initialize pass first.
    repositories.StartAllRepositories();
    EXPECT_EQ(statuses, (std::vector<std::string>{"REPO STARTED: Testing::RecordingRepository<1>",
                                                  "REPO STARTED: Testing::RecordingRepository<2>"}));
    EXPECT_FALSE(repositories.GetRepository<RepoA>()->isInitialized());
}

// Traces a wait of two frames. Interactor 1 begins in frame 0, the pass is still open after the
// first tick, and the second tick completes it in frame 2. Interactor 2 then begins and ends in
// that same frame, so handing over to the next object costs no extra frame.
TEST_F(Registries, MultiFrameInitializationHoldsBackTheNextObject) {
    InteractorsBase interactors(config);
    interactors.CreateAllInteractors();
    InteractorA::initializeFrames = 2;
    // Drops what creation recorded, so the lists below start with the pass.
    Trace::lines().clear();
    const auto pass = interactors.InitializeAllInteractors();
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"INTERACTOR_1 Initialize @0"}));
    Engine::Runtime::Tick(0.016f);
    EXPECT_FALSE(pass.done());
    Engine::Runtime::Tick(0.016f);
    EXPECT_TRUE(pass.done());
    EXPECT_EQ(Trace::lines(),
              (std::vector<std::string>{"INTERACTOR_1 Initialize @0", "INTERACTOR_1 OnInitialized @2",
                                        "INTERACTOR_2 Initialize @2", "INTERACTOR_2 OnInitialized @2"}));
}

// Pairs the number of frames the first initialization takes with the error text a second call must
// then give.
struct InitializeErrorCase {
    int frames;
    const char* message;
};

class InitializeTwice : public Registries, public ::testing::WithParamInterface<InitializeErrorCase> {};

// The second InitializeAsync throws from the call itself, not later through a handle. With 1 frame
// the first call is still waiting, giving "is initializing now"; with 0 it has finished, giving
// "is already initialized".
TEST_P(InitializeTwice, FailsWithTheStateOfTheFirstInitialization) {
    InteractorsBase interactors(config);
    interactors.CreateAllInteractors();
    InteractorA::initializeFrames = GetParam().frames;
    InteractorA& interactor = *interactors.GetInteractor<InteractorA>();
    const auto first = interactor.InitializeAsync();
    try {
        interactor.InitializeAsync();
        FAIL() << "second initialisation should fail";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    // One tick is enough for the one-frame case and changes nothing for the zero-frame case. The
    // checks after it show that the refused call did not disturb the first.
    Engine::Runtime::Tick(0.016f);
    EXPECT_TRUE(first.done());
    EXPECT_TRUE(interactor.isInitialized());
}

INSTANTIATE_TEST_SUITE_P(
    Registries, InitializeTwice,
    ::testing::Values(
        InitializeErrorCase{1, "Interactor Testing::RecordingInteractor<1> is initializing now"},
        InitializeErrorCase{0, "Interactor Testing::RecordingInteractor<1> is already initialized"}));

}  // namespace
