#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/Errors.h"

namespace Gravlo::Skins {

// A map from id to value that enumerates in insertion order. Setting an existing id replaces its
// value in place, keeping its position. The skin maps hold a dozen entries, so lookups are linear.
template <class Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    void Set(const std::string& id, Value value) {
        if (Value* existing = Find(id)) {
            *existing = std::move(value);
            return;
        }
        entries_.emplace_back(id, std::move(value));
    }
    Value* Find(const std::string& id) {
        for (Entry& entry : entries_)
            if (entry.first == id) return &entry.second;
        return nullptr;
    }
    const Value* Find(const std::string& id) const {
        return const_cast<InsertionOrderedMap*>(this)->Find(id);
    }
    bool Contains(const std::string& id) const { return Find(id) != nullptr; }
    // The value under `id`; a missing id is a key-not-found error naming it.
    const Value& At(const std::string& id) const {
        if (const Value* found = Find(id)) return *found;
        throw Orvex::KeyNotFoundError("Key: " + id);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Gravlo::Skins
