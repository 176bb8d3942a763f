#pragma once

#include <string>

namespace Orvex::Architecture::StorageSystem {

// A persisted entity: its JSON is the serializer's output for it.
class IRepoEntity {
public:
    virtual ~IRepoEntity() = default;
    virtual std::string ToJson() const = 0;
};

}  // namespace Orvex::Architecture::StorageSystem
