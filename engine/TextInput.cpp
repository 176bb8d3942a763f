/*
 * Holds pushed edits until BeginFrame hands them over, and lets only the field with the focus
 * update or stop the back end.
 */
#include "engine/TextInput.h"

#include <utility>

namespace Engine {

void TextInput::Begin(const void* owner, const TextInputRequest& request) {
    owner_ = owner;
    if (backend_) backend_->Start(request);
}

void TextInput::Update(const void* owner, const TextInputRequest& request) {
    if (owner_ == owner && owner && backend_) backend_->Update(request);
}

void TextInput::End(const void* owner) {
    if (owner_ != owner || !owner) return;
    owner_ = nullptr;
    if (backend_) backend_->Stop();
}

void TextInput::BeginFrame() {
    // The exchange empties the pending list, so an edit shows in one frame only.
    events_ = std::exchange(pending_, {});
    if (!owner_) events_.clear();
}

void TextInput::Reset() {
    events_.clear();
    pending_.clear();
    backend_ = nullptr;
    owner_ = nullptr;
}

}  // namespace Engine
