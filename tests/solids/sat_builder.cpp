/*
 * Writes SAT text of version 400 for small test shapes, one record at a time. The calls that add
 * an edge, a curve or a surface return the record's number, which later calls use as a pointer, so
 * a thing is made before what refers to it. The records are numbered by their place in the text:
 * body, lump and shell come first as 0 to 2, and text() writes them in front of the stored ones. A
 * face writes its loops and coedges together with itself and joins the shell's chain, which text()
 * starts from the last face. The shapes at the end are put together from these calls.
 */
#include "sat_builder.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vexal::test {
namespace {

// The stored records begin right after the shell, at number 3. This has to agree with the three
// records that text() writes first.
constexpr int SHELL = 2;

// A number of -1 comes out as $-1, the null pointer.
std::string pointers(std::initializer_list<int> numbers) {
    std::string text;
    for (const int number : numbers)
        text += " $" + std::to_string(number);
    return text;
}

std::string sense(bool reversed) {
    return reversed ? " reversed" : " forward";
}

// The slope is the change of radius per unit of height, written as a sine and a cosine. A slope of
// 0 gives 0 and 1, a cylinder; a slope of -1 gives -0.707 and 0.707, a cone that narrows upwards.
int cone(SatBuilder& sat, double radius, double slope) {
    const double cosine = 1 / std::hypot(1, slope);
    return sat.add("cone-surface", " 0 0 0 0 0 1" + fields({radius, 0, 0, 1}) + " I I" +
                                       fields({slope * cosine, cosine}) + " 1 forward I I I I");
}

int sphereSurface(SatBuilder& sat, double radius) {
    return sat.add("sphere-surface", fields({0, 0, 0, radius}) + " 1 0 0 0 0 1 forward_v I I I I");
}

int torusSurface(SatBuilder& sat, double majorRadius, double minorRadius) {
    return sat.add("torus-surface", " 0 0 0 0 0 1" + fields({majorRadius, minorRadius}) +
                                        " 1 0 0 forward_v I I I I");
}

// Begins with the sense and not with a type, so the same text fits a curve record and a curve
// nested in a surface, as in barrel().
std::string exactCurve(const std::string& nurbs) {
    return " forward { exactcur " + nurbs + " 0 null_surface null_surface nullbs nullbs I I } I I";
}

}  // namespace

std::string fields(std::initializer_list<double> numbers) {
    std::string text;
    for (const double number : numbers) {
        // to_chars gives the shortest digits that read back as the same double, whatever the
        // locale. It writes no terminating zero, so the text is appended up to the end it returns.
        std::array<char, 32> digits{};
        text += ' ';
        text.append(digits.data(), std::to_chars(digits.data(), &digits.back(), number).ptr);
    }
    return text;
}

std::string fields(const Point3d& p) {
    return fields({p.x, p.y, p.z});
}

int SatBuilder::nextNumber() const {
    return SHELL + 1 + static_cast<int>(records_.size());
}

// The null pointer in front is the attribute field that the records begin with, so data starts at
// the field after it.
int SatBuilder::add(const std::string& type, const std::string& data) {
    records_.push_back(type + " $-1" + data + " #\n");
    return nextNumber() - 1;
}

int SatBuilder::vertex(const Point3d& p) {
    // The point is an argument and is therefore added first: the vertex comes one number after it.
    const int number = add("vertex", pointers({-1, add("point", fields(p))}));
    vertices_.emplace_back(number, p);
    return number;
}

// The curve may be -1, for an edge that is a mere point such as the apex of a cone.
int SatBuilder::edge(int start, int end, int curve, bool reversed) {
    return add("edge", pointers({start, end, -1, curve}) + sense(reversed));
}

// Both numbers must come from vertex() on this same builder, since the positions are looked up
// among the vertices it remembers. The direction keeps the length of the edge.
int SatBuilder::straightEdge(int start, int end) {
    const auto at = [&](int number) {
        return std::ranges::find(vertices_, number, &std::pair<int, Point3d>::first)->second;
    };
    return edge(start, end,
                add("straight-curve", fields(at(start)) + fields(at(end) - at(start)) + " I I"));
}

