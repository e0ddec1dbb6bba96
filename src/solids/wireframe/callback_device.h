// The device that hands a wireframe to the caller's callbacks. It shows no colours, but it does
// keep the matrices that place a body.
#pragma once

#include "math/matrix.h"
#include "solids/render.h"

#include <optional>

namespace vexal::solids {

class aCallbackGLDevice final : public geometry::aGLDevice {
public:
    explicit aCallbackGLDevice(const SATRenderParams& params) : params_(params) {}

    void drawEllipseArc(const geometry::c_Ellipse& ellipse, double start, double end,
                        GL_Renderer& renderer) override;
    bool drawNURBSCurve(const geometry::c_NURBSCurve& curve, GL_Renderer& renderer) override;

    void begin(PrimitiveMode mode) override;
    void end() override { params_.end(); }
    void vertex3d(double x, double y, double z) override;

    void pushMatrix() override { savedMatrices_.push_back(matrix_); }
    void popMatrix() override;
    /// Takes the sixteen values of a SAT transform, the last of which is a scale factor.
    void multMatrix(std::span<const double, 16> values) override;
    void translate(double x, double y, double z) override;

    int samplesPerSpan() const override { return params_.density.samplesPerSpan; }

private:
    const SATRenderParams& params_;
    Matrix4 matrix_;
    std::vector<Matrix4> savedMatrices_;
    PrimitiveMode mode_ = PrimitiveMode::Strip;
    /// Held back until the segment is known to have two finite ends.
    std::optional<Point3d> segmentStart_;
};

}  // namespace vexal::solids
