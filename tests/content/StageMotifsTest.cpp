// What a stage's pieces are, read from its file: each motif at its thresholds, the families, the
// fast hub that keeps a stage from being a breather, and the signatures its layout repeats in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/stages/StageFile.h"
#include "content/stages/StageMotifs.h"
#include "engine/Json.h"

namespace {

using namespace Gravlo::Content;
namespace Motifs = StageMotifs;

// Builds small stages from JSON text and checks what the motif code reads out of them: motif
// names, families and tiers, the fast hub, and layout signatures. The helpers below compose pieces
// as strings, and this function wraps them and parses the result straight into a StageFile, with
// no file involved. The end piece it adds comes last, so the pieces under test keep their indices,
// and it adds no motif or signature to the expected results. Most tests are tables whose rows sit
// on or just beside a threshold, so changing a threshold in the motif code means changing the rows
// that pin it.
StageFile MotifStage(const std::string& pieces) {
    return Engine::FromJson<StageFile>(R"({"id": "motifs", "index": 1, "pieces": [)" + pieces +
                                       R"(, {"kind": "end", "position": [0, -35], "size": [6, 1]}]})");
}

// Keeps the order it is given, so the comparisons also fix the order of the motifs. No names give
// an empty string, which is what rows without a motif expect.
std::string MotifList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
    return list;
}

// A rotor at (x, -10) turning at `rate` with the arms given.
std::string MotifRotor(double x, double rate, const std::string& arms) {
    // Numbers are written with six decimals, so -59.9 becomes -59.900000 and still parses as the
    // value meant. The arms are spliced in as they are, so several must already be separated by
    // commas.
    return R"({"kind": "rotor", "position": [)" + std::to_string(x) + R"(, -10], "degreesPerSecond": )" +
           std::to_string(rate) + R"(, "pieces": [)" + arms + "]}";
}

// Spans 1.2 to 2.8 from the pivot, which leaves a gap around the hub.
constexpr const char* kOuterArm = R"({"kind": "obstacle", "position": [2, 0], "size": [1.6, 0.4]})";
// Spans 2 to either side of the pivot, so there is no gap at the hub.
constexpr const char* kThroughArm = R"({"kind": "obstacle", "position": [0, 0], "size": [4, 0.4]})";
// Spans 0.3 to 4.1 from the pivot, long enough for a rotor at x = -3 to reach across x = 0 to 1.1.
// The outer arm on a rotor at -5 gets no further than -2.2.
constexpr const char* kLongArm = R"({"kind": "obstacle", "position": [2.2, 0], "size": [3.8, 0.4]})";

// A mover with a bar of its own, at a slider's slow speed unless `fields` give one.
std::string MotifMover(const std::string& fields) {
    // The slow speed is added only when the fields have none, so the object never holds the key
    // twice. The search covers the whole text, so a speed inside a nested piece would also
    // suppress it.
    const bool paced = fields.find("\"speed\"") != std::string::npos;
    return R"({"kind": "moving", "size": [1, 0.4], )" + std::string(paced ? "" : R"("speed": 0.5, )") +
           fields + "}";
}

// The bar is centred on the way, and its tier goes by on and off together: 1 + 1 = 2 s is fast, 1
// + 1.1 = 2.1 s is slow.
std::string MotifBlink(double y, double on, double off) {
    return R"({"kind": "obstacle", "position": [0, )" + std::to_string(y) +
           R"(], "size": [2, 0.4], "blink": {"on": )" + std::to_string(on) + R"(, "off": )" +
           std::to_string(off) + "}}";
}

// Both ends are 3 off the way at the same height, so the bar crosses the way but rests on neither
// side within reach of it, unlike a door, which rests on it.
std::string MotifGate(double y) {
    return MotifMover(R"("from": [-3, )" + std::to_string(y) + R"(], "to": [3, )" + std::to_string(y) + "]");
}