// The last vector gives both the radius, by its length, and the place where the circle starts.
int SatBuilder::circle(const Point3d& centre, const Point3d& normal, const Point3d& radius) {
    return add("ellipse-curve", fields(centre) + fields(normal) + fields(radius) + " 1 I I");
}

// The edge starts and ends at one vertex, which sits at the circle's own start.
int SatBuilder::circleEdge(const Point3d& centre, const Point3d& normal, const Point3d& radius) {
    const int seam = vertex(centre + radius);
    return edge(seam, seam, circle(centre, normal, radius));
}

int SatBuilder::plane(const Point3d& root, const Point3d& normal) {
    return add("plane-surface", fields(root) + fields(normal) + " 1 0 0 forward_v I I I I");
}

void SatBuilder::face(int surface, const std::vector<Loop>& loops, bool reversed) {
    // The loops point to their face before it is written, so its number is worked out ahead: a
    // loop takes one record for each coedge and one for itself. Two loops of one edge each, begun
    // at number 10, take 10 to 13 and make the face 14.
    int faceNumber = nextNumber();
    for (const Loop& loop : loops)
        faceNumber += static_cast<int>(loop.size()) + 1;

    // Stays -1 for a face without loops, which is then the whole of its surface.
    int firstLoop = -1;
    for (const Loop& loop : loops) {
        const int first = nextNumber();
        const int count = static_cast<int>(loop.size());
        for (int i = 0; const Use& use : loop) {
            // Next and previous go round the loop; adding count before the subtraction keeps the
            // index from going negative. A lone coedge names itself both times. The loop is
            // written straight after its coedges, at first + count.
            add("coedge",
                pointers({first + (i + 1) % count, first + (i + count - 1) % count, -1, use.edge}) +
                    sense(use.reversed) + pointers({first + count, -1}));
            ++i;
        }
        // The new loop names the one before it as its next, so the chain runs from the last loop
        // to the first.
        firstLoop = add("loop", pointers({firstLoop, first, faceNumber}));
    }
    // The face is put in front of those already there, which makes the last one added the first in
    // the shell.
    firstFace_ = add("face", pointers({firstFace_, firstLoop, SHELL, -1, surface}) +
                                 sense(reversed) + " single");
}

void SatBuilder::transform(const std::string& thirteenNumbers) {
    // The numbers are nine for the matrix, three for the shift and one for the scale. The flags
    // are the same for any matrix given.
    transform_ = add("transform", ' ' + thirteenNumbers + " rotate no_reflect no_shear");
}

std::string SatBuilder::text() const {
    // Strings in the header carry their length in front: 5 for the first, 8 for the second with
    // its space, 0 for an empty one.
    std::string text = "400 0 1 0\n5 Vexal 8 SAT test 0\n1 1e-06 1e-10\n";
    text += "body" + pointers({-1, 1, -1, transform_}) + " #\n";
    text += "lump" + pointers({-1, -1, SHELL, 0}) + " #\n";
    text += "shell" + pointers({-1, -1, -1, firstFace_, -1, 1}) + " #\n";
    for (const std::string& record : records_)
        text += record;
    return text + "End-of-ACIS-data";
}

// The corners must share one height, that of the first, because the plane is level. There must be
// at least one corner.
SatBuilder shapes::polygon(const std::vector<Point3d>& corners) {
    SatBuilder sat;
    std::vector<int> vertices;
    for (const Point3d& corner : corners)
        vertices.push_back(sat.vertex(corner));
    SatBuilder::Loop loop;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        loop.push_back({sat.straightEdge(vertices[i], vertices[(i + 1) % vertices.size()])});
    sat.face(sat.plane(corners[0], Z_AXIS), {loop});
    return sat;
}

