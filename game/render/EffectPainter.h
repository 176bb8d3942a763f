#pragma once

#include "engine/Math.h"
#include "engine/render/DrawList.h"

// The bursts that answer what the ball does. Each takes its age in seconds and draws nothing once it
// has played out.
namespace Gravlo::Render::EffectPainter {

// Gold sparkles flying out and fading where a star was collected.
void Sparkle(Engine::Render::DrawList& out, Engine::Vec2 center, double age);
// Amber shards flying apart and falling where a breakable broke.
void Shards(Engine::Render::DrawList& out, Engine::Vec2 center, double age);
// The red flash where the ball hit something.
void HitFlash(Engine::Render::DrawList& out, Engine::Vec2 center, float ballRadius, double age);
// A red veil over the whole frame, gone in a moment.
void HitVeil(Engine::Render::DrawList& out, float frameHeight, double age);
// A ring and a spray of the palette's colours where the ball touched the line.
void WinBurst(Engine::Render::DrawList& out, Engine::Vec2 center, double age);
// Confetti falling from the top of the frame, fluttering, for a little over two seconds.
void Confetti(Engine::Render::DrawList& out, float frameHeight, double age);

}  // namespace Gravlo::Render::EffectPainter
