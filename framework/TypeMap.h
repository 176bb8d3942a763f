#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Orvex::Architecture {

// A map from type to object that keeps insertion order: enumerating it yields the entries in the
// order they were added. Setting an existing type replaces its object in place.
template <class Item>
class TypeMap {
public:
    struct Entry {
        std::type_index type;
        std::shared_ptr<Item> item;
    };

    void Set(std::type_index type, std::shared_ptr<Item> item) {
        for (Entry& entry : entries_) {
            if (entry.type == type) {
                entry.item = std::move(item);
                return;
            }
        }
        entries_.push_back({type, std::move(item)});
    }
    const Entry* Find(std::type_index type) const {
        for (const Entry& entry : entries_)
            if (entry.type == type) return &entry;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Orvex::Architecture
