/*
 * Refreshes the frame's touch list from the tracker when one is installed.
 */
#include "engine/Input.h"

#include "engine/TouchTracker.h"

namespace Engine {

void Input::BeginFrame() {
    if (source_) touches_ = source_->NextFrame();
}

void Input::Reset() {
    touches_.clear();
    source_ = nullptr;
}

}  // namespace Engine
