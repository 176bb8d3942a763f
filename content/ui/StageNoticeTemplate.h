#pragma once

namespace Engine {
class Node;
}

namespace Gravlo::Content {

// The notices put up as a stage is built, in the band between the HUD and the ball (the way below it
// is what the player watches): the chapter's card (UIWidgetChapterCard) and, once it has gone, the
// stage's hint (UIWidgetStageHint) in the same place.
void AddStageNotices(Engine::Node& screen, float top);

}  // namespace Gravlo::Content
