#pragma once

namespace Engine {

// Anything the resource registry hands out by path: templates and data assets.
class Asset {
public:
    virtual ~Asset() = default;
};

}  // namespace Engine
