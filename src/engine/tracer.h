// A way to get at the drawers' geometry instead of their picture. While a draw context has a
// tracer, what a drawer draws goes to it whole: not projected, not dashed and not clipped.
#pragma once

#include "engine/line_drawer.h"

namespace vexal {

/// Points are in the coordinates of the `LineContext` that comes with them.
class Tracer {
public:
    virtual ~Tracer() = default;

    /// As the drawer gives it, not through the colour map.
    virtual void color(Color color) = 0;

    virtual void line(const LineContext& line, const Point3d& start, const Point3d& end,
                      PrimitiveId curve) = 0;

    /// False to be given its chords instead.
    virtual bool arc(const LineContext& line, const Point3d& centre, double radius, double start,
                     double sweep) = 0;

    /// The corners are in the order of a SOLID.
    virtual void face(const LineContext& line, const std::array<Point3d, 4>& corners) = 0;

    virtual void area(const LineContext& line, std::span<const Point3d> outline) = 0;

    /// `style` may be a record of the drawer's own making, which has no handle.
    virtual void text(const LineContext& line, const Point3d& insertion, std::string_view text,
                      const TextStyleRecord& style, const TextParams& params) = 0;

    virtual void block(const BlockHeader& block, const Matrix4& toWorld, Color color) = 0;
};

}  // namespace vexal
