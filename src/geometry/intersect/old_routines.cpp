#include "geometry/intersect/old_routines.h"

#include "geometry/intersect/old_predicates.h"

namespace vexal::geometry {

using namespace old;

namespace {

template <class Shape>
constexpr bool IS_SURFACE = IS_ONE_OF<Shape, OldPlane, OldCylinder, OldSphere, OldCone>;

/// The first operand is always a line or a circle, and a line comes before a circle.
template <bool WithSurface>
OldAnswer dispatch(const OldStyleEntity& first, const OldStyleEntity& second) {
    const auto withSecond = [&]<class Curve>(const Curve& curve) {
        return std::visit(
            [&]<class Shape>(const Shape& shape) {
                constexpr bool IS_WANTED = WithSurface ? IS_SURFACE<Shape> : IS_OLD_CURVE<Shape>;
                if constexpr (IS_WANTED && requires { intersectOld(curve, shape); })
                    return intersectOld(curve, shape);
                else
                    return noAnswer();
            },
            second);
    };
    if (const auto* line = std::get_if<OldLine>(&first))
        return withSecond(*line);
    if (const auto* circle = std::get_if<OldCircle>(&first))
        return withSecond(*circle);
    return noAnswer();
}

}  // namespace

OldAnswer intersectOldCurves(const OldStyleEntity& a, const OldStyleEntity& b) {
    return kindOf(b) < kindOf(a) ? dispatch<false>(b, a) : dispatch<false>(a, b);
}

OldAnswer intersectOldCurveSurface(const OldStyleEntity& curve, const OldStyleEntity& surface) {
    return dispatch<true>(curve, surface);
}

OldAnswer intersectOldPlanes(const OldStyleEntity& a, const OldStyleEntity& b) {
    const auto* first = std::get_if<OldPlane>(&a);
    const auto* second = std::get_if<OldPlane>(&b);
    return first && second ? intersectOld(*first, *second) : noAnswer();
}

}  // namespace vexal::geometry
