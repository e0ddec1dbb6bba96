/*
 * Hands an image to the host in the form that its callbacks allow: as a quad for each viewport,
 * else as a stream of pixels, else as an outline. What the host gave for the file, a handle or a
 * picture, is cached in a LoadedImage that an entity shares with its copies, so that redrawing can
 * use it again. For a quad, the corners are projected and cut to the viewport's region, and a
 * record goes out only where some area stays visible.
 */
#include "entities/image/image.h"

#include "engine/clip_regions.h"
#include "engine/clipped_output.h"
#include "engine/clipper/clipper.h"
#include "engine/device_contours.h"
#include "engine/fills.h"
#include "entities/image/image_pixels.h"
#include "entities/image/image_plane.h"

namespace vexal {

// Owns the host's handle, which the destructor gives back; a copy would release it twice.
struct LoadedImage {
    LoadedImage() = default;
    LoadedImage(const LoadedImage&) = delete;
    LoadedImage& operator=(const LoadedImage&) = delete;
    ~LoadedImage() {
        if (const ImageReleaseHook release = kit().imageReleaseHook; release && hostImage)
            release(*hostImage);
    }

    // Set once the host was asked, even if its answer was null.
    std::optional<void*> hostImage;
    bool pixelsRequested = false;
    std::optional<BmpPicture> picture;
};

namespace {

/// It is kept with the drawing's own entity, of which a host's hook has us draw a copy.
LoadedImage& loadedImageOf(const EntityContext& entity, const ImageBody& image) {
    const Entity* stored = lookupHandle(entity.drawing(), entity.header.handle);
    const ImageBody* original = stored ? stored->as<ImageBody>() : nullptr;
    // A copy that names another definition must not get the original's file, so it keeps a cache
    // of its own.
    auto& loaded =
        original && original->imageDef == image.imageDef ? original->loaded : image.loaded;
    if (!loaded)
        loaded = std::make_shared<LoadedImage>();
    return *loaded;
}

Contour projectRounded(std::span<const Point3d> points, const Matrix4& toDevice) {
    Contour projected = projectContour(points, toDevice);
    // With the half added, dropping the fraction rounds to the nearest unit: 3.7 becomes 4.2, then
    // 4.
    for (Point2d& point : projected)
        point += {0.5, 0.5};
    return projected;
}

/// A record has room for one contour, even where the region cuts the polygon into several.
Contour visiblePart(const Contour& polygon, const PolygonSet& region) {
    PolygonSet visible = intersectPolygonSets(polygonSetFromPoints(polygon), region);
    return visible.empty() ? Contour{} : std::move(visible.contours.front().vertices);
}

bool coversArea(const Contour& polygon) {
    const Box2d bounds = boundsOf(polygon);
    // Compared in device units, so a sliver that starts and ends in the same column or row counts
    // as nothing.
    const DevicePoint low = toDevicePoint(bounds.min), high = toDevicePoint(bounds.max);
    return low.x < high.x && low.y < high.y;
}

// `record` is taken by value: each viewport starts from the same handle and pixel boundary and
// adds its own corners and contours.
void sendQuadRecord(const LineContext& line, const ImageBody& image, QuadRecord record,
                    std::size_t viewport) {
    const DrawContext& context = *line.context;
    const Matrix4& toDevice = (*line.matrices)[viewport];
    const PolygonSet& region = clipRegion(context, viewport);

    std::array<Point3d, 4> corners;
    std::ranges::transform(Box2d{{}, image.size}.corners(), corners.begin(),
                           [&](Point2d pixel) { return pixelToPlane(pixel, image); });
    Contour quad = projectRounded(corners, toDevice);
    // The record gets all four corners, unclipped, before repeated ones are removed from `quad`.
    std::ranges::transform(quad, record.corners.begin(), toDevicePoint);
    removeRepeatedPoints(quad);
    // Seen edge-on, corners can fall together; what is left is drawn as a line, and no record is
    // sent.
    if (quad.size() < 3)
        return outputClippedLine(line, {quad.front(), quad.back()}, viewport);

    // Measured before clipping, so the whole quad is passed on and not just its visible part.
    measureExtents(context, viewport, quad);
    const Contour visible = visiblePart(quad, region);
    if (!coversArea(visible))
        return;
    const Contour boundary =
        projectRounded(boundaryInPlane(record.boundaryInPixels, image), toDevice);
    appendDevicePoints(visible, record.viewportClip);
    appendDevicePoints(isClipped(image) ? visiblePart(boundary, region) : boundary,
                       record.boundary);
    // A host would take an empty boundary for none, and show all of the image.
    if (!isClipped(image) || !record.boundary.empty())
        drawingState().quadRecord(record, context.userData());
}

void drawImageFrame(const EntityContext& entity, const ImageBody& image, std::string_view file) {
    LoadedImage& loaded = loadedImageOf(entity, image);
    if (!loaded.hostImage)
        loaded.hostImage = drawingState().openImage(file, entity.context().userData());

    QuadRecord record{.hostImage = *loaded.hostImage};
    // The flag is enough here, while isClipped() also asks for `clipping`. With the flag alone the
    // boundary is still sent, but not cut to the region.
    if (image.displayFlags.has(ImageFlag::UseClipBoundary))
        record.boundaryInPixels = clipBoundaryInPixels(image);
    for (const std::size_t viewport : drawnViewports(entity.line))
        sendQuadRecord(entity.line, image, record, viewport);
}

/// Null when the host takes no pixels, or has none for us that we can read.
const BmpPicture* loadPicture(const EntityContext& entity, const ImageBody& image,
                              std::string_view file) {
    const DrawingState& state = drawingState();
    if (!state.loadImagePixels || !state.streamRecord)
        return nullptr;
    LoadedImage& loaded = loadedImageOf(entity, image);
    // The flag is set before the host is asked, so a file that can't be loaded or read isn't
    // requested again.
    if (!std::exchange(loaded.pixelsRequested, true))
        if (const auto bytes = state.loadImagePixels(file, entity.context().userData()))
            loaded.picture = BmpPicture::read(*bytes);
    return loaded.picture ? &*loaded.picture : nullptr;
}

void drawPixelsAndOutline(const EntityContext& entity, const ImageBody& image,
                          std::string_view file) {
    const BmpPicture* picture = loadPicture(entity, image, file);
    if (picture)
        renderImagePixels(entity.line, image, *picture);
    if (!picture || entity.context().imageFrame)
        drawClipFrame(entity.line, imageOutline(image));
}

}  // namespace

bool drawImage(const EntityContext& entity, const ImageBody& image) {
    const auto* definition = getObjectBody<ImageDefBody>(entity.drawing(), image.imageDef);
    if (!definition)
        return false;
    return catchAllocationFailure(Error::None, [&] {
        if (drawingState().quadRecord && drawingState().openImage)
            drawImageFrame(entity, image, definition->fileName);
        else
            drawPixelsAndOutline(entity, image, definition->fileName);
    });
}

}  // namespace vexal
