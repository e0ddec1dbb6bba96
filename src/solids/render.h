// The way into the solid-model renderer: SAT text in, polylines out. It knows nothing of drawings.
#pragma once

#include "geometry/gl_device.h"
#include "math/points.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace vexal::solids {

using geometry::PrimitiveMode;

/// Fills the buffer with the next piece of SAT text and returns its length: 0 when there is no
/// more.
using SatSource = std::function<std::size_t(std::span<char> buffer)>;

/// A source that delivers `text`, which must outlive it.
SatSource satTextSource(std::string_view text);

struct SatDensity {
    int samplesPerSpan = 10;
    /// On cones, cylinders, spheres and tori, in each direction.
    int isoCurveCount = 4;
    /// From 1, the tightest, to 10; anything else means 5.
    int toleranceHint = 0;
    int nurbsIsoCurveCount = 0;
};

struct SATRenderParams {
    SatSource read;
    std::function<void(PrimitiveMode)> begin;
    std::function<void()> end;
    /// Vertices are finite, and already placed by their body's transform.
    std::function<void(const Point3d&)> vertex;
    SatDensity density;
    /// Towards the viewer, in the coordinates of the vertices: silhouettes are outlines as seen
    /// from there.
    Point3d viewDirection = Z_AXIS;
};

/// Draws every body as edges, iso-curves and silhouettes; nothing when the text is not SAT of a
/// version from 103 to 600. A text that asks for work out of all proportion to its length is drawn
/// only in part. Not re-entrant: the geometric tolerances are process-wide.
void renderSatSolid(const SATRenderParams& params);

using SatPolyline = std::vector<Point3d>;

/// All that `renderSatSolid` draws, as strips: each independent segment is a strip of two points.
std::vector<SatPolyline> collectSatPolylines(SatSource read, const SatDensity& density = {},
                                             const Point3d& viewDirection = Z_AXIS);

}  // namespace vexal::solids
