#pragma once

#include <memory>

#include "engine/AudioClip.h"

namespace Engine {

// Stock recipes for a casual game's feedback sounds, each with its own character:
// a short tick, a bright rising ding, a crunch, a low thud, a rising arpeggio, a falling two-note,
// and a fanfare. The clips are named after the function ("Click", "Star", ...) and make their samples
// when a back end first plays them, so loading them costs a start-up nothing.
namespace FeedbackSounds {

std::shared_ptr<AudioClip> Click();
std::shared_ptr<AudioClip> Star();
std::shared_ptr<AudioClip> Break();
std::shared_ptr<AudioClip> Death();
std::shared_ptr<AudioClip> Win();
std::shared_ptr<AudioClip> Defeat();
std::shared_ptr<AudioClip> NewSkin();

}  // namespace FeedbackSounds

}  // namespace Engine
