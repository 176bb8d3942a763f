/*
 * Sorts a stage's pieces into named motifs from their geometry and settings, without running the
 * stage, and writes pieces as rounded text so that layouts can be compared. A Place passes down
 * from carrier to carried piece and says where its origin can be; an Extent comes back up and says
 * what is covered over the whole motion. Classifier does its work in the constructor: it gathers
 * ids, walks the tree, then looks for patterns that need the depths of several pieces. The
 * functions after it keep no state between calls.
 */
#include "content/stages/StageMotifs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace Gravlo::Content::StageMotifs {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180;
constexpr double kLevel = 0.01;  // a path whose ends differ less in y is level
// The files' values are floats: a threshold is met when it is met to a float's precision.
constexpr double kTolerance = 1e-4;

bool AtLeast(double value, double bound) {
    return value >= bound - kTolerance;
}
bool AtMost(double value, double bound) {
    return value <= bound + kTolerance;
}

double X(const std::vector<float>& pair) {
    return pair.size() >= 2 ? static_cast<double>(pair[0]) : 0;
}
double Y(const std::vector<float>& pair) {
    return pair.size() >= 2 ? static_cast<double>(pair[1]) : 0;
}
double Length(const std::vector<float>& pair) {
    return std::hypot(X(pair), Y(pair));
}

// Where a piece's origin can be over the motion of what holds it: a box of places in the stage's
// plane, and once a rotor holds it, any direction within `radius` of them.
struct Place {
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    double radius = 0;
    bool spun = false;     // on a rotor, at any depth
    bool carried = false;  // on a mover, at any depth

    // On a rotor the direction of the offset is unknown, so only its length counts: radius 1 and
    // offset (3, 4) give radius 6. Otherwise the whole box shifts by the offset.
    Place At(const std::vector<float>& offset) const {
        Place at = *this;
        if (spun) {
            at.radius += Length(offset);
        } else {
            at.xlo += X(offset), at.xhi += X(offset);
            at.ylo += Y(offset), at.yhi += Y(offset);
        }
        return at;
    }
    // Along a path from `from` to `to` (a mover's), in this place's space.
    Place Along(const std::vector<float>& from, const std::vector<float>& to) const {
        // Off a rotor the box widens to hold both ends: a path from (-2, 0) to (3, 0) turns the
        // single point 0 into x from -2 to 3. On a rotor the farther end sets the radius, since no
        // point of a straight path lies farther out than that.
        Place along = *this;
        if (spun) {
            along.radius += std::max(Length(from), Length(to));
        } else {
            along.xlo += std::min(X(from), X(to)), along.xhi += std::max(X(from), X(to));
            along.ylo += std::min(Y(from), Y(to)), along.yhi += std::max(Y(from), Y(to));
        }
        along.carried = true;
        return along;
    }
};

// The span a piece can cover over its motion.
struct Extent {
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    bool valid = false;

    bool OnWay() const { return valid && xlo <= kWayReach && xhi >= -kWayReach; }
    void Add(const Extent& other) {
        if (!other.valid) return;
        // The first real extent replaces the zeros, which would otherwise stretch the result to
        // the origin.
        if (!valid) {
            *this = other;
            return;
        }
        xlo = std::min(xlo, other.xlo), xhi = std::max(xhi, other.xhi);
        ylo = std::min(ylo, other.ylo), yhi = std::max(yhi, other.yhi);
    }
};

// hx and hy are half the sides of the upright box around the turned one: 4 by 2 at 90 degrees
// gives 1 and 2. On a rotor any angle can come up, so half the diagonal is used both ways, 2.5 for
// a 3 by 4 piece.
Extent BoxAt(const Place& at, double width, double height, double angle) {
    double hx = 0, hy = 0;
    if (at.spun) {
        hx = hy = std::hypot(width, height) / 2;
    } else {
        const double c = std::abs(std::cos(angle * kDegrees)), s = std::abs(std::sin(angle * kDegrees));
        hx = c * width / 2 + s * height / 2;
        hy = s * width / 2 + c * height / 2;
    }
    const double r = at.radius;
    return {at.xlo - r - hx, at.xhi + r + hx, at.ylo - r - hy, at.yhi + r + hy, true};
}

Extent BoxAt(const Place& at, const StagePieceFile& piece) {
    if (piece.size.size() < 2) return {};
    return BoxAt(at, piece.size[0], piece.size[1], piece.angle);
}

bool IsHazard(const StagePieceFile& piece) {
    return piece.kind == "obstacle" || (piece.kind == "moving" && piece.size.size() >= 2);
}

