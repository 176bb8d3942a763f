#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace Engine::Render {

// One frame's drawing, a flat list of commands in painting order (later commands cover earlier ones).
class DrawList {
public:
    void Add(ShapeCommand shape) { commands_.emplace_back(std::move(shape)); }
    void Add(TextCommand text) { commands_.emplace_back(std::move(text)); }

    // Pushes the overlap of `rect` with the clip already open.
    void PushClip(const Rect& rect);
    // Fails with std::logic_error when no clip is open.
    void PopClip();
    std::size_t openClips() const { return clips_.size(); }

    // Appends a finished list (its clips balanced) after this one's commands.
    void Append(const DrawList& other);
    void Clear();

    std::size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    const DrawCommand& operator[](std::size_t index) const { return commands_[index]; }
    auto begin() const { return commands_.begin(); }
    auto end() const { return commands_.end(); }

private:
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clips_;
};

}  // namespace Engine::Render
