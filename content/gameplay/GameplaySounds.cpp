#include "content/gameplay/GameplaySounds.h"

#include "engine/FeedbackSounds.h"
#include "engine/Resources.h"

namespace Gravlo::Content {

void RegisterGameplaySounds() {
    using namespace Engine;
    Resources::Register(GameplaySounds::CLICK, [] { return FeedbackSounds::Click(); });
    Resources::Register(GameplaySounds::STAR, [] { return FeedbackSounds::Star(); });
    Resources::Register(GameplaySounds::BREAK, [] { return FeedbackSounds::Break(); });
    Resources::Register(GameplaySounds::DEATH, [] { return FeedbackSounds::Death(); });
    Resources::Register(GameplaySounds::WIN, [] { return FeedbackSounds::Win(); });
    Resources::Register(GameplaySounds::DEFEAT, [] { return FeedbackSounds::Defeat(); });
    Resources::Register(GameplaySounds::NEW_SKIN, [] { return FeedbackSounds::NewSkin(); });
}

}  // namespace Gravlo::Content