// Everything `piece` covers in `host`'s space (hazards only, or every piece but the end).
Extent ExtentOf(const StagePieceFile& piece, const Place& host, bool hazardsOnly) {
    Extent extent;
    if (piece.kind == "end") return extent;
    if (piece.kind == "moving") {
        const Place along = host.Along(piece.from, piece.to);
        if (!hazardsOnly || IsHazard(piece)) extent.Add(BoxAt(along, piece));
        for (const StagePieceFile& carried : piece.pieces) extent.Add(ExtentOf(carried, along, hazardsOnly));
        return extent;
    }
    const Place at = host.At(piece.position);
    if (piece.kind == "rotor") {
        Place turning = at;
        // Set on a copy after the pivot is placed: the rotor turns what it carries, not its own
        // pivot.
        turning.spun = true;
        for (const StagePieceFile& carried : piece.pieces)
            extent.Add(ExtentOf(carried, turning, hazardsOnly));
        return extent;
    }
    if (hazardsOnly && piece.kind != "obstacle") return extent;
    if (piece.kind == "star" && piece.size.size() < 2) return BoxAt(at, kStarSize, kStarSize, 0);
    return BoxAt(at, piece);
}

Extent HazardsOf(const StagePieceFile& piece, const Place& host) {
    return ExtentOf(piece, host, true);
}

// The distance from a rotor's pivot to the nearest point its carried piece's hazard can reach.
double NearestToPivot(const StagePieceFile& piece) {
    if (piece.kind == "obstacle" && piece.size.size() >= 2) {
        // The pivot in the box's own frame, then its distance to the box.
        const double c = std::cos(-piece.angle * kDegrees), s = std::sin(-piece.angle * kDegrees);
        const double px = -X(piece.position), py = -Y(piece.position);
        // Per axis the distance beyond the box's side, negative inside it and raised to 0 below. A
        // 4 by 1 obstacle at (3, 0) gives 1 and -0.5, so 1; turned 90 degrees it gives -2 and 2.5,
        // so 2.5.
        const double qx = std::abs(c * px - s * py) - piece.size[0] / 2.0;
        const double qy = std::abs(s * px + c * py) - piece.size[1] / 2.0;
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    }
    if (piece.kind == "moving") {
        // The path's nearest point to the pivot, less the reach of what rides it.
        const double ax = X(piece.from), ay = Y(piece.from), bx = X(piece.to), by = Y(piece.to);
        const double dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
        // The pivot projected on the path, as a share of it held between the ends. From (-2, 3) to
        // (4, 3) t is 1/3, the point is (0, 3) and the distance 3. A path of no length takes its
        // start and avoids dividing by 0.
        const double t = length > 0 ? std::clamp(-(ax * dx + ay * dy) / length, 0.0, 1.0) : 0;
        const double nearest = std::hypot(ax + t * dx, ay + t * dy);
        // A spun place at the origin makes xhi the farthest reach in any direction, which is then
        // taken off the path's distance. The answer can be lower than the true clearance, not
        // higher.
        Place riding;
        riding.spun = true;
        Extent reach;
        if (IsHazard(piece)) reach.Add(BoxAt(riding, piece));
        for (const StagePieceFile& carried : piece.pieces) reach.Add(HazardsOf(carried, riding));
        return reach.valid ? std::max(0.0, nearest - reach.xhi) : 1e9;
    }
    if (piece.kind == "rotor") {
        Place turning;
        turning.spun = true;
        Extent reach;
        for (const StagePieceFile& carried : piece.pieces) reach.Add(HazardsOf(carried, turning));
        // A nested pivot 5 away whose arms reach 2 comes within 3. 1e9 stands for no hazard at
        // all, so it loses the caller's min against a real distance.
        return reach.valid ? std::max(0.0, Length(piece.position) - reach.xhi) : 1e9;
    }
    return 1e9;
}

const char* TierName(Tier tier) {
    return tier == Tier::Fast ? "fast" : "slow";
}

// Whether sorted depths hold kRowLength distinct ones, each within kRowGap of the next.
bool HoldsRow(std::vector<double> depths) {
    std::sort(depths.begin(), depths.end());
    depths.erase(std::unique(depths.begin(), depths.end(),
                             [](double a, double b) { return std::abs(a - b) < kSameDepth; }),
                 depths.end());
    int run = depths.empty() ? 0 : 1;
    for (std::size_t i = 1; i < depths.size(); ++i) {
        // A gap that is too wide restarts the count at 1, not 0, since the depth after it may
        // begin a row.
        run = depths[i] - depths[i - 1] <= kRowGap ? run + 1 : 1;
        if (run >= kRowLength) return true;
    }
    return run >= kRowLength;
}