// For rotors the pivot's distance from the way, the gap at the hub and the size of the rate
// decide. An arm centred at 1.65 with width 1.6 starts at 0.85, within 0.9 of the pivot, and makes
// a blender; the outer arm starts at 1.2 and makes a spinner. The sign of the rate does not count:
// -60 is fast and -59.9 slow. A star on the rotor is not counted among its arms.
TEST(StageMotifs, EachShapeOfPieceIsItsMotifAtItsTier) {
    // Speed on a mover is trips per second, so a piston's pace is distance times speed: 6 units at
    // the default 0.5 is 3 units a second and fast, while 3 units at 0.9 is 2.7 and slow, although
    // 0.9 would be fast for a gate. Gates 3 apart form a row and gates 3.5 apart do not.
    const struct {
        const char* name;
        std::string pieces;
        // The names come in alphabetical order and without repeats, so three slow gates give
        // slider/gate/slow once, followed by slider/row.
        std::string motifs;  // the stage's, in order
    } cases[] = {
        // Rotors: on the way with a hub, on the way through the pivot, beside the way, out of reach.
        {"a spinner with a hub", MotifRotor(0, 30, kOuterArm), "rotor/arms-1 rotor/spinner/slow"},
        {"a spinner whose pivot is 1.0 off the way", MotifRotor(1, 30, kOuterArm),
         "rotor/arms-1 rotor/spinner/slow"},
        {"a blender", MotifRotor(0, 30, kThroughArm), "rotor/arms-1 rotor/blender/slow"},
        {"an arm reaching within 0.9 of the pivot",
         MotifRotor(0, 30, R"({"kind": "obstacle", "position": [1.65, 0], "size": [1.6, 0.4]})"),
         "rotor/arms-1 rotor/blender/slow"},
        {"a sweeper", MotifRotor(-3, 30, kLongArm), "rotor/arms-1 rotor/sweeper/slow"},
        {"a rotor that never reaches the way", MotifRotor(-5, 30, kOuterArm), ""},
        {"a spinner at 60 degrees a second", MotifRotor(0, -60, kOuterArm),
         "rotor/arms-1 rotor/spinner/fast"},
        {"a spinner just under 60", MotifRotor(0, -59.9, kOuterArm), "rotor/arms-1 rotor/spinner/slow"},
        {"three arms and a star",
         MotifRotor(0, 30,
                    std::string(kOuterArm) + ", " + kOuterArm + ", " + kOuterArm +
                        R"(, {"kind": "star", "position": [0, 1.5]})"),
         "rotor/arms-3 rotor/spinner/slow star/spun"},
        {"a rotor on a rotor",
         MotifRotor(
             -3, 30,
             kLongArm + (R"(, {"kind": "rotor", "position": [0, 0], "degreesPerSecond": 40, "pieces": [)" +
                         std::string(kOuterArm) + "]}")),
         "rotor/arms-1 rotor/nested rotor/sweeper/slow"},
        {"a mover riding a rotor", MotifRotor(0, 30, MotifMover(R"("from": [1.5, 0], "to": [3, 0])")),
         "rotor/rider rotor/spinner/slow"},
        // Sliders: resting across the way, passing it, sloped, at their fast thresholds.
        {"a door", MotifMover(R"("from": [-3, -8], "to": [0, -8])"), "slider/door/slow"},
        {"a gate", MotifGate(-8), "slider/gate/slow"},
        {"a slider that never reaches the way", MotifMover(R"("from": [-4, -8], "to": [-2, -8])"), ""},
        {"a gate at speed 0.7", MotifMover(R"("from": [-3, -8], "to": [3, -8], "speed": 0.7)"),
         "slider/gate/fast"},
        {"a gate just under 0.7", MotifMover(R"("from": [-3, -8], "to": [3, -8], "speed": 0.69)"),
         "slider/gate/slow"},
        {"a gate resting 0.3 s", MotifMover(R"("from": [-3, -8], "to": [3, -8], "restTime": 0.3)"),
         "slider/gate/fast"},
        {"a gate resting just over 0.3 s", MotifMover(R"("from": [-3, -8], "to": [3, -8], "restTime": 0.31)"),
         "slider/gate/slow"},
        {"a sloped slider", MotifMover(R"("from": [-3, -8], "to": [3, -10])"), "slider/slope/slow"},
        {"double doors",
         MotifMover(R"("from": [-3, -8], "to": [-0.5, -8])") + ", " +
             MotifMover(R"("from": [3, -8], "to": [0.5, -8])"),
         "slider/door/slow slider/double"},
        {"a row of three gates", MotifGate(-8) + ", " + MotifGate(-11) + ", " + MotifGate(-14),
         "slider/gate/slow slider/row"},
        {"three gates too far apart for a row",
         MotifGate(-8) + ", " + MotifGate(-11.5) + ", " + MotifGate(-15), "slider/gate/slow"},
        {"a gate out of step", MotifMover(R"("from": [-3, -8], "to": [3, -8], "phase": 0.5)"),
         "phase/out-of-step slider/gate/slow"},
        {"a star that travels", R"({"kind": "moving", "from": [-3, -8], "to": [3, -8],
                                   "pieces": [{"kind": "star", "position": [0, 0]}]})",
         "star/carried"},
        // Verticals: travel of 3 units a second is fast.
        {"a piston of 3 units a second", MotifMover(R"("from": [0, -8], "to": [0, -14])"),
         "vertical/piston/fast"},
        {"a piston of 2.7 units a second", MotifMover(R"("from": [0, -8], "to": [0, -11], "speed": 0.9)"),
         "vertical/piston/slow"},
        {"a lift", R"({"kind": "moving", "from": [0, -8], "to": [0, -12], "speed": 0.5,
                       "pieces": [{"kind": "star", "position": [0, 0]}]})",
         "star/carried vertical/lift"},
        // Glass, blinking bars, bands, keys and static bars.
        {"a pane", R"({"kind": "breakable", "position": [0, -8], "size": [2, 0.4]})", "glass/one"},
        {"a stack of panes", R"({"kind": "breakable", "position": [0, -8], "size": [2, 0.4]},
                                {"kind": "breakable", "position": [0, -10], "size": [2, 0.4]})",
         "glass/stack"},
        {"a pane beside the way", R"({"kind": "breakable", "position": [3, -8], "size": [2, 0.4]})", ""},
        {"a bar blinking in 2 s", MotifBlink(-8, 1, 1), "blink/bar/fast"},
        {"a bar blinking in 2.1 s", MotifBlink(-8, 1, 1.1), "blink/bar/slow"},
        {"a row of blinking bars",
         MotifBlink(-8, 1, 1.5) + ", " + MotifBlink(-10, 1, 1.5) + ", " + MotifBlink(-12, 1, 1.5),
         "blink/bar/slow blink/row"},
        {"a mild fast band", R"({"kind": "speed", "position": [0, -10], "size": [6, 3], "factor": 1.4})",
         "band/fast"},
        {"a strong fast band", R"({"kind": "speed", "position": [0, -10], "size": [6, 3], "factor": 1.5})",
         "band/fast band/strong"},
        {"a strong slow band", R"({"kind": "speed", "position": [0, -10], "size": [6, 3], "factor": 0.6})",
         "band/slow band/strong"},
        {"a mild slow band", R"({"kind": "speed", "position": [0, -10], "size": [6, 3], "factor": 0.7})",
         "band/slow"},
        {"a key to a rotor",
         R"({"kind": "star", "position": [0, -5], "opens": "wheel"},
                                {"kind": "rotor", "id": "wheel", "position": [0, -10], "degreesPerSecond": 30,
                                 "pieces": [)" +
             std::string(kOuterArm) + "]}",
         "key/rotor rotor/arms-1 rotor/spinner/slow"},
        {"a key to a gate", R"({"kind": "star", "position": [0, -5], "opens": "bar"},
                               {"kind": "obstacle", "id": "bar", "position": [0, -10], "size": [2, 0.4]})",
         "key/gate static/bar"},
        {"a bar beside the way", R"({"kind": "obstacle", "position": [-3, -8], "size": [2, 0.4]})", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MotifList(Motifs::MotifNames(MotifStage(row.pieces))), row.motifs);
    }
}

