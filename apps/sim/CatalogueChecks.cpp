/*
 * Measures a catalogue of stages and checks it against design rules, giving back findings that can
 * be printed as lines. MeasureCatalogue fills a Catalogue from three sources: the stage files, the
 * measured rows and the registered chapter book. Check then hands that catalogue to each rule
 * check in a fixed order and strings their findings together. The checks share no state: each
 * takes the catalogue as const and builds its own Writer, which finds a stage's measured row by
 * index and gathers the findings. Some rules need measured rows and pass over or report a stage
 * without one, while the rules on motifs, layouts and shape work from the stage files alone.
 */
#include "apps/sim/CatalogueChecks.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "content/stages/StageFileReader.h"
#include "content/stages/StageMotifs.h"
#include "game/gameplay/ChapterBook.h"

namespace Gravlo::Sim::CatalogueChecks {

namespace {

namespace Motifs = Content::StageMotifs;

// Text for the messages only. The rules compare the unrounded values, so a figure just under a
// limit can print as equal to it: 0.4996 with two decimals reads "0.50".
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The separator goes before each value but the first, so an empty list gives an empty text.
// Callers that want "none" there test for emptiness themselves.
std::string Joined(const std::vector<std::string>& values, const char* separator = ", ") {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) joined += (i ? separator : "") + values[i];
    return joined;
}

// A set is walked in sorted order, so the same names give the same message however they were
// gathered.
std::string Joined(const std::set<std::string>& values) {
    return Joined(std::vector<std::string>(values.begin(), values.end()));
}

std::string Named(const Content::StageFile& stage) {
    return "stage " + std::to_string(stage.index) + " (" + stage.id + ")";
}

// Findings are written against the stages of the catalogue, found by index.
class Writer {
public:
    // Keeps pointers into catalogue.rows, so the catalogue must outlive the writer and its rows
    // must not be moved or resized meanwhile. Should two rows share an index, the later one is
    // kept.
    explicit Writer(const Catalogue& catalogue) {
        for (const StageReport::Row& row : catalogue.rows) rowOf_[row.index] = &row;
    }

    // Null when the stage has no measured row; callers test for it before they read any figure.
    const StageReport::Row* Row(int index) const {
        const auto it = rowOf_.find(index);
        return it == rowOf_.end() ? nullptr : it->second;
    }
    void Add(const Content::StageFile& stage, const char* rule, std::string detail) {
        findings_.push_back({stage.index, stage.id, rule, std::move(detail)});
    }
    // Index 0 marks a finding about the catalogue as a whole, and Finding::Line prints it so.
    // Stage findings therefore rely on stage indices that are not 0.
    void AddCatalogue(const char* rule, std::string detail) {
        findings_.push_back({0, "", rule, std::move(detail)});
    }
    // Moves the findings out, so it can be called only on a writer being given up, as in
    // std::move(out).findings(); the writer has none left afterwards.
    std::vector<Finding> findings() && { return std::move(findings_); }

private:
    std::map<int, const StageReport::Row*> rowOf_;
    std::vector<Finding> findings_;
};

// The measured rows of the stages in order, skipping a stage with none.
std::vector<std::pair<const Content::StageFile*, const StageReport::Row*>> Measured(
    const Catalogue& catalogue, const Writer& writer) {
    // Positions in this list are not stage indices: with stage 3 unmeasured, stage 4 stands at
    // position 2. The pointers refer into the catalogue, whose order is kept.
    std::vector<std::pair<const Content::StageFile*, const StageReport::Row*>> measured;
    for (const Content::StageFile& stage : catalogue.stages)
        if (const StageReport::Row* row = writer.Row(stage.index)) measured.emplace_back(&stage, row);
    return measured;
}

// The chapter's first kChapterOpeners stages, its own first stage included: with 2 openers, a
// chapter starting at 11 has 11 and 12. Without chapters no stage is an opener.
bool IsOpener(const Catalogue& catalogue, int index) {
    return std::any_of(catalogue.chapters.begin(), catalogue.chapters.end(),
                       [index](const ChapterSpan& chapter) {
                           return index >= chapter.first && index < chapter.first + kChapterOpeners;
                       });
}

std::string Tries(const StageReport::Row& row) {
    return "won " + std::to_string(row.player.reflexWins) + " of " + std::to_string(row.player.reflexTries) +
           " reflex tries";
}

// A breather: a stage a reacting player wins nearly always, with no fast hub to wait on.
bool IsBreather(const Content::StageFile& stage, const StageReport::Row& row) {
    // Uses the same reflex bar as a chapter's opening stages, so changing kOpenerReflexWins moves
    // the opener rule and the breather rule together.
    return row.player.reflexWins >= kOpenerReflexWins && !Motifs::HoldsFastHub(stage);
}

double MeanScore(const std::vector<double>& scores) {
    // An empty list gives 0 instead of a division by zero. CheckCurve skips a chapter with no
    // scores before it gets here, so that 0 is not taken for a real mean.
    double sum = 0;
    for (const double score : scores) sum += score;
    return scores.empty() ? 0 : sum / static_cast<double>(scores.size());
}

// The scores of a chapter's stages, in order.
std::vector<double> ScoresOf(const Writer& writer, const ChapterSpan& chapter) {
    // Both ends of the span count. A stage without a row adds nothing, so the result can be
    // shorter than the chapter and a position in it need not match a stage's place there.
    std::vector<double> scores;
    for (int index = chapter.first; index <= chapter.last; ++index)
        if (const StageReport::Row* row = writer.Row(index)) scores.push_back(row->player.score);
    return scores;
}

const Content::StageFile* StageOf(const Catalogue& catalogue, int index) {
    for (const Content::StageFile& stage : catalogue.stages)
        if (stage.index == index) return &stage;
    return nullptr;
}

// Where a run of stages breaking a rule is reported: once, at the stage that makes it too long.
struct Run {
    // A position in the list being walked, counted from 0, not a stage index. It means something
    // only while length is above 0.
    int first = 0;
    int length = 0;
};

}  // namespace

