/*
 * Passes drawing calls on to the caller as vertices already moved by the current matrix. Ellipse
 * arcs become NURBS curves, which go to the tessellator together with the device itself. Vertices
 * that are not finite never reach the callbacks.
 */
#include "solids/wireframe/callback_device.h"

#include "geometry/curves/arc_nurbs.h"
#include "solids/wireframe/renderer.h"

namespace vexal::solids {
namespace {

/// What the caller goes on to do with a vertex costs far more than finding it.
constexpr Work WORK_PER_VERTEX = 100;

}  // namespace

void aCallbackGLDevice::drawEllipseArc(const c_Ellipse& ellipse, double start, double end,
                                       GL_Renderer& renderer) {
    drawNURBSCurve(c_ArcNURBSCurve(ellipse, start, end), renderer);
}

bool aCallbackGLDevice::drawNURBSCurve(const c_NURBSCurve& curve, GL_Renderer&) {
    tessellateNURBSCurve(*this, curve);
    return true;
}

void aCallbackGLDevice::begin(PrimitiveMode mode) {
    mode_ = mode;
    // An unpaired vertex left from the last primitive must not become the start of a segment in
    // this one.
    segmentStart_.reset();
    params_.begin(mode);
}

void aCallbackGLDevice::vertex3d(double x, double y, double z) {
    countWork(WORK_PER_VERTEX);
    const Point3d p = transformPoint(Point3d{x, y, z}, matrix_);
    if (mode_ == PrimitiveMode::Strip) {
        if (isFinite(p))
            params_.vertex(p);
    } else if (const std::optional<Point3d> start = std::exchange(segmentStart_, std::nullopt)) {
        // One bad end drops both, so that the caller's vertices stay in pairs.
        if (isFinite(*start) && isFinite(p)) {
            params_.vertex(*start);
            params_.vertex(p);
        }
    } else {
        segmentStart_ = p;
    }
}

void aCallbackGLDevice::popMatrix() {
    if (savedMatrices_.empty())
        return;
    matrix_ = savedMatrices_.back();
    savedMatrices_.pop_back();
}

void aCallbackGLDevice::multMatrix(std::span<const double, 16> values) {
    const auto row = [&](std::size_t r) {
        return Point3d{values[4 * r], values[4 * r + 1], values[4 * r + 2]};
    };
    // The scale applies to the three axes and not to the translation: with 2, an axis (1, 0, 0)
    // becomes (2, 0, 0) and an offset of 5 stays 5.
    const double scale = values.back();
    matrix_ = matrixFromAxes(row(0) * scale, row(1) * scale, row(2) * scale, row(3)) * matrix_;
}

void aCallbackGLDevice::translate(double x, double y, double z) {
    matrixPreTranslate({x, y, z}, matrix_);
}

}  // namespace vexal::solids
