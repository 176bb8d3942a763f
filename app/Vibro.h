#pragma once

namespace App {

// Vibrates the device while vibration is switched on.
class Vibro {
public:
    // One vibration with the platform's default pattern; nothing while the setting is off.
    static void Play();
};

}  // namespace App
