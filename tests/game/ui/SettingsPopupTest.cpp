// The settings popup on the real main scene: opened from the HUD, its toggles follow and switch the
// sound and vibration settings, and its privacy button hands only web addresses to the browser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SoundSettings.h"
#include "app/Vibro.h"
#include "app/VibroSettings.h"
#include "content/Content.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/ui/UITraversal.h"
#include "framework/Game.h"
#include "framework/IScene.h"
#include "framework/ISceneManager.h"
#include "framework/ui/IUIController.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/ui/UIPopupSettings.h"
#include "game/ui/UIScreenGameplay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/content/HeadlessMainScene.h"

using namespace Orvex::Architecture;
using namespace Gravlo;
using App::Settings::SoundSettings;
using App::Settings::VibroSettings;

namespace {

// Records the changes that the sound and vibration settings report, so that tests can check how
// often a value was applied and in what order as well as the final state.
class SettingsPopup : public Testing::HeadlessMainScene {
protected:
    void SetUp() override {
        // The scene starts before the subscriptions are made, so events raised while it starts are
        // not recorded.
        HeadlessMainScene::SetUp();
        sfxToken = SoundSettings::OnSFXStateChangedEvent.Subscribe(
            [this](bool value) { sfxEvents.push_back(value); });
        vibroToken = VibroSettings::OnVibroStateChangedEvent.Subscribe(
            [this](bool value) { vibroEvents.push_back(value); });
    }
    // The events are static and outlive the fixture, while the handlers capture `this`; left
    // subscribed, they would write to a destroyed object in a later test.
    void TearDown() override {
        SoundSettings::OnSFXStateChangedEvent.Unsubscribe(sfxToken);
        VibroSettings::OnVibroStateChangedEvent.Unsubscribe(vibroToken);
    }

    // Gives null if the popup has not been made, which the test for pre-caching checks. `Popup`
    // and `Control` rely on it being there.
    Engine::Node* PopupNode() const { return Interface().Find("UICanvas/LayerPopup/UIPopupSettings"); }
    UI::UIPopupSettings& Popup() const { return *PopupNode()->GetComponent<UI::UIPopupSettings>(); }
    Engine::Node& Control(const std::string& path) const {
        Engine::Node* node = PopupNode()->Find("Panel/" + path);
        // Throwing ends the test with the path in its message, where a null node would crash it.
        if (!node) throw std::runtime_error("no control Panel/" + path);
        return *node;
    }

