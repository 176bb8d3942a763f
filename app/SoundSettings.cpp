/*
 * Stores the new sound state before raising the event, so handlers that read the setting find the
 * announced value.
 */
#include "app/SoundSettings.h"

namespace App::Settings {

void SoundSettings::SetActive(bool isActive) {
    switch_.Set(isActive);
    OnSFXStateChangedEvent.Raise(isActive);
}

void SoundSettings::ResetStatics() {
    switch_.Forget();
}

}  // namespace App::Settings
