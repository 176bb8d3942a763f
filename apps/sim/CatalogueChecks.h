#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "apps/sim/StageReport.h"
#include "content/stages/StageFile.h"

namespace Gravlo::Sim {

// The rules the stage catalogue keeps (docs/stages.md, "The curve"): what the measure says of each
// stage, and what its pieces are beside the others'. Each rule is checked in one place here; the
// content test and `gravlo-sim --stage-check` both list what breaks them.
namespace CatalogueChecks {

// The catalogue's shape.
constexpr int kStages = 100;
constexpr int kChapterLength = 10;
constexpr int kChapters = kStages / kChapterLength;
constexpr int kChapterOpeners = 2;  // a chapter's first stages, which teach its idea gently
// Rule thresholds, by the rule's name.
constexpr double kShortestWin = 10, kLongestWin = 40;  // planner: seconds
constexpr int kMostStars = 3;                          // stars: the result popups' row
constexpr double kTightestGate = 0.3;                  // gate: seconds
constexpr int kSkillStarsFrom = 4;                     // skill-star: from this stage on
constexpr int kLeastReflexWins = 1;                    // reflex: of StageReport::kReflexTries
constexpr int kOpenerReflexWins = 6;                   // opener, breather: of the same tries
constexpr int kMostWithoutBreather = 5;                // breather: stages in a row
constexpr double kFirstHoldShare = 0.9;                // curve: stage 1 is won by holding
constexpr const char* kFirstDescription = "Hold to sink, lift to stop";
constexpr int kGentleStages = 3;  // curve: the first stages score under kGentleScore
constexpr double kGentleScore = 2.5;
constexpr int kChapterHalf = 5;       // curve: a chapter's last five above its first five
constexpr double kHighestStep = 3.0;  // curve: above the hardest stage before
constexpr double kDeepestDip = 4.5;   // curve: below the hardest of the kDipWindow before
constexpr int kDipWindow = 4;
constexpr double kHighestScore = 9.0;     // curve: room above the last stage
constexpr int kLeastMotifDifference = 2;  // motifs: between any two stages
constexpr int kNewIdeaWindow = 6;         // variety: a new motif, or pair or trio of families, this often
constexpr int kMostStagesPerPiece = kStages / 4;  // layout: a root piece's signature
constexpr int kMostTopmost = 10;                  // opening: stages one topmost piece tops
// Difficulty labels: "easy" up to this index, "normal" up to the next, "hard" after.
constexpr int kLastEasy = 10, kLastNormal = 40;
constexpr std::size_t kLongestDescription = 80;  // shape: read at a glance, in the stage hint's three lines

struct Finding {
    int index = 0;  // the stage's; 0 for the catalogue as a whole
    std::string id;
    std::string rule;
    std::string detail;

    // "stage 12 (three-blades): reflex: won 0 of 8 reflex tries; ...", or "catalogue: shape: ..."
    std::string Line() const;
};

// A chapter's stage indices, both included.
struct ChapterSpan {
    int first = 0;
    int last = 0;
};

struct Catalogue {
    std::vector<Content::StageFile> stages;  // in index order
    std::vector<StageReport::Row> rows;      // StageReport::MeasureCatalogue of the same stages
    std::vector<ChapterSpan> chapters;       // in order
};

// The registered catalogue (Content::RegisterAll of `contentFolder`) measured, with its files and
// chapters.
Catalogue MeasureCatalogue(const std::filesystem::path& contentFolder);

// Every finding, rule by rule, each rule's in stage order.
std::vector<Finding> Check(const Catalogue& catalogue);

// One rule each (the rule names of the findings).
std::vector<Finding> CheckMeasured(const Catalogue& catalogue);  // planner, stars, gate, skill-star,
                                                                 // reflex, opener
std::vector<Finding> CheckBreathers(const Catalogue& catalogue);
std::vector<Finding> CheckCurve(const Catalogue& catalogue);
std::vector<Finding> CheckScenery(const Catalogue& catalogue);
std::vector<Finding> CheckMotifs(const Catalogue& catalogue);
std::vector<Finding> CheckVariety(const Catalogue& catalogue);
std::vector<Finding> CheckTeaching(const Catalogue& catalogue);
std::vector<Finding> CheckLayouts(const Catalogue& catalogue);
std::vector<Finding> CheckOpenings(const Catalogue& catalogue);
std::vector<Finding> CheckShape(const Catalogue& catalogue);  // shape, label

}  // namespace CatalogueChecks

}  // namespace Gravlo::Sim