class Classifier {
public:
    explicit Classifier(const StageFile& stage) {
        // Ids come first because a star can stand before the piece it opens, and Star needs that
        // piece's kind.
        CollectIds(stage.pieces);
        Walk(stage.pieces, Place{});
        if (HoldsRow(sliderDepths_)) Add("slider/row", "slider");
        if (HoldsRow(blinkDepths_)) Add("blink/row", "blink");
        std::sort(glassDepths_.begin(), glassDepths_.end());
        // Each pane is named by its neighbours in sorted order, and the set folds repeats: depths
        // 1, 1.5 and 9 give one stack and one single if kStackGap lies between 0.5 and 7.5.
        for (std::size_t i = 0; i < glassDepths_.size(); ++i) {
            const bool above = i > 0 && glassDepths_[i] - glassDepths_[i - 1] <= kStackGap;
            const bool below =
                i + 1 < glassDepths_.size() && glassDepths_[i + 1] - glassDepths_[i] <= kStackGap;
            Add(above || below ? "glass/stack" : "glass/one", "glass");
        }
        // Doors pair when they share a depth and come from opposite sides: sides -4 and 4 multiply
        // to -16. A side of 0 pairs with nothing.
        for (std::size_t i = 0; i < doors_.size(); ++i)
            for (std::size_t j = i + 1; j < doors_.size(); ++j)
                if (std::abs(doors_[i].depth - doors_[j].depth) < kSameDepth &&
                    doors_[i].side * doors_[j].side < 0)
                    Add("slider/double", "slider");
    }

    std::vector<Motif> motifs() const { return {motifs_.begin(), motifs_.end()}; }
    bool fastHub() const { return fastHub_; }

private:
    struct Door {
        double depth;
        double side;  // where it comes from: below 0 the left
    };

    // Repeats vanish in the set, so a motif tells that a pattern occurs, not how often. An empty
    // family means the motif belongs to none, and FamiliesOf skips it.
    void Add(const std::string& name, const std::string& family, Tier tier = Tier::None) {
        motifs_.insert({name, family, tier});
    }
    void AddTiered(const std::string& shape, const std::string& family, bool fast) {
        const Tier tier = fast ? Tier::Fast : Tier::Slow;
        Add(family + "/" + shape + "/" + TierName(tier), family, tier);
    }

    void CollectIds(const std::vector<StagePieceFile>& pieces) {
        for (const StagePieceFile& piece : pieces) {
            if (!piece.id.empty()) kindOfId_[piece.id] = piece.kind;
            CollectIds(piece.pieces);
        }
    }

    // host is where the list's holder can be. Mover and Rotor call this again with the place of
    // their own pieces; an end matches no branch and names nothing.
    void Walk(const std::vector<StagePieceFile>& pieces, const Place& host) {
        for (const StagePieceFile& piece : pieces) {
            if (piece.kind == "obstacle")
                Obstacle(piece, host);
            else if (piece.kind == "breakable")
                Glass(piece, host);
            else if (piece.kind == "star")
                Star(piece, host);
            else if (piece.kind == "moving")
                Mover(piece, host);
            else if (piece.kind == "rotor")
                Rotor(piece, host);
            else if (piece.kind == "speed")
                Band(piece, host);
        }
    }

    void Obstacle(const StagePieceFile& piece, const Place& host) {
        const Extent extent = BoxAt(host.At(piece.position), piece);
        if (!extent.OnWay()) return;
        if (piece.blink.blinks()) {
            AddTiered("bar", "blink", AtMost(piece.blink.on + piece.blink.off, kFastBlinkCycle));
            blinkDepths_.push_back((extent.ylo + extent.yhi) / 2);
        } else if (!host.spun && !host.carried) {
            // A carried or spun bar gets no name here, because its mover or rotor is what names
            // the movement.
            Add("static/bar", "");
        }
    }

    void Glass(const StagePieceFile& piece, const Place& host) {
        const Extent extent = BoxAt(host.At(piece.position), piece);
        if (extent.OnWay()) glassDepths_.push_back((extent.ylo + extent.yhi) / 2);
    }

    void Star(const StagePieceFile& piece, const Place& host) {
        if (!piece.opens.empty()) {
            const auto target = kindOfId_.find(piece.opens);
            Add(target != kindOfId_.end() && target->second == "rotor" ? "key/rotor" : "key/gate", "key");
        }
        if (host.spun)
            Add("star/spun", "");
        else if (host.carried)
            Add("star/carried", "");
    }

