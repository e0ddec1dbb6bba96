// What curves and wireframes are drawn on: a device in the immediate-mode style of a 3-D graphics
// library. Every operation does nothing here, so a device overrides only what it can show.
#pragma once

#include <span>

namespace vexal::solids {
class GL_Renderer;
}

namespace vexal::geometry {

class c_Ellipse;
class c_NURBSCurve;

/// How the vertices between `begin` and `end` are joined.
enum class PrimitiveMode { Segments = 1, Strip = 3 };

class aGLDevice {
public:
    /// The mask of `pushAttrib` that saves the current colour.
    static constexpr int CURRENT_COLOR_BIT = 1;
    /// The mode of `newList` that records without drawing.
    static constexpr int COMPILE_LIST = 0x1300;

    virtual ~aGLDevice() = default;

    virtual void drawEllipseArc(const c_Ellipse&, double /*start*/, double /*end*/,
                                solids::GL_Renderer&) {}
    /// Whether the device drew the curve.
    virtual bool drawNURBSCurve(const c_NURBSCurve&, solids::GL_Renderer&) { return false; }

    virtual void begin(PrimitiveMode) {}
    virtual void end() {}
    virtual void vertex3d(double /*x*/, double /*y*/, double /*z*/) {}
    virtual void reserved6(double, double, double) {}

    virtual void color3f(float /*red*/, float /*green*/, float /*blue*/) {}
    virtual void color3d(double /*red*/, double /*green*/, double /*blue*/) {}
    virtual void color3dv(std::span<const double, 3> /*rgb*/) {}

    virtual void pushMatrix() {}
    virtual void popMatrix() {}
    virtual void multMatrix(std::span<const double, 16>) {}
    virtual void translate(double /*x*/, double /*y*/, double /*z*/) {}

    virtual void pushAttrib(int /*mask*/) {}
    virtual void popAttrib() {}
    virtual void newList(int /*id*/, int /*mode*/) {}
    virtual void endList() {}

    virtual void sphere(double /*radius*/, int /*slices*/, int /*stacks*/) {}
    virtual void reserved19(float, float, float) {}

    virtual int samplesPerSpan() const { return 10; }

protected:
    aGLDevice() = default;
};

}  // namespace vexal::geometry
