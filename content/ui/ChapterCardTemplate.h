#pragma once

namespace Engine {
class Node;
}

namespace Gravlo::Content {

// The chapter card on the gameplay screen (UIWidgetChapterCard), under the ball where the stage begins.
void AddChapterCard(Engine::Node& screen);

}  // namespace Gravlo::Content
