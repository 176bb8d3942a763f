#pragma once

#include <memory>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/gameplay/ChapterBook.h"

namespace Gravlo::Gameplay {

// Keeps the music source on the theme of the chapter being played: a stage of another chapter switches
// it at once, a stage no chapter holds (a generated one) keeps what plays. A source that is off (sound
// switched off) only takes the clip, and plays it when it comes back on.
class ChapterMusic final : public Engine::Component {
public:
    // Authored: the looping music source.
    Engine::Ref<Engine::AudioSource> music;

private:
    void Update() override;

    std::shared_ptr<const ChapterBook> book_;
    const Chapter* shown_ = nullptr;        // of book_, which stays alive while held
    Engine::Ref<const StageObject> stage_;  // the stage whose chapter plays
};

}  // namespace Gravlo::Gameplay
