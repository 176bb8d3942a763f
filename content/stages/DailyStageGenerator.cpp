#include "content/stages/DailyStageGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/Json.h"

namespace Gravlo::Content {

namespace {

using Daily::DailyRandom;

constexpr float kWayEdge = 3.6f;  // sliders travel from one side of the screen's way to the other
constexpr float kFirstSection = -5.5f;
constexpr float kShallowestEnd = -28;  // a plain hold down to here already takes over 10 s

StagePieceFile Piece(std::string kind, std::vector<float> position, std::vector<float> size = {},
                     float angle = 0) {
    StagePieceFile piece;
    piece.kind = std::move(kind);
    piece.position = std::move(position);
    piece.size = std::move(size);
    piece.angle = angle;
    return piece;
}

StagePieceFile Star(float x, float y) {
    return Piece("star", {x, y});
}

StagePieceFile Rotor(float x, float y, float degreesPerSecond, std::vector<StagePieceFile> pieces) {
    StagePieceFile rotor = Piece("rotor", {x, y});
    rotor.degreesPerSecond = degreesPerSecond;
    rotor.pieces = std::move(pieces);
    return rotor;
}

StagePieceFile Mover(std::vector<float> from, std::vector<float> to, float speed, float restTime,
                     std::vector<StagePieceFile> pieces) {
    StagePieceFile moving;
    moving.kind = "moving";
    moving.from = std::move(from);
    moving.to = std::move(to);
    moving.speed = speed;
    moving.restTime = restTime;
    moving.pieces = std::move(pieces);
    return moving;
}

float Side(DailyRandom& random) {
    return random.Chance(50) ? 1.0f : -1.0f;
}

// One section of the way: its pieces, how far it reaches up and down the way from its centre, and
// the word the description uses for it.
struct Motif {
    const char* noun;
    float reach;
    int weight;
    void (*build)(float y, DailyRandom& random, std::vector<StagePieceFile>& pieces, bool& starTaken);
};

// Each draw is a statement of its own: the order a compiler evaluates a call's arguments in (or a
// product's operands) differs between the desktop's and the browser's, and so would the stage.

// An arm on a pivot beside the way, sweeping across it once a turn.
void Sweeper(float y, DailyRandom& random, std::vector<StagePieceFile>& pieces, bool& starTaken) {
    const float side = Side(random);
    const float turn = Side(random);
    const float rate = turn * random.OnGrid(35, 5, 5);
    std::vector<StagePieceFile> arm{Piece("obstacle", {-side * 2.3f, 0}, {4.0f, 0.4f}, side > 0 ? 180 : 0)};
    // A star on the pivot's far side rides round and crosses the way between the arm's passes.
    if (!starTaken && random.Chance(35)) {
        arm.push_back(Star(side * 2.0f, 0));
        starTaken = true;
    }
    pieces.push_back(Rotor(side * 3.4f, y, rate, std::move(arm)));
}

// A bar sliding across the way and back.
void Slider(float y, DailyRandom& random, std::vector<StagePieceFile>& pieces, bool& starTaken) {
    const float side = Side(random);
    std::vector<StagePieceFile> carried{Piece("obstacle", {0, 0}, {2.6f, 0.5f})};
    if (!starTaken && random.Chance(40)) {
        carried.push_back(Star(0, 0.9f));
        starTaken = true;
    }
    const float speed = random.OnGrid(0.3f, 0.05f, 6);
    const float rest = random.OnGrid(0.4f, 0.1f, 5);
    pieces.push_back(Mover({-side * kWayEdge, y}, {side * kWayEdge, y}, speed, rest, std::move(carried)));
}

// Two arms about a hub on the way, which the ball can rest in.
void Spinner(float y, DailyRandom& random, std::vector<StagePieceFile>& pieces, bool& /*starTaken*/) {
    const float turn = Side(random);
    const float rate = turn * random.OnGrid(30, 5, 4);
    pieces.push_back(Rotor(
        0, y, rate,
        {Piece("obstacle", {2.55f, 0}, {2.7f, 0.4f}), Piece("obstacle", {-2.55f, 0}, {2.7f, 0.4f}, 180)}));
}

// A door that rests across the way, slides aside, and comes back.
void Doors(float y, DailyRandom& random, std::vector<StagePieceFile>& pieces, bool& /*starTaken*/) {
    const float side = Side(random);
    const float speed = random.OnGrid(0.5f, 0.1f, 4);
    const float rest = random.OnGrid(0.6f, 0.2f, 4);
    pieces.push_back(Mover({0, y}, {side * 4.4f, y}, speed, rest, {Piece("obstacle", {0, 0}, {3.0f, 0.5f})}));
}

// A pane across the way that shatters as the ball passes: a breather.
void Glass(float y, DailyRandom& random, std::vector<StagePieceFile>& pieces, bool& starTaken) {
    pieces.push_back(Piece("breakable", {0, y}, {2.4f, 0.5f}));
    if (!starTaken && random.Chance(30)) {
        pieces.push_back(Star(0, y - 1.2f));
        starTaken = true;
    }
}

// Arms from both sides, turning opposite ways.
void TwinSweepers(float y, DailyRandom& random, std::vector<StagePieceFile>& pieces, bool& /*starTaken*/) {
    const float rate = random.OnGrid(30, 5, 3);
    const float turn = Side(random);
    pieces.push_back(Rotor(3.4f, y, turn * rate, {Piece("obstacle", {-2.3f, 0}, {4.0f, 0.4f}, 180)}));
    pieces.push_back(Rotor(-3.4f, y, -turn * rate, {Piece("obstacle", {2.3f, 0}, {4.0f, 0.4f})}));
}

constexpr Motif kMotifs[] = {
    {"sweeper", 2.7f, 5, Sweeper},  {"slider", 0.3f, 5, Slider},
    {"spinner", 3.9f, 3, Spinner},  {"door", 0.3f, 3, Doors},
    {"glass pane", 0.3f, 2, Glass}, {"pair of sweepers", 2.7f, 2, TwinSweepers},
};

const Motif& DrawMotif(DailyRandom& random) {
    int total = 0;
    for (const Motif& motif : kMotifs) total += motif.weight;
    int pick = random.Between(1, total);
    for (const Motif& motif : kMotifs)
        if ((pick -= motif.weight) <= 0) return motif;
    return kMotifs[0];
}

// A star that slides across the way in a gap between two sections: one a quick run misses.
StagePieceFile TravellingStar(float y, DailyRandom& random) {
    const float side = Side(random);
    const float speed = random.OnGrid(0.25f, 0.05f, 4);
    const float rest = random.OnGrid(0.3f, 0.1f, 4);
    return Mover({-side * kWayEdge, y}, {side * kWayEdge, y}, speed, rest, {Star(0, 0)});
}

std::string Describe(const std::vector<const char*>& nouns) {
    std::vector<const char*> distinct;
    for (const char* noun : nouns)
        if (std::find(distinct.begin(), distinct.end(), noun) == distinct.end()) distinct.push_back(noun);
    std::string text = "Today's stage: ";
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i > 0) text += i + 1 == distinct.size() ? " and " : ", ";
        const std::string noun = distinct[i];
        text +=
            (noun.front() == 'a' || noun.front() == 'e' || noun.front() == 'i' || noun.front() == 'o' ? "an "
                                                                                                      : "a ");
        text += noun;
        if (std::count(nouns.begin(), nouns.end(), distinct[i]) > 1) text += " or two";
    }
    return text + ".";
}

