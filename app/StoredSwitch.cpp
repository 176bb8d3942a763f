#include "app/StoredSwitch.h"

#include <optional>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/StoredValue.h"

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
    using Engine::StoredValue;
    // The value as stored, not as a 32-bit read sees it: 2^32 would read as 0, a text or a real as some
    // integer.
    const std::optional<StoredValue> stored = Engine::KeyValueStore::GetStored(key_);
    if (!stored) return true;
    const bool integer = stored->tag == StoredValue::Tag::Int && stored->kind == StoredValue::Kind::Integer;
    if (integer && (stored->data == "0" || stored->data == "1")) return stored->data == "1";
    Refuse("holds " + (integer ? stored->data : stored->Describe()));
    return true;
}

void StoredSwitch::Refuse(const std::string& what) const {
    // The stored value stays as it is: only the player's next change writes the key.
    Engine::Log::Error("Settings: \"" + key_ + "\" " + what +
                       ", not 1 or 0; it reads as on until it is changed");
}

}  // namespace App::Settings
