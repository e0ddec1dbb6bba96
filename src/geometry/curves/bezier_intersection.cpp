// Two Bézier curves are intersected by halving them for as long as the boxes of the halves overlap,
// until the pieces are so small that their control polygons can stand for them.
#include "geometry/curves/bezier.h"

#include "geometry/curves/line.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace vexal::geometry {
namespace {

constexpr int MAX_DEPTH = 25;
/// A crossing takes a hundred steps and a tangency a few thousand; only an overlap takes more.
constexpr int MAX_SEARCH_STEPS = 8000;
/// Of the smaller of the two curves.
constexpr double STOP_SIZE = 5e-5;
/// A piece is left whole while the other is larger by more than this.
constexpr double SPLIT_RATIO = 1.1;
constexpr double END_GAME_LENIENCY = 500;
/// Pieces above this depth are too coarse for a near miss to be looked into.
constexpr int NEAR_MISS_DEPTH = 3;

struct Piece {
    c_RatBezierCurve curve;
    /// Its range on the whole curve.
    double from = 0;
    double to = 1;
    aBoundingBox box = curve.boundingBox();
    double size = box.diagonalLength();

    double middle() const { return (from + to) / 2; }
};

std::vector<Piece> refine(const Piece& piece, const Piece& other) {
    if (SPLIT_RATIO * piece.size < other.size)
        return {piece};
    auto [first, second] = piece.curve.split(0.5);
    std::vector<Piece> halves;
    halves.reserve(2);
    halves.push_back({std::move(first), piece.from, piece.middle()});
    halves.push_back({std::move(second), piece.middle(), piece.to});
    return halves;
}

/// Curves in space seldom meet exactly, so boxes get some slack. It shrinks with the pieces, or all
/// those within the tolerance of a crossing would have to be paired.
bool mayMeet(const Piece& a, const Piece& b) {
    constexpr double SLACK_PER_SIZE = 0.02;
    return a.box.overlaps(b.box, std::min(coincTol, SLACK_PER_SIZE * std::max(a.size, b.size)));
}

/// The point at t, unless t lies so far beyond an end that the point is no longer on the curve.
std::optional<aPoint> pointWithinEnds(const c_RatBezierCurve& curve, double t) {
    const aPoint point = curve.getPointAt(std::clamp(t, 0.0, 1.0));
    return point.distanceTo(curve.getPointAt(t)) < coincTol / 2 ? std::optional(point)
                                                                : std::nullopt;
}

Work costOfHalving(const c_RatBezierCurve& curve) {
    const Work order = curve.getControlPoints().size();
    return order * order;
}

class Subdivision {
public:
    Subdivision(const c_RatBezierCurve& first, const c_RatBezierCurve& second,
                std::vector<aPoint>& points, std::size_t max)
        : first_{first}, second_{second}, points_(points), max_(max),
          stepCost_(costOfHalving(first) + costOfHalving(second)) {}

    void run() {
        if (mayMeet(first_, second_))
            search(first_, second_, 0);
    }

private:
    bool payForStep() const {
        countWork(stepCost_);
        return !isOutOfWork();
    }

    void search(const Piece& p, const Piece& q, int depth) {
        if (points_.size() >= max_ || ++steps_ > MAX_SEARCH_STEPS || !payForStep())
            return;
        const double stopSize = STOP_SIZE * std::min(first_.size, second_.size);
        const bool done = depth < MAX_DEPTH && std::min(p.size, q.size) >= stopSize
                              ? searchHalves(p, q, depth + 1) || depth + 1 < NEAR_MISS_DEPTH
                              : p.curve.endGame(q.curve, points_, max_);
        if (!done)
            settleNearMiss(p.middle(), q.middle());
    }

    /// Whether any two halves were worth searching.
    bool searchHalves(const Piece& p, const Piece& q, int depth) {
        const std::vector<Piece> partsOfQ = refine(q, p);
        bool searched = false;
        for (const Piece& partOfP : refine(p, q)) {
            for (const Piece& partOfQ : partsOfQ) {
                if (mayMeet(partOfP, partOfQ)) {
                    searched = true;
                    search(partOfP, partOfQ, depth);
                }
            }
        }
        return searched;
    }

    /// Pieces that came close and then parted may still pass within the tolerance. Slides along
    /// both tangents to where the curves are nearest, and keeps that place if they meet there.
    void settleNearMiss(double s, double t) {
        constexpr int MAX_STEPS = 10;
        constexpr double SETTLED = 1e-9;
        for (int step = 0; step < MAX_STEPS && payForStep(); ++step) {
            const aVector gap = second_.curve.getPointAt(t) - first_.curve.getPointAt(s);
            const aVector alongFirst = first_.curve.derivativeAt(s);
            const aVector alongSecond = second_.curve.derivativeAt(t);
            const aVector normal = cross(alongFirst, alongSecond);
            const double ds = dot(cross(gap, alongSecond), normal) / normal.lengthSquared();
            const double dt = dot(cross(gap, alongFirst), normal) / normal.lengthSquared();
            const double change = std::abs(ds) + std::abs(dt);
            if (!(change < 1))
                return;
            s += ds;
            t += dt;
            if (change < SETTLED)
                return addIfMeeting(s, t);
        }
    }

    void addIfMeeting(double s, double t) {
        const std::optional<aPoint> onFirst = pointWithinEnds(first_.curve, s);
        const std::optional<aPoint> onSecond = pointWithinEnds(second_.curve, t);
        if (onFirst && onSecond && onFirst->isCoincident(*onSecond))
            addUniquePoint(*onFirst, points_, max_);
    }

    const Piece first_;
    const Piece second_;
    std::vector<aPoint>& points_;
    std::size_t max_;
    Work stepCost_;
    int steps_ = 0;
};

/// From control point i to the one `stride` further on.
Segment legOf(const c_RatBezierCurve& curve, int i, int stride) {
    return {curve.getControlPoint(i).toPoint(), curve.getControlPoint(i + stride).toPoint()};
}

}  // namespace

std::vector<aPoint> c_RatBezierCurve::intersect(const c_RatBezierCurve& other,
                                                std::size_t max) const {
    std::vector<aPoint> points;
    intersect(other, points, max);
    return points;
}

void c_RatBezierCurve::intersect(const c_RatBezierCurve& other, std::vector<aPoint>& points,
                                 std::size_t max) const {
    const ScopedWorkLimit limit(MAX_INTERSECTION_WORK);
    if (getDegree() > 0 && other.getDegree() > 0)
        Subdivision(*this, other, points, max).run();
}

bool c_RatBezierCurve::endGame(const c_RatBezierCurve& other, std::vector<aPoint>& points,
                               std::size_t max, EndGameStrategy strategy) const {
    const bool byChords = strategy == EndGameStrategy::Chord;
    if (!byChords && strategy != EndGameStrategy::ControlPolygon) {
        std::cerr << "c_RatBezierCurve::endGame: Bad strategy.\n";
        return false;
    }
    const int stride = byChords ? getDegree() : 1;
    const int otherStride = byChords ? other.getDegree() : 1;
    bool crossed = false;
    for (int i = 0; i < getDegree(); i += stride) {
        for (int j = 0; j < other.getDegree(); j += otherStride) {
            if (const auto p = segmentsIntersect(legOf(*this, i, stride),
                                                 legOf(other, j, otherStride), END_GAME_LENIENCY)) {
                addUniquePoint(*p, points, max);
                crossed = true;
            }
        }
    }
    return crossed;
}

}  // namespace vexal::geometry
