/*
 * Records commands next to a stack of open clips, so each push stores its final rect.
 */
#include "engine/render/DrawList.h"

#include <stdexcept>

namespace Engine::Render {

void DrawList::PushClip(const Rect& rect) {
    // With 0..100 open, pushing 50..150 stores 50..100.
    const Rect clip = clips_.empty() ? rect : clips_.back().Intersect(rect);
    clips_.push_back(clip);
    commands_.emplace_back(ClipPushCommand{clip});
}

void DrawList::PopClip() {
    if (clips_.empty()) throw std::logic_error("DrawList: clip pop without a matching push");
    clips_.pop_back();
    commands_.emplace_back(ClipPopCommand{});
}

void DrawList::Append(const DrawList& other) {
    // An unclosed push copied from the other list would have no entry in clips_ for PopClip to
    // match.
    if (other.openClips() != 0) throw std::logic_error("DrawList: appended list has unbalanced clips");
    commands_.insert(commands_.end(), other.commands_.begin(), other.commands_.end());
}

void DrawList::Clear() {
    commands_.clear();
    clips_.clear();
}

}  // namespace Engine::Render
