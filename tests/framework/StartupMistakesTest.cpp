// A framework user's mistakes while a scene comes up: each ends the start-up in the frame it happens,
// with one error line that names the type and the phase, and the game is never announced initialised.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "engine/TypeName.h"
#include "engine/ui/Canvas.h"
#include "framework/Game.h"
#include "framework/GameManager.h"
#include "framework/Interactor.h"
#include "framework/Repository.h"
#include "framework/SceneConfigBase.h"
#include "framework/SceneManagerBase.h"
#include "framework/storage/StorageKeyTexts.h"
#include "framework/ui/UIControllerBase.h"
#include "support/framework/RecordingServices.h"
#include "tests/framework/ui/UITestElements.h"

namespace {

using Orvex::Architecture::Game;
using Orvex::Architecture::State;

// What the scene's objects do wrong in one case; each fault records the frame it fired in.
struct MistakeFaults {
    static inline std::function<void()> repositoryInitialize;
    static inline std::function<void()> interactorCreate;
    static inline std::function<void()> interactorInitialize;
    // The number of frames the interactor's routine waits before it throws. A negative value means
    // that it does not throw.
    static inline int interactorThrowsAfterFrames = -1;
    static inline bool withInterface = false;
    // The test compares this frame with the one in which the error was logged. 0 means that no
    // fault has fired.
    static inline std::uint64_t firedAt = 0;

