#pragma once

#include "app/StoredSwitch.h"
#include "engine/Event.h"
#include "engine/ResetHook.h"
#include "engine/Runtime.h"

namespace App::Settings {

// Whether the device vibrates. Starts from the value stored under "VIBRO_ENABLED" when there is one, so a
// player who switched it off finds it off at the next launch; on otherwise.
class VibroSettings {
public:
    static constexpr const char* VIBRO_ENABLED = "VIBRO_ENABLED";

    static bool isEnabled() { return switch_.value(); }
    // Stores and announces the value, also when it does not change.
    static void SetActive(bool isActive);

    static inline Engine::StaticEvent<bool> OnVibroStateChangedEvent;

private:
    static void ResetStatics();

    static inline StoredSwitch switch_{VIBRO_ENABLED};
    static inline const Engine::ResetHook resetHook_{&VibroSettings::ResetStatics};
};

}  // namespace App::Settings
