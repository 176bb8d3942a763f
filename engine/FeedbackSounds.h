#pragma once

#include <memory>

#include "engine/AudioClip.h"

namespace Engine {

// Stock recipes for a casual game's feedback sounds, each with its own character:
// a short tick, a bright rising ding, a crunch, a low thud, a rising arpeggio, a falling two-note,
// and a fanfare. The clips are named after the function ("Click", "Star", ...) and make their samples
// when a back end first plays them, so loading them costs a start-up nothing.
namespace FeedbackSounds {

// The loudest sample of each clip. Back ends sum what plays plainly, so the headroom is made here: the
// worst meeting in play — the thud of a hit that also breaks something, over the music — peaks at
// 0.12 + 0.45 + 0.38 = 0.95 of full scale. The levels are today's balance under one cut of about 7 dB,
// so each sound keeps its weight against the others; a game's music should peak no higher than
// kMusicPeak.
inline constexpr float kMusicPeak = 0.12f;
inline constexpr float kClickPeak = 0.13f;
inline constexpr float kStarPeak = 0.27f;
inline constexpr float kBreakPeak = 0.38f;
inline constexpr float kDeathPeak = 0.45f;
inline constexpr float kWinPeak = 0.33f;
inline constexpr float kDefeatPeak = 0.26f;
inline constexpr float kNewSkinPeak = 0.31f;

std::shared_ptr<AudioClip> Click();
std::shared_ptr<AudioClip> Star();
std::shared_ptr<AudioClip> Break();
std::shared_ptr<AudioClip> Death();
std::shared_ptr<AudioClip> Win();
std::shared_ptr<AudioClip> Defeat();
std::shared_ptr<AudioClip> NewSkin();

}  // namespace FeedbackSounds

}  // namespace Engine
