// Transforms, and the curves of a metafile as runs of points.
#pragma once

#include "platform/graphics.h"

#include <span>
#include <vector>

namespace vexal::platform::emf {

using Polyline = std::vector<PointF>;

/// Two opposite corners, in either order.
struct Box {
    PointF from, to;

    PointF centre() const { return (from + to) * 0.5; }
    PointF radii() const;
    Polyline corners() const { return {from, {to.x, from.y}, to, {from.x, to.y}}; }
};

struct Affine {
    PointF xAxis{1, 0}, yAxis{0, 1}, origin;

    static Affine scaling(PointF scale) { return {{scale.x, 0}, {0, scale.y}, {}}; }
    static Affine translation(PointF offset) { return {.origin = offset}; }

    PointF vector(PointF v) const { return xAxis * v.x + yAxis * v.y; }
    PointF operator()(PointF point) const { return vector(point) + origin; }
    Polyline operator()(Polyline points) const;

    /// This transform, and `next` after it.
    Affine then(const Affine& next) const {
        return {next.vector(xAxis), next.vector(yAxis), next(origin)};
    }

    double determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    /// How much it stretches a length, on average.
    double scale() const;
    /// Not finite when the transform is singular.
    Affine inverse() const;
};

/// Part of an ellipse whose axes are those of the plane. Angles turn from x towards y.
struct EllipticArc {
    PointF centre, radii;
    double start = 0, sweep = 0;

    static EllipticArc whole(const Box& box);
    /// Between the rays from the centre through two points; a whole turn when they coincide.
    /// Clockwise is as it looks with y growing downwards.
    static EllipticArc between(const Box& box, PointF from, PointF to, bool clockwise);

    /// Close enough to look smooth when drawn at `scale` pixels to the unit.
    Polyline flatten(double scale) const;
};

Polyline roundedCorners(const Box& box, PointF cornerSize, double scale);

/// A start point and three points for each cubic curve after it; any others are left out.
Polyline flattenBeziers(std::span<const PointF> points, double scale);

/// Continues `line` by a quadratic curve, all in pixels.
void appendQuadratic(Polyline& line, PointF control, PointF end);

}  // namespace vexal::platform::emf
