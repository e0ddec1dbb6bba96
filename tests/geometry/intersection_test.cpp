// Intersections. The random cases lay both operands through one chosen point, which must then be
// among the answers, and every other answer must lie on both operands too.
#include "geometry/intersect/intersection.h"
#include "geometry/intersect/old_routines.h"
#include "geometry/random_shapes.h"
#include "geometry/surfaces/cylinder.h"
#include "geometry/surfaces/plane.h"
#include "geometry/surfaces/sphere.h"
#include "geometry/surfaces/torus.h"

namespace vexal::test {
namespace {

using Kind = OldStyleKind;
using ::testing::Contains;

// The dot products are true coordinates only because the frame's axes are unit length and
// perpendicular. For the flat curves below, x and y then lie in the curve's plane and z is the
// height off it.
aVector local(const aPoint& p, const aPoint& origin, const Frame& frame) {
    return {dot(p - origin, frame.u), dot(p - origin, frame.v), dot(p - origin, frame.w)};
}

/// How far a point is off a shape, from the shape's own equation.
struct Miss {
    // The point being judged; the struct is handed to std::visit, which picks the overload for
    // whatever the entity holds.
    aPoint p;

    // An entity that holds nothing is infinitely far away, so it fails each "less than" check
    // instead of passing by accident.
    double operator()(std::monostate) const { return HUGE_VAL; }
    double operator()(const aPoint& point) const { return p.distanceTo(point); }
    // The length of the cross product equals the distance only for a unit direction. It does not
    // depend on where along the line s.point lies.
    double operator()(const OldLine& s) const { return cross(p - s.point, s.direction).length(); }
    double operator()(const OldPlane& s) const { return std::abs(dot(p - s.point, s.normal)); }
    double operator()(const OldSphere& s) const {
        return std::abs(p.distanceTo(s.center) - s.radius);
    }
    double operator()(const OldCircle& s) const {
        return (*this)(OldEllipse{s.center, s.frame, s.radius, s.radius});
    }
    // The in-plane part is relative to the radii and the height q.z is a plain length. With radii
    // 2 and 1, the local point (2.2, 0, 0) misses by 0.1, not by 0.2.
    double operator()(const OldEllipse& s) const {
        const aVector q = local(p, s.center, s.frame);
        return std::hypot(std::hypot(q.x / s.majorRadius, q.y / s.minorRadius) - 1, q.z);
    }
    // On the curve (x/a)² = 1 + (y/b)², so |x/a| equals hypot(1, y/b). Taking the absolute value
    // of x accepts both branches.
    double operator()(const OldHyperbola& s) const {
        const aVector q = local(p, s.center, s.frame);
        return std::hypot(std::hypot(1, q.y / s.b) - std::abs(q.x / s.a), q.z);
    }
    // Compares the distance to the focus (0, f) with the distance to the directrix y = -f. With f
    // = 1 the local point (2, 1) gives 2 - 2 = 0.
    double operator()(const OldParabola& s) const {
        const aVector q = local(p, s.vertex, s.frame);
        return std::hypot(std::hypot(q.x, q.y - s.focalLength) - (q.y + s.focalLength), q.z);
    }
    // Reuses the line overload for the distance from the axis, so the axis direction frame.w must
    // be a unit vector.
    double operator()(const OldCylinder& s) const {
        return std::abs((*this)(OldLine{s.basePoint, s.frame.w}) - s.radius);
    }
    // The absolute height admits both halves of the cone. The miss is measured square to the axis,
    // not square to the surface.
    double operator()(const OldCone& s) const {
        const aVector q = local(p, s.apex, s.frame);
        return std::abs(std::hypot(q.x, q.y) - std::abs(q.z) * std::tan(s.halfAngle));
    }
};

/// A shape of the kind that passes through `p`. A curve lies in the plane with the normal `w`.
OldStyleEntity shapeThrough(const aPoint& p, Kind kind, const aVector& w, Dice& dice) {
    // The random direction turns the curve within its plane, while `w` fixes the plane itself.
    const Frame frame = makeOrthonormalFrame(dice.direction(), w);
    const double a = dice.radius();
    // The factor stays at or below 1, so the second radius never exceeds the first and an ellipse
    // gets its major radius first.
    const double b = a * dice.between(0.3, 1);
    const double t = dice.angle();
    const double s = dice.between(-1.5, 1.5);
    switch (kind) {
    case Kind::OLD_LINE:
        // The line's own base point ends up as far as 1500 units from `p`, so an intersection has
        // to be found far along the line.
        return OldLine{p + 1000 * s * frame.u, frame.u};
    case Kind::OLD_CIRCLE:
        // Solves "centre + a * radial(t) = p" for the centre. The other curved shapes are placed
        // the same way, by subtracting a point of the shape from `p`.
        return OldCircle{p - a * frame.radial(t), frame, a};
    case Kind::OLD_ELLIPSE:
        return OldEllipse{p - frame.radial(t, a, b), frame, a, b};
    case Kind::OLD_PARABOLA:
        // Relative to the vertex, `p` is at (2bs, bs²), which satisfies x² = 4by for the focal
        // length b.
        return OldParabola{p - 2 * b * s * frame.u - b * s * s * frame.v, frame, b};
    case Kind::OLD_HYPERBOLA:
        // The sign of t chooses the branch, and cosh² - sinh² = 1 puts `p` on it for whatever s
        // was drawn.
        return OldHyperbola{p - std::copysign(a * std::cosh(s), t) * frame.u -
                                b * std::sinh(s) * frame.v,
                            frame, a, b};
    case Kind::OLD_PLANE:
        // The plane's reference point is moved away from `p` within the plane, so it is not the
        // answer itself.
        return OldPlane{p + a * frame.u, w};
    case Kind::OLD_CYLINDER:
        // Sliding the base point along the axis by s leaves the surface unchanged but takes `p`
        // out of the base plane.
        return OldCylinder{p - a * frame.radial(t) + s * w, frame, a};
    case Kind::OLD_SPHERE:
        return OldSphere{p + a * w, a};
    default:
        // From the apex, `p` is a along the axis and a * b/2 away from it, which gives the half
        // angle its tangent of b/2. The sign of s decides which half of the cone `p` lies on.
        // Kinds without a case of their own also end up here.
        return OldCone{p - std::copysign(a, s) * (w + b / 2 * frame.radial(t)), frame,
                       std::atan(b / 2)};
    }
}

// Keeps the order of the items. std::get throws if an item is a curve, so this suits only answers
// made up of points.
std::vector<aPoint> pointsOf(const OldIntersectionList& items) {
    std::vector<aPoint> points;
    for (const OldIntersectionItem& item : items)
        points.push_back(std::get<aPoint>(item.geometry));
    return points;
}

// The ASSERT leaves only this function, so the random tests look at HasFailure themselves before
// starting another trial.
void expectOnBoth(const OldAnswer& answer, const aPoint& known, const OldStyleEntity& a,
                  const OldStyleEntity& b) {
    ASSERT_TRUE(answer.computed());
    // Two crossings very close together are reported as one tangency between them.
    const bool grazes = std::ranges::any_of(answer.items, &OldIntersectionItem::tangent);
    // One tangent item loosens the search for the known point from 1e-5 to 0.02 for the whole
    // answer, because the merged point may lie between the two real crossings.
    EXPECT_THAT(pointsOf(answer.items), Contains(IsWithin(grazes ? 0.02 : 1e-5, known)));
    // This bound stays tight for tangencies too: a reported point may be away from the known one,
    // but not off either operand.
    for (const aPoint& p : pointsOf(answer.items))
        EXPECT_LT(std::max(std::visit(Miss{p}, a), std::visit(Miss{p}, b)), 1e-5);
}

TEST(OldIntersection, RandomCurvesMeetWhereTheyShould) {
    // Holds back what the routines print to std::cout for as long as the object lives; the text is
    // not examined here.
    const Overheard smallCoefficients(std::cout);
    Dice dice;
    // A failure ends the run after the current trial, so one fault does not repeat its report for
    // thousands of trials.
    for (int trial = 0; trial < 2000 && !HasFailure(); ++trial) {
        for (const Kind first : {Kind::OLD_LINE, Kind::OLD_CIRCLE}) {
            for (const Kind second : {Kind::OLD_LINE, Kind::OLD_CIRCLE, Kind::OLD_ELLIPSE,
                                      Kind::OLD_PARABOLA, Kind::OLD_HYPERBOLA}) {
                // Names the trial and both kinds, as their enum numbers, in any failure reported
                // from expectOnBoth.
                SCOPED_TRACE(::testing::Message()
                             << trial << ": " << int(first) << ", " << int(second));
                const aPoint p = dice.point();
                const aVector normal = dice.direction();
                // Even trials give both curves one normal and so one plane, where they can meet
                // several times. Odd trials tilt the second plane at random about `p`.
                const bool coplanar = trial % 2 == 0;
                const auto a = shapeThrough(p, first, normal, dice);
                const auto b = shapeThrough(p, second, coplanar ? normal : dice.direction(), dice);
                // The line or circle is passed second here, whereas the direct calls further down
                // put it first, so the routine has to cope with either order.
                expectOnBoth(intersectOldCurves(b, a), p, a, b);
            }
        }
    }
}

TEST(OldIntersection, RandomCurvesMeetSurfacesWhereTheyShould) {
    const Overheard smallCoefficients(std::cout);
    Dice dice;
    for (int trial = 0; trial < 2000 && !HasFailure(); ++trial) {
        for (const Kind first : {Kind::OLD_LINE, Kind::OLD_CIRCLE}) {
            for (const Kind second :
                 {Kind::OLD_PLANE, Kind::OLD_CYLINDER, Kind::OLD_SPHERE, Kind::OLD_CONE}) {
                SCOPED_TRACE(::testing::Message()
                             << trial << ": " << int(first) << ", " << int(second));
                const aPoint p = dice.point();
                // Curve and surface get separate random directions; only `p` ties them together.
                const auto curve = shapeThrough(p, first, dice.direction(), dice);
                const auto surface = shapeThrough(p, second, dice.direction(), dice);
                expectOnBoth(intersectOldCurveSurface(curve, surface), p, curve, surface);
            }
        }
    }
}

TEST(OldIntersection, PlanesInSpecialPositionCutConesAndCylinders) {
    const OldCone cone{originPoint, {}, Pi / 6};
    const OldCylinder cylinder{originPoint, {}, 1};
    // The cone's radius at height 1: tan 30° is about 0.577, which gives the points (0, ±radius,
    // 1) used below.
    const double radius = std::tan(Pi / 6);
    // A unit vector along the cone's surface in the xz plane, at 30° to the axis: sin 30° = 0.5
    // and cos 30° = √0.75.
    const aVector ruling(0.5, 0, std::sqrt(0.75));
    // About (0.866, 0, -0.5), the normal of the plane that touches the cone along `ruling`.
    // Through the apex that plane yields one line; moved up to (0, 0, 1) it runs parallel to the
    // ruling and cuts a parabola.
    const aVector tangentNormal = cross(yAxis, ruling);
    // Each row gives a section, the kind and number of its items, and a point on the first item.
    // With two lines, `through` therefore also fixes which comes first: at x = 0.6 the cylinder's
    // first line is the one at y = 0.8, since 0.36 + 0.64 = 1.
    const struct {
        OldAnswer section;
        Kind kind;
        std::size_t count;
        aPoint through;
    } cases[] = {
        {intersectOld(OldPlane{zUnitPoint, -zAxis}, cone), Kind::OLD_CIRCLE, 1, {0, radius, 1}},
        {intersectOld(OldPlane{zUnitPoint, tangentNormal}, cone),
         Kind::OLD_PARABOLA,
         1,
         {0, radius, 1}},
        {intersectOld(OldPlane{zUnitPoint, xAxis}, cone), Kind::OLD_LINE, 2, {0, -radius, 1}},
        {intersectOld(OldPlane{originPoint, tangentNormal}, cone), Kind::OLD_LINE, 1,
         aPoint(ruling)},
        {intersectOld(OldPlane{xUnitPoint, zAxis}, cone), Kind::OLD_POINT, 1, originPoint},
        {intersectOld(OldPlane{zUnitPoint, zAxis}, cylinder), Kind::OLD_CIRCLE, 1, {1, 0, 1}},
        {intersectOld(OldPlane{{0.6, 0, 0}, xAxis}, cylinder), Kind::OLD_LINE, 2, {0.6, 0.8, 5}},
        {intersectOld(OldPlane{xUnitPoint, xAxis}, cylinder), Kind::OLD_LINE, 1, {1, 0, 5}},
    };
    for (const auto& [section, kind, count, through] : cases) {
        // Must be an ASSERT, because the lines after it read items[0].
        ASSERT_THAT(section.items, SizeIs(count)) << through;
        EXPECT_EQ(kindOf(section.items[0].geometry), kind) << through;
        EXPECT_LT(std::visit(Miss{through}, section.items[0].geometry), 1e-9) << through;
        // A single line means that the plane only touches the surface. The lone point at the
        // cone's apex is not marked as a tangency.
        EXPECT_EQ(section.items[0].tangent, kind == Kind::OLD_LINE && count == 1) << through;
    }
    // The point is below the apex, yet its angle is that of (0, 1, 2), the point opposite it
    // through the apex. Both halves of one ruling thus share an angle, here 90° and not -90°.
    EXPECT_NEAR(coneCoordinates(cone, {0, -1, -2}).angle, PiOver2, 1e-12);
}

TEST(OldIntersection, SaysWhyThereIsNoAnswer) {
    // Circles around the z axis, at height z, so that two of them differ only in radius or height.
    const auto circle = [](double radius, double z = 0) {
        return OldCircle{{0, 0, z}, {}, radius};
    };
    const OldLine axis{originPoint, xAxis};
    const OldPlane ground{originPoint, zAxis};
    const OldPlane ceiling{zUnitPoint, zAxis};
    const OldCylinder cylinder{originPoint, {}, 1};
    // Code 0 with no items means that the first operand lies wholly in the second. Code 1 covers a
    // plain miss, such as two skew lines, and also a pair the called routine does not take: the
    // ellipse lies in `ground` and still gives 1. The negative codes tell special positions apart.
    // For -1 and -2 the order of the operands matters, as swapping the two concentric circles
    // swaps the code; -5 to -8 are the parallel cases.
    const std::pair<OldAnswer, int> cases[] = {
        {intersectOld(axis, ground), 0},
        {intersectOld(ground, ground), 0},
        {intersectOld(circle(1), circle(1)), 0},
        {intersectOld(circle(1, 5), cylinder), 0},
        {intersectOld(circle(1), OldSphere{originPoint, 1}), 0},
        {intersectOld(OldLine{xUnitPoint, zAxis}, cylinder), 0},
        {intersectOld(axis, OldLine{zUnitPoint, yAxis}), 1},
        {intersectOld(OldLine{{2, 0, 0}, zAxis}, circle(1)), 1},
        {intersectOld(circle(1), circle(1, 1)), 1},
        {intersectOldCurves(axis, ground), 1},
        {intersectOldCurveSurface(OldEllipse{originPoint, {}, 2, 1}, ground), 1},
        {intersectOldPlanes(ground, {}), 1},
        {intersectOld(circle(1), circle(3)), -1},
        {intersectOld(circle(3), circle(1)), -2},
        {intersectOld(circle(1), ceiling), -3},
        {intersectOld(circle(1), OldSphere{originPoint, 2}), -4},
        {intersectOld(OldLine{originPoint, zAxis}, cylinder), -5},
        {intersectOld(axis, OldLine{zUnitPoint, xAxis}), -6},
        {intersectOld(axis, ceiling), -7},
        {intersectOld(ground, ceiling), -8},
    };
    // The entry must be a reference: `&entry - cases` is the row number shown on failure, and the
    // address of a copy would not point into the array.
    for (const auto& entry : cases) {
        EXPECT_EQ(static_cast<int>(entry.first.code), entry.second) << &entry - cases;
        EXPECT_THAT(entry.first.items, IsEmpty()) << &entry - cases;
    }
}

TEST(OldIntersection, OrdersItsPointsAndMarksTangencies) {
    const OldSphere ball{originPoint, 1};
    const OldCircle ring{originPoint, {}, 1};
    // ElementsAre checks the order as well: on a line, the point further along its direction comes
    // first.
    EXPECT_THAT(pointsOf(intersectOld(OldLine{originPoint, xAxis}, ball).items),
                ElementsAre(IsAt(1, 0, 0), IsAt(-1, 0, 0)));
    // Unit circles with centres 1 apart meet at x = 0.5 and y = ±√(1 - 0.25).
    EXPECT_THAT(pointsOf(intersectOld(ring, OldCircle{xUnitPoint, {}, 1}).items),
                ElementsAre(IsAt(0.5, std::sqrt(0.75), 0), IsAt(0.5, -std::sqrt(0.75), 0)));
    // The crossings are only 0.002 apart and must still count as two, not as one tangency.
    EXPECT_THAT(intersectOld(OldLine{originPoint, xAxis}, OldSphere{originPoint, 1e-3}).items,
                SizeIs(2));

    // The line y = 1 in the plane z = 0. Each pair below touches at (0, 1, 0): the cone, for one,
    // has its apex at height 1 and a 45° half angle, so its radius at z = 0 is 1, and the last
    // circle encloses the ring and touches it from inside.
    const OldLine touching{{-5, 1, 0}, xAxis};
    for (const OldAnswer& answer :
         {intersectOld(touching, ball), intersectOld(touching, OldCylinder{originPoint, {}, 1}),
          intersectOld(touching, OldCone{zUnitPoint, {}, PiOver4}),
          intersectOld(touching, OldEllipse{originPoint, {}, 2, 1}),
          intersectOld(ring, OldPlane{yUnitPoint, yAxis}),
          intersectOld(ring, OldEllipse{{0, 2, 0}, {}, 2, 1}),
          intersectOld(ring, OldCircle{{0, -1, 0}, {}, 2})}) {
        ASSERT_THAT(pointsOf(answer.items), ElementsAre(IsAt(0, 1, 0)));
        EXPECT_TRUE(answer.items[0].tangent);
    }
}

TEST(OldIntersection, AListHoldsTwentyItems) {
    Overheard output(std::cout);
    // Starts with a full list of default items, so each append below is one too many.
    OldIntersectionList list(20);
    appendOldCurve(OldLine{}, false, list);
    appendOldList(OldIntersectionList(2), list);
    // A curve or a whole list that does not fit is dropped without a word; only a point that does
    // not fit prints the banner.
    EXPECT_EQ(output.take(), "");
    appendOldPoint(originPoint, false, list);
    EXPECT_EQ(output.take(), "*\n*\n*\n***** TOO MANY INTERSECTION POINTS\n*\n*\n*\n\n");
    EXPECT_THAT(list, SizeIs(20));
}

TEST(Intersection, IsReadItemByItem) {
    const c_Line axis(originPoint, xAxis);
    const c_IntersectionResult crossing(axis, c_Plane({2, 0, 0}, xAxis));
    EXPECT_EQ(c_IntersectionItem(crossing, 0).kind(), IntersectionKind::Point);
    EXPECT_EQ(c_IntersectionItem(crossing, 0).getPoint(), aPoint(2, 0, 0));
    EXPECT_FALSE(c_IntersectionItem(crossing, 0).getLine());
    // Reading past the last item gives the kind None rather than an error, so a caller can step
    // through the items until it appears.
    EXPECT_EQ(c_IntersectionItem(crossing, 1).kind(), IntersectionKind::None);

    const c_IntersectionResult same(axis, axis);
    // Coinciding lines count as one item, of kind Empty. That differs from None, which stands for
    // an index without an item.
    EXPECT_EQ(same.numberOfItems(), 1);
    EXPECT_EQ(c_IntersectionItem(same, 0).kind(), IntersectionKind::Empty);

    const c_IntersectionResult planes(c_Plane(), c_Plane({3, 0, 7}, yAxis));
    EXPECT_EQ(c_IntersectionItem(planes, 0).kind(), IntersectionKind::Curve);
    // The planes z = 0 and y = 0 meet in the x axis, although the second plane's reference point
    // (3, 0, 7) is not on it.
    EXPECT_TRUE(c_IntersectionItem(planes, 0).getLine().value().isEqual(axis));
}

TEST(Intersection, DeclinesWhatItCannotDo) {
    Overheard errors(std::cerr);
    const c_NURBSCurve segment(originPoint, xUnitPoint);
    EXPECT_FALSE(c_IntersectionResult(c_Line(), c_Torus()).isComputed());
    EXPECT_FALSE(c_IntersectionResult(c_Circle(originPoint, xAxis, 2), c_Torus()).isComputed());
    EXPECT_FALSE(c_IntersectionResult(c_Plane(), c_Sphere()).isComputed());
    // The segment lies well inside the circle of radius 5. A pair that simply does not meet is
    // also reported as not computed.
    EXPECT_FALSE(c_IntersectionResult(segment, c_Circle(originPoint, zAxis, 5)).isComputed());
    EXPECT_FALSE(c_IntersectionResult(c_RatBezierCurve(), segment).isComputed());
    EXPECT_FALSE(c_IntersectionResult(segment, c_Cylinder(originPoint, zAxis, 1)).isComputed());
    // The whole text is compared, so the other four pairs must fail without writing to std::cerr,
    // and these two messages must come in the order of the calls.
    EXPECT_EQ(errors.take(), "**** ERROR: Bad type in c_IntersectionResult::(curve,curve)\n"
                             "Cannot intersect a NURBS curve with a c_Cylinder\n");
}

TEST(Intersection, WithAnEllipticCylinder) {
    const Overheard smallCoefficients(std::cout);
    Dice dice;
    for (int trial = 0; trial < 500; ++trial) {
        const c_Ellipse base = dice.ellipse();
        const c_EllCylinder cylinder(base.getCenter(), base.getU(), base.getNormal(),
                                     base.getMajorRadius(), base.getMinorRadius());
        // Lifting the point off the base ellipse along the axis keeps it on the cylinder but out
        // of the base plane.
        const aPoint p = base.getPointAt(dice.angle()) + base.getNormal();
        const Frame frame = dice.frame();
        const c_Line line(p, frame.w);
        // The centre is 2 from `p` and the radius is 2, so the circle passes through `p`.
        const c_Circle circle(p + 2 * frame.u, frame.w, 2);
        // The element type is spelled out because a braced list of two different pointer types has
        // no common type to deduce.
        for (const c_Curve* curve : std::initializer_list<const c_Curve*>{&line, &circle}) {
            const std::vector<aPoint> points = c_IntersectionResult(*curve, cylinder).points();
            ASSERT_THAT(points, Contains(IsWithin(1e-5, p))) << trial;
            for (const aPoint& q : points) {
                ASSERT_TRUE(curve->contains(q)) << trial;
                // Taking away the part of q along the axis drops it back into the base plane,
                // where it must lie on the ellipse.
                ASSERT_TRUE(
                    base.contains(q - base.getNormal().decompose(q - base.getCenter()).parallel));
            }
        }
    }
}

TEST(Intersection, AnEllipticCylinderHasCircularSections) {
    const c_EllCylinder cylinder(originPoint, xAxis, zAxis, 2, 1);
    OldIntersectionList list;
    // The plane is z = -√3·y. Along its slope the half width is √(1 + 3) = 2, equal to the major
    // radius along x, so the section is a circle of radius 2.
    cylinder.intersect(c_Plane(originPoint, {0, std::sqrt(3), 1}), list);
    ASSERT_THAT(list, SizeIs(1));
    EXPECT_NEAR(std::get<OldCircle>(list[0].geometry).radius, 2, 1e-9);
    // This plane contains the cylinder's axis.
    EXPECT_EQ(cylinder.intersect(c_Plane(originPoint, xAxis), list),
              IntersectionStatus::NotComputed);
    EXPECT_EQ(cylinder.intersect(c_Line(), list), IntersectionStatus::NotComputed);
    // The circle found earlier is gone, so a call that computes nothing still clears the list it
    // is given.
    EXPECT_THAT(list, IsEmpty());
}

TEST(Intersection, RandomSplinesMeetCurvesWhereTheyShould) {
    // Sets the model's tolerances for this test only; they last as long as the object.
    const ScopedTolerances model({.distance = 1e-4, .coincidence = 1e-4});
    Dice dice;
    for (int trial = 0; trial < 300; ++trial) {
        const c_NURBSCurve spline = dice.spline();
        // The point is taken from the spline first, and the four other curves are then built
        // through it.
        const aPoint p = spline.getPointAt(dice.between(0, 1));
        const Frame frame = dice.frame();
        const c_Line line(p + 50 * frame.u, frame.u);
        const c_Circle circle(p + frame.u, frame.w, 1);
        const c_Ellipse ellipse(p - frame.radial(1, 2, 1), frame.u, frame.w, 2, 1);
        // `p` is at parameter 1 of the ellipse, so the arc from 0 to 3 still contains it.
        const c_ArcNURBSCurve arc(ellipse, 0, 3);
        // A circle's plane is found by sampling, which misses a dip through it within one step.
        const bool grazes = std::abs(dot(spline.tangentAt(p), frame.w)) < 0.15;
        for (const c_Curve* other :
             std::initializer_list<const c_Curve*>{&line, &circle, &ellipse, &arc}) {
            const std::vector<aPoint> points = c_IntersectionResult(*other, spline).points();
            // A grazing circle is excused only from finding exactly one point at `p`. Whatever it
            // does report must still pass the loop below.
            if (other != &circle || !grazes) {
                EXPECT_THAT(points, ElementsAre(IsWithin(1e-3, p))) << trial << other->className();
            }
            for (const aPoint& q : points)
                ASSERT_TRUE(spline.contains(q) && other->contains(q)) << trial;
        }
    }
}

TEST(Intersection, RandomSplinesCrossPlanesAndSpheresWhereTheyChangeSides) {
    Dice dice;
    for (int trial = 0; trial < 300; ++trial) {
        const c_NURBSCurve spline = dice.spline();
        const c_Plane plane{dice.point(1), dice.direction()};
        const c_Sphere sphere{dice.point(1), dice.between(0.5, 2)};
        const auto check = [&](const c_Surface& surface, double atStart, double atEnd) {
            const std::vector<aPoint> points = c_IntersectionResult(spline, surface).points();
            // A curve whose ends are on opposite sides crosses an odd number of times, otherwise
            // an even number. The product of the two signed values is negative just in the first
            // case.
            EXPECT_EQ(points.size() % 2 == 1, atStart * atEnd < 0) << trial;
            for (const aPoint& p : points) {
                EXPECT_TRUE(spline.contains(p)) << trial;
                // The surface is turned into its old-style entity so that Miss can judge the point
                // by an equation of its own.
                EXPECT_LT(std::visit(Miss{p}, surface.makeOldStyleEntity()), 1e-6) << trial;
            }
        };
        const aPoint start = spline.getPointAt(0);
        const aPoint end = spline.getPointAt(1);
        check(plane, plane.signedDistance(start), plane.signedDistance(end));
        check(sphere, sphere.power(start), sphere.power(end));
    }
}

TEST(Intersection, ASplineIsNotItsControlPolygon) {
    // With order 3 the curve is the parabola y = 2t(1 - t), whose top is (1, 0.5). The middle
    // control point (1, 1) is not on it, so the plane y = 1 misses.
    const c_NURBSCurve arch = splineThrough({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3);
    EXPECT_THAT(arch.intersectPlane({yUnitPoint, yAxis}), IsEmpty());
    EXPECT_THAT(arch.intersectPlane({originPoint, yAxis}),
                ElementsAre(IsAt(0, 0, 0), IsAt(2, 0, 0)));
    // A small ball around the top is crossed once on the way in and once on the way out.
    EXPECT_THAT(arch.intersectSphere({{1, 0.5, 0}, 0.1}), SizeIs(2));
    EXPECT_THAT(c_IntersectionResult(arch, c_Line({1, 0.5, 9}, zAxis)).points(),
                ElementsAre(IsAt(1, 0.5, 0)));
    // Only 0.001 above the top already counts as a miss.
    EXPECT_FALSE(c_IntersectionResult(arch, c_Line({1, 0.501, 9}, zAxis)).isComputed());
}

TEST(Intersection, CountsACrossingAtAKnotOnceAndGivesUpOnVeryMany) {
    const c_ArcNURBSCurve ring(c_Ellipse(), 0, TwoPi);
    // Both answers lie where two pieces of the ring join, so each could be found once from either
    // piece.
    EXPECT_THAT(c_IntersectionResult(ring, c_Line(originPoint, yAxis)).points(),
                UnorderedElementsAre(IsAt(0, 1, 0), IsAt(0, -1, 0)));
    // A curve laid over itself meets itself everywhere, and the search must end without an answer.
    EXPECT_FALSE(c_IntersectionResult(ring, ring).isComputed());

    // Runs from x = -1 to 20 at y = 0, which covers the whole saw.
    const c_NURBSCurve level({-1, 0, 0}, {20, 0, 0});
    std::vector<aPoint> saw;
    for (int i = 0; i < 15; ++i)
        saw.emplace_back(i, i % 2 - 0.5, 0);
    // Order 2 makes the spline follow its polygon: 15 points alternating between y = -0.5 and 0.5
    // have 14 legs, each crossing y = 0 once.
    EXPECT_EQ(c_IntersectionResult(splineThrough(saw, 2), level).numberOfItems(), 14);
    saw.emplace_back(15, 0.5, 0);
    // The 16th point adds a 15th crossing, and the whole answer is then refused rather than cut
    // short.
    EXPECT_FALSE(c_IntersectionResult(splineThrough(saw, 2), level).isComputed());
}

}  // namespace
}  // namespace vexal::test