TEST(StageMotifs, MotifsBelongToTheirFamiliesAndStarsToNone) {
    // One stage with a motif of each sort: a fast rotor carrying a star, a bar blinking in 4 s,
    // and a slow band strong enough to earn two motifs.
    const std::vector<Motifs::Motif> motifs = Motifs::MotifsOf(MotifStage(
        MotifRotor(0, 80, kOuterArm + (std::string(", ") + R"({"kind": "star", "position": [0, 1.5]})")) +
        ", " + MotifBlink(-20, 2, 2) +
        R"(, {"kind": "speed", "position": [0, -25], "size": [6, 3], "factor": 0.6})"));
    std::vector<std::string> described;
    // Each motif is flattened to name, family and tier so that one comparison covers all three. A
    // dash stands for a tier that is neither fast nor slow, as for an arm count, and an empty
    // family leaves two colons together, as for the star. The tier is separate from the name: the
    // 0.6 band is band/slow with tier slow, but its band/strong has tier fast.
    for (const Motifs::Motif& motif : motifs)
        described.push_back(motif.name + ":" + motif.family + ":" +
                            (motif.tier == Motifs::Tier::Fast   ? "fast"
                             : motif.tier == Motifs::Tier::Slow ? "slow"
                                                                : "-"));
    EXPECT_EQ(described, (std::vector<std::string>{"band/slow:band:slow", "band/strong:band:fast",
                                                   "blink/bar/slow:blink:slow", "rotor/arms-1:rotor:-",
                                                   "rotor/spinner/fast:rotor:fast", "star/spun::-"}));
    // Six motifs come down to three families: the two band motifs and the two rotor motifs each
    // merge, and the star's empty family is left out instead of becoming an entry.
    EXPECT_EQ(Motifs::FamiliesOf(motifs), (std::set<std::string>{"band", "blink", "rotor"}));
    // Hosts are looked up by family name alone, independent of the stage above. Blink is a host
    // for keys but not for phase.
    EXPECT_EQ(Motifs::HostsOf("phase"), (std::set<std::string>{"rotor", "slider", "vertical"}));
    EXPECT_EQ(Motifs::HostsOf("key"), (std::set<std::string>{"blink", "rotor", "slider", "vertical"}));
    EXPECT_EQ(Motifs::HostsOf("band"), (std::set<std::string>{"rotor", "slider"}));
    // A family without hosts gives an empty set, not an error.
    EXPECT_TRUE(Motifs::HostsOf("glass").empty());
}

