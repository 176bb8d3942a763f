/*
 * Checks every frame which chapter the scene's stage belongs to and hands that chapter's clip to
 * the music source.
 */
#include "game/gameplay/ChapterMusic.h"

#include "engine/Resources.h"

namespace Gravlo::Gameplay {

void ChapterMusic::Update() {
    if (!music) return;
    if (!book_) book_ = ChapterBook::Registered();
    if (!book_) return;
    const Chapter* chapter = ChapterBook::OfSceneStage(*book_, stage_);
    // A chapter whose clip is not registered is not marked as shown, so it is tried again next
    // frame.
    if (!chapter || chapter == shown_ || !Engine::Resources::Exists(chapter->musicPath)) return;
    shown_ = chapter;
    auto theme = Engine::Resources::Load<Engine::AudioClip>(chapter->musicPath);
    // A clip the source already holds plays on instead of starting over.
    if (music->clip() == theme) return;
    music->SetClip(std::move(theme));
    if (music->isActiveAndEnabled()) music->Play();
}

}  // namespace Gravlo::Gameplay
