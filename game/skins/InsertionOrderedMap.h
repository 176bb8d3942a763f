#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/Errors.h"

namespace Gravlo::Skins {

// A map from id to value that enumerates in insertion order. Setting an existing id replaces its
// value in place, keeping its position. Lookups go through an index, so a save edited to hold many
// entries still loads in linear time.
template <class Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    void Set(const std::string& id, Value value) {
        if (Value* existing = Find(id)) {
            *existing = std::move(value);
            return;
        }
        index_.emplace(id, entries_.size());
        entries_.emplace_back(id, std::move(value));
    }
    Value* Find(const std::string& id) {
        const auto found = index_.find(id);
        return found != index_.end() ? &entries_[found->second].second : nullptr;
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
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace Gravlo::Skins