    // A finger down and up on the middle of the node, then a few frames.
    void TapOn(const Engine::Node& node) {
        // The rectangle is taken at the moment of the tap, so a control that is still animating
        // should be given time to settle first.
        const auto rect = Engine::UI::UITraversal::ScreenRectOf(node);
        ASSERT_TRUE(rect.has_value());
        platform->touches().Tap(0, rect->center());
        Frames(3);
    }
    // Through the HUD's button, as a player opens it; the pop-in animation is over afterwards.
    void OpenFromHud() {
        TapOn(*Screen().Find("ButtonSettings"));
        Frames(20);
        ASSERT_TRUE(Popup().isActive());
        // Forgets the click and any events of the opening, so counts in a test start at zero from
        // here.
        platform->audio().Clear();
        sfxEvents.clear();
        vibroEvents.clear();
    }
    // Bypasses the HUD button and its click, so a sound heard afterwards comes from the popup
    // itself.
    static void Show() {
        Game::sceneManager()->sceneActual()->uiController()->ShowElement<UI::UIPopupSettings>();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    std::vector<bool> sfxEvents;
    std::vector<bool> vibroEvents;
    Engine::Event<bool>::Token sfxToken = 0;
    Engine::Event<bool>::Token vibroToken = 0;
};

TEST_F(SettingsPopup, HudButtonOpensItPreCachedWithTheSettingsShownAndNothingApplied) {
    ASSERT_NE(PopupNode(), nullptr) << "made while the interface loads";
    EXPECT_FALSE(PopupNode()->activeSelf());

    TapOn(*Screen().Find("ButtonSettings"));
    EXPECT_EQ(Clicks(), 1) << "the HUD button's click only";
    EXPECT_TRUE(Popup().isActive());
    EXPECT_TRUE(Popup().toggleSFX->isOn());
    EXPECT_TRUE(Popup().toggleVibro->isOn());
    // Both toggles already agree with the settings, so showing the popup changes nothing and must
    // not write the settings again.
    EXPECT_TRUE(sfxEvents.empty());
    EXPECT_TRUE(vibroEvents.empty());
    EXPECT_EQ(Popup().urlPrivacyPolicy.rfind("https://", 0), 0u);
}

TEST_F(SettingsPopup, EveryControlIsNamedAndLargeEnoughToHit) {
    Show();
    // Lets the pop-in finish, since the rectangles are measured on the screen and would be off
    // while the popup is still scaling.
    Frames(20);
    for (const char* path :
         {"RowSound/ToggleSound", "RowVibration/ToggleVibration", "ButtonPrivacy", "ButtonCloseSettings"}) {
        const auto rect = Engine::UI::UITraversal::ScreenRectOf(Control(path));
        ASSERT_TRUE(rect.has_value()) << path;
        // 48 pixels on a width of 360 correspond to 144 on a width of 1080, a factor of 3.
        EXPECT_GE(rect->width, 144) << path << ": 48 CSS pixels on a 360-pixel-wide phone";
        EXPECT_GE(rect->height, 144) << path;
    }
}

// Each switch says its state in words on its track, and its icon is struck out while off.
TEST_F(SettingsPopup, SwitchesAndTheirIconsShowTheirState) {
    OpenFromHud();
    // Asks for the state in the hierarchy, so a part that is active itself but sits under a hidden
    // parent counts as not shown.
    const auto shown = [this](const std::string& row, const char* part) {
        return Control(row + "/" + part).activeInHierarchy();
    };
    struct Row {
        std::string row, toggle, mark;
    };
    // Sound is already off when the vibration row is examined, which also shows that switching one
    // row leaves the other as it was.
    for (const Row& row : {Row{"RowSound", "ToggleSound", "Icon/Waves"},
                           Row{"RowVibration", "ToggleVibration", "Icon/Buzz"}}) {
        EXPECT_TRUE(shown(row.row, (row.toggle + "/StateOn").c_str())) << row.row;
        EXPECT_FALSE(shown(row.row, (row.toggle + "/StateOff").c_str())) << row.row;
        EXPECT_TRUE(shown(row.row, row.mark.c_str())) << row.row;
        EXPECT_FALSE(shown(row.row, "Icon/Off")) << row.row;

        TapOn(Control(row.row + "/" + row.toggle));
        EXPECT_FALSE(shown(row.row, (row.toggle + "/StateOn").c_str())) << row.row;
        EXPECT_TRUE(shown(row.row, (row.toggle + "/StateOff").c_str())) << row.row;
        EXPECT_FALSE(shown(row.row, row.mark.c_str())) << row.row;
        EXPECT_TRUE(shown(row.row, "Icon/Off")) << row.row;
    }
}

// A setting switched off while the popup was closed: the toggle still shows on, so opening reports the
// change and applies the same value again. The click is asked for either way; it is heard only while
// sound is on.
TEST_F(SettingsPopup, OpeningWithAToggleThatDiffersAppliesTheSettingsValueAgain) {
    struct Case {
        const char* name;
        void (*switchOff)();
        // The stored key that must exist again after the popup has opened.
        const char* key;
        // 0 for sound, whose sources are already off when the click is asked for; 1 for vibration,
        // which leaves sound on.
        int clicksHeard;
    };
    const Case cases[] = {
        {"sound", [] { SoundSettings::SetActive(false); }, SoundSettings::SFX_ENABLED, 0},
        {"vibration", [] { VibroSettings::SetActive(false); }, VibroSettings::VIBRO_ENABLED, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the scene that the fixture started. The second needs a fresh one,
        // because the first leaves sound off and its popup open. It expects a single event, so the
        // reset must also have dropped the earlier subscriptions.
        if (&c != &cases[0]) {
            Engine::Runtime::Reset();
            SetUp();
        }
        c.switchOff();
        // The switch itself stored the value. Deleting the key, and clearing the events below,
        // makes what is found later proof that opening the popup applied it again.
        Engine::KeyValueStore::DeleteKey(c.key);
        sfxEvents.clear();
        vibroEvents.clear();
        platform->audio().Clear();

        Show();
        const bool sound = std::string(c.name) == "sound";
        EXPECT_EQ(Clicks(), c.clicksHeard);
        EXPECT_EQ(sound ? sfxEvents : vibroEvents, std::vector<bool>{false});
        EXPECT_EQ(sound ? vibroEvents : sfxEvents, std::vector<bool>{});
        ASSERT_TRUE(Engine::KeyValueStore::HasKey(c.key));
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(Engine::KeyValueStore::GetInt(c.key, -1), 0);
        EXPECT_FALSE(sound ? SoundSettings::sfxEnabled() : VibroSettings::isEnabled());
        EXPECT_FALSE((sound ? Popup().toggleSFX : Popup().toggleVibro)->isOn());
        EXPECT_TRUE((sound ? Popup().toggleVibro : Popup().toggleSFX)->isOn());
    }
}

TEST_F(SettingsPopup, SwitchingSoundOffClicksAndSwitchingItOnIsSilentUntilTheNextSound) {
    OpenFromHud();
    Engine::Node& toggle = Control("RowSound/ToggleSound");

    TapOn(toggle);
    EXPECT_EQ(Clicks(), 1) << "asked for while sound was still on";
    EXPECT_FALSE(SoundSettings::sfxEnabled());
    EXPECT_EQ(Engine::KeyValueStore::GetInt(SoundSettings::SFX_ENABLED, -1), 0);
    EXPECT_EQ(sfxEvents, std::vector<bool>{false});
    EXPECT_FALSE(Popup().toggleSFX->isOn());

    TapOn(toggle);
    // The count stays at 1 because the toggle asks for its click before the setting is applied.
    // The same order makes the click audible when switching off and silent when switching on.
    EXPECT_EQ(Clicks(), 1) << "asked for while the sources were still off";
    EXPECT_TRUE(SoundSettings::sfxEnabled());
    EXPECT_EQ(Engine::KeyValueStore::GetInt(SoundSettings::SFX_ENABLED, -1), 1);
    EXPECT_EQ(sfxEvents, (std::vector<bool>{false, true}));

    TapOn(Control("ButtonCloseSettings"));
    EXPECT_EQ(Clicks(), 2) << "sounds play again";
}

TEST_F(SettingsPopup, SwitchingVibrationOffStopsTheDeviceAndKeepsSound) {
    OpenFromHud();
    TapOn(Control("RowVibration/ToggleVibration"));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(VibroSettings::isEnabled());
    EXPECT_EQ(Engine::KeyValueStore::GetInt(VibroSettings::VIBRO_ENABLED, -1), 0);
    EXPECT_EQ(vibroEvents, std::vector<bool>{false});
    EXPECT_TRUE(sfxEvents.empty());

    // Discards any vibration from the switching itself, so the count below belongs to this one
    // call to `Play`.
    platform->device().Clear();
    App::Vibro::Play();
    EXPECT_EQ(platform->device().vibrationCount(), 0u);
}

TEST_F(SettingsPopup, TogglesFollowASettingChangedWhileShownButNotWhileClosed) {
    OpenFromHud();
    // The change comes from outside the popup. It ends after two events because the second apply
    // finds the toggle already off, so there is nothing more to report.
    SoundSettings::SetActive(false);
    EXPECT_FALSE(Popup().toggleSFX->isOn());
    EXPECT_FALSE(SoundSettings::sfxEnabled());
    // The toggle reports its change, which applies the same value once more.
    EXPECT_EQ(sfxEvents, (std::vector<bool>{false, false}));
    SoundSettings::SetActive(true);
    EXPECT_TRUE(Popup().toggleSFX->isOn());

    TapOn(Control("ButtonCloseSettings"));
    Frames(20);
    ASSERT_FALSE(Popup().isActive());
    EXPECT_FALSE(PopupNode()->activeSelf());
    EXPECT_TRUE(Screen().GetComponent<UI::UIScreenGameplay>()->isActive());

    // Closed, it listens to nothing: its toggles no longer switch the settings.
    sfxEvents.clear();
    // The toggle object still exists and changes its own state; what is gone is its link to the
    // setting, so sound stays on.
    Popup().toggleSFX->SetIsOn(false);
    EXPECT_TRUE(SoundSettings::sfxEnabled());
    EXPECT_TRUE(sfxEvents.empty());
}

TEST_F(SettingsPopup, ReopeningAttachesEachHandlerOnce) {
    // Handlers left behind by the three closed showings would make the fourth answer up to four
    // times, both in clicks and in events.
    for (int opening = 0; opening < 3; ++opening) {
        OpenFromHud();
        TapOn(Control("ButtonCloseSettings"));
        Frames(20);
    }
    OpenFromHud();
    TapOn(Control("RowVibration/ToggleVibration"));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(vibroEvents, std::vector<bool>{false});
    TapOn(Control("ButtonPrivacy"));
    EXPECT_EQ(platform->device().openedUrls().size(), 1u);
}

TEST_F(SettingsPopup, PrivacyButtonClicksThenOpensTheAuthoredAddress) {
    OpenFromHud();
    TapOn(Control("ButtonPrivacy"));
    EXPECT_EQ(Clicks(), 1);
    // Compared with the popup's own field, so the test keeps working when the content is given
    // another address.
    EXPECT_EQ(platform->device().openedUrls(), std::vector<std::string>{Popup().urlPrivacyPolicy});
}

TEST_F(SettingsPopup, PrivacyAddressThatIsNotAWebAddressIsNeverOpened) {
    OpenFromHud();
    // The list covers an empty text, other schemes, a web scheme with nothing after it, and spaces
    // before or inside an otherwise good address.
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "intent://open#Intent;end",
                            "mailto:privacy@example.com", "https://", "ftp://example.com/privacy",
                            " https://example.com/privacy", "https://example.com/a b"}) {
        SCOPED_TRACE(url);
        // Changed while the popup is open, so the button has to read the field at the press and
        // not keep the address from when it was shown.
        Popup().urlPrivacyPolicy = url;
        platform->audio().Clear();
        // Clears the log in each round, so the refusal found below is the one for this address.
        // The list of opened addresses is not cleared and has to stay empty throughout the loop.
        Engine::Log::ClearCapture();
        TapOn(Control("ButtonPrivacy"));
        EXPECT_EQ(Clicks(), 1);
        EXPECT_TRUE(platform->device().openedUrls().empty());
        EXPECT_TRUE(Engine::Log::Contains(
            Engine::Log::Level::Error,
            "Refused to open \"" + std::string(url) + "\": only http:// and https:// addresses are opened"));
    }
    // The scheme is matched regardless of case, and the address is handed over exactly as written,
    // without changing it to lower case.
    Popup().urlPrivacyPolicy = "HTTP://example.com/privacy";
    TapOn(Control("ButtonPrivacy"));
    EXPECT_EQ(platform->device().openedUrls(), std::vector<std::string>{"HTTP://example.com/privacy"});
}

}  // namespace
