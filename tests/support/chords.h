// How far a chain of chords strays from the curve that it stands for.
#pragma once

#include "support/geometry.h"

#include <algorithm>
#include <span>

namespace vexal::test {

template <typename Point>
double distanceToSegment(Point point, Point start, Point end) {
    const Point along = end - start;
    const double squared = dot(along, along);
    const double share =
        squared > 0 ? std::clamp(dot(point - start, along) / squared, 0.0, 1.0) : 0;
    return pointDistance(point, start + along * share);
}

/// The furthest that any point of `curve` lies from the chain through `chords`: with the curve
/// sampled finely, how far the chain strays from it.
template <typename Point>
double strayOfChords(std::span<const Point> chords, std::span<const Point> curve) {
    double furthest = 0;
    for (const Point& point : curve) {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 1; i < chords.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(point, chords[i - 1], chords[i]));
        furthest = std::max(furthest, nearest);
    }
    return furthest;
}

}  // namespace vexal::test