TEST(StageMotifs, AFastHubIsAFastRotorWithAHazardTurningOnTheWay) {
    // Each false row drops one condition: a rate of 59 is under the 60 threshold, the sweeper's
    // pivot lies 3 off the way, and the last rotor carries no hazard. The blender shows that the
    // rate counts in either direction and that the pivot may be 0.9 off the way.
    const struct {
        const char* name;
        std::string pieces;
        bool fastHub;
    } cases[] = {
        {"a spinner at 60", MotifRotor(0, 60, kOuterArm), true},
        {"a blender at -90", MotifRotor(0.9, -90, kThroughArm), true},
        {"a spinner at 59", MotifRotor(0, 59, kOuterArm), false},
        {"a sweeper at 90", MotifRotor(-3, 90, kLongArm), false},
        {"a fast rotor carrying only a star", MotifRotor(0, 90, R"({"kind": "star", "position": [2, 0]})"),
         false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Motifs::HoldsFastHub(MotifStage(row.pieces)), row.fastHub);
    }
}

TEST(StageMotifs, ASignatureIsTheLayoutToHalfAUnitAndFifteenDegreesWithoutSpeeds) {
    // The values are chosen to round visibly: -4.3 goes to -4.5, 2.1 to 2, 1.6 to 1.5 and 0.4 to
    // 0.5. An angle of 8 rounds up to 15, while 7 rounds to 0 and is left out of the signature.
    // The speed, rest time, phase and turning rate are set so that their absence from the result
    // means something.
    const StageFile stage = MotifStage(
        R"({"kind": "star", "position": [0.2, -4.3]},
           {"kind": "obstacle", "position": [0, -8], "size": [2.1, 0.4], "angle": 8},
           {"kind": "moving", "from": [-3, -12], "to": [3, -12], "speed": 0.4, "restTime": 0.2, "phase": 0.5,
            "pieces": [{"kind": "star", "position": [0, 0.5]}]},
           {"kind": "rotor", "position": [0, -6], "degreesPerSecond": 45,
            "pieces": [{"kind": "obstacle", "position": [2, 0], "size": [1.6, 0.4], "angle": 7}]})");
    // One signature for each root piece, in file order, with the pieces it carries in braces at
    // their positions relative to it. The end piece is not signed.
    EXPECT_EQ(Motifs::RootSignatures(stage),
              (std::vector<std::string>{"star p(0,-4.5)", "obstacle p(0,-8) size(2,0.5) angle(15)",
                                        "moving from(-3,-12) to(3,-12) {star p(0,0.5)}",
                                        "rotor p(0,-6) {obstacle p(2,0) size(1.5,0.5)}"}));
    // The same layout at other speeds signs the same.
    StageFile faster = stage;
    // Index 2 is the mover and 3 the rotor. The new rate also reverses the rotor, so direction is
    // no part of the signature either.
    faster.pieces[2].speed = 2;
    faster.pieces[3].degreesPerSecond = -90;
    EXPECT_EQ(Motifs::RootSignatures(faster), Motifs::RootSignatures(stage));
    // The opening is what reaches above y = -7 as it moves: the star and the rotor's arm, not the bar.
    EXPECT_EQ(Motifs::Opening(stage),
              (std::vector<std::string>{"rotor p(0,-6) {obstacle p(2,0) size(1.5,0.5)}", "star p(0,-4.5)"}));
    // Its arm turns up to 2.8 above its pivot, over the star.
    EXPECT_EQ(Motifs::TopmostPiece(stage), "rotor p(0,-6) {obstacle p(2,0) size(1.5,0.5)}");
    StageFile lower = stage;
    // Now the arm gets no higher than about -10.5 + 2.8 = -7.7, which is under both the star and
    // the -7 limit, so the rotor loses the top place and drops out of the opening.
    lower.pieces[3].position = {0, -10.5};
    EXPECT_EQ(Motifs::TopmostPiece(lower), "star p(0,-4.5)");
    EXPECT_EQ(Motifs::Opening(lower), (std::vector<std::string>{"star p(0,-4.5)"}));
}

}  // namespace
