#pragma once

namespace Gravlo::Content {

// How the window covers the game while a rewarded video plays: Gravlo's labels and picture.
void RegisterAdCover();

}  // namespace Gravlo::Content
