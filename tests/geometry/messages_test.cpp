// What the library writes: its warnings, and the traces behind its switches.
#include "geometry/printing.h"
#include "geometry/random_shapes.h"
#include "geometry/surfaces/cone.h"
#include "geometry/surfaces/cylinder.h"
#include "geometry/surfaces/plane.h"
#include "geometry/surfaces/torus.h"

#include <functional>

namespace vexal::test {
namespace {

using ::testing::HasSubstr;

// An action and a fragment of the text it should cause. The actions may hold references to a
// test's locals, so a Message must not outlive them.
struct Message {
    std::function<void()> cause;
    std::string text;
};

// Runs the cause under the given switches and returns what it wrote, std::cout first and then
// std::cerr, whatever order it was written in. The switches are global, and afterwards they are
// all turned off rather than put back to their former state.
std::string written(const Message& message, const TraceSwitches& switches = {}) {
    Overheard output(std::cout);
    Overheard errors(std::cerr);
    trace = switches;
    message.cause();
    trace = {};
    return output.take() + errors.take();
}

TEST(GeometryMessages, TracesAppearOnlyWhenSwitchedOn) {
    const c_EllCylinder tube(originPoint, xAxis, zAxis, 2, 1);
    const c_Torus lemon(originPoint, xAxis, zAxis, -1, 2);
    OldIntersectionList list;
    // Each cause runs twice below, first with the switches off and then with them on, so it must
    // give the same result when repeated.
    const Message traces[] = {
        {[&] { c_Plane().intersect(c_Line(), list); }, "c_Surface::intersect called.\n"},
        {[&] { lemon.makeOldStyleEntity(); }, "making NULL entity (c_Torus).\n"},
        {[&] { lemon.c_Surface::normalAt({}); }, "normalAt returning a zero vector.\n"},
        {[] { c_Plane(originPoint, zeroVector).getNormal(); }, "vectorLength=0\nAttempt to create"},
        {[] { c_EllCone({}, xAxis, zAxis, 1, 2).makeOldStyleEntity(); }, "right circular cone"},
        {[&] { tube.makeOldStyleEntity(); }, "right circular cylinder"},
        {[&] { tube.normalAt(zUnitPoint); }, "point on axis"},
        {[&] { tube.intersect(c_Line(), list); }, "line parallel to axis.\n"},
        {[&] { tube.intersect(c_Plane({}, xAxis), list); }, "handleDegenerateSlice.\n"},
        {[&] {
             // The plane that cuts this tube in a circle; it is neither parallel to the axis nor
             // square to it.
             tube.intersect(c_Plane({}, {0, std::sqrt(3), 1}), list);
         },
         "0 intersections.\n"},
        {[&] { lemon.generateCircles(1); }, "WARNING: 'lemon'"},
        {[&] { lemon.majorCircle(3); }, "theta too large.\n"},
        {[&] { lemon.majorCircle(-3); }, "theta too small.\n"},
        {[&] { lemon.intersect(c_Line(), list); }, "----> c_Torus::intersect(c_Line( "},
    };
    for (const Message& message : traces) {
        EXPECT_EQ(written(message), "");
        // All three switches are on together, so this does not tell which of them governs a
        // message.
        EXPECT_THAT(written(message, {true, true, true}), HasSubstr(message.text));
    }
}

TEST(GeometryMessages, WarningsNeedNoSwitch) {
    // The using-declaration makes the inherited member public here, so the test can size an empty
    // curve by hand.
    struct Blank : c_NURBSCurve {
        using c_NURBSCurve::specifyNCtlPtsAndOrder;
    } blank;
    const c_RatBezierCurve bezier;
    // An infinite radius lets the plane section reach its "no maxima" warning.
    const c_EllCylinder tube(originPoint, xAxis, zAxis, HUGE_VAL, 1);
    std::vector<aPoint> points;
    OldIntersectionList list;
    const Message warnings[] = {
        {[&] { blank.specifyNCtlPtsAndOrder(0, 2); }, "allocateArrays: mNumberCtlPts=0.\n"},
        {[&] { blank.specifyNCtlPtsAndOrder(2, 0); }, "allocateArrays: order=0.\n"},
        {[&] {
             // The first call gives the curve its sizes; it is the second that overrides them.
             blank.specifyNCtlPtsAndOrder(2, 2);
             blank.specifyNCtlPtsAndOrder(3, 2);
         },
         "Overriding previous settings.\n"},
        {[&] { bezier.tangentAt({}); }, "tangentAt(const aPoint& p) const called\n"},
        {[&] { bezier.endGame(bezier, points, 1, EndGameStrategy{2}); }, "Bad strategy.\n"},
        {[&] { tube.intersect(c_Plane(), list); }, "(plane): no maxima.\n"},
        {[&] {
             // Holds only until the lambda returns, so the other causes keep the normal
             // tolerances.
             const ScopedTolerances exact({.unit = 0});
             tube.intersect(c_Plane(xUnitPoint, xAxis), list);
         },
         "(plane): axis did not intersect plane.\n"},
        {[&] {
             const ScopedTolerances exact({.unit = 0});
             // The plane contains the axis. In the trace test such a plane goes to
             // handleDegenerateSlice; with a unit tolerance of 0 the call ends in this warning
             // instead.
             tube.intersect(c_Plane(originPoint, xAxis), list);
         },
         "(plane): no ellipse center.\n"},
    };
    // No switches are passed, so the text must appear with tracing off.
    for (const Message& message : warnings)
        EXPECT_THAT(written(message), HasSubstr(message.text));
}

}  // namespace
}  // namespace vexal::test