std::string Finding::Line() const {
    // Gives "stage 7 (some-id): gate: ..." for a stage, and "catalogue: shape: ..." for index 0.
    return (index ? "stage " + std::to_string(index) + " (" + id + ")" : std::string("catalogue")) + ": " +
           rule + ": " + detail;
}

std::vector<Finding> CheckMeasured(const Catalogue& catalogue) {
    Writer out(catalogue);
    for (const Content::StageFile& stage : catalogue.stages) {
        const StageReport::Row* row = out.Row(stage.index);
        if (!row) {
            // The rules below read the row, so a stage without one gets this single finding and is
            // left.
            out.Add(stage, "planner", "not measured");
            continue;
        }
        const Planning::StageFigures& f = row->figures;
        // A stage the planner could not win gets this finding alone; the limits on time, stars,
        // gates and reflex wins are not applied to it.
        if (!f.won) {
            out.Add(stage, "planner",
                    "not won; the ball gets no further than " + Fixed(f.deepest, 1) + " down");
            continue;
        }
        // Both limits are allowed values: a win in exactly kShortestWin or kLongestWin seconds
        // passes.
        if (f.quickestSeconds < kShortestWin || f.quickestSeconds > kLongestWin)
            out.Add(stage, "planner",
                    "quickest win " + Fixed(f.quickestSeconds, 1) + " s; it must take " +
                        Fixed(kShortestWin, 0) + " to " + Fixed(kLongestWin, 0) + " s");
        if (f.stars > kMostStars)
            out.Add(stage, "stars",
                    "holds " + std::to_string(f.stars) + " stars; at most " + std::to_string(kMostStars));
        // Independent of the limit on the number of stars, so one stage can get both star
        // findings.
        if (f.starsReachable < f.stars)
            out.Add(stage, "stars",
                    std::to_string(f.starsReachable) + " of " + std::to_string(f.stars) +
                        " stars can be taken; every star must be");
        if (f.tightestGate < kTightestGate)
            out.Add(stage, "gate",
                    "tightest gate " + Fixed(f.tightestGate, 2) + " s; a patient player needs at least " +
                        Fixed(kTightestGate, 1) + " s");
        if (stage.index >= kSkillStarsFrom && f.starsNeedingWait < 1)
            out.Add(stage, "skill-star",
                    "no star needs a wait or a detour; from stage " + std::to_string(kSkillStarsFrom) +
                        " on every stage has one");
        // Not exclusive with the opener rule below: an opener that falls short of both bars is
        // reported under "reflex" and again under "opener".
        if (row->player.reflexWins < kLeastReflexWins)
            out.Add(stage, "reflex",
                    Tries(*row) + "; a player who only reacts must win at least " +
                        std::to_string(kLeastReflexWins));
        if (IsOpener(catalogue, stage.index) && row->player.reflexWins < kOpenerReflexWins)
            out.Add(stage, "opener",
                    Tries(*row) + "; a chapter's first " + std::to_string(kChapterOpeners) +
                        " stages need at least " + std::to_string(kOpenerReflexWins));
    }
    return std::move(out).findings();
}

