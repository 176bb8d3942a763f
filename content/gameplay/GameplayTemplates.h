#pragma once

namespace Gravlo::Content {

// The templates "[INPUT]" (the input controller) and "World" (the ball's and camera's start points).
void RegisterGameplayTemplates();

}  // namespace Gravlo::Content
