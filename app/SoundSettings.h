#pragma once

#include "app/StoredSwitch.h"
#include "engine/Event.h"
#include "engine/ResetHook.h"
#include "engine/Runtime.h"

namespace App::Settings {

// Whether sound effects are on. Starts from the value stored under "SFX_ENABLED" when there is one, so a
// player who switched it off finds it off at the next launch; on otherwise.
class SoundSettings {
public:
    static constexpr const char* SFX_ENABLED = "SFX_ENABLED";

    static bool sfxEnabled() { return switch_.value(); }
    // Stores and announces the value, also when it does not change.
    static void SetActive(bool isActive);

    static inline Engine::StaticEvent<bool> OnSFXStateChangedEvent;

private:
    static void ResetStatics();

    static inline StoredSwitch switch_{SFX_ENABLED};
    static inline const Engine::ResetHook resetHook_{&SoundSettings::ResetStatics};
};

}  // namespace App::Settings
