/*
 * Puts the sound and vibration settings through the same checks: store keys, start values, storing
 * and announcing, and independence. A row holds a setting's key, getter, setter and event, so the
 * looping tests can treat both alike. They reset the runtime for each setting, so that state from
 * the one before does not leak into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SoundSettings.h"
#include "app/VibroSettings.h"
#include "engine/Event.h"
#include "engine/KeyValueStore.h"

using App::Settings::SoundSettings;
using App::Settings::VibroSettings;

namespace {

// Both settings behave alike; each case runs against both.
struct Setting {
    const char* name;
    const char* key;
    std::function<bool()> value;
    std::function<void(bool)> set;
    // A reference, because a subscriber must reach the setting's own event and not a copy of it.
    Engine::Event<bool>& changed;
};

std::vector<Setting> Settings() {
    return {
        {"Sound", SoundSettings::SFX_ENABLED, &SoundSettings::sfxEnabled, &SoundSettings::SetActive,
         SoundSettings::OnSFXStateChangedEvent},
        {"Vibro", VibroSettings::VIBRO_ENABLED, &VibroSettings::isEnabled, &VibroSettings::SetActive,
         VibroSettings::OnVibroStateChangedEvent},
    };
}

TEST(PlayerSettings, UseTheExactStoreKeys) {
    // The keys are spelled out here because changing one would leave choices that players have
    // already saved unread.
    EXPECT_STREQ(SoundSettings::SFX_ENABLED, "SFX_ENABLED");
    EXPECT_STREQ(VibroSettings::VIBRO_ENABLED, "VIBRO_ENABLED");
}

TEST(PlayerSettings, StartFromTheStoredValueOrOnWhenNothingIsStored) {
    struct Case {
        const char* label;
        bool stored;
        int storedValue;
        bool expected;
    };
    const Case cases[] = {
        {"nothing stored", false, 0, true}, {"stored off", true, 0, false}, {"stored on", true, 1, true}};
    for (const Setting& setting : Settings()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(setting.name) + ": " + c.label);
            // Both resets are needed: the first removes the stored value, the second the runtime
            // state, so that each case starts from the store alone.
            Engine::KeyValueStore::Reset();
            Engine::Runtime::Reset();
            // Goes past SetActive on purpose, so that only reading the start value is tested.
            if (c.stored) Engine::KeyValueStore::SetInt(setting.key, c.storedValue);
            EXPECT_EQ(setting.value(), c.expected);
        }
    }
}

TEST(PlayerSettings, SetActiveStoresOneOrZeroAndAnnouncesEveryCallEvenWithoutAChange) {
    for (const Setting& setting : Settings()) {
        SCOPED_TRACE(setting.name);
        Engine::Runtime::Reset();
        std::vector<bool> announced;
        setting.changed.Subscribe([&](bool value) {
            // Listeners already read the new value.
            EXPECT_EQ(setting.value(), value);
            announced.push_back(value);
        });
        setting.set(false);
        EXPECT_FALSE(setting.value());
        // The fallback of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(Engine::KeyValueStore::GetInt(setting.key, -1), 0);
        // With the key gone, the next call can only pass if it writes again, even though the
        // setting is already off.
        Engine::KeyValueStore::DeleteKey(setting.key);
        setting.set(false);
        EXPECT_EQ(Engine::KeyValueStore::GetInt(setting.key, -1), 0);
        setting.set(true);
        EXPECT_EQ(Engine::KeyValueStore::GetInt(setting.key, -1), 1);
        // The second false comes from the repeated call, which must be announced although nothing
        // changed.
        EXPECT_EQ(announced, (std::vector<bool>{false, false, true}));
    }
}

TEST(PlayerSettings, AreIndependentOfEachOther) {
    SoundSettings::SetActive(false);
    EXPECT_TRUE(VibroSettings::isEnabled());
    // The getter has just been read, so this also shows that reading the default does not store
    // it.
    EXPECT_FALSE(Engine::KeyValueStore::HasKey(VibroSettings::VIBRO_ENABLED));
}

}  // namespace