std::vector<Finding> CheckBreathers(const Catalogue& catalogue) {
    Writer out(catalogue);
    // Runs are counted over measured stages, so a stage without a row neither ends a run nor
    // lengthens it.
    const auto measured = Measured(catalogue, out);
    Run run;
    // Ends the current run just before position `end`, reports it if it is too long, and starts
    // afresh. With a limit of 3, a run from position 4 with length 5 is closed at 9: the finding
    // goes to position 7, the fourth stage of the run, and its text names the stages at 4 to 8.
    // With an empty run nothing is reported, so it may be called at each breather, even at
    // position 0.
    const auto close = [&](std::size_t end) {
        if (run.length > kMostWithoutBreather)
            out.Add(*measured[static_cast<std::size_t>(run.first) + kMostWithoutBreather].first, "breather",
                    "stages " + std::to_string(measured[static_cast<std::size_t>(run.first)].first->index) +
                        " to " + std::to_string(measured[end - 1].first->index) + " are " +
                        std::to_string(run.length) +
                        " in a row without a breather (reflex wins of at least " +
                        std::to_string(kOpenerReflexWins) + " and no fast hub); at most " +
                        std::to_string(kMostWithoutBreather));
        run = {};
    };
    for (std::size_t i = 0; i < measured.size(); ++i) {
        if (IsBreather(*measured[i].first, *measured[i].second)) {
            close(i);
        } else {
            if (run.length == 0) run.first = static_cast<int>(i);
            ++run.length;
        }
    }
    // A run that lasts to the final stage meets no breather to close it, so it is closed here.
    close(measured.size());
    return std::move(out).findings();
}

