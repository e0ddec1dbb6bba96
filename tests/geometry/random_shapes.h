// What the geometry tests share: seeded random shapes, a matcher for positions, and a way to read
// what the library writes.
#pragma once

#include "geometry/angles.h"
#include "geometry/curves/arc_nurbs.h"
#include "geometry/curves/line.h"
#include "geometry/surfaces/nurbs_surface.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <sstream>
#include <utility>

namespace vexal::test {

using namespace geometry;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAre;

MATCHER_P2(IsWithin, tolerance, expected, "") {
    return (aVector(arg) - aVector(expected)).length() <= tolerance;
}

/// For points and vectors alike.
inline auto IsAt(double x, double y, double z, double tolerance = 1e-6) {
    return IsWithin(tolerance, aVector(x, y, z));
}

/// Takes over a standard stream for as long as it lives.
class Overheard {
public:
    explicit Overheard(std::ostream& stream)
        : stream_(stream), former_(stream.rdbuf(text_.rdbuf())) {}
    ~Overheard() { stream_.rdbuf(former_); }

    /// What was written since the last call.
    std::string take() { return std::exchange(*text_.rdbuf(), std::stringbuf()).str(); }

private:
    std::ostringstream text_;
    std::ostream& stream_;
    std::streambuf* former_;
};

template <class Shape>
std::string printed(const Shape& shape) {
    std::ostringstream out;
    out << shape;
    return out.str();
}

/// Knots over [0, 1] that are evenly spaced and repeated at both ends.
inline std::vector<float> clampedKnots(int count, int order) {
    std::vector<float> knots;
    const int spans = count - order + 1;
    for (int i = 0; i < count + order; ++i) {
        const int step = std::clamp(i - order + 1, 0, spans);
        knots.push_back(static_cast<float>(step) / static_cast<float>(spans));
    }
    return knots;
}

inline c_NURBSCurve splineThrough(const std::vector<aPoint>& polygon, int order) {
    std::vector<sFloatHPoint> points;
    for (const aPoint& p : polygon)
        points.push_back(p.toFloatHPoint(1));
    return {points, clampedKnots(static_cast<int>(points.size()), order)};
}

/// Draws in a fixed order and without the library's distributions, so that every compiler tests the
/// same shapes.
class Dice {
public:
    double between(double low, double high) {
        return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
    }
    int upTo(int low, int high) { return static_cast<int>(between(low, high + 1)); }
    double angle() { return between(-Pi, Pi); }
    double radius() { return between(1, 4); }
    aVector vector(double reach = 1) {
        return {between(-reach, reach), between(-reach, reach), between(-reach, reach)};
    }
    aPoint point(double reach = 2) { return aPoint(vector(reach)); }
    aVector direction() { return directionOf(vector()); }
    Frame frame() {
        const aVector u = vector();
        return makeOrthonormalFrame(u, vector());
    }
    c_Line line() { return {point(), direction()}; }
    c_Circle circle() { return {point(), direction(), radius()}; }
    c_Ellipse ellipse() { return {point(), direction(), direction(), radius(), radius()}; }

    /// Rational, and winding forward along x so that it never comes back to itself.
    c_NURBSCurve spline(double size = 1) {
        const int order = upTo(2, 6);
        const int count = order + upTo(0, 6);
        std::vector<sFloatHPoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back(weigh(size * (aVector(6.0 * i / count - 3, 0, 0) + sway())));
        return {points, unevenKnots(count, order)};
    }

    /// A rational height field.
    c_NURBSSurface patch(double size = 1) {
        const int orderU = upTo(2, 4);
        const int orderV = upTo(2, 4);
        const int countU = orderU + upTo(0, 3);
        const int countV = orderV + upTo(0, 3);
        std::vector<sFloatHPoint> net;
        for (int j = 0; j < countV; ++j) {
            for (int i = 0; i < countU; ++i)
                net.push_back(weigh(size * aVector(i, j, between(-0.5, 0.5))));
        }
        return {net, countU, countV, unevenKnots(countU, orderU), unevenKnots(countV, orderV)};
    }

private:
    aVector sway() { return {0, between(-1, 1), between(-1, 1)}; }
    sFloatHPoint weigh(const aVector& position) {
        return aPoint(position).toFloatHPoint(static_cast<float>(between(0.7, 1.5)));
    }
    std::vector<float> unevenKnots(int count, int order) {
        std::vector<float> knots = clampedKnots(count, order);
        const auto bend = static_cast<float>(between(-0.5, 0.5));
        for (float& knot : knots)
            knot += bend * knot * (1 - knot);
        return knots;
    }

    std::mt19937 engine_{2024};
};

}  // namespace vexal::test
