#pragma once

#include <set>
#include <string>
#include <vector>

#include "content/gameplay/GameplayTuning.h"
#include "content/stages/StageFile.h"

namespace Gravlo::Content {

// What a stage is made of, read from its file: the motifs its pieces form ("rotor/spinner/slow"), the
// families they belong to, and each root piece's signature, the layout it repeats (docs/stages.md, "The
// curve"). Pieces are found wherever they ride: on the root, on rotors and on movers.
namespace StageMotifs {

// Every threshold of the motifs, in one place.
constexpr double kWayReach = GameplayTuning::kBallRadius;  // a hazard this near x = 0 meets the ball
constexpr double kHubPivotReach = 1.0;                     // a rotor's pivot this near the way turns on it
constexpr double kHubClearance = 0.9;                      // no hazard this near the pivot: a hub to rest in
constexpr double kFastRotorDegrees = 60;                   // |degreesPerSecond| at or above: fast
constexpr double kFastSliderSpeed = 0.7;                   // a slider's speed at or above: fast
constexpr double kFastSliderRest = 0.3;                    // a slider's restTime at or below: fast
constexpr double kFastVerticalTravel = 3;                  // |to.y - from.y| x speed at or above: fast
constexpr double kFastBlinkCycle = 2;                      // on + off at or below: fast
constexpr double kStrongBandFactor = 1.5;  // a band sinking 1.5 times faster, or 1/1.5 slower: strong
constexpr double kRowGap = 3;              // pieces of a row follow each other within this depth
constexpr int kRowLength = 3;              // distinct depths that make a row
constexpr double kStackGap = 2;            // glass panes this near each other in depth: a stack
constexpr double kSameDepth = 0.5;         // two doors this near in depth, from either side: a pair
constexpr double kStarSize = 0.7;          // a star without a size, as StageTemplate builds it
constexpr double kSignatureUnit = 0.5;     // positions, paths and sizes of a signature
constexpr double kSignatureDegrees = 15;   // angles of a signature
constexpr double kOpeningTop = -7;         // root pieces reaching above this depth are the opening

enum class Tier { None, Slow, Fast };

struct Motif {
    std::string name;    // "family/shape/tier", "family/shape" or "family/shape" untiered
    std::string family;  // one of kFamilies, or empty: stars and static bars belong to none
    Tier tier = Tier::None;

    bool operator<(const Motif& other) const { return name < other.name; }
    bool operator==(const Motif& other) const { return name == other.name; }
};

inline constexpr const char* kFamilies[] = {"slider", "vertical", "rotor", "glass",
                                            "blink",  "phase",    "band",  "key"};

// A stage's motifs, ordered by name, each once.
std::vector<Motif> MotifsOf(const StageFile& stage);
std::vector<std::string> MotifNames(const StageFile& stage);
std::set<std::string> FamiliesOf(const std::vector<Motif>& motifs);
// The families a first stage of `family` may hold besides it: phase rides on sliders, verticals and
// rotors; a key opens a rotor, a slider, a vertical or a blinking bar; a band times the ball's
// arrival at a slider or a rotor.
std::set<std::string> HostsOf(const std::string& family);

// A rotor with a hazard whose pivot is within kHubPivotReach of the way, turning at kFastRotorDegrees
// or faster: what keeps a stage from being a breather.
bool HoldsFastHub(const StageFile& stage);

// A piece's layout: kind, position, from, to and size to kSignatureUnit, angle to kSignatureDegrees,
// and the signatures of what it carries. Speeds, rests and phases are not part of it.
std::string Signature(const StagePieceFile& piece);
// The signatures of the stage's root pieces but its end trigger (every stage has one alike).
std::vector<std::string> RootSignatures(const StageFile& stage);
// The signatures, sorted, of the root pieces reaching above kOpeningTop at any time of their motion.
std::vector<std::string> Opening(const StageFile& stage);
// The signature of the root piece (but the end) reaching highest; empty for a stage of only an end.
std::string TopmostPiece(const StageFile& stage);

}  // namespace StageMotifs

}  // namespace Gravlo::Content