    // An unset fault does nothing and leaves firedAt alone. The frame is recorded before the call,
    // because a fault that throws does not come back here.
    static void Fire(const std::function<void()>& fault) {
        if (!fault) return;
        firedAt = Engine::Time::frameCount();
        fault();
    }
    // The faults are static and outlive a test, so without this the mistake of one case would
    // still be active in the next.
    static void Clear() {
        repositoryInitialize = interactorCreate = interactorInitialize = nullptr;
        interactorThrowsAfterFrames = -1;
        withInterface = false;
        firedAt = 0;
    }
};

class MistakeRepository : public Orvex::Architecture::Repository {
public:
    std::string id() const override { return "MISTAKE_REPOSITORY"; }
    Orvex::Architecture::StorageSystem::RepoData GetRepoData() const override {
        return {id(), Testing::TextEntity{}, version()};
    }
    // The record has no state of its own, so the default and the current one are the same.
    Orvex::Architecture::StorageSystem::RepoData GetRepoDataDefault() const override { return GetRepoData(); }

protected:
    void Initialize() override { MistakeFaults::Fire(MistakeFaults::repositoryInitialize); }
};

// Offers three places to fail: while it is created, in the plain initialisation, and some frames
// later in the routine.
class MistakeInteractor : public Orvex::Architecture::Interactor {
public:
    void OnCreate() override { MistakeFaults::Fire(MistakeFaults::interactorCreate); }

protected:
    void Initialize() override { MistakeFaults::Fire(MistakeFaults::interactorInitialize); }
    // With a count of 3 the routine yields three times and throws when it is resumed after the
    // third. The exception then leaves a coroutine that was suspended, not the call that started
    // it.
    Engine::Routine InitializeRoutine() override {
        const int frames = MistakeFaults::interactorThrowsAfterFrames;
        if (frames < 0) co_return;
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
        // Thrown through Fire so that firedAt holds the frame of the throw and not the one in
        // which the routine began.
        MistakeFaults::Fire(
            [frames] { throw std::runtime_error("gave up after " + std::to_string(frames) + " frames"); });
    }
};

// A valid interactor type that the scene config leaves out, so looking it up must fail with this
// name in the message.
class NeverRegisteredInteractor : public Orvex::Architecture::Interactor {};

// The controller's initialisation is where a template mistake shows; its start is the fault's frame.
class MistakeInterface : public Orvex::UI::UIControllerBase {
public:
    Engine::RoutineHandle InitializeAsync() override {
        MistakeFaults::firedAt = Engine::Time::frameCount();
        return UIControllerBase::InitializeAsync();
    }
};

class MistakeSceneConfig : public Orvex::Architecture::SceneConfigBase {
public:
    MistakeSceneConfig() : SceneConfigBase("TestScene") {}
    Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> CreateAllRepositories() override {
        Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> map;
        // A working repository stands beside the faulty one, as a working interactor does below,
        // so the error has to name the right one of two.
        CreateRepository<Testing::RepoA>(map);
        CreateRepository<MistakeRepository>(map);
        return map;
    }
    Orvex::Architecture::TypeMap<Orvex::Architecture::IInteractor> CreateAllInteractors() override {
        Orvex::Architecture::TypeMap<Orvex::Architecture::IInteractor> map;
        CreateInteractor<Testing::InteractorA>(map);
        CreateInteractor<MistakeInteractor>(map);
        return map;
    }
    // A screen layer and a popup layer; the test screen is shown once the elements are loaded.
    Orvex::UI::IUIController* CreateUIController() override {
        // Cases without an interface return null here, and the start-up goes on without a
        // controller.
        if (!MistakeFaults::withInterface) return nullptr;
        // The tree is built detached and joins the active scene only when its layers and start
        // screen are set. Moving the unique_ptr hands over ownership but does not move the node,
        // so the controller reference stays valid.
        auto root = std::make_unique<Engine::Node>("[INTERFACE]");
        auto& controller = root->AddComponent<MistakeInterface>();
        for (const Orvex::UI::Layer layer : {Orvex::UI::Layer::Screen, Orvex::UI::Layer::Popup}) {
            Engine::Node& node = root->AddChild(layer == Orvex::UI::Layer::Screen ? "Screens" : "Popups");
            node.AddComponent<Engine::UI::Canvas>();
            controller.m_layers.push_back(&node.AddComponent<Orvex::UI::UILayer>(layer));
        }
        controller.m_startScreen = typeid(UITest::TestScreen);
        Engine::Scene::Active().AddRoot(std::move(root));
        // The caller gets a plain pointer that owns nothing. The controller belongs to its node,
        // which the scene now holds.
        return &controller;
    }
};

class MistakeSceneManager : public Orvex::Architecture::SceneManagerBase {
protected:
    void InitializeSceneConfigs() override { RegisterSceneConfig(std::make_unique<MistakeSceneConfig>()); }
};

class MistakeGame : public Orvex::Architecture::Game {
public:
    static void Launch() {
        // A second launch is ignored while a game exists. The instance is stored before Initialize
        // is called on it, because it is reached through instance().
        if (instance()) return;
        SetInstance(std::make_unique<MistakeGame>());
        instance()->Initialize();
    }

protected:
    std::unique_ptr<Orvex::Architecture::SceneManagerBase> CreateSceneManager() override {
        return Orvex::Architecture::SceneManagerBase::Create<MistakeSceneManager>();
    }
    void LoadFirstScene(Orvex::Architecture::SceneLoadedCallback callback) override {
        // The test has already loaded the engine scene, so this initialises the current one and
        // does not load another.
        sceneManager()->InitializeCurrentScene(std::move(callback));
    }
};

class MistakeGameManager : public Orvex::Architecture::GameManager {
protected:
    void OnGameLaunched() override { MistakeGame::Launch(); }
};

// "UIElements/<name>": a root carrying T, stored active or not.
template <class T>
void RegisterMistakeTemplate(const std::string& name, Orvex::UI::Layer layer, bool storedActive) {
    // The factory runs later, when the template is asked for, so it captures the name, the layer
    // and the active flag by value. Each run builds a new tree and hands it to the caller.
    Engine::Resources::RegisterTemplate(std::string(Orvex::UI::UIControllerBase::PREFABS_FOLDER) + "/" + name,
                                        [=] {
                                            auto root = std::make_unique<Engine::Node>(name);
                                            root->SetActive(storedActive);
                                            root->AddComponent<T>().SetLayer(layer);
                                            return root;
                                        });
}

// Filters the captured log down to errors and keeps their order, so the result can be compared as
// a whole list.
std::vector<std::string> ErrorLines() {
    std::vector<std::string> lines;
    for (const Engine::Log::Line& line : Engine::Log::captured())
        if (line.level == Engine::Log::Level::Error) lines.push_back(line.text);
    return lines;
}

// One mistake and the single error line it must lead to. Both are functions: arrange has to run
// after the fixture has cleared the faults, and the message is built only when the test needs it.
struct StartupMistake {
    const char* name;
    std::function<void()> arrange;
    std::function<std::string()> error;  // the one error line the start-up ends with
};

// Four cases fail in a repository or an interactor and two in the interface. The expected lines
// name the type that was at work and its phase, followed by the text of the original error.
const StartupMistake kStartupMistakes[] = {
    {"RepositoryInitializeThrows",
     [] { MistakeFaults::repositoryInitialize = [] { throw std::runtime_error("the disk is gone"); }; },
     [] { return Engine::TypeName<MistakeRepository>() + " failed while initialising: the disk is gone"; }},
    {"InteractorInitializeLooksUpATypeNobodyRegistered",
     [] { MistakeFaults::interactorInitialize = [] { Game::GetInteractor<NeverRegisteredInteractor>(); }; },
     [] {
         // The lookup's own error, with the type it missed, is kept behind the name of the
         // interactor that asked.
         return Engine::TypeName<MistakeInteractor>() +
                " failed while initialising: Key: " + Engine::TypeName<NeverRegisteredInteractor>();
     }},
    {"InteractorRoutineThrowsFramesLater", [] { MistakeFaults::interactorThrowsAfterFrames = 3; },
     [] {
         return Engine::TypeName<MistakeInteractor>() + " failed while initialising: gave up after 3 frames";
     }},
    {"InteractorOnCreateThrows",
     [] { MistakeFaults::interactorCreate = [] { throw std::runtime_error("no settings"); }; },
     [] {
         // A throw from OnCreate is reported under the scene config and the phase of creating the
         // interactors, because the config is what creates them.
         return Engine::TypeName<MistakeSceneConfig>() +
                " failed while creating the interactors: no settings";
     }},
    {"PopupMadeOnDemandIsStoredActive",
     [] {
         MistakeFaults::withInterface = true;
         // The start screen's template is in order, so the popup stored active is the only mistake
         // in this case.
         RegisterMistakeTemplate<UITest::TestScreen>("Screen", Orvex::UI::Layer::Screen, false);
         RegisterMistakeTemplate<UITest::TestPopup>("StoredActive", Orvex::UI::Layer::Popup, true);
     },
     [] {
         return Engine::TypeName<MistakeInterface>() +
                " failed while initialising: UI template UIElements/StoredActive stores the popup " +
                Engine::TypeName<UITest::TestPopup>() +
                " active, but it is not pre-cached: store it inactive, or it counts as shown from its "
                "creation and its show never attaches its close buttons";
     }},
    {"StartScreenHasNoTemplate",
     [] {
         MistakeFaults::withInterface = true;
         // Only a popup is registered. The controller asks for TestScreen as its start screen and
         // finds no template for it.
         RegisterMistakeTemplate<UITest::TestPopup>("Popup", Orvex::UI::Layer::Popup, false);
     },
     [] {
         return Engine::TypeName<MistakeInterface>() +
                " failed while initialising: UI Element not found! (no template for " +
                Engine::TypeName<UITest::TestScreen>() + " in UIElements)";
     }},
};

// GoogleTest finds this overload by the parameter's type and prints the case name, where it would
// otherwise print the bytes of the struct.
void PrintTo(const StartupMistake& mistake, std::ostream* out) {
    *out << mistake.name;
}

class StartupMistakes : public ::testing::TestWithParam<StartupMistake> {
protected:
    // The faults are cleared here as well as in TearDown, so a case does not depend on how the one
    // before it ended. Registering the scene only stores its builder; the test loads it after the
    // mistake is arranged.
    void SetUp() override {
        Testing::ResetRecording();
        MistakeFaults::Clear();
        Orvex::Architecture::StorageSystem::StorageKeyTexts::UseFile(GRAVLO_SOURCE_DIR
                                                                     "/content/data/storage.json");
        Engine::SceneLoader::Register("TestScene", [](Engine::Scene& scene) {
            scene.CreateRoot("[GAME MANAGER]").AddComponent<MistakeGameManager>();
        });
    }
    void TearDown() override {
        MistakeFaults::Clear();
        Testing::ResetRecording();
    }
};

TEST_P(StartupMistakes, EndTheStartUpInTheFrameOfTheMistakeWithOneErrorNamingTypeAndPhase) {
    const StartupMistake& mistake = GetParam();
    mistake.arrange();
    // The subscriber writes to this local variable. It stays false for the whole test unless the
    // game is announced as initialised.
    bool announced = false;
    Game::OnGameInitializedEvent.Subscribe([&] { announced = true; });
    Engine::SceneLoader::Load("TestScene");

    // The loop stops at the first error, and the limit keeps a start-up that logs none from
    // running for ever. The slowest case waits three frames inside its routine, well below 30.
    constexpr std::uint64_t kFrameLimit = 30;
    while (ErrorLines().empty() && Engine::Time::frameCount() < kFrameLimit) Engine::Runtime::Tick(1.0f / 60);
    ASSERT_FALSE(ErrorLines().empty()) << "no error within " << kFrameLimit << " frames";
    // The loop ends right after the tick that logged the error, so the frame count is still that
    // of the error.
    EXPECT_EQ(Engine::Time::frameCount(), MistakeFaults::firedAt)
        << "logged in a later frame than the mistake";
    // Five more frames give a start-up that wrongly went on the time to log a second error or to
    // announce the game.
    for (int i = 0; i < 5; ++i) Engine::Runtime::Tick(1.0f / 60);

    // Comparing the whole list checks the text and that there is exactly one line.
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{mistake.error()});
    EXPECT_FALSE(announced);
    // The game is left in the middle of its initialisation: it neither completes nor goes back to
    // its first state.
    EXPECT_EQ(Game::state(), State::Initializing);
    const auto* manager = Game::GetSceneManager<Orvex::Architecture::SceneManagerBase>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->isLoading()) << "a later load would be refused";
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StartupMistakes, ::testing::ValuesIn(kStartupMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