    void Mover(const StagePieceFile& piece, const Place& host) {
        const Extent hazards = HazardsOf(piece, host);
        const bool onWay = hazards.OnWay();
        // The path's direction picks the family: dx 2 and dy 3 is vertical, dx 3 and dy 2 a slope,
        // and dy up to kLevel a level slider. Equal dx and dy above kLevel go to vertical.
        const double dx = X(piece.to) - X(piece.from), dy = Y(piece.to) - Y(piece.from);
        const bool hazard = hazards.valid;
        if (host.spun) {
            Add("rotor/rider", "rotor");
        } else if (std::abs(dy) > kLevel && std::abs(dy) >= std::abs(dx)) {
            if (hazard && onWay)
                AddTiered("piston", "vertical", AtLeast(std::abs(dy) * piece.speed, kFastVerticalTravel));
            if (std::any_of(piece.pieces.begin(), piece.pieces.end(),
                            [](const StagePieceFile& carried) { return carried.kind == "star"; }))
                Add("vertical/lift", "vertical");
        } else if (hazard && onWay) {
            const bool fast =
                AtLeast(piece.speed, kFastSliderSpeed) || AtMost(piece.restTime, kFastSliderRest);
            if (std::abs(dy) > kLevel) {
                AddTiered("slope", "slider", fast);
            } else {
                // A door rests across the way at one end of its path; a gate only passes it.
                const auto restsAcross = [&](const std::vector<float>& end) {
                    // Tests the piece at one end of the path, not over its whole span. With a
                    // hazard that reaches the way from x = 0 but not from 4 units to either side,
                    // a path from -4 to 0 is a door and one from -4 to 4 a gate.
                    Place resting = host.At(end);
                    resting.carried = true;
                    Extent at;
                    if (IsHazard(piece)) at.Add(BoxAt(resting, piece));
                    for (const StagePieceFile& carried : piece.pieces) at.Add(HazardsOf(carried, resting));
                    return at.OnWay();
                };
                const bool door = restsAcross(piece.from) || restsAcross(piece.to);
                AddTiered(door ? "door" : "gate", "slider", fast);
                if (door) doors_.push_back({Y(piece.from), X(piece.from) + X(piece.to)});
            }
            // On a mover, `from` is measured in the carrier's space and is no depth of the stage,
            // so it stays out of the row.
            if (!host.carried) sliderDepths_.push_back(Y(piece.from));
        }
        if (piece.phase > 0 && onWay) Add("phase/out-of-step", "phase");
        Walk(piece.pieces, host.Along(piece.from, piece.to));
    }

    void Rotor(const StagePieceFile& piece, const Place& host) {
        const Place pivot = host.At(piece.position);
        Place turning = pivot;
        turning.spun = true;
        const Extent hazards = HazardsOf(piece, host);
        if (hazards.OnWay()) {
            // How far the pivot can be from the way as it rides what holds it.
            const double left = pivot.xlo - pivot.radius, right = pivot.xhi + pivot.radius;
            // The least distance from x = 0 over the pivot's range: 1 to 3 gives 1, -3 to -1 gives
            // 1, and -1 to 2 gives 0.
            const double offWay = left > 0 ? left : right < 0 ? -right : 0;
            const bool fast = AtLeast(std::abs(piece.degreesPerSecond), kFastRotorDegrees);
            double nearest = 1e9;
            for (const StagePieceFile& carried : piece.pieces)
                nearest = std::min(nearest, NearestToPivot(carried));
            const bool onWay = AtMost(offWay, kHubPivotReach);
            // A pivot away from the way is a sweeper. On the way, the nearest hazard decides: room
            // left at the hub makes a spinner, too little a blender.
            AddTiered(!onWay                            ? "sweeper"
                      : !AtMost(nearest, kHubClearance) ? "spinner"
                                                        : "blender",
                      "rotor", fast);
            const auto arms =
                std::count_if(piece.pieces.begin(), piece.pieces.end(),
                              [](const StagePieceFile& carried) { return carried.kind == "obstacle"; });
            if (arms > 0) Add("rotor/arms-" + std::to_string(arms), "rotor");
            if (host.spun) Add("rotor/nested", "rotor");
            if (host.carried && !host.spun) Add("rotor/carried", "rotor");
            if (onWay && fast) fastHub_ = true;
            if (piece.phase > 0) Add("phase/out-of-step", "phase");
        }
        Walk(piece.pieces, turning);
    }