std::vector<Finding> CheckCurve(const Catalogue& catalogue) {
    Writer out(catalogue);
    const auto measured = Measured(catalogue, out);
    // These two rules are for stage 1 itself. If it is unmeasured, some other stage heads the list
    // and must not be judged by them.
    if (!measured.empty() && measured.front().first->index == 1) {
        const auto& [stage, row] = measured.front();
        // The share is a fraction, turned into a percentage for the message: 0.85 prints as "85
        // %".
        if (row->figures.holdShare < kFirstHoldShare)
            out.Add(*stage, "curve",
                    "a plain hold wins from " + Fixed(row->figures.holdShare * 100, 0) +
                        " % of starts; the first stage is won by holding (" +
                        Fixed(kFirstHoldShare * 100, 0) + " %)");
        if (stage->description != kFirstDescription)
            out.Add(*stage, "curve",
                    "description \"" + stage->description + "\"; the first stage says \"" +
                        kFirstDescription + "\"");
    }
    // The highest score so far. It is raised at the end of each turn, after the comparisons, so a
    // stage is measured against those before it and not against itself. The first measured stage
    // has none before it, hence the i > 0 tests; the -1 is never used as a score to compare with.
    double hardest = -1;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const auto& [stage, row] = measured[i];
        const double score = row->player.score;
        if (stage->index <= kGentleStages && score >= kGentleScore)
            out.Add(*stage, "curve",
                    "score " + Fixed(score, 2) + "; the first " + std::to_string(kGentleStages) +
                        " stages score under " + Fixed(kGentleScore, 1));
        if (score > kHighestScore)
            out.Add(*stage, "curve",
                    "score " + Fixed(score, 2) + "; at most " + Fixed(kHighestScore, 1) +
                        " (room above the last stage)");
        // Measured from the hardest stage so far, not from the previous one, so climbing back
        // after an easy stage is not a jump. With a step of 1.0 and scores 3.0, 1.0, 3.5, the last
        // is 0.5 above the hardest and passes.
        if (i > 0 && score > hardest + kHighestStep)
            out.Add(*stage, "curve",
                    "score " + Fixed(score, 2) + " is more than " + Fixed(kHighestStep, 1) +
                        " above the hardest stage before it (" + Fixed(hardest, 2) + ")");
        // Openers are let off, since a chapter may begin well below the end of the one before.
        // Later stages are not, and their window can reach back into the previous chapter.
        if (i > 0 && !IsOpener(catalogue, stage->index)) {
            double recent = -1;
            // The positions are unsigned, so the start is tested before subtracting: with a window
            // of 5, position 3 looks at 0 to 2 and position 8 at 3 to 7. Without the test an early
            // position would wrap round to a huge number and the loop would see no stages.
            for (std::size_t j = i >= kDipWindow ? i - kDipWindow : 0; j < i; ++j)
                recent = std::max(recent, measured[j].second->player.score);
            if (score < recent - kDeepestDip)
                out.Add(*stage, "curve",
                        "score " + Fixed(score, 2) + " is more than " + Fixed(kDeepestDip, 1) +
                            " below the hardest of the " + std::to_string(kDipWindow) +
                            " stages before it (" + Fixed(recent, 2) + ")");
        }
        hardest = std::max(hardest, score);
    }
    double previousMean = -1;
    // 0 means that no chapter has been scored yet, so the first one scored has nothing to beat.
    int previousNumber = 0;
    for (std::size_t c = 0; c < catalogue.chapters.size(); ++c) {
        const ChapterSpan& chapter = catalogue.chapters[c];
        const Content::StageFile* first = StageOf(catalogue, chapter.first);
        const std::vector<double> scores = ScoresOf(out, chapter);
        // A skipped chapter leaves previousMean and previousNumber alone, so the next one is
        // compared with the last chapter that had scores, and the message names that one.
        if (!first || scores.empty()) continue;
        const double mean = MeanScore(scores);
        const std::string name = "chapter " + std::to_string(c + 1);
        // An equal mean is reported too: the chapters must strictly rise.
        if (previousNumber && mean <= previousMean)
            out.Add(*first, "curve",
                    name + "'s mean score " + Fixed(mean, 2) + " is not above chapter " +
                        std::to_string(previousNumber) + "'s " + Fixed(previousMean, 2));
        // Needs enough scores for two parts that don't overlap; it also keeps the iterators below
        // in range. With halves of 5 and 12 scores, the first 5 are set against the last 5 and the
        // middle 2 count for neither.
        if (scores.size() >= 2 * kChapterHalf) {
            // The braces build a vector from a pair of iterators, copying that part of the scores.
            const double opening = MeanScore({scores.begin(), scores.begin() + kChapterHalf});
            const double closing = MeanScore({scores.end() - kChapterHalf, scores.end()});
            if (closing <= opening)
                out.Add(*first, "curve",
                        name + "'s last " + std::to_string(kChapterHalf) + " stages score " +
                            Fixed(closing, 2) + " on average, not above its first " +
                            std::to_string(kChapterHalf) + "'s " + Fixed(opening, 2));
        }
        previousMean = mean;
        previousNumber = static_cast<int>(c + 1);
    }
    return std::move(out).findings();
}

std::vector<Finding> CheckScenery(const Catalogue& catalogue) {
    Writer out(catalogue);
    // Each line that SceneryPieces returns becomes a finding of its own, so one stage can have
    // several.
    for (const Content::StageFile& stage : catalogue.stages)
        for (const std::string& line : Content::SceneryPieces(stage)) out.Add(stage, "scenery", line);
    return std::move(out).findings();
}

std::vector<Finding> CheckMotifs(const Catalogue& catalogue) {
    Writer out(catalogue);
    std::vector<std::vector<std::string>> motifs;
    // Kept in step with catalogue.stages: the same position in both lists is the same stage. Names
    // are worked out once here because the loops below compare each stage with all those before
    // it.
    for (const Content::StageFile& stage : catalogue.stages) motifs.push_back(Motifs::MotifNames(stage));
    for (std::size_t later = 0; later < motifs.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            // The motifs that one stage has and the other lacks, counted from both sides: {a, b,
            // c} against {a, b, d} leaves {c, d}, a difference of 2. The algorithm needs both
            // lists sorted alike, so this relies on MotifNames giving its names in ascending
            // order.
            std::vector<std::string> difference;
            std::set_symmetric_difference(motifs[earlier].begin(), motifs[earlier].end(),
                                          motifs[later].begin(), motifs[later].end(),
                                          std::back_inserter(difference));
            // A pair that is too alike is reported at its later stage, once for each earlier stage
            // it resembles.
            if (static_cast<int>(difference.size()) >= kLeastMotifDifference) continue;
            out.Add(
                catalogue.stages[later], "motifs",
                "differs from " + Named(catalogue.stages[earlier]) + " by " +
                    (difference.empty() ? std::string("no motif") : "only " + difference.front()) +
                    " (its motifs: " + (motifs[later].empty() ? std::string("none") : Joined(motifs[later])) +
                    "); any two stages differ by at least " + std::to_string(kLeastMotifDifference));
        }
    return std::move(out).findings();
}

