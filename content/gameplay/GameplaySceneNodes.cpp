/*
 * Builds the main scene's fixed gameplay nodes. The ball, camera and audio trees are assembled
 * detached, their components are pointed at each other's nodes and sources, and only then is each
 * tree moved into the scene. The ball is made first because the camera needs its body node as a
 * target.
 */
#include "content/gameplay/GameplaySceneNodes.h"

#include "app/Audio.h"
#include "content/gameplay/GameplaySounds.h"
#include "content/gameplay/GameplayTuning.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/EventSystemController.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/ChapterMusic.h"

namespace Gravlo::Content {

namespace {

// Every reference is set before the tree joins the scene, where the ball wakes.
Engine::Node& AddBall(Engine::Scene& scene) {
    auto root = std::make_unique<Engine::Node>("[BALL]");
    auto& ball = root->AddComponent<Gameplay::BallObject>();
    root->AddComponent<Engine::Animator>();
    ball.speed = GameplayTuning::kBallSpeed;
    ball.smoothing = GameplayTuning::kBallSmoothing;

    Engine::Node& body = root->AddChild("Ball");
    body.transform().SetLocalPosition(GameplayTuning::kBallStart);
    auto& collider = body.AddComponent<Engine::SphereCollider>();
    collider.SetRadius(GameplayTuning::kBallRadius);
    collider.SetTrigger(true);
    ball.ballObject = &body;
    ball.ballCollider = &collider;
    ball.skinContainer = &body.AddChild("SkinContainer");
    ball.ballFailFx = &body.AddChild("FailFx");

    scene.AddRoot(std::move(root));
    // Moving the unique_ptr hands over ownership but leaves the node where it is, so this
    // reference stays good. The camera follows this child, not the "[BALL]" root.
    return body;
}

void AddCamera(Engine::Scene& scene, Engine::Node& ball) {
    auto root = std::make_unique<Engine::Node>("[CAMERA]");
    root->transform().SetLocalPosition(GameplayTuning::kCameraStart);
    auto& follow = root->AddComponent<Gameplay::CameraFollow>();
    follow.target = &ball;
    follow.followY = true;
    follow.smoothing = GameplayTuning::kCameraSmoothing;
    scene.AddRoot(std::move(root));
}

void AddAudio(Engine::Scene& scene) {
    auto root = std::make_unique<Engine::Node>("[AUDIO]");
    auto& audio = root->AddComponent<App::Audio>();
    audio.sfxSource = &root->AddChild("SFX").AddComponent<Engine::AudioSource>();
    auto& music = root->AddChild("Music").AddComponent<Engine::AudioSource>();
    music.SetLoop(true);
    // This is the first chapter's theme, so RegisterChapterThemes has to run before the scene is
    // built. Loop and clip are set before the tree joins the scene, so the source is complete by
    // the time playOnEnable counts.
    music.SetClip(Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::MUSIC));
    music.playOnEnable = true;
    audio.musicSource = &music;
    // ChapterMusic and App::Audio point at the same source, so what one does to it affects the
    // other.
    root->AddComponent<Gameplay::ChapterMusic>().music = &music;
    audio.sfxClick = Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::CLICK);
    scene.AddRoot(std::move(root));
}

}  // namespace

void AddGameplaySceneNodes(Engine::Scene& scene) {
    AddCamera(scene, AddBall(scene));
    AddAudio(scene);
    // Made directly in the scene, unlike the other roots, because neither component is given
    // references here.
    Engine::Node& eventSystem = scene.CreateRoot("[EVENT SYSTEM]");
    eventSystem.AddComponent<Engine::UI::EventSystem>();
    eventSystem.AddComponent<Orvex::UI::EventSystemController>();
}

}  // namespace Gravlo::Content
