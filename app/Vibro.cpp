/*
 * Asks the setting at each call, so a switch applies from the next vibration.
 */
#include "app/Vibro.h"

#include "app/VibroSettings.h"
#include "engine/Device.h"

namespace App {

void Vibro::Play() {
    if (Settings::VibroSettings::isEnabled()) Engine::Device::Vibrate();
}

}  // namespace App
