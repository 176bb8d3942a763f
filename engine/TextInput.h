#pragma once

#include <vector>

#include "engine/ITextInputBackend.h"
#include "engine/ResetHook.h"
#include "engine/TextInputEvent.h"

namespace Engine {

// Keyboard text for the one focused text field. Back ends (and scripts) push edits as they arrive; the
// frame loop hands the pending ones to the frame at its start, so like touches they are seen from the
// next frame on. The field that owns the focus tells the platform back end, through Begin and End,
// when to take text.
class TextInput {
public:
    // This frame's edits, in the order they were pushed.
    static const std::vector<TextInputEvent>& events() { return events_; }
    static void Push(TextInputEvent event) { pending_.push_back(std::move(event)); }

    // The back end is not owned; pass nullptr to detach it.
    static void SetBackend(ITextInputBackend* backend) { backend_ = backend; }
    static ITextInputBackend* backend() { return backend_; }

    // `owner` takes the focus from whoever held it; Update and End from anyone else do nothing.
    static void Begin(const void* owner, const TextInputRequest& request);
    static void Update(const void* owner, const TextInputRequest& request);
    static void End(const void* owner);
    static const void* owner() { return owner_; }
    static bool active() { return owner_ != nullptr; }

    // Called by the frame loop at the start of each frame. Edits pushed while no field had the focus
    // are dropped, so nothing typed before a tap lands in the field.
    static void BeginFrame();
    static void Reset();

private:
    static inline std::vector<TextInputEvent> events_;
    static inline std::vector<TextInputEvent> pending_;
    static inline ITextInputBackend* backend_ = nullptr;
    static inline const void* owner_ = nullptr;
    static inline const ResetHook resetHook_{&TextInput::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