SatBuilder shapes::frustum(double bottomRadius, double topRadius) {
    SatBuilder sat;
    const int bottom = sat.circleEdge({}, Z_AXIS, {bottomRadius, 0, 0});
    // The bottom faces down, so its rim is used backwards. The side uses the same edge forwards,
    // and the top works the other way about.
    sat.face(sat.plane({}, -Z_AXIS), {{{bottom, true}}});
    int top = 0;
    if (topRadius > 0) {
        top = sat.circleEdge({0, 0, 2}, Z_AXIS, {topRadius, 0, 0});
        sat.face(sat.plane({0, 0, 2}, Z_AXIS), {{{top}}});
    } else {
        const int apex = sat.vertex({0, 0, 2});
        // A cone has no rim at its tip. An edge without a curve, from the apex to itself, closes
        // the side there.
        top = sat.edge(apex, apex, -1);
    }
    // The height is 2, hence the division. From radius 1 to 0 the slope is -0.5.
    sat.face(cone(sat, bottomRadius, (topRadius - bottomRadius) / 2), {{{bottom}}, {{top, true}}});
    return sat;
}

SatBuilder shapes::halfCylinder() {
    SatBuilder sat;
    const int a = sat.vertex({1, 0, 0});
    const int b = sat.vertex({-1, 0, 0});
    const int c = sat.vertex({-1, 0, 2});
    const int d = sat.vertex({1, 0, 2});
    const int bottom = sat.edge(a, b, sat.circle({}, Z_AXIS, X_AXIS));
    // The circle runs anticlockwise, which would lead from c to d by way of negative y. The
    // reversed sense takes it over positive y, above the bottom arc.
    const int top = sat.edge(c, d, sat.circle({0, 0, 2}, Z_AXIS, X_AXIS), true);
    sat.face(cone(sat, 1, 0),
             {{{bottom}, {sat.straightEdge(b, c)}, {top}, {sat.straightEdge(a, d), true}}});
    return sat;
}

SatBuilder shapes::slantedCylinder() {
    // A full circle as a rational quadratic of four quarter spans, with double knots where they
    // meet.
    std::string rim = "nurbs 2 closed 5 0 2 1 2 2 2 3 2 4 2";
    for (int i = 0; i <= 8; ++i) {
        // The odd points are the corners of the square round the circle, at weight sqrt(0.5): for
        // i = 1, x is 0.707 / 0.707 = 1. The height 2 + x / 2 puts the whole rim in one slanted
        // plane, while seen from above it remains the unit circle.
        const double weight = i % 2 == 0 ? 1 : std::sqrt(0.5);
        const double x = std::cos(i * PI / 4) / weight;
        rim += fields({x, std::sin(i * PI / 4) / weight, 2 + x / 2, weight});
    }
    SatBuilder sat;
    const int bottom = sat.circleEdge({}, Z_AXIS, X_AXIS);
    // Two edges share the rim, and one of them runs over its seam.
    const int curve = sat.add("intcurve-curve", exactCurve(rim));
    const int a = sat.vertex({0, 1, 2});
    const int b = sat.vertex({0, -1, 2});
    sat.face(cone(sat, 1, 0),
             {{{bottom}}, {{sat.edge(a, b, curve), true}, {sat.edge(b, a, curve), true}}});
    return sat;
}

SatBuilder shapes::sphere(double radius) {
    SatBuilder sat;
    // No loops: the face is the complete sphere.
    sat.face(sphereSurface(sat, radius), {});
    return sat;
}

SatBuilder shapes::hemisphere(double radius) {
    SatBuilder sat;
    const int rim = sat.circleEdge({}, Z_AXIS, {radius, 0, 0});
    // A negative radius goes into the surface as it is, and the rim is then used backwards.
    sat.face(sphereSurface(sat, radius), {{{rim, radius < 0}}});
    return sat;
}

