/*
 * Keeps one hit list alive between calls, so its cache serves later queries.
 */
#include "engine/ui/UIRaycast.h"

#include "engine/ui/UIHitList.h"

namespace Engine::UI::UIRaycast {

const Graphic* TopGraphicAt(Vec2 point) {
    static UIHitList hits;
    return hits.TopAt(point);
}

}  // namespace Engine::UI::UIRaycast
