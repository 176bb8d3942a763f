#pragma once

#include "framework/storage/StorageBehaviorBase.h"

namespace Orvex::Architecture::StorageSystem {

// The save store over the engine's key-value store: records as encrypted strings under their ids,
// boolean settings as the integers 1 and 0.
class StorageBehaviorKeyValue final : public StorageBehaviorBase {
public:
    void SetBool(std::string_view key, bool value) override;

private:
    std::optional<Engine::StoredValue> ReadStored(std::string_view key) const override;
    void WriteStored(std::string_view key, const Engine::StoredValue& value) override;
    void WriteText(std::string_view key, std::string_view text) override;
    void RunInTransaction(const std::function<void()>& work) override;
    bool StoreIsReadable() const override;
};

}  // namespace Orvex::Architecture::StorageSystem