SatBuilder shapes::hemisphereWithSplitRim() {
    SatBuilder sat;
    const int a = sat.vertex({2, 0, 0});
    const int b = sat.vertex({-2, 0, 0});
    // Each half has a circle of its own, as if the rim had been drawn as two arcs.
    const int first = sat.edge(a, b, sat.circle({}, Z_AXIS, {2, 0, 0}));
    const int second = sat.edge(b, a, sat.circle({}, Z_AXIS, {2, 0, 0}));
    sat.face(sphereSurface(sat, 2), {{{first}, {second}}});
    return sat;
}

SatBuilder shapes::drilledSphere() {
    // A hole of radius 1 leaves a sphere of radius 2 at the height where 1 + h * h = 4.
    const double rimHeight = std::sqrt(3.0);
    SatBuilder sat;
    const int top = sat.circleEdge({0, 0, rimHeight}, Z_AXIS, X_AXIS);
    const int bottom = sat.circleEdge({0, 0, -rimHeight}, Z_AXIS, X_AXIS);
    // The wall of the hole faces its axis. Faces are drawn last first, and so the sphere first.
    sat.face(cone(sat, 1, 0), {{{top}}, {{bottom, true}}}, true);
    sat.face(sphereSurface(sat, 2), {{{top, true}}, {{bottom}}});
    return sat;
}

SatBuilder shapes::torus(double majorRadius, double minorRadius) {
    SatBuilder sat;
    sat.face(torusSurface(sat, majorRadius, minorRadius), {});
    return sat;
}

SatBuilder shapes::quarterTorus() {
    SatBuilder sat;
    // The two circles are cross-sections of the tube, a quarter turn apart. One starts at the top
    // of the tube and the other at the bottom, so their seams do not line up.
    const int first = sat.circleEdge({3, 0, 0}, Y_AXIS, Z_AXIS);
    const int last = sat.circleEdge({0, 3, 0}, X_AXIS, -Z_AXIS);
    sat.face(torusSurface(sat, 3, 1), {{{first}}, {{last}}});
    return sat;
}

SatBuilder shapes::saddle(bool withBorderEdges) {
    SatBuilder sat;
    const int a = sat.vertex({});
    const int b = sat.vertex(X_AXIS);
    const int c = sat.vertex(Y_AXIS);
    // The curve lies on the surface z = x * y above the line x + y = 1: halfway along, its poles
    // give (0.5, 0.5, 0.25).
    const int parabola =
        sat.add("intcurve-curve", exactCurve("nubs 2 open 2 0 2 1 2  1 0 0  .5 .5 .5  0 1 0"));
    const int surface =
        sat.add("spline-surface", " forward { exactsur nubs 1 1 open open none none 2 2 "
                                  "0 1 1 1  0 1 1 1  0 0 0  1 0 0  0 1 0  1 1 1 0 } I I I I");
    // Without the border edges the loop holds the parabola alone and is open, from b to c. With
    // them it goes on round the corner a, along the two axes where the surface has height 0.
    SatBuilder::Loop loop{{sat.edge(b, c, parabola)}};
    if (withBorderEdges)
        loop = {{sat.straightEdge(a, b)}, loop[0], {sat.straightEdge(c, a)}};
    sat.face(surface, {loop});
    return sat;
}

SatBuilder shapes::barrel() {
    SatBuilder sat;
    const int bottom = sat.circleEdge({}, Z_AXIS, X_AXIS);
    const int top = sat.circleEdge({0, 0, 2}, Z_AXIS, X_AXIS);
    // The profile bulges from radius 1 at both ends to 0.25 + 1 + 0.25 = 1.5 at height 1, and is
    // turned about the z axis.
    const std::string profile = exactCurve("nubs 2 open 2 0 2 1 2  1 0 0  2 0 1  1 0 2");
    const int surface = sat.add("spline-surface", " forward { rotsur intcurve" + profile +
                                                      " 0 0 0 0 0 1 I I I I 0 0 } I I I I");
    sat.face(surface, {{{bottom}}, {{top, true}}}, true);
    return sat;
}

}  // namespace vexal::test
