#pragma once

#include <cstddef>
#include <string>

#include "engine/render/Rect.h"

namespace Engine {

// What the focused text field tells the platform: its text, the caret (a byte offset) and where it
// is on screen (reference pixels), so a platform editor can mirror it and place its keyboard or IME.
struct TextInputRequest {
    std::string text;
    std::size_t caret = 0;
    Render::Rect rect;
    std::size_t characterLimit = 0;  // 0: none
};

// What a platform does for text entry: start taking keyboard text (open a phone's keyboard), follow
// the field's changes, and stop.
class ITextInputBackend {
public:
    virtual ~ITextInputBackend() = default;

    virtual void Start(const TextInputRequest& request) = 0;
    virtual void Update(const TextInputRequest& request) = 0;
    virtual void Stop() = 0;
};

}  // namespace Engine
