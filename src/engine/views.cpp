/*
 * Turns a view into the matrices, rectangles and scales that put each viewport on the device. The
 * sheet is placed first, because a layout's windows are projected through its matrix. With a
 * display list, a change of view either replays what was recorded or prepares a new recording.
 * Zooming to the extents measures what was drawn, or else what the header states, and leaves the
 * resulting view in the context without applying it. Points are row vectors, so in a matrix
 * product the left factor acts first.
 */
#include "engine/views.h"

#include "engine/clip_regions.h"
#include "engine/displaylist/display_list.h"

namespace vexal {
namespace {

/// Stands in for extents that a drawing does not state.
constexpr Point3d LETTER_SHEET{11, 8.5, 0};

/// Header extents beyond this are rubbish, and measuring in a view of them would lose all digits.
constexpr double MAX_STATED_EXTENT = 1e12;

// Rounding leaves values like 6e-17 where 0 is meant, which would upset exact comparisons such as
// the one in `viewDirection`.
Point3d withoutNoise(const Point3d& v) {
    const auto clean = [](double value) { return std::abs(value) < 1e-13 ? 0 : value; };
    return {clean(v.x), clean(v.y), clean(v.z)};
}

Matrix4 viewMatrixOf(const ViewportRecord& viewport) {
    return buildViewMatrix(viewport.direction, viewport.target, viewport.twistReference);
}

void placeSheet(DrawContext& context, const ViewRecord& view, const Box2d& device) {
    ViewportRecord& sheet = context.viewports.front();
    sheet.direction = view.direction.xyz();
    sheet.target = view.target.xyz();
    sheet.twistReference = view.twistReference.xyz();
    sheet.viewHeight = view.height;
    sheet.deviceRect = device;
    // `windowToDevice` shifts everything by half a unit, so the far edge of the view lands this
    // much beyond the rectangle.
    sheet.clipRect = {device.min, device.max + Point2d{0.5, 0.5}};
    context.viewMatrix = viewMatrixOf(sheet);
    context.windowToDevice = windowToDevice(device, view.width, view.height);
    sheet.viewportMatrix = context.viewMatrix * context.windowToDevice;
}

/// `stretch` is how much taller than wide a square of the sheet is on the device.
void placeWindow(ViewportRecord& window, const ViewportRecord& sheet, double stretch) {
    const Point3d halfSize{window.paperWidth / 2, window.paperHeight / 2, 0};
    // A twisted sheet can swap the corners, hence the bounds of both rather than a box from one to
    // the other.
    const Box2d rect = boundsOf(
        std::array{projectPointToDevice(window.paperCentre - halfSize, sheet.viewportMatrix),
                   projectPointToDevice(window.paperCentre + halfSize, sheet.viewportMatrix)});
    window.deviceRect = rect;
    window.clipRect = rect.intersection(sheet.deviceRect);
    // A 4 by 2 window on a sheet drawn at 10 units across and 20 up covers 40 by 40 on the device,
    // with a stretch of 2. For a view height of 5 the width is 40 * 5 / 40 * 2 = 10, twice the
    // height as on paper.
    const double viewWidth = rect.width() * window.viewHeight / rect.height() * stretch;
    window.viewportMatrix =
        viewMatrixOf(window) * windowToDevice(rect, viewWidth, window.viewHeight);
}

struct StatedExtents {
    Point3d min, max;
};

// NaN fails the comparisons and is refused too. The order of the Z values is not looked at.
bool isPlausible(const StatedExtents& extents) {
    const auto isModest = [](const Point3d& p) { return length(p) < MAX_STATED_EXTENT; };
    return isModest(extents.min) && isModest(extents.max) && extents.min.x <= extents.max.x &&
           extents.min.y <= extents.max.y;
}

StatedExtents statedExtents(const DrawingRecord& drawing) {
    const auto magnitude = [](const Point3d& p) {
        return Point3d{std::abs(p.x), std::abs(p.y), std::abs(p.z)};
    };
    const DrawingHeader& header = drawing.header;
    StatedExtents extents{header.extmin, header.extmax};
    // A model space corner that was never set is derived from the other: a maximum of (100,50,0)
    // gives the minimum (0,0,0), and (-100,50,0) gives (-200,0,0).
    if (!isTileModeView(drawing))
        extents = {header.pextmin, header.pextmax};
    else if (extents.min == UNSET_EXTMIN)
        extents.min = extents.max - magnitude(extents.max);
    else if (extents.max == UNSET_EXTMAX)
        extents.max = extents.min + magnitude(extents.min);
    return isPlausible(extents) ? extents : StatedExtents{{}, LETTER_SHEET};
}

/// Extents as a view needs them: their centre in the world, and their size as it is seen.
struct SeenExtents {
    Point3d centre;
    Box2d box;
};

SeenExtents extentsFromHeader(const DrawContext& context) {
    const StatedExtents stated = statedExtents(context.drawing);
    SeenExtents seen{.centre = midpoint(stated.min, stated.max)};
    // Paper extents lie in the plane of the sheet already. Those of model space are turned into
    // the view, with all eight corners, since any of them can be outermost in an oblique view.
    const Matrix4 toView = context.layoutMode ? matrixIdentity() : context.viewMatrix;
    for (const Point2d corner : Box2d{stated.min.xy(), stated.max.xy()}.corners())
        for (const double z : {stated.min.z, stated.max.z})
            seen.box.include(transformPoint(withZ(corner, z), toView).xy());
    return seen;
}

// The running extents are in device units of viewport 0. Its whole matrix is undone for the
// centre, but only the window mapping for the size, which has to stay as seen. Nothing if no valid
// extents were gathered or a matrix has no inverse.
std::optional<SeenExtents> extentsAsDrawn(const DrawContext& context) {
    const auto toWorld = matrixInvert(context.viewports.front().viewportMatrix);
    const auto toView = matrixInvert(context.windowToDevice);
    if (!context.extentsValid || !toWorld || !toView)
        return std::nullopt;
    const Box2d& drawn = context.runningExtents;
    return SeenExtents{transformPoint(withZ(drawn.centre(), 0), *toWorld),
                       {transformPoint(withZ(drawn.min, 0), *toView).xy(),
                        transformPoint(withZ(drawn.max, 0), *toView).xy()}};
}

}  // namespace

// `direction` must have unit length, because its components serve directly as sine and cosine of
// the second turn.
Matrix4 buildViewMatrix(const Point3d& direction, const Point3d& target,
                        const Point3d& twistReference, Point2d centre) {
    Matrix4 m;
    matrixPostTranslate(-target, m);

    // Two turns take the direction onto +Z, and a third takes the twist reference onto +Y.
    const double inYz = length(Point2d{direction.y, direction.z});
    // Looking along the X axis leaves no angle to turn by here, and the second turn does all the
    // work.
    if (inYz > 1e-30)
        rotationMatrix(direction.y / inYz, direction.z / inYz, m, Axis::X);
    rotationMatrix(-direction.x, inYz, m, Axis::Y);
    // A twist reference along the line of sight shows as a point and gives no up, so the third
    // turn is left out.
    if (const Point2d up = normalizeVector(transformVector(twistReference, m).xy());
        up != Point2d{})
        rotationMatrix(up.x, up.y, m, Axis::Z);

    // `centre` is measured in the turned view, so this shift has to follow the turns.
    matrixPostTranslate(withZ(-centre, 0), m);
    return m;
}

Matrix4 windowToDevice(const Box2d& rect, double windowWidth, double windowHeight) {
    // A window of no size would give an infinite or undefined scale; with 0 instead, all points
    // fall on the centre of the rectangle.
    Point2d scale{rect.width() / windowWidth, rect.height() / windowHeight};
    if (!isFinite(scale))
        scale = {};
    // With the half unit, truncating a coordinate rounds it.
    return matrixFromAxes(X_AXIS * scale.x, Y_AXIS * scale.y, Z_AXIS * scale.x,
                          withZ(rect.centre() + Point2d{0.5, 0.5}, 0));
}

Point3d arbitraryAxis(const Point3d& direction, double twist) {
    // Close to the Z axis the cross product with Z nearly vanishes and its direction is
    // unreliable, so Y is up. Otherwise up is the part of Z across the sight line: looking along
    // X, it is Z itself.
    const bool isPlanView = std::abs(direction.x) < ARBITRARY_AXIS_LIMIT &&
                            std::abs(direction.y) < ARBITRARY_AXIS_LIMIT;
    const Point3d up =
        isPlanView ? Y_AXIS : unitCrossProduct(direction, unitCrossProduct(Z_AXIS, direction));
    return withoutNoise(normalizeVector(rotateAboutAxis(up, {}, direction, -twist)));
}

// Distances are in world units along the screen's right and up. The target moves, so the picture
// slides the opposite way.
void panView(ViewRecord& view, double dx, double dy) {
    const Point3d up = normalizeVector(view.twistReference.xyz());
    const Point3d right = unitCrossProduct(up, view.direction.xyz());
    view.twistReference = asDirection(up);
    view.target = asPosition(view.target.xyz() + right * dx + up * dy);
}

Point3d viewDirection(const Point3d& stored) {
    const Point3d direction = normalizeVector(withoutNoise(stored));
    return direction == Point3d{} ? Z_AXIS : direction;
}

void computeViewMapping(DrawContext& context, const ViewRecord& view, const DeviceRect& device) {
    // Extents measured on the device mean nothing under another view, so gathering starts afresh.
    if (view != context.appliedView) {
        context.appliedView = view;
        context.extentsValid = false;
        context.runningExtents = {};
    }
    const Box2d rect = toBox(device);
    placeSheet(context, view, rect);
    const double stretch = (rect.height() / view.height) / (rect.width() / view.width);
    for (std::size_t i = 1; i < context.viewports.size(); ++i)
        placeWindow(context.viewports[i], context.viewports.front(), stretch);
    // After the windows are placed, since it reads every viewport's matrix.
    for (ViewportRecord& viewport : context.viewports)
        viewport.deviceScale = viewport.paperLineweightFactor =
            matrixScale(viewport.viewportMatrix);
    resetClipRegions(context);
}

// True when the caller has to record the display list anew; only then is `deviceOut` written. The
// drawing must have a draw context.
bool applyView(DrawingRecord& drawing, ViewRecord& view, const DeviceRect& device,
               DeviceRect& deviceOut) {
    // Whatever the host left in `w`, directions must not be translated and the target must, and
    // views are compared with all their components.
    view.direction.w = view.twistReference.w = 0;
    view.target.w = 1;
    DrawContext& context = *drawing.drawContext;
    DisplayList* list = context.displayList.get();
    if (!list) {
        computeViewMapping(context, view, device);
        return false;
    }
    // The recording still covers this view, so only its replay mapping changes and the context
    // keeps the view it was recorded with.
    if (context.displayListValid && !list->displayListOutdated(view)) {
        list->setReplayMapping(view);
        return false;
    }
    context.displayListValid = false;
    // The list chooses the window to record for, and the mapping has to be computed for that one
    // rather than for `device`.
    deviceOut = list->setDisplayListWindow(device);
    computeViewMapping(context, view, deviceOut);
    // Follows the mapping, because the viewport matrix it stores is computed there.
    list->rememberRecordedView(view, getViewportMatrix(drawing));
    return true;
}

void zoomExtents(DrawContext& context) {
    const auto drawn = extentsAsDrawn(context);
    const SeenExtents extents = drawn ? *drawn : extentsFromHeader(context);
    context.extentsWidth = extents.box.width();
    context.extentsHeight = extents.box.height();

    // A hair more, so that rounding does not push the outermost lines off the device.
    constexpr double slack = 1.0000001;
    const double aspect = context.appliedView.width / context.appliedView.height;
    ViewRecord& view = context.extentsView;
    // Direction and twist stay as applied; just target and size change.
    view = context.appliedView;
    view.target = asPosition(extents.centre);
    // Extents of 30 by 20 at aspect 2 need a width of max(30, 40) = 40, which gives a height of
    // 20, before the slack.
    view.width = std::max(context.extentsWidth, context.extentsHeight * aspect) * slack;
    view.height = view.width / aspect;
}

}  // namespace vexal