    void Band(const StagePieceFile& piece, const Place& host) {
        if (!BoxAt(host.At(piece.position), piece).OnWay() || piece.factor == 1) return;
        Add(piece.factor > 1 ? "band/fast" : "band/slow", "band", Tier::Slow);
        // A slowing factor is turned over so both ways share one scale: 0.5 and 2 are equally
        // strong. A strong band keeps its plain name and gets "band/strong" as well.
        const double strength = piece.factor > 1 ? piece.factor : 1 / static_cast<double>(piece.factor);
        if (AtLeast(strength, kStrongBandFactor)) Add("band/strong", "band", Tier::Fast);
    }

    std::set<Motif> motifs_;
    std::map<std::string, std::string> kindOfId_;
    std::vector<double> sliderDepths_, blinkDepths_, glassDepths_;
    std::vector<Door> doors_;
    bool fastHub_ = false;
};

// A value to the nearest `unit`, written without a trailing ".0" or a "-0".
std::string Rounded(double value, double unit) {
    double rounded = std::round(value / unit) * unit;
    // Looks idle but is needed: -0 equals 0, so the assignment replaces it with plain 0. Without
    // it, tiny values on either side of 0 would write "-0" and "0" and split equal signatures.
    if (rounded == 0) rounded = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%g", rounded);
    return text;
}

std::string PairOf(const char* name, const std::vector<float>& pair) {
    if (pair.size() < 2) return "";
    return std::string(" ") + name + "(" + Rounded(pair[0], kSignatureUnit) + "," +
           Rounded(pair[1], kSignatureUnit) + ")";
}

}  // namespace

std::vector<Motif> MotifsOf(const StageFile& stage) {
    return Classifier(stage).motifs();
}

std::vector<std::string> MotifNames(const StageFile& stage) {
    std::vector<std::string> names;
    for (const Motif& motif : MotifsOf(stage)) names.push_back(motif.name);
    return names;
}

std::set<std::string> FamiliesOf(const std::vector<Motif>& motifs) {
    std::set<std::string> families;
    for (const Motif& motif : motifs)
        if (!motif.family.empty()) families.insert(motif.family);
    return families;
}

std::set<std::string> HostsOf(const std::string& family) {
    if (family == "phase") return {"slider", "vertical", "rotor"};
    if (family == "key") return {"rotor", "slider", "vertical", "blink"};
    // A band only changes when the ball arrives somewhere: its lesson needs something to arrive at.
    if (family == "band") return {"slider", "rotor"};
    return {};
}

bool HoldsFastHub(const StageFile& stage) {
    return Classifier(stage).fastHub();
}

// Holds kind, places, size, angle and carried pieces. Speeds, rests, phases, blinking, factors and
// keys are left out, so two pieces that differ only in timing read the same.
std::string Signature(const StagePieceFile& piece) {
    std::string signature = piece.kind + PairOf("p", piece.position) + PairOf("from", piece.from) +
                            PairOf("to", piece.to) + PairOf("size", piece.size);
    if (const std::string angle = Rounded(piece.angle, kSignatureDegrees); angle != "0")
        signature += " angle(" + angle + ")";
    if (!piece.pieces.empty()) {
        signature += " {";
        for (std::size_t i = 0; i < piece.pieces.size(); ++i)
            signature += (i ? "; " : "") + Signature(piece.pieces[i]);
        signature += "}";
    }
    return signature;
}

std::vector<std::string> RootSignatures(const StageFile& stage) {
    std::vector<std::string> signatures;
    for (const StagePieceFile& piece : stage.pieces)
        if (piece.kind != "end") signatures.push_back(Signature(piece));
    return signatures;
}

std::vector<std::string> Opening(const StageFile& stage) {
    std::vector<std::string> opening;
    // A piece counts by the top of its whole motion, so one that starts lower and rises past
    // kOpeningTop belongs to the opening.
    for (const StagePieceFile& piece : stage.pieces)
        if (const Extent extent = ExtentOf(piece, Place{}, false); extent.valid && extent.yhi > kOpeningTop)
            opening.push_back(Signature(piece));
    // Sorted so that the order of the pieces in the file does not affect a comparison.
    std::sort(opening.begin(), opening.end());
    return opening;
}

std::string TopmostPiece(const StageFile& stage) {
    std::string topmost;
    // Low enough that the first valid extent wins. On equal tops the earlier piece stays, and a
    // stage with nothing but an end gives an empty string.
    double highest = -1e300;
    for (const StagePieceFile& piece : stage.pieces)
        if (const Extent extent = ExtentOf(piece, Place{}, false); extent.valid && extent.yhi > highest) {
            highest = extent.yhi;
            topmost = Signature(piece);
        }
    return topmost;
}

}  // namespace Gravlo::Content::StageMotifs
