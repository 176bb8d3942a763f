/*
 * Turns the description of one stage into a tree of engine nodes carrying gameplay components.
 * BuildStageTemplate makes the root and its StageObject, then AddPieces and AddPiece call each
 * other down through whatever rotors and movers carry, so nesting in the data becomes nesting of
 * nodes. One Keys record goes by reference through the whole walk, gathering built nodes by id and
 * the stars that open something. The two are matched only once the walk is over, when each node
 * that can be a target exists.
 */
#include "content/stages/StageTemplate.h"

#include <map>
#include <utility>

#include "content/gameplay/GameplaySounds.h"
#include "engine/AudioClip.h"
#include "engine/BoxCollider.h"
#include "engine/Resources.h"
#include "game/gameplay/BreakableObstacle.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/HazardBlinker.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/Rotator.h"
#include "game/gameplay/SpeedBand.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageObstacleTrigger.h"
#include "game/gameplay/StageStar.h"

namespace Gravlo::Content {

namespace {

using namespace Gravlo::Gameplay;

// Must stay equal to StageMotifs::kStarSize, which stands for the same unsized star when motifs
// are read.
constexpr float kStageStarSize = 0.7f;

// What the key stars are to open, filled as the pieces are built: a star may come before its target.
struct Keys {
    // Borrowed pointers: the tree owns the nodes, and this record lasts only as long as the build.
    std::map<std::string, Engine::Node*> pieces;
    std::vector<std::pair<StageStar*, std::string>> stars;
};

// Both elements are read unchecked, so an empty list must be stopped by the caller: AddNode tests
// position first, while AddMoving relies on from and to being filled.
Engine::Vec3 Point(const std::vector<float>& pair) {
    return {pair[0], pair[1], 0};
}
// Depth stays at 1, since a zero there would flatten the node and all below it.
Engine::Vec3 Scale(const std::vector<float>& size) {
    return {size[0], size[1], 1};
}

// Sets no scale: a rotor goes through here too, and a scale on it would stretch the pieces it
// carries.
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

template <class Piece>
Piece& AddHazard(Engine::Node& parent, const char* name, const StagePieceFile& piece) {
    Engine::Node& node = AddNode(parent, name, piece);
    node.transform().SetLocalScale(Scale(piece.size));
    auto& component = node.AddComponent<Piece>();
    AddTriggerVolume(node);
    return component;
}

// The scale is a parameter, not read from the piece, because a star may come without a size.
// Collider, effects and model are separate children, and all three inherit that scale.
template <class Piece>
Piece& AddPieceWithFx(Engine::Node& parent, const char* name, const StagePieceFile& piece,
                      Engine::Vec3 scale) {
    Engine::Node& node = AddNode(parent, name, piece);
    node.transform().SetLocalScale(scale);
    auto& component = node.AddComponent<Piece>();
    component.colliderContainer = &AddTriggerVolume(node);
    component.fxContainer = &node.AddChild("Fx");
    component.modelContainer = &node.AddChild("Model");
    return component;
}

void AddPieces(Engine::Node& parent, const std::vector<StagePieceFile>& pieces, StageObject& stage,
               Keys& keys);

// A pivot that carries pieces travels unturned and unscaled, so they keep their own shape, and its own
// hazard, when it has one, is a child that carries the size and angle. A plain slider's pivot is its
// hazard: one transform less to work out each step it moves.
Engine::Node& AddMoving(Engine::Node& parent, const StagePieceFile& piece, StageObject& stage, Keys& keys) {
    Engine::Node& node = parent.AddChild("MovingObstacle");
    auto& moving = node.AddComponent<MovingObstacle>();
    // Both end points are siblings of the pivot, not its children, so they stay put while it
    // moves.
    Engine::Node& start = node.AddChild("PointStart");
    start.transform().SetLocalPosition(Point(piece.from));
    Engine::Node& over = node.AddChild("PointOver");
    over.transform().SetLocalPosition(Point(piece.to));
    Engine::Node& pivot = node.AddChild("Pivot");
    pivot.transform().SetLocalPosition(Point(piece.from));
    // Without a size the mover has no hazard of its own and only carries its pieces.
    if (!piece.size.empty()) {
        Engine::Node& body = piece.pieces.empty() ? pivot : pivot.AddChild("Body");
        body.transform().SetLocalRotation(Engine::Quat::RollDegrees(piece.angle));
        body.transform().SetLocalScale(Scale(piece.size));
        AddTriggerVolume(body);
    }
    // Carried positions count from the pivot: with from at (-2, -5), a piece at (1, 0) starts at
    // (-1, -5).
    AddPieces(pivot, piece.pieces, stage, keys);
    moving.pivot = &pivot.transform();
    moving.pointStart = &start.transform();
    moving.pointOver = &over.transform();
    moving.speed = piece.speed;
    moving.restTime = piece.restTime;
    moving.phase = piece.phase;
    return node;
}

void AddPiece(Engine::Node& parent, const StagePieceFile& piece, StageObject& stage, Keys& keys) {
    // Stays null for an end piece or an unknown kind, so neither can be the target of a key.
    Engine::Node* built = nullptr;
    if (piece.kind == "obstacle") {
        auto& obstacle = AddHazard<StageObstacle>(parent, "Obstacle", piece);
        built = &obstacle.node();
        if (piece.blink.blinks()) {
            auto& blinker = built->AddComponent<HazardBlinker>();
            // AddHazard has already added the box in a child node, so the search below this node
            // finds it.
            blinker.volume = built->GetComponentInChildren<Engine::BoxCollider>();
            blinker.onSeconds = piece.blink.on;
            blinker.offSeconds = piece.blink.off;
            blinker.phase = piece.blink.phase;
        }
    } else if (piece.kind == "end") {
        stage.endOfStage = &AddHazard<EndOfStage>(parent, "EndOfStage", piece);
    } else if (piece.kind == "moving") {
        built = &AddMoving(parent, piece, stage, keys);
    } else if (piece.kind == "breakable") {
        built = &AddPieceWithFx<BreakableObstacle>(parent, "Breakable", piece, Scale(piece.size)).node();
    } else if (piece.kind == "star") {
        auto& star = AddPieceWithFx<StageStar>(
            parent, "Star", piece,
            piece.size.empty() ? Engine::Vec3{kStageStarSize, kStageStarSize, 1} : Scale(piece.size));
        built = &star.node();
        if (!piece.opens.empty()) keys.stars.emplace_back(&star, piece.opens);
    } else if (piece.kind == "rotor") {
        Engine::Node& rotor = AddNode(parent, "Rotor", piece);
        // Out of step: the share of a turn it has already made, in its own turning way.
        const float ahead = 360 * piece.phase * (piece.degreesPerSecond < 0 ? -1.0f : 1.0f);
        // This replaces the rotation set by AddNode, so the angle is added in again. With angle
        // 30, phase 0.25 and -90 degrees per second, ahead is -90 and the rotor starts at -60.
        if (ahead != 0) rotor.transform().SetLocalRotation(Engine::Quat::RollDegrees(piece.angle + ahead));
        rotor.AddComponent<Rotator>().degreesPerSecond = piece.degreesPerSecond;
        AddPieces(rotor, piece.pieces, stage, keys);
        built = &rotor;
    } else if (piece.kind == "speed") {
        Engine::Node& band = AddNode(parent, "SpeedBand", piece);
        band.transform().SetLocalScale(Scale(piece.size));
        band.AddComponent<SpeedBand>().factor = piece.factor;
        built = &band;
    }
    // If an id is repeated, the piece stored last wins. Carried pieces are stored before their
    // carrier, because the recursion has already run.
    if (built && !piece.id.empty()) keys.pieces[piece.id] = built;
}

void AddPieces(Engine::Node& parent, const std::vector<StagePieceFile>& pieces, StageObject& stage,
               Keys& keys) {
    for (const StagePieceFile& piece : pieces) AddPiece(parent, piece, stage, keys);
}

}  // namespace

// The caller owns the returned tree; the stage info is shared with its StageObject.
std::unique_ptr<Engine::Node> BuildStageTemplate(const StageFile& stage, std::shared_ptr<StageInfo> info) {
    auto root = std::make_unique<Engine::Node>("Stage " + stage.id);
    auto& stageObject = root->AddComponent<StageObject>();
    stageObject.m_info = std::move(info);
    stageObject.sfxDeath = Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::DEATH);
    stageObject.sfxStarCollected = Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::STAR);
    stageObject.sfxBreakObstacle = Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::BREAK);
    Keys keys;
    AddPieces(*root, stage.pieces, stageObject, keys);
    // The reader made sure every key names a piece of the stage.
    for (const auto& [star, id] : keys.stars)
        if (const auto it = keys.pieces.find(id); it != keys.pieces.end()) star->opens = it->second;
    return root;
}

}  // namespace Gravlo::Content