StageFile Blank(const Daily::CivilDate& date) {
    StageFile stage;
    stage.id = DailyStageId(date);
    stage.name = "Daily " + date.ToString();
    stage.difficulty = "normal";
    return stage;
}

}  // namespace

std::string DailyStageId(const Daily::CivilDate& date) {
    return "daily-" + date.ToString();
}

StageFile GenerateDailyStage(const Daily::CivilDate& date, DailyRandom& random) {
    StageFile stage = Blank(date);
    std::vector<StagePieceFile>& pieces = stage.pieces;
    pieces.push_back(Star(0, -3.5f));
    int starsLeft = 2;
    bool riderTaken = false;  // at most one star rides a piece, so the other stays in a gap
    std::vector<const char*> nouns;
    float cursor = kFirstSection;
    const int sections = random.Between(4, 6);
    for (int i = 0; i < sections; ++i) {
        const Motif& motif = DrawMotif(random);
        const float y = cursor - motif.reach;
        // Once every star has a place, no piece takes one along.
        bool taken = riderTaken || starsLeft == 0;
        motif.build(y, random, pieces, taken);
        if (taken && !riderTaken && starsLeft > 0) {
            riderTaken = true;
            --starsLeft;
        }
        nouns.push_back(motif.noun);
        const float gap = random.OnGrid(2.0f, 0.5f, 4);
        cursor = y - motif.reach - gap;
        // A star in the gap after this section: still, or sliding across.
        const int sectionsLeft = sections - 1 - i;
        if (starsLeft > 0 && (sectionsLeft < starsLeft || random.Chance(35)) && sectionsLeft > 0) {
            const float starY = cursor + gap / 2;
            pieces.push_back(random.Chance(50) ? TravellingStar(starY, random) : Star(0, starY));
            --starsLeft;
        }
    }
    for (; starsLeft > 0; --starsLeft) {
        pieces.push_back(Star(0, cursor - 0.5f));
        cursor -= 2;
    }
    pieces.push_back(Piece("end", {0, std::min(cursor - 2.5f, kShallowestEnd)}, {6, 1}));
    stage.description = Describe(nouns);
    return stage;
}

// Two sweepers and a slider as the catalogue's early stages lay them out.
StageFile FallbackDailyStage(const Daily::CivilDate& date) {
    StageFile stage = Blank(date);
    stage.description = "Today's stage: two sweepers and a slider.";
    stage.pieces = {
        Star(0, -4),
        Rotor(3.4f, -10, -40, {Piece("obstacle", {-2.3f, 0}, {4.0f, 0.4f}, 180)}),
        Mover({-kWayEdge, -15.5f}, {kWayEdge, -15.5f}, 0.3f, 0.4f, {Star(0, 0)}),
        Rotor(-3.4f, -22, -50, {Piece("obstacle", {2.3f, 0}, {4.0f, 0.4f})}),
        Star(0, -27.5f),
        Piece("end", {0, -31}, {6, 1}),
    };
    return stage;
}

std::string StageSignature(const StageFile& stage) {
    StageFile layout;
    layout.pieces = stage.pieces;
    const std::string text = Engine::ToJson(layout);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace Gravlo::Content
