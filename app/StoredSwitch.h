#pragma once

#include <string>

namespace App::Settings {

// An on/off player setting kept in the key-value store as the integer 1 or 0, unencrypted. The
// stored value is read the first time the setting is needed, so it comes from whichever store the
// program installed at start-up; a missing key reads as on, and so does anything but 1 or 0, with one
// error line naming the key and what it holds.
class StoredSwitch {
public:
    explicit StoredSwitch(std::string key) : key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    bool value();
    // Writes the key every time, also when the value does not change.
    void Set(bool value);
    // Forgets the value read, so the next read goes to the store again.
    void Forget() { loaded_ = false; }

private:
    bool ReadStored() const;
    void Refuse(const std::string& what) const;

    std::string key_;
    bool value_ = true;
    bool loaded_ = false;
};

}  // namespace App::Settings
