#include "entities/image/image_plane.h"

#include "math/box.h"

namespace vexal {

std::vector<Point2d> clipBoundaryInPixels(const ImageBody& image) {
    if (image.clipType != ImageClipType::Rectangle || image.clipVertices.size() < 2)
        return image.clipVertices;
    const Point2d a = image.clipVertices[0], b = image.clipVertices[1];
    return {a, {a.x, b.y}, b, {b.x, a.y}, a};
}

std::vector<Point3d> boundaryInPlane(std::span<const Point2d> pixelsFromTop,
                                     const ImageBody& image) {
    // A boundary counts in whole pixels from the middle of the top left one, while the plane
    // counts from the lower left corner of the picture.
    std::vector<Point3d> boundary;
    boundary.reserve(pixelsFromTop.size());
    for (const Point2d pixel : pixelsFromTop)
        boundary.push_back(pixelToPlane({pixel.x + 0.5, image.size.y - 0.5 - pixel.y}, image));
    return boundary;
}

std::vector<Point3d> imageOutline(const ImageBody& image) {
    if (!isClipped(image)) {
        std::vector<Point3d> corners;
        for (const Point2d corner : Box2d{{}, image.size}.corners())
            corners.push_back(pixelToPlane(corner, image));
        return corners;
    }
    std::vector<Point2d> boundary = clipBoundaryInPixels(image);
    if (boundary.size() > 1 && boundary.back() == boundary.front())
        boundary.pop_back();
    return boundaryInPlane(boundary, image);
}

}  // namespace vexal
