/*
 * Turns the share of initialised scene parts into an image fill that eases towards its target.
 * OnEnable jumps straight to the present share, and Update then closes part of the gap each frame,
 * on unscaled time so that a slowed or stopped game clock does not hold the line back.
 */
#include "game/ui/UILoadingProgress.h"

#include <algorithm>

#include "engine/Time.h"
#include "framework/Game.h"
#include "framework/IInteractor.h"
#include "framework/IRepository.h"
#include "framework/IScene.h"

namespace Gravlo::UI {

namespace {
// A sliver shows from the first frame, so the line reads as a line.
constexpr float kFirstShown = 0.04f;
constexpr float kGlidePerSecond = 18;
}  // namespace

float UILoadingProgress::Current() {
    using Orvex::Architecture::Game;
    if (Game::state() == Orvex::Architecture::State::Initialized) return 1;
    const Orvex::Architecture::ISceneManager* manager = Game::sceneManager();
    Orvex::Architecture::IScene* scene = manager ? manager->sceneActual() : nullptr;
    if (!scene) return 0;
    const auto repositories = scene->GetRepositories<Orvex::Architecture::IRepository>();
    const auto interactors = scene->GetInteractors<Orvex::Architecture::IInteractor>();
    const auto done = std::count_if(repositories.begin(), repositories.end(),
                                    [](const auto* repository) { return repository->isInitialized(); }) +
                      std::count_if(interactors.begin(), interactors.end(),
                                    [](const auto* interactor) { return interactor->isInitialized(); });
    // The interface comes up last and counts as one more part.
    const auto parts = repositories.size() + interactors.size() + 1;
    // With 2 repositories and 3 interactors there are 6 parts, so all five done gives 5/6, about
    // 0.83; the full 1 comes from the state check at the top. The extra part also keeps the
    // divisor above zero.
    return static_cast<float>(done) / static_cast<float>(parts);
}

void UILoadingProgress::OnEnable() {
    shown_ = std::max(kFirstShown, Current());
    if (fill) fill->SetFillAmount(shown_);
}

void UILoadingProgress::Update() {
    const float target = std::max(kFirstShown, Current());
    // At 60 frames a second the step is 18/60 = 0.3 of the gap. The cap at 1 makes a long frame
    // land on the target instead of past it.
    shown_ += (target - shown_) * std::min(1.0f, Engine::Time::unscaledDeltaTime() * kGlidePerSecond);
    if (fill) fill->SetFillAmount(shown_);
}

}  // namespace Gravlo::UI
