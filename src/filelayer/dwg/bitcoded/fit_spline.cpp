/*
 * Rebuilds a cubic spline from the points it was drawn through, and tests whether a given spline
 * is the one its fit points would produce. The chords between distinct points supply the knot
 * spacing and a system of equations for the derivative at each point. `solve` finds these
 * derivatives, from which `interpolateFitPoints` derives the control points.
 * `followsFromFitPoints` runs the same calculation on a copy and compares the outcome.
 */
#include "filelayer/dwg/bitcoded/fit_spline.h"

#include <algorithm>

namespace vexal::dwg::bitcoded {
namespace {

constexpr std::int16_t CUBIC = 3;

/// How the derivative at one point depends on those at its neighbours.
struct Equation {
    // The defaults describe a derivative that is already known: it equals `value` and depends on
    // no neighbour.
    double before = 0, own = 1, after = 0;
    Point3d value;
};

struct Chord {
    double length = 0;
    Point3d direction;
};

// One equation per point, thus one more than there are chords. At least one chord is required, as
// the first and last are used unchecked.
std::vector<Equation> equationsFor(const std::vector<Chord>& chords, const SplineBody& spline) {
    // A zero tangent means that none is given. A given one counts only by its direction, since the
    // curve is parameterised by chord length and its derivative there is taken as a unit vector.
    const auto atEnd = [](const Point3d& tangent, const Equation& free) {
        return tangent != Point3d{} ? Equation{.value = normalizeVector(tangent)} : free;
    };
    std::vector<Equation> equations;
    // With no tangent the second derivative is zero at the end, which gives 2·d0 + d1 =
    // 3·direction.
    equations.push_back(atEnd(spline.startTangent, {0, 2, 1, 3 * chords.front().direction}));
    for (std::size_t i = 1; i < chords.size(); ++i) {
        const Chord &in = chords[i - 1], &out = chords[i];
        // The second derivative must agree on both sides of the point. With chords of length 1
        // before and 3 after, the factors are 3, 8 and 1. The lengths are crossed over, so the
        // shorter chord has the greater say.
        equations.push_back({out.length, 2 * (in.length + out.length), in.length,
                             3 * (out.length * in.direction + in.length * out.direction)});
    }
    equations.push_back(atEnd(spline.endTangent, {1, 2, 0, 3 * chords.back().direction}));
    return equations;
}

/// Leaves each derivative in the `value` of its equation.
void solve(std::vector<Equation>& equations) {
    Equation previous;
    for (Equation& equation : equations) {
        // Each `after` is at most one half once divided, so with chords of positive length the
        // pivot stays positive and no row exchange is needed.
        const double pivot = equation.own - equation.before * previous.after;
        equation.after /= pivot;
        equation.value = (equation.value - equation.before * previous.value) / pivot;
        previous = equation;
    }
    // The last derivative is final after the forward pass; the others are corrected from the end
    // backwards, each with the finished one after it.
    for (std::size_t i = equations.size() - 1; i-- > 0;)
        equations[i].value -= equations[i].after * equations[i + 1].value;
}

}  // namespace

void interpolateFitPoints(SplineBody& spline) {
    std::vector<Point3d> points = spline.fitPoints;
    // Only neighbouring duplicates go, because a chord of length zero would cause a division by
    // zero. A curve may still return to an earlier point. The spline's own `fitPoints` stay as
    // they are.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    spline.knots.clear();
    spline.controlPoints.clear();
    if (points.size() < 2)
        return;

    std::vector<Chord> chords;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point3d step = points[i] - points[i - 1];
        chords.push_back({length(step), normalizeVector(step)});
    }
    std::vector<Equation> derivatives = equationsFor(chords, spline);
    solve(derivatives);

    spline.degree = CUBIC;
    spline.knots.assign(CUBIC + 1, 0);
    spline.controlPoints = {points.front()};
    // Chords of length 1 and 3 give the knots 0 0 0 0 1 4 4 4 4 and five control points, which
    // fits a cubic: 9 = 5 + 3 + 1.
    for (std::size_t i = 0; i < chords.size(); ++i) {
        // The inner Bézier points of a span lie on the leg between two control points.
        const double span = chords[i].length, spanBefore = i > 0 ? chords[i - 1].length : 0;
        const Point3d first = points[i] + derivatives[i].value * (span / 3);
        const Point3d second = points[i + 1] - derivatives[i + 1].value * (span / 3);
        // The negative parameter extends the leg backwards past `first`, in proportion to the
        // previous span. In that example the second span uses -1/3; the first span has none before
        // it, so its point is `first` itself.
        spline.controlPoints.push_back(lerp(first, second, -spanBefore / span));
        if (i + 1 == chords.size())
            spline.controlPoints.push_back(second);
        spline.knots.push_back(spline.knots.back() + span);
    }
    spline.controlPoints.push_back(points.back());
    const double end = spline.knots.back();
    spline.knots.insert(spline.knots.end(), CUBIC, end);
}

bool followsFromFitPoints(const SplineBody& spline) {
    // Control points from a DXF file may have been rounded to six places.
    constexpr double TOLERANCE = 1e-5;

    if (spline.fitPoints.empty())
        return false;
    // There is no other curve to lose, so the fit points are all there is to keep.
    if (spline.controlPoints.empty())
        return true;
    if (spline.flags.has({SplineFlag::Closed, SplineFlag::Periodic, SplineFlag::Rational}))
        return false;
    SplineBody derived = spline;
    interpolateFitPoints(derived);
    // The tolerance grows with the summed chord length, which is the last knot: a curve 200 units
    // long allows 0.002. Unequal numbers of control points fail before any distance is taken, so
    // the last knot is not asked for when the derived spline is empty.
    return derived.degree == spline.degree &&
           std::ranges::equal(derived.controlPoints, spline.controlPoints,
                              [&](const Point3d& a, const Point3d& b) {
                                  return pointDistance(a, b) <= TOLERANCE * derived.knots.back();
                              });
}

}  // namespace vexal::dwg::bitcoded
