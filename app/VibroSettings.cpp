/*
 * Stores the new vibration state before raising the event, so handlers that read the setting find
 * the announced value.
 */
#include "app/VibroSettings.h"

namespace App::Settings {

void VibroSettings::SetActive(bool isActive) {
    switch_.Set(isActive);
    OnVibroStateChangedEvent.Raise(isActive);
}

void VibroSettings::ResetStatics() {
    switch_.Forget();
}

}  // namespace App::Settings
