// Wireframes of shapes whose equations we know: the lines lie on the surface, stay on the face, and
// either close or end at its edges.
#include "parsed_sat.h"
#include "sat_builder.h"
#include "solids/wireframe/callback_device.h"
#include "solids/wireframe/renderer.h"
#include "support/geometry.h"

namespace vexal::test {
namespace {

using namespace solids;
using Field = std::function<double(const Point3d&)>;

// Serves as a distance and also as a share of the radius: `offSphere` divides by its radius, so a
// sphere of radius 5000 may be off by 5, one of radius 0.01 by 0.00001.
constexpr double TOLERANCE = 1e-3;

// A face without its own `depth` gets the constant 1, which is never 0 at a line's end, so
// `expectWireframe` then accepts closed lines alone.
struct Face {
    /// Zero on the surface.
    Field offSurface;
    /// Zero on the edges, positive between them.
    Field depth = [](const Point3d&) { return 1.0; };
};

/// At a slant to every axis, so that each shape on one shows its silhouettes.
constexpr Point3d OBLIQUE{1, 1, 1};

std::vector<SatPolyline> draw(const SatBuilder& sat, const SatDensity& density = {},
                              const Point3d& viewDirection = OBLIQUE) {
    return collectSatPolylines(satTextSource(sat.text()), density, viewDirection);
}

void expectWireframe(const std::vector<SatPolyline>& lines, std::size_t count, const Face& face) {
    EXPECT_EQ(lines.size(), count);
    for (const SatPolyline& line : lines) {
        for (const Point3d& p : line) {
            ASSERT_NEAR(face.offSurface(p), 0, TOLERANCE) << p;
            ASSERT_GT(face.depth(p), -TOLERANCE) << p;
        }
        // Two points can't close a line, so a two-point line whose ends coincide goes on to the
        // next check and fails there for having no length.
        if (line.size() > 2 && pointDistance(line.front(), line.back()) < TOLERANCE)
            continue;
        EXPECT_GT(pointDistance(line.front(), line.back()), TOLERANCE);
        // An open line has to stop on an edge, where the depth is 0. One that stops short inside
        // the face fails here; one that overshoots has already failed the depth check above.
        for (const Point3d& end : {line.front(), line.back()})
            EXPECT_NEAR(face.depth(end), 0, TOLERANCE) << end;
    }
}

double fromAxis(const Point3d& p) {
    return std::hypot(p.x, p.y);
}

double offCylinder(const Point3d& p) {
    return fromAxis(p) - 1;
}

double betweenBottomAndTop(const Point3d& p) {
    return std::min(p.z, 2 - p.z);
}

Field offSphere(double radius) {
    return [=](const Point3d& p) { return pointDistance(p, Point3d{}) / radius - 1; };
}

// Measures from the circle in the middle of the tube. With radii 1 and 2, a point on the axis has
// hypot(0 - 1, z) = 2, so the surface meets the axis at z = ±√3.
Field offTorus(double majorRadius, double minorRadius) {
    return
        [=](const Point3d& p) { return std::hypot(fromAxis(p) - majorRadius, p.z) - minorRadius; };
}

TEST(Wireframe, CylindersAndConesShowTheirCirclesFourRulingsAndTwoSilhouettes) {
    // Two circles, four rulings and two silhouettes make 8; a top of radius 0 has no circle, which
    // leaves 7.
    for (const double top : {1.0, 0.5, 1.5, 0.0}) {
        SCOPED_TRACE(top);
        const auto offCone = [=](const Point3d& p) {
            return fromAxis(p) - std::lerp(1, top, p.z / 2);
        };
        expectWireframe(draw(shapes::frustum(1, top)), top > 0 ? 8 : 7,
                        {offCone, betweenBottomAndTop});
    }
}

TEST(Wireframe, HalfACylinderHasHalfTheRulings) {
    const auto depth = [](const Point3d& p) { return std::min(p.y, betweenBottomAndTop(p)); };
    // The edges are two half circles and two straight sides. Seen along (1, 1, 1), a whole
    // cylinder has its silhouettes where x + y = 0; the one with x < 0 is in this half, which
    // leaves two rulings.
    expectWireframe(draw(shapes::halfCylinder()), 4 + 3, {offCylinder, depth});
}

TEST(Wireframe, RulingsEndAtAnIntersectionCurve) {
    const auto lines = draw(shapes::slantedCylinder());
    const auto depth = [](const Point3d& p) { return std::min(p.z, 2 + p.x / 2 - p.z); };
    expectWireframe(lines, 3 + 6, {offCylinder, depth});
    // Point 50 of the first line is near the lowest point of the slanted top, 2 - 1/2 = 1.5, and
    // that of the second near the highest, 2 + 1/2 = 2.5. Both checks rely on the order of the
    // lines.
    EXPECT_THAT(lines.at(0).at(50), IsWithin(0.03, Point3d{-1, 0, 1.5}));
    EXPECT_THAT(lines.at(1).at(50), IsWithin(0.03, Point3d{1, 0, 2.5}));
}

TEST(Wireframe, ASphereShowsTwelveCirclesAndItsOutline) {
    expectWireframe(draw(shapes::sphere(2)), 13, {offSphere(2)});
}

TEST(Wireframe, HalfASphereKeepsWhatIsAboveItsRim) {
    // The rim, eight upright half circles, two level circles and half the outline.
    for (const double radius : {2.0, -2.0, 0.01, 5000.0}) {
        SCOPED_TRACE(radius);
        // Scaled as in `offSphere`, so that one tolerance suits all four radii. The absolute value
        // keeps the height positive above the rim when the radius is negative.
        const auto height = [=](const Point3d& p) { return p.z / std::abs(radius); };
        expectWireframe(draw(shapes::hemisphere(radius)), 12,
                        {offSphere(std::abs(radius)), height});
    }
}

TEST(Wireframe, ASphereShowsItsCirclesBeyondTheReachOfItsEdges) {
    // The lines of a whole rim, with the rim in two.
    const auto height = [](const Point3d& p) { return p.z / 2; };
    expectWireframe(draw(shapes::hemisphereWithSplitRim()), 13, {offSphere(2), height});

    // Both rims; four rulings and two silhouettes on the wall; on the sphere the four level
    // circles, the four upright ones that pass the hole, the four that it cuts in two, and the
    // outline.
    const Face drilled{
        [](const Point3d& p) {
            // A point may lie on either surface, so the smaller error counts. The two meet where
            // 1² + z² = 2², at z = ±√3, which is where the depth below ends.
            return std::min(std::abs(offSphere(2)(p)), std::abs(offCylinder(p)));
        },
        [](const Point3d& p) { return std::min(fromAxis(p) - 1, std::sqrt(3.0) - std::abs(p.z)); }};
    expectWireframe(draw(shapes::drilledSphere()), 2 + 6 + 4 + 4 + 2 * 4 + 1, drilled);
}

TEST(Wireframe, ATorusShowsBothFamiliesOfCircles) {
    expectWireframe(draw(shapes::torus(3, 1)), 8, {offTorus(3, 1)});
    // The meridians of one without a hole end on its axis.
    expectWireframe(draw(shapes::torus(1, 2)), 8, {offTorus(1, 2), fromAxis});
}

TEST(Wireframe, AQuarterTorusHasFourArcsAndOneMeridian) {
    const auto depth = [](const Point3d& p) { return std::min(p.x, p.y); };
    expectWireframe(draw(shapes::quarterTorus()), 2 + 5, {offTorus(3, 1), depth});
}

TEST(Wireframe, ASplineFaceHasIsoCurvesOnlyOnRequest) {
    const Face saddle{[](const Point3d& p) { return p.z - p.x * p.y; },
                      [](const Point3d& p) {
                          return std::min({p.x, p.y, 1 - p.x - p.y});
                      }};
    expectWireframe(draw(shapes::saddle()), 3, saddle);
    expectWireframe(draw(shapes::saddle(), {.nurbsIsoCurveCount = 3}), 3 + 6, saddle);
}

TEST(Wireframe, AnIsoCurveCutOnceRunsToTheBorderOfItsSurface) {
    const auto depth = [](const Point3d& p) { return std::min({p.x, p.y, 1 - p.x - p.y}); };
    // The slanting side is the one edge left, so an iso-curve is cut there once. Its other end has
    // to lie on the border x = 0 or y = 0, where the depth is 0 too.
    expectWireframe(draw(shapes::saddle(false), {.nurbsIsoCurveCount = 3}), 1 + 6,
                    {[](const Point3d& p) { return p.z - p.x * p.y; }, depth});
}

TEST(Wireframe, ASilhouetteThatIsAnEdgeIsNotDrawnAgain) {
    struct : aGLDevice {
        void vertex3d(double, double, double) override { ++vertices; }
        int vertices = 0;
    } device;
    const ParsedSat sat(shapes::halfCylinder().text());
    GL_Renderer(*sat.parser.bodies().at(0), {.viewDirection = yAxis}, device, {}).renderBody(0);
    // Seen along y, the silhouettes of this cylinder lie at y = 0, x = ±1, on its two straight
    // edges. A silhouette reaches `vertex3d` as two vertices, so drawing either one again would
    // raise the count above 4.
    EXPECT_EQ(device.vertices, 2 * 2);
}

TEST(Wireframe, ASurfaceOfRevolutionHasMeridiansAndParallelsOnlyOnRequest) {
    const Face barrel{[](const Point3d& p) { return fromAxis(p) - (1 + p.z - p.z * p.z / 2); },
                      betweenBottomAndTop};
    expectWireframe(draw(shapes::barrel()), 2, barrel);

    std::vector<SatPolyline> lines;
    // `begin` opens a polyline and `vertex` adds to the last one, so a `begin` has to come first.
    // The callbacks hold `lines` by reference, which must therefore outlive the device.
    const SATRenderParams params{.begin = [&](PrimitiveMode) { lines.emplace_back(); },
                                 .end = [] {},
                                 .vertex = [&](const Point3d& p) { lines.back().push_back(p); }};
    const ParsedSat sat(shapes::barrel().text());
    aCallbackGLDevice device(params);
    GL_Renderer(*sat.parser.bodies().at(0), {.rotSurCount = 4}, device, {}).renderBody(0);
    // A parallel, the only ray on such a surface, meets no edge here and so stays undecided.
    expectWireframe(lines, 2 + 4, barrel);
    // At z = 1 the slope of the radius, 1 - z, is 0, so the normal points straight out from the
    // axis. The sign counts too: an inward normal would be 2 away.
    EXPECT_THAT(aPoint(sat.firstFace().faceNormal({0, 1.5, 1})).distanceTo({0, 1, 0}),
                testing::Lt(TOLERANCE));
}

TEST(Wireframe, ABodyIsTurnedScaledAndMovedByItsTransform) {
    SatBuilder sat = shapes::frustum(1, 1);
    // Takes the body's (x, y, z) to 2 · (z, x, y) + (10, 20, 30), so (1, 0, 2) lands at (14, 22,
    // 30). The loop below undoes this: (2, 0, 4) / 2 is (1, 0, 2) again.
    sat.transform("0 1 0  0 0 1  1 0 0  10 20 30 2");
    std::vector<SatPolyline> lines = draw(sat);

    // Silhouettes stay those of the model's view, wherever the body's axis points.
    const Point3d silhouette = lines.back().front() - Point3d{10, 20, 30};
    // The axis now runs along x, so the normals of the wall are (0, y, z), square to the view (1,
    // 1, 1) where y + z = 0. This needs a silhouette to be the last line drawn.
    EXPECT_NEAR(silhouette.y + silhouette.z, 0, TOLERANCE);
    for (SatPolyline& line : lines)
        for (Point3d& p : line)
            p = Point3d{p.y - 20, p.z - 30, p.x - 10} / 2;
    expectWireframe(lines, 8, {offCylinder, betweenBottomAndTop});
}

/// The closed lines that are great circles of the sphere, square to the view.
std::size_t countOutlines(const std::vector<SatPolyline>& lines, const Point3d& centre,
                          double radius, const Point3d& viewDirection) {
    // With a unit vector, the dot product below is the distance from the plane through the centre,
    // so it can share its tolerance with the radius.
    const Point3d towardsViewer = normalizeVector(viewDirection);
    return std::ranges::count_if(lines, [&](const SatPolyline& line) {
        return pointDistance(line.front(), line.back()) < TOLERANCE &&
               std::ranges::all_of(line, [&](const Point3d& p) {
                   return std::abs(pointDistance(p, centre) - radius) < TOLERANCE &&
                          std::abs(dot(p - centre, towardsViewer)) < TOLERANCE;
               });
    });
}

TEST(Wireframe, ASphereIsOutlinedByTheGreatCircleSquareToTheView) {
    for (const Point3d& view : {Z_AXIS, X_AXIS, Point3d{1, -2, 3}, OBLIQUE}) {
        SCOPED_TRACE(view);
        // Exactly one: an outline drawn twice fails as well, and so does a circle of the face that
        // falls on the outline.
        EXPECT_EQ(countOutlines(draw(shapes::sphere(2), {}, view), {}, 2, view), 1u);
    }
    // The body's transform turns the view into the body's coordinates, and the outline back.
    SatBuilder placed = shapes::sphere(2);
    placed.transform("0 1 0  0 0 1  1 0 0  10 20 30 1");
    EXPECT_EQ(countOutlines(draw(placed, {}, Z_AXIS), {10, 20, 30}, 2, Z_AXIS), 1u);
}

TEST(Wireframe, ConesAndCylindersSeenFromTheSideShowTheirContours) {
    // Seen along x, the contours lie in the plane x = 0, through the axis.
    const auto isContour = [](const SatPolyline& line, double side, double top) {
        return line.size() == 2 && ((pointDistance(line[0], {0, side, 0}) < TOLERANCE &&
                                     pointDistance(line[1], {0, side * top, 2}) < TOLERANCE) ||
                                    (pointDistance(line[1], {0, side, 0}) < TOLERANCE &&
                                     pointDistance(line[0], {0, side * top, 2}) < TOLERANCE));
    };
    for (const double top : {1.0, 0.5}) {
        SCOPED_TRACE(top);
        const std::vector<SatPolyline> lines = draw(shapes::frustum(1, top), {}, X_AXIS);
        for (const double side : {1.0, -1.0})
            EXPECT_EQ(
                std::ranges::count_if(
                    lines, [&](const SatPolyline& line) { return isContour(line, side, top); }),
                1)
                << side;
    }
}

TEST(Wireframe, OnlyFiniteVerticesLeaveAndTheTolerancesStay) {
    SatBuilder sat = shapes::polygon({{0, 0, 0}, {1, 0, 0}, {0, 1e300, 0}});
    // The far corner is finite in the text, but 1e300 times 1e100 is past the largest double. The
    // two edges that meet there are dropped, and the third is kept.
    sat.transform("1 0 0  0 1 0  0 0 1  0 0 0 1e100");
    EXPECT_THAT(draw(sat), testing::ElementsAre(SatPolyline{{0, 0, 0}, {1e100, 0, 0}}));
    EXPECT_EQ(coincTol, Tolerances{}.coincidence);
}

TEST(Wireframe, ManyEdgesOnOneHugeCurveAreDrawnOnlyInPart) {
    constexpr int COUNT = 1000;
    std::string knots;
    std::string points;
    for (int i = 0; i < COUNT; ++i) {
        knots += fields({i * 1.0, i == 0 || i == COUNT - 1 ? 3.0 : 1.0});
        points += fields({i * 1.0, i % 2 * 1.0, 0});
    }
    SatBuilder sat;
    const int curve =
        sat.add("intcurve-curve",
                " forward { exactcur nubs 3 open " + std::to_string(COUNT) + knots + points +
                    " 0 5 0 0 0 0 0 null_surface null_surface nullbs nullbs I I } I I");
    SatBuilder::Loop loop;
    // The edges share one curve record and have no vertices to bound them, so each stands for the
    // entire curve.
    for (int i = 0; i < COUNT; ++i)
        loop.push_back({sat.edge(-1, -1, curve)});
    sat.face(sat.plane({}, Z_AXIS), {loop});

    const std::size_t drawn = draw(sat).size();
    // Some lines have to come out before the limit sets in, but fewer than 200 of the 1000.
    EXPECT_GT(drawn, 10u);
    EXPECT_LT(drawn, COUNT / 5u);
    EXPECT_EQ(draw(shapes::sphere(1)).size(), 13u) << "the next text starts afresh";
}

TEST(Wireframe, SoundModelsStayFarBelowTheWorkLimit) {
    for (const SatBuilder& sat : {shapes::slantedCylinder(), shapes::hemisphere(1),
                                  shapes::sphere(1), shapes::quarterTorus(), shapes::torus(1, 2)}) {
        const Work before = workDone;
        draw(sat);
        EXPECT_LT(workDone - before, 500'000u);
    }
}

TEST(Wireframe, EachBodyIsAListInItsOwnColours) {
    struct Recorder : aGLDevice {
        void newList(int id, int) override { log += "list" + std::to_string(id); }
        void color3f(float red, float, float) override { log += " " + std::to_string(int(red)); }
        void vertex3d(double, double, double) override { log += '.'; }
        void endList() override { log += " end"; }
        std::string log;
    } device;
    const ParsedSat sat(shapes::frustum(1, 1).text());
    const GL_RenderOptions options{
        .isoCurveCount = 1, .bodyColor = {1}, .silhouetteColor = {2}, .isoCurveColor = {3}};
    GL_Renderer(*sat.parser.bodies().at(0), options, device, {}).renderBody(7);
    // One ruling gives two dots in colour 3, two silhouettes give four in colour 2, and the body's
    // colour returns before the list ends. The circles leave no dots, so they don't pass through
    // `vertex3d`.
    EXPECT_EQ(device.log, "list7 1 3.. 2.... 1 end");
}

TEST(Wireframe, ColoursNestAroundWhatTheyBelongTo) {
    struct Recorder : aGLDevice {
        void begin(PrimitiveMode) override { log += "line "; }
        void color3dv(std::span<const double, 3> rgb) override { log += rgb[0] ? "red " : "blue "; }
        void pushAttrib(int) override { log += "( "; }
        void popAttrib() override { log += ") "; }
        std::string log;
    };
    // Records are numbered from 0 in the order of the text: body 0, its colour 1, lump 2, shell 3,
    // wire 4, its colour 5, coedge 6, edge 7, vertex 8, curve 9. A record put in between shifts
    // the later numbers, and the `$` references have to follow.
    const ParsedSat sat(400, "body $1 $2 $-1 $-1 # color-adesk-attrib $-1 $-1 $-1 $0 1 # "
                             "lump $-1 $-1 $3 $0 # shell $-1 $-1 $-1 $-1 $4 $2 # "
                             "wire $5 $-1 $6 $3 $-1 out # colour-tsl-attrib $-1 $-1 $-1 $4 5 # "
                             "coedge $-1 $6 $6 $-1 $7 forward $4 $-1 # "
                             "edge $-1 $8 $8 $6 $9 forward # vertex $-1 $7 $-1 # "
                             "straight-curve $-1 0 0 0 1 0 0 I I #");
    const acis_Body& body = *sat.parser.bodies().at(0);
    Recorder device;
    GL_Renderer(body, {}, device, {}).renderBody(0);
    GL_Renderer(body, {.tslColors = false}, device, {}).renderBody(1);
    // Both drawings go to one log. In the second, with `tslColors` off, neither blue nor a line
    // appears, but the body's colour keeps its push and pop.
    EXPECT_EQ(device.log, "( red ( blue line ) ) ( red ) ");
}

TEST(Wireframe, TolerancesFollowTheHintAndTheModel) {
    const ScopedTolerances restore;
    const aBoundingBox radiusFour = aBoundingBox(originPoint).extend({8, 0, 0});
    setTolerances(5, radiusFour);
    EXPECT_DOUBLE_EQ(coincTol, 0.001);
    // What the squared radius gains when the tolerance is added to the radius: (4 + 0.001)² - 4² =
    // 0.008001.
    EXPECT_DOUBLE_EQ(BasicDistanceSquaredTol, 0.008001);
    setTolerances(3, radiusFour);
    EXPECT_DOUBLE_EQ(BasicAngleTol, 5.05e-4);
    setTolerances(10, aBoundingBox(originPoint));
    EXPECT_DOUBLE_EQ(BasicDistanceTol, 25 * 2.5e-4);
}

TEST(FaceClassification, TellsTheSidesOfTheBoundaryApart) {
    struct Case {
        SatBuilder shape;
        // All three points lie on the shape's surface, even the outside one, so the boundary has
        // to decide and not the distance: at z = 3 the cone, continued past its top, has the
        // radius 1 - 0.5 · 3 / 2 = 0.25.
        aPoint inside, onEdge, outside;
    };
    const Case cases[] = {
        {shapes::hemisphere(1), {0.6, 0, 0.8}, {0, 1, 0}, {0.6, 0, -0.8}},
        {shapes::frustum(1, 0.5), {0, 0.75, 1}, {0, 1, 0}, {0, 0.25, 3}},
        {shapes::quarterTorus(), {2.4, 3.2, 0}, {4, 0, 0}, {2.4, -3.2, 0}},
        {shapes::saddle(), {0.2, 0.7, 0.14}, {0.5, 0, 0}, {0.8, 0.9, 0.72}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inside);
        const ParsedSat sat(c.shape.text());
        setTolerances(5, sat.parser.getModelBoundingBox());
        const double tolerance = BasicDistanceTol;
        EXPECT_EQ(sat.firstFace().classify(c.inside), FaceClass::Inside);
        EXPECT_EQ(sat.firstFace().classify(c.onEdge), FaceClass::Inside);
        EXPECT_EQ(sat.firstFace().classify(c.outside), FaceClass::Outside);
        // Classifying must leave the global tolerance as it was for the next caller.
        EXPECT_EQ(BasicDistanceTol, tolerance);
    }
}

}  // namespace
}  // namespace vexal::test