std::vector<Finding> CheckVariety(const Catalogue& catalogue) {
    Writer out(catalogue);
    std::set<std::string> seenMotifs, seenPairs;
    Run run;
    // Works like the closing step in CheckBreathers, but the window is the shortest run that
    // breaks the rule, not the longest one allowed, hence >= and the - 1. With a window of 3, a
    // run from position 4 is reported at position 6, its third stage.
    const auto close = [&](std::size_t end) {
        if (run.length >= kNewIdeaWindow)
            out.Add(catalogue.stages[static_cast<std::size_t>(run.first) + kNewIdeaWindow - 1], "variety",
                    "stages " + std::to_string(catalogue.stages[static_cast<std::size_t>(run.first)].index) +
                        " to " + std::to_string(catalogue.stages[end - 1].index) + " are " +
                        std::to_string(run.length) +
                        " in a row bringing no new motif nor a new pair or trio of families; every " +
                        std::to_string(kNewIdeaWindow) + " stages need one that does");
        run = {};
    };
    for (std::size_t i = 0; i < catalogue.stages.size(); ++i) {
        const std::vector<Motifs::Motif> motifs = Motifs::MotifsOf(catalogue.stages[i]);
        bool fresh = false;
        // The insertion stands before the || so that it runs for each motif. Written the other way
        // round, the first new motif would stop the rest from being recorded, and a later stage
        // would pass for new on a motif already seen.
        for (const Motifs::Motif& motif : motifs) fresh = seenMotifs.insert(motif.name).second || fresh;
        // Families together: each pair, and each trio (by the finale every pair has been seen).
        const std::set<std::string> families = Motifs::FamiliesOf(motifs);
        // The set is sorted, so a group of families has one spelling: "a+b" and not "b+a". Pairs
        // and trios share seenPairs, told apart by the number of names. A stage with a single
        // family forms no group and can be fresh only through a new motif.
        for (auto a = families.begin(); a != families.end(); ++a)
            for (auto b = std::next(a); b != families.end(); ++b) {
                fresh = seenPairs.insert(*a + "+" + *b).second || fresh;
                for (auto c = std::next(b); c != families.end(); ++c)
                    fresh = seenPairs.insert(*a + "+" + *b + "+" + *c).second || fresh;
            }
        if (fresh) {
            close(i);
        } else {
            if (run.length == 0) run.first = static_cast<int>(i);
            ++run.length;
        }
    }
    // Closes a run that reaches the end of the catalogue.
    close(catalogue.stages.size());
    return std::move(out).findings();
}

std::vector<Finding> CheckTeaching(const Catalogue& catalogue) {
    Writer out(catalogue);
    // Families met in earlier stages. A stage's own are added after it has been judged, and also
    // when it broke a rule, so a family is examined at its first stage and not again.
    std::set<std::string> taught;
    for (const Content::StageFile& stage : catalogue.stages) {
        const std::vector<Motifs::Motif> motifs = Motifs::MotifsOf(stage);
        const std::set<std::string> families = Motifs::FamiliesOf(motifs);
        std::set<std::string> fresh;
        for (const std::string& family : families)
            if (!taught.count(family)) fresh.insert(family);
        if (fresh.size() > 1)
            out.Add(stage, "teach",
                    "brings " + std::to_string(fresh.size()) + " new families at once (" + Joined(fresh) +
                        "); one at a time");
        for (const std::string& family : fresh) {
            std::set<std::string> beside;
            const std::set<std::string> hosts = Motifs::HostsOf(family);
            // Gathers the families already taught that are not hosts of this one. Other new
            // families are left out because the finding above covers them. With a and b taught, a
            // stage of a and c reports c beside a, unless a is a host of c.
            for (const std::string& other : families)
                if (!fresh.count(other) && !hosts.count(other)) beside.insert(other);
            if (!beside.empty())
                out.Add(stage, "teach",
                        family + " first comes here beside " + Joined(beside) +
                            "; a family's first stage holds it alone (besides stars and its hosts)");
            std::vector<std::string> fast;
            // One fast motif is enough to report the family, even when the stage holds slower ones
            // of it as well.
            for (const Motifs::Motif& motif : motifs)
                if (motif.family == family && motif.tier == Motifs::Tier::Fast) fast.push_back(motif.name);
            if (!fast.empty())
                out.Add(stage, "teach",
                        family + " first comes at its fast tier (" + Joined(fast) +
                            "); its first stage holds only its slow tier, the fast one comes later");
        }
        taught.insert(fresh.begin(), fresh.end());
    }
    return std::move(out).findings();
}

