// Set operations on polygons, answered as contours or as triangle strips.
//
// An operand's area follows the even-odd rule over all its contours, so neither their direction nor
// their hole flags matter, and they may touch, cross and repeat themselves and each other. A
// contour with a non-finite coordinate is ignored.
#pragma once

#include "engine/clipper/polygon_set.h"

namespace vexal {

enum ClipOperation {
    CLIP_DIFFERENCE = 0,  ///< The subject less the clip.
    CLIP_INTERSECTION = 1,
    CLIP_XOR = 2,
    CLIP_UNION = 3,
};

/// Every result contour has at least three vertices. With y pointing up, outer contours run
/// clockwise and holes counter-clockwise.
PolygonSet clipPolygons(ClipOperation operation, const PolygonSet& subject, const PolygonSet& clip);

/// The same area as strips of at least three vertices each, which do not overlap.
TriangleStripSet clipPolygonsToStrips(ClipOperation operation, const PolygonSet& subject,
                                      const PolygonSet& clip);

inline TriangleStripSet polygonSetToStrips(const PolygonSet& set) {
    return clipPolygonsToStrips(CLIP_DIFFERENCE, set, {});
}

inline PolygonSet intersectPolygonSets(const PolygonSet& subject, const PolygonSet& clip) {
    return clipPolygons(CLIP_INTERSECTION, subject, clip);
}

inline TriangleStripSet intersectToStrips(const PolygonSet& subject, const PolygonSet& clip) {
    return clipPolygonsToStrips(CLIP_INTERSECTION, subject, clip);
}

}  // namespace vexal
