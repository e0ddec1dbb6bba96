// Where the pixels of an image lie in its block.
#pragma once

#include "filelayer/database/reference_bodies.h"

namespace vexal {

/// `pixel` counts from the lower left corner.
inline Point3d pixelToPlane(Point2d pixel, const ImageBody& image) {
    return image.insertion + image.uVector * pixel.x + image.vVector * pixel.y;
}

inline bool isClipped(const ImageBody& image) {
    return image.clipping && image.displayFlags.has(ImageFlag::UseClipBoundary);
}

/// In pixels from the top, and closed. The top left pixel spans -0.5 to 0.5 both ways.
std::vector<Point2d> clipBoundaryInPixels(const ImageBody& image);

std::vector<Point3d> boundaryInPlane(std::span<const Point2d> pixelsFromTop,
                                     const ImageBody& image);

/// The clip boundary of an image that is clipped, else its edges. The last point joins the first.
std::vector<Point3d> imageOutline(const ImageBody& image);

}  // namespace vexal
