/*
 * Grows an axis-aligned box to take in points, and tests two boxes for overlap.
 */
#include "geometry/bounding_box.h"

#include <algorithm>

namespace vexal::geometry {

aBoundingBox aBoundingBox::extend(const aPoint& p) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
    zmin = std::min(zmin, p.z);
    zmax = std::max(zmax, p.z);
    return *this;
}

// Touching counts. With a slack of 0.5, x ranges 0 to 1 and 1.4 to 2 overlap, as 1.4 <= 1.5.
bool aBoundingBox::overlaps(const aBoundingBox& other, double slack) const {
    return xmin <= other.xmax + slack && other.xmin <= xmax + slack &&  //
           ymin <= other.ymax + slack && other.ymin <= ymax + slack &&  //
           zmin <= other.zmax + slack && other.zmin <= zmax + slack;
}

}  // namespace vexal::geometry
