#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/JsonField.h"

namespace Gravlo::Content {

// A hazard that is on for `on` seconds, then off for `off`, starting `phase` of the way into that
// cycle. All 0 (the default) means always on.
struct StageBlinkFile {
    float on = 0;
    float off = 0;
    float phase = 0;

    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("on", &StageBlinkFile::on),
                               Engine::JsonField("off", &StageBlinkFile::off),
                               Engine::JsonField("phase", &StageBlinkFile::phase));
    }
    bool blinks() const { return on != 0 || off != 0 || phase != 0; }
};

// One piece of a stage file (docs/stages.md). Points and sizes are [x, y] pairs in the parent's
// space: the stage root, or the rotor the piece turns with.
struct StagePieceFile {
    std::string kind;  // "obstacle", "moving", "breakable", "star", "end", "rotor", "speed"
    std::string id;    // optional: what a key star names in `opens`
    std::vector<float> position;
    std::vector<float> size;
    float angle = 0;  // degrees, counter-clockwise
    // "moving": the two ends of the path, the share of it covered per second, the rest at each end.
    // Its own hazard (`size`, `angle`) is optional when it carries pieces.
    std::vector<float> from;
    std::vector<float> to;
    float speed = 1;
    float restTime = 1;
    // "rotor": the turning rate.
    float degreesPerSecond = 0;
    // "moving", "rotor": how far into its cycle the piece starts, 0 <= phase < 1.
    float phase = 0;
    // "obstacle": switching on and off.
    StageBlinkFile blink;
    // "speed": how many times faster a held ball sinks inside the band.
    float factor = 1;
    // "star": the id of the rotor it stops or the piece it removes when collected.
    std::string opens;
    // "rotor", "moving": the pieces carried along, in the space of the pivot.
    std::vector<StagePieceFile> pieces;

    static auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("kind", &StagePieceFile::kind),
            Engine::JsonField("position", &StagePieceFile::position),
            Engine::JsonField("size", &StagePieceFile::size),
            Engine::JsonField("angle", &StagePieceFile::angle),
            Engine::JsonField("from", &StagePieceFile::from), Engine::JsonField("to", &StagePieceFile::to),
            Engine::JsonField("speed", &StagePieceFile::speed),
            Engine::JsonField("restTime", &StagePieceFile::restTime),
            Engine::JsonField("degreesPerSecond", &StagePieceFile::degreesPerSecond),
            Engine::JsonField("id", &StagePieceFile::id), Engine::JsonField("phase", &StagePieceFile::phase),
            Engine::JsonField("blink", &StagePieceFile::blink),
            Engine::JsonField("factor", &StagePieceFile::factor),
            Engine::JsonField("opens", &StagePieceFile::opens),
            Engine::JsonField("pieces", &StagePieceFile::pieces));
    }
};

// One stage file: the stage's data asset values and its pieces.
struct StageFile {
    std::string id;
    std::string name;
    std::string description;
    bool isSecretStage = false;
    bool isStageLocked = false;
    std::int32_t index = 0;
    std::string difficulty;  // "easy", "normal", "hard"
    std::string reward;
    std::vector<StagePieceFile> pieces;

    static auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("id", &StageFile::id), Engine::JsonField("name", &StageFile::name),
            Engine::JsonField("description", &StageFile::description),
            Engine::JsonField("isSecretStage", &StageFile::isSecretStage),
            Engine::JsonField("isStageLocked", &StageFile::isStageLocked),
            Engine::JsonField("index", &StageFile::index),
            Engine::JsonField("difficulty", &StageFile::difficulty),
            Engine::JsonField("reward", &StageFile::reward), Engine::JsonField("pieces", &StageFile::pieces));
    }
};

}  // namespace Gravlo::Content