std::vector<Finding> CheckLayouts(const Catalogue& catalogue) {
    Writer out(catalogue);
    // Totals come first, in a pass of their own, because the finding is written partway through
    // the second pass and has to name the full count.
    std::map<std::string, int> stagesWith;
    for (const Content::StageFile& stage : catalogue.stages) {
        const std::vector<std::string> signatures = Motifs::RootSignatures(stage);
        // The set makes a piece repeated within one stage count once, since the limit is on stages
        // and not on copies. The second pass must do the same for its counts to agree with these
        // totals.
        for (const std::string& signature : std::set<std::string>(signatures.begin(), signatures.end()))
            ++stagesWith[signature];
    }
    std::map<std::string, int> seen;
    for (const Content::StageFile& stage : catalogue.stages) {
        const std::vector<std::string> signatures = Motifs::RootSignatures(stage);
        for (const std::string& signature : std::set<std::string>(signatures.begin(), signatures.end()))
            if (++seen[signature] == kMostStagesPerPiece + 1)
                out.Add(stage, "layout",
                        "the piece [" + signature + "] is in " + std::to_string(stagesWith[signature]) +
                            " stages, this the " + std::to_string(kMostStagesPerPiece + 1) + "th; at most " +
                            std::to_string(kMostStagesPerPiece));
    }
    return std::move(out).findings();
}

std::vector<Finding> CheckOpenings(const Catalogue& catalogue) {
    Writer out(catalogue);
    std::map<std::vector<std::string>, const Content::StageFile*> openingOf;
    std::map<std::string, int> toppedBy, seen;
    for (const Content::StageFile& stage : catalogue.stages) ++toppedBy[Motifs::TopmostPiece(stage)];
    for (const Content::StageFile& stage : catalogue.stages) {
        const std::vector<std::string> opening = Motifs::Opening(stage);
        // emplace leaves an existing entry alone, so a repeat is reported against the first stage
        // that opened that way. A stage with no pieces in its opening has an empty list as its
        // key, so a second such stage counts as a repeat.
        if (const auto [it, added] = openingOf.emplace(opening, &stage); !added)
            out.Add(stage, "opening",
                    "opens as " + Named(*it->second) +
                        " does (the pieces reaching above y = " + Fixed(Motifs::kOpeningTop, 0) + ": " +
                        (opening.empty() ? std::string("none") : "[" + Joined(opening, "], [") + "]") +
                        "); every stage opens its own way");
        const std::string topmost = Motifs::TopmostPiece(stage);
        // Reported once for each topmost piece, at the first stage beyond the limit, with the
        // total from the pass above.
        if (++seen[topmost] == kMostTopmost + 1)
            out.Add(stage, "opening",
                    "the topmost piece [" + topmost + "] tops " + std::to_string(toppedBy[topmost]) +
                        " stages, this the " + std::to_string(kMostTopmost + 1) + "th; at most " +
                        std::to_string(kMostTopmost));
    }
    return std::move(out).findings();
}

