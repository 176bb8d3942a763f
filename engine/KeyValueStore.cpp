/*
 * Keeps one process-wide backend behind the static calls and swaps it on request. Each assignment
 * puts a non-null backend in the slot, so backend() dereferences it unchecked.
 */
#include "engine/KeyValueStore.h"

#include "engine/DataFolder.h"
#include "engine/KeyValueStoreMemory.h"
#include "engine/KeyValueStoreSaveDatabase.h"
#include "engine/ResetHook.h"

namespace Engine {

namespace {
const ResetHook kKeyValueStoreReset{&KeyValueStore::Reset, ResetHook::Phase::Engine};
}  // namespace

std::unique_ptr<KeyValueStoreBackend>& KeyValueStore::Current() {
    static std::unique_ptr<KeyValueStoreBackend> current = std::make_unique<KeyValueStoreMemory>();
    return current;
}

void KeyValueStore::Use(std::unique_ptr<KeyValueStoreBackend> backend) {
    // Assigning destroys the previous backend, so a reference kept from an earlier backend() call
    // dangles.
    Current() = backend ? std::move(backend) : std::make_unique<KeyValueStoreMemory>();
}

void KeyValueStore::UseSaveDatabase() {
    Use(std::make_unique<KeyValueStoreSaveDatabase>(DataFolder::Location() / "save.db"));
}

KeyValueStoreBackend& KeyValueStore::backend() {
    return *Current();
}

void KeyValueStore::Reset() {
    Current() = std::make_unique<KeyValueStoreMemory>();
}

}  // namespace Engine
