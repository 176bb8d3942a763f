#pragma once

#include "engine/render/DrawList.h"

namespace Engine::Render {

// What a back end implements: paint one frame's list, scaling the 1080×1920 reference frame into its
// window (letterboxed).
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void Draw(const DrawList& list) = 0;
};

}  // namespace Engine::Render
