#include "app/StoredSwitch.h"

#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace App::Settings {

bool StoredSwitch::value() {
    if (!loaded_) {
        value_ = ReadStored();
        loaded_ = true;
    }
    return value_;
}

void StoredSwitch::Set(bool value) {
    value_ = value;
    loaded_ = true;
    Engine::KeyValueStore::SetInt(key_, value ? 1 : 0);
}

bool StoredSwitch::ReadStored() const {
    using Engine::KeyValueStore;
    if (!KeyValueStore::HasKey(key_)) return true;
    // A key that holds no integer reads as either default: two defaults tell it from a stored 0.
    const int stored = KeyValueStore::GetInt(key_, 0);
    if (stored == 0 && KeyValueStore::GetInt(key_, 1) != 0) {
        Refuse("holds no integer");
        return true;
    }
    if (stored != 0 && stored != 1) {
        Refuse("holds " + std::to_string(stored));
        return true;
    }
    return stored == 1;
}

void StoredSwitch::Refuse(const std::string& what) const {
    // The stored value stays as it is: only the player's next change writes the key.
    Engine::Log::Error("Settings: \"" + key_ + "\" " + what +
                       ", not 1 or 0; it reads as on until it is changed");
}

}  // namespace App::Settings
