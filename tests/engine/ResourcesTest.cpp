/*
 * Checks how assets registered under a path are made on demand, shared, listed by folder and
 * released, and how node templates become live objects in the scene. The factories count their
 * calls, so a test can tell a shared asset from one that was made again. Failures are compared by
 * their full message text, taken from the thrown exception. The template tests use the tracing
 * fixture, whose trace shows which lifecycle hooks ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "tests/engine/Recorder.h"

using namespace Engine;
using EngineTest::Recorder;
using EngineTest::Trace;
using EngineTest::TracingTest;

namespace {

class InstantiateAs : public TracingTest {};

struct Config : Asset {
    explicit Config(std::string name) : name(std::move(name)) {}
    std::string name;
};
struct OtherAsset : Asset {};

struct Popup : Component {};

// Registers a Config named after its path and counts how often it is made.
void RegisterConfig(const std::string& path, int* made = nullptr) {
    // The path is captured by value because the factory runs later, when the asset is loaded. The
    // counter is a plain pointer and must outlive every load of this path.
    Resources::Register(path, [path, made] {
        if (made) ++*made;
        return std::make_shared<Config>(path);
    });
}

// Turns the outcome of a call into text. A call that returns normally gives "no error", so a
// missing exception shows up as a string mismatch.
template <class F>
std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

TEST(Resources, LoadMakesTheAssetOnceAndSharesIt) {
    int made = 0;
    RegisterConfig("Config/Ads", &made);
    const auto first = Resources::Load<Config>("Config/Ads");
    const auto second = Resources::Load<Config>("Config/Ads");
    // Comparing shared pointers compares addresses, so this holds only if both loads gave the same
    // object.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "Config/Ads");
    EXPECT_EQ(made, 1);
}

TEST(Resources, LoadErrorsNameThePathAndTheType) {
    RegisterConfig("Config/Ads");
    EXPECT_EQ(ErrorOf([] { Resources::Load<Config>("Config/Missing"); }),
              "Resource not found: Config/Missing");
    // The path exists but holds a Config, so the error must differ from that of a missing path and
    // name the requested type with its namespace.
    EXPECT_EQ(ErrorOf([] { Resources::Load<OtherAsset>("Config/Ads"); }),
              "Resource Config/Ads is not a (anonymous namespace)::OtherAsset");
}

TEST(Resources, LoadAllTakesTheFolderAndItsSubfoldersInPathOrder) {
    // The b entry comes before a to show that the result is sorted. SkinsExtra/x begins with the
    // same letters as the folder but lies outside it, so a bare prefix match would wrongly let it
    // in.
    for (const char* path : {"Skins/b", "Skins/a", "Skins/deep/c", "SkinsExtra/x", "Skin", "Other/y"})
        RegisterConfig(path);
    // An asset of another type inside the folder is left out of the result instead of raising an
    // error.
    Resources::Register("Skins/not-a-config", [] { return std::make_shared<OtherAsset>(); });

    std::vector<std::string> names;
    for (const auto& config : Resources::LoadAll<Config>("Skins")) names.push_back(config->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Skins/a", "Skins/b", "Skins/deep/c"}));
    EXPECT_EQ(Resources::LoadAll<Config>("Skins/").size(), 3u);
    EXPECT_TRUE(Resources::LoadAll<Config>("Nothing").empty());
}

TEST(Resources, UnloadUnusedAssetsKeepsWhatIsStillHeld) {
    int heldMade = 0;
    int droppedMade = 0;
    RegisterConfig("held", &heldMade);
    RegisterConfig("dropped", &droppedMade);
    const auto held = Resources::Load<Config>("held");
    // The returned pointer is dropped at once, so the test holds nothing that would keep this
    // asset loaded.
    Resources::Load<Config>("dropped");
    EXPECT_EQ(Resources::loadedCount(), 2u);

    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::loadedCount(), 1u);
    EXPECT_EQ(Resources::Load<Config>("held"), held);
    Resources::Load<Config>("dropped");
    EXPECT_EQ(heldMade, 1);
    EXPECT_EQ(droppedMade, 2);
}

TEST_F(InstantiateAs, ReturnsTheRootComponent) {
    Resources::RegisterTemplate("UIElements/Popup", [&] {
        auto root = std::make_unique<Node>("Popup");
        root->AddComponent<Recorder>(trace, "popup");
        root->AddComponent<Popup>();
        return root;
    });
    Node& parent = Scene::Active().CreateRoot("canvas");
    Popup& popup = Resources::InstantiateAs<Popup>("UIElements/Popup", &parent);
    EXPECT_EQ(popup.node().parent(), &parent);
    EXPECT_EQ(trace, (Trace{"popup.Awake", "popup.OnEnable"}));
    // Without a parent the new popup becomes a root itself. The first one hangs under canvas, so
    // the roots are canvas and this popup, two in all.
    EXPECT_NE(&Resources::InstantiateAs<Popup>("UIElements/Popup"), &popup);
    EXPECT_EQ(Scene::Active().rootCount(), 2u);
}

TEST_F(InstantiateAs, FailsWithoutTheComponentAndLeavesTheSceneAlone) {
    Resources::RegisterTemplate("UIElements/Plain", [&] {
        auto root = std::make_unique<Node>("Plain");
        root->AddComponent<Recorder>(trace, "plain");
        return root;
    });
    RegisterConfig("Config/Ads");

    EXPECT_EQ(ErrorOf([] { Resources::InstantiateAs<Popup>("UIElements/Plain"); }),
              "Template UIElements/Plain has no (anonymous namespace)::Popup on its root");
    EXPECT_EQ(ErrorOf([] { Resources::InstantiateAs<Popup>("UIElements/Missing"); }),
              "Resource not found: UIElements/Missing");
    EXPECT_EQ(ErrorOf([] { Resources::InstantiateAs<Popup>("Config/Ads"); }),
              "Resource Config/Ads is not a Engine::Template");
    EXPECT_EQ(Scene::Active().rootCount(), 0u);
    // The template has to be built before its root can be searched for a Popup. The empty trace
    // shows that the rejected node never woke up.
    EXPECT_TRUE(trace.empty());
}

}  // namespace