std::vector<Finding> CheckShape(const Catalogue& catalogue) {
    Writer out(catalogue);
    if (static_cast<int>(catalogue.stages.size()) != kStages)
        out.AddCatalogue("shape", std::to_string(catalogue.stages.size()) + " stages; it holds " +
                                      std::to_string(kStages));
    // Besides their number, the spans must follow on without gaps: chapter c, counted from 0, runs
    // from c * kChapterLength + 1 to (c + 1) * kChapterLength. With a length of 10, c = 2 must be
    // 21 to 30. One misplaced span is enough to have the whole list printed.
    bool chaptersOfTen = static_cast<int>(catalogue.chapters.size()) == kChapters;
    for (std::size_t c = 0; c < catalogue.chapters.size(); ++c)
        chaptersOfTen = chaptersOfTen &&
                        catalogue.chapters[c].first == static_cast<int>(c) * kChapterLength + 1 &&
                        catalogue.chapters[c].last == static_cast<int>(c + 1) * kChapterLength;
    if (!chaptersOfTen) {
        std::vector<std::string> spans;
        for (const ChapterSpan& chapter : catalogue.chapters)
            spans.push_back(std::to_string(chapter.first) + "-" + std::to_string(chapter.last));
        out.AddCatalogue("shape", "chapters " + (spans.empty() ? std::string("none") : Joined(spans)) +
                                      "; it has " + std::to_string(kChapters) + " chapters of " +
                                      std::to_string(kChapterLength));
    }
    std::map<std::string, const Content::StageFile*> ids, names;
    std::map<std::vector<std::string>, const Content::StageFile*> layouts;
    for (const Content::StageFile& stage : catalogue.stages) {
        // As with names and layouts below, the first stage to use a value keeps it, and each later
        // one is reported against that stage.
        if (const auto [it, added] = ids.emplace(stage.id, &stage); !added)
            out.Add(stage, "shape", "the id of " + Named(*it->second));
        if (const auto [it, added] = names.emplace(stage.name, &stage); !added)
            out.Add(stage, "shape", "named \"" + stage.name + "\" as " + Named(*it->second) + " is");
        if (stage.description.empty()) out.Add(stage, "shape", "no description; every stage has one");
        if (stage.description.size() > kLongestDescription)
            out.Add(stage, "shape",
                    "a description of " + std::to_string(stage.description.size()) + " characters; at most " +
                        std::to_string(kLongestDescription) + ", read at a glance");
        std::vector<std::string> layout;
        for (const Content::StagePieceFile& piece : stage.pieces) layout.push_back(Motifs::Signature(piece));
        // Sorted so that the same pieces listed in another order still count as the same layout.
        std::sort(layout.begin(), layout.end());
        if (const auto [it, added] = layouts.emplace(layout, &stage); !added)
            out.Add(stage, "shape", "the layout of " + Named(*it->second) + "; every layout is its own");
        // The label follows from the index alone, not from the measured score; kLastEasy and
        // kLastNormal each belong to the band they close.
        const char* label = stage.index <= kLastEasy     ? "easy"
                            : stage.index <= kLastNormal ? "normal"
                                                         : "hard";
        if (stage.difficulty != label)
            out.Add(stage, "label",
                    "\"" + stage.difficulty + "\"; stages 1-" + std::to_string(kLastEasy) + " are easy, " +
                        std::to_string(kLastEasy + 1) + "-" + std::to_string(kLastNormal) +
                        " normal, the rest hard");
    }
    return std::move(out).findings();
}

Catalogue MeasureCatalogue(const std::filesystem::path& contentFolder) {
    Catalogue catalogue;
    catalogue.stages = Content::ReadStageCatalogue(contentFolder / "data" / "stages");
    catalogue.rows = StageReport::MeasureCatalogue(contentFolder);
    // Chapters come from whichever book is registered at this moment, not from the folder given.
    // Without one the list stays empty: no stage counts as an opener, and CheckCurve has no
    // chapter means to compare.
    if (const auto book = Gameplay::ChapterBook::Registered())
        for (const Gameplay::Chapter& chapter : book->chapters())
            catalogue.chapters.push_back({chapter.firstStage, chapter.lastStage});
    return catalogue;
}

std::vector<Finding> Check(const Catalogue& catalogue) {
    std::vector<Finding> findings;
    // The order here is the order of the findings in the result. A new check needs the same
    // signature and must be listed here to run as part of Check.
    for (auto* check : {CheckShape, CheckMeasured, CheckBreathers, CheckCurve, CheckScenery, CheckMotifs,
                        CheckVariety, CheckTeaching, CheckLayouts, CheckOpenings}) {
        std::vector<Finding> more = check(catalogue);
        findings.insert(findings.end(), std::make_move_iterator(more.begin()),
                        std::make_move_iterator(more.end()));
    }
    return findings;
}

}  // namespace Gravlo::Sim::CatalogueChecks
