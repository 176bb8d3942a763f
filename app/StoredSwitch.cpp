/*
 * Reads the store once and then answers from memory; setting a value also marks it loaded, so an
 * older stored one cannot replace it.
 */
#include "app/StoredSwitch.h"

#include "engine/KeyValueStore.h"

namespace App::Settings {

bool StoredSwitch::value() {
    if (!loaded_) {
        value_ = !Engine::KeyValueStore::HasKey(key_) || Engine::KeyValueStore::GetInt(key_, 1) != 0;
        loaded_ = true;
    }
    return value_;
}

void StoredSwitch::Set(bool value) {
    value_ = value;
    loaded_ = true;
    Engine::KeyValueStore::SetInt(key_, value ? 1 : 0);
}

}  // namespace App::Settings
