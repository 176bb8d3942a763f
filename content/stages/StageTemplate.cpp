/*
 * Turns a StageFile into a tree of nodes with gameplay components. The build starts at a root
 * holding the StageObject and adds one branch per piece; moving pieces and rotors call back into
 * the same list builder, so nesting in the file becomes nesting of nodes. The StageObject is
 * handed down the recursion so that the end piece can register itself with it. Values are used as
 * they come: pairs are indexed without a length check, so the stage must already meet the rules of
 * ReadStageFile.
 */
#include "content/stages/StageTemplate.h"

#include "content/gameplay/GameplaySounds.h"
#include "engine/AudioClip.h"
#include "engine/BoxCollider.h"
#include "engine/Resources.h"
#include "game/gameplay/BreakableObstacle.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/Rotator.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageObstacleTrigger.h"
#include "game/gameplay/StageStar.h"

namespace Gravlo::Content {

namespace {

using namespace Gravlo::Gameplay;

constexpr float kStageStarSize = 0.7f;

// Needs two entries, x and y. The stage lies in the z = 0 plane.
Engine::Vec3 Point(const std::vector<float>& pair) {
    return {pair[0], pair[1], 0};
}
// Depth stays 1, since a zero scale would flatten the node and everything under it.
Engine::Vec3 Scale(const std::vector<float>& size) {
    return {size[0], size[1], 1};
}

// Sets place and angle but not scale, which is left to the caller: a rotor must stay unscaled, or
// it would stretch the pieces it carries.
Engine::Node& AddNode(Engine::Node& parent, const std::string& name, const StagePieceFile& piece) {
    Engine::Node& node = parent.AddChild(name);
    if (!piece.position.empty()) node.transform().SetLocalPosition(Point(piece.position));
    node.transform().SetLocalRotation(Engine::Quat::RollDegrees(piece.angle));
    return node;
}

// A unit trigger box, stretched by the scale of the node it is added under.
Engine::Node& AddTriggerVolume(Engine::Node& parent) {
    Engine::Node& volume = parent.AddChild("Collider");
    volume.AddComponent<Engine::BoxCollider>().SetTrigger(true);
    volume.AddComponent<StageObstacleTrigger>();
    return volume;
}

// The size goes on the node itself and its trigger child inherits it. The component is returned so
// that the caller can keep a pointer to it.
template <class Piece>
Piece& AddHazard(Engine::Node& parent, const char* name, const StagePieceFile& piece) {
    Engine::Node& node = AddNode(parent, name, piece);
    node.transform().SetLocalScale(Scale(piece.size));
    auto& component = node.AddComponent<Piece>();
    AddTriggerVolume(node);
    return component;
}

// Takes the scale as an argument because a star may have no size in its file. The three containers
// are children of the scaled node, so they stretch with it.
template <class Piece>
void AddPieceWithFx(Engine::Node& parent, const char* name, const StagePieceFile& piece, Engine::Vec3 scale) {
    Engine::Node& node = AddNode(parent, name, piece);
    node.transform().SetLocalScale(scale);
    auto& component = node.AddComponent<Piece>();
    component.colliderContainer = &AddTriggerVolume(node);
    component.fxContainer = &node.AddChild("Fx");
    component.modelContainer = &node.AddChild("Model");
}

// Declared ahead because AddMoving, and through AddPiece a rotor, calls it for carried pieces.
void AddPieces(Engine::Node& parent, const std::vector<StagePieceFile>& pieces, StageObject& stage);

// A pivot that carries pieces travels unturned and unscaled, so they keep their own shape, and its own
// hazard, when it has one, is a child that carries the size and angle. A plain slider's pivot is its
// hazard: one transform less to work out each step it moves.
void AddMoving(Engine::Node& parent, const StagePieceFile& piece, StageObject& stage) {
    Engine::Node& node = parent.AddChild("MovingObstacle");
    auto& moving = node.AddComponent<MovingObstacle>();
    // Both ends are siblings of the pivot, not its children; under the pivot they would travel
    // along with it.
    Engine::Node& start = node.AddChild("PointStart");
    start.transform().SetLocalPosition(Point(piece.from));
    Engine::Node& over = node.AddChild("PointOver");
    over.transform().SetLocalPosition(Point(piece.to));
    Engine::Node& pivot = node.AddChild("Pivot");
    // The pivot begins at the start point, so the piece is in place before its first step.
    pivot.transform().SetLocalPosition(Point(piece.from));
    if (!piece.size.empty()) {
        // With size [2, 0.5] and no carried pieces the pivot takes the scale itself. With carried
        // pieces a "Body" child takes it, and the others keep their own proportions.
        Engine::Node& body = piece.pieces.empty() ? pivot : pivot.AddChild("Body");
        body.transform().SetLocalRotation(Engine::Quat::RollDegrees(piece.angle));
        body.transform().SetLocalScale(Scale(piece.size));
        AddTriggerVolume(body);
    }
    AddPieces(pivot, piece.pieces, stage);
    moving.pivot = &pivot.transform();
    moving.pointStart = &start.transform();
    moving.pointOver = &over.transform();
    moving.speed = piece.speed;
    moving.restTime = piece.restTime;
}

// A kind that matches no branch adds no node and raises no error; such files are turned away when
// they are read.
void AddPiece(Engine::Node& parent, const StagePieceFile& piece, StageObject& stage) {
    if (piece.kind == "obstacle") {
        AddHazard<StageObstacle>(parent, "Obstacle", piece);
    } else if (piece.kind == "end") {
        // One pointer is kept, so a second end piece would replace the first. The reader's rule of
        // exactly one end keeps this unambiguous.
        stage.endOfStage = &AddHazard<EndOfStage>(parent, "EndOfStage", piece);
    } else if (piece.kind == "moving") {
        AddMoving(parent, piece, stage);
    } else if (piece.kind == "breakable") {
        AddPieceWithFx<BreakableObstacle>(parent, "Breakable", piece, Scale(piece.size));
    } else if (piece.kind == "star") {
        AddPieceWithFx<StageStar>(
            parent, "Star", piece,
            piece.size.empty() ? Engine::Vec3{kStageStarSize, kStageStarSize, 1} : Scale(piece.size));
    } else if (piece.kind == "rotor") {
        // The piece's angle is the rotor's starting angle, and carried positions are measured from
        // the rotor's centre.
        Engine::Node& rotor = AddNode(parent, "Rotor", piece);
        rotor.AddComponent<Rotator>().degreesPerSecond = piece.degreesPerSecond;
        AddPieces(rotor, piece.pieces, stage);
    }
}

void AddPieces(Engine::Node& parent, const std::vector<StagePieceFile>& pieces, StageObject& stage) {
    for (const StagePieceFile& piece : pieces) AddPiece(parent, piece, stage);
}

}  // namespace

// The caller owns the returned root. Pointers such as endOfStage and the containers point into
// this tree, so they are good only while it lives.
std::unique_ptr<Engine::Node> BuildStageTemplate(const StageFile& stage, std::shared_ptr<StageInfo> info) {
    auto root = std::make_unique<Engine::Node>("Stage " + stage.id);
    auto& stageObject = root->AddComponent<StageObject>();
    stageObject.m_info = std::move(info);
    stageObject.sfxDeath = Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::DEATH);
    stageObject.sfxStarCollected = Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::STAR);
    stageObject.sfxBreakObstacle = Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::BREAK);
    AddPieces(*root, stage.pieces, stageObject);
    return root;
}

}  // namespace Gravlo::Content
