/*
 * Checks how arcs, ellipses and bent spans are cut into chords. One test draws curves on a canvas
 * and measures the strokes against closely spaced points of the exact curve; others ask for the
 * chord counts directly. A curve resolution of 0 leaves the count to the context's curveScale, and
 * any other resolution used here sets it outright. While the context only measures, or has a
 * tracer, the scale is ignored and the count is fixed.
 */
#include "engine/curves.h"
#include "engine/scoped_value.h"
#include "engine/tracer.h"
#include "support/canvas.h"
#include "support/chords.h"

namespace vexal::test {
namespace {

/// The drawing view's resolution factor gives a picture two tolerances to each of its pixels.
constexpr double TOLERANCES_PER_PIXEL = 2;

/// The fewest chords that keep an arc of `pixels` radius within half a pixel.
int fewestChords(double sweep, double pixels) {
    // A chord that spans an angle 2a strays pixels * (1 - cos a), so half a pixel allows a =
    // acos(1 - 0.5 / pixels). A full circle of radius 600 needs 2π / 0.0817 = 76.9, hence 77
    // chords. The radius must be at least a quarter of a pixel for acos to be defined.
    return static_cast<int>(std::ceil(std::abs(sweep) / (2 * std::acos(1 - 0.5 / pixels))));
}

/// The curve that a drawer was asked for, and the picture it is seen in.
struct PictureCase {
    const char* name;
    EllipseBody curve;  ///< A ratio of 1 is a circle or an arc.
    double pixelsPerUnit;
};

TEST(Curves, StrayNoFurtherThanHalfAPixelOfThePicture) {
    const double arcStart = 5.235987755982988;  // 300°
    // The pictures follow from the numbers: a radius of 10 at 60 pixels per unit is 1200 pixels
    // high. The arc from 300° to 330° spans 3 x 3 units from the origin, or 1140 pixels at 380,
    // though its radius is about 3114 pixels.
    const PictureCase cases[] = {
        {"a circle that fills 1600 x 1200", {{3, 4, 0}, {10, 0, 0}, 1, 0, TWO_PI}, 60},
        {"a circle that fills 4800 x 3600", {{3, 4, 0}, {10, 0, 0}, 1, 0, TWO_PI}, 180},
        {"the arc of 30 degrees that fills 1600 x 1200",
         {{-4.098076211353316, 7.098076211353316, 0},
          {8.196152422706632, 0, 0},
          1,
          arcStart,
          arcStart + PI / 6},
         380},
        {"a circle of three pixels", {{}, {0.05, 0, 0}, 1, 0, TWO_PI}, 60},
        {"a clockwise arc", {{}, {20, 0, 0}, 1, 2, -1}, 40},
        {"a turned ellipse", {{1, 1, 0}, {6, 8, 0}, 0.25, 1, 5}, 90},
    };
    for (const auto& [name, curve, pixelsPerUnit] : cases) {
        SCOPED_TRACE(name);
        // A tenth more than the longer half axis, so the curve fits the window however it is
        // turned and no stroke is clipped.
        const double reach = length(curve.majorAxis) * 1.1;
        const Point2d centre = curve.centre.xy();
        // Exact to a sixty-fourth of the picture's pixel.
        Canvas canvas(createDrawing(),
                      {.window = {centre - Point2d{reach, reach}, centre + Point2d{reach, reach}},
                       .deviceScale = 64 * pixelsPerUnit});
        // Set from the picture's pixel and not from the canvas, whose device units are 64 times
        // finer. One tolerance is then half a pixel.
        canvas.context().curveScale = TOLERANCES_PER_PIXEL * pixelsPerUnit;
        LineContext line = canvas.line();
        line.curveResolution = 0;
        const bool circular = curve.ratio == 1;
        const double radius = length(curve.majorAxis);
        if (circular)
            drawArc(line, curve.centre, radius, curve.startParameter, curve.endParameter);
        else
            drawEllipse(line, curve, Z_AXIS);

        ASSERT_FALSE(canvas.strokes.empty());
        // The strokes are joined into one polyline from the first start and each following end,
        // which takes them to be in order and without gaps.
        std::vector<Point2d> chords{canvas.strokes.front().start};
        for (const Stroke& stroke : canvas.strokes)
            chords.push_back(stroke.end);
        // The sweep keeps its sign: the clockwise arc from 2 to -1 has -3, and fewestChords takes
        // the absolute value.
        const PlanarArc shape{centre, curve.majorAxis.xy(), curve.ratio, curve.startParameter,
                              circular ? curve.endParameter - curve.startParameter
                                       : ellipseSweep(curve)};
        std::vector<Point2d> exact;
        forEachArcPoint(shape, 20000, [&](Point2d point) { exact.push_back(point); });

        // Half a pixel for the chords, plus the sixty-fourth to which the canvas rounds their
        // ends.
        EXPECT_LE(strayOfChords<Point2d>(chords, exact) * pixelsPerUnit, 0.5 + 1.0 / 64);
        const int fewest = fewestChords(shape.sweep, radius * pixelsPerUnit);
        // A count rounded up to a multiple of four gains at most three chords, which this slack
        // admits.
        EXPECT_LE(static_cast<int>(canvas.strokes.size()), fewest + 3);
    }
}

TEST(Curves, GetChordsByResolutionOrByThePicture) {
    Canvas canvas;
    DrawContext& context = canvas.context();
    context.curveScale = 1;
    // A resolution of 10 means ten chords for each quarter turn, whatever the direction. A tiny
    // sweep still gets two, and an absurd one stays within two turns' worth.
    EXPECT_EQ(arcSegmentCount(context, TWO_PI, 1, 10), 40);
    EXPECT_EQ(arcSegmentCount(context, -HALF_PI, 1, 10), 10);
    EXPECT_EQ(arcSegmentCount(context, 0.01, 1, 10), 2);
    EXPECT_LE(arcSegmentCount(context, 1e300, 1, 10), 80);

    // A tolerance of 1 keeps a circle of radius 100 to 24 chords, which stray 100 (1 - cos π/24)
    // = 0.86 from it; 20 would stray 1.23.
    EXPECT_EQ(arcSegmentCount(context, TWO_PI, 100, 0), 24);
    // A quarter turn gets a quarter of the 24. The lines below show the limits: two chords for a
    // sliver, four for a full circle and 1024 at most.
    EXPECT_EQ(arcSegmentCount(context, HALF_PI, 100, 0), 6);
    EXPECT_EQ(arcSegmentCount(context, 0.01, 100, 0), 2);
    EXPECT_EQ(arcSegmentCount(context, TWO_PI, 1e-9, 0), 4);
    EXPECT_EQ(arcSegmentCount(context, TWO_PI, 1e300, 0), 1024);
    for (const double absurd : {double{NAN}, -1.0, 0.0}) {
        // The old scale has to be back after each scope, since the span counts further down rely
        // on a scale of 1.
        const ScopedValue unknown(context.curveScale, absurd);
        EXPECT_EQ(arcSegmentCount(context, TWO_PI, 1, 0), 4) << absurd;
    }
    {
        const ScopedValue endless(context.curveScale, std::numeric_limits<double>::infinity());
        EXPECT_EQ(arcSegmentCount(context, TWO_PI, 1, 0), 1024);
    }

    // Over a range of 1, a bend of 800 strays 800 / 8 from one chord, and 1 from each of 10.
    EXPECT_EQ(spanSegmentCount(context, 1, 800, 0), 10);
    // For a span the resolution is the count itself, not a count for each quarter turn.
    EXPECT_EQ(spanSegmentCount(context, 1, 800, 7), 7);
    EXPECT_EQ(spanSegmentCount(context, 1, 0, 0), 1);
    EXPECT_EQ(spanSegmentCount(context, 1, 1e300, 0), 1024);
    EXPECT_EQ(spanSegmentCount(context, 1, std::numeric_limits<double>::infinity(), 0), 1024);
}

// Stands in the context only so that a tracer is present; the test asks for the count directly and
// draws nothing.
class NoTracing : public Tracer {
public:
    void color(Color) override {}
    void line(const LineContext&, const Point3d&, const Point3d&, PrimitiveId) override {}
    bool arc(const LineContext&, const Point3d&, double, double, double) override { return false; }
    void face(const LineContext&, const std::array<Point3d, 4>&) override {}
    void area(const LineContext&, std::span<const Point3d>) override {}
    void text(const LineContext&, const Point3d&, std::string_view, const TextStyleRecord&,
              const TextParams&) override {}
    void block(const BlockHeader&, const Matrix4&, Color) override {}
};

TEST(Curves, WithoutAPictureHaveTenChordsAQuarterTurn) {
    Canvas canvas;
    DrawContext& context = canvas.context();
    // At this scale a circle of radius 100 would reach the limit of 1024 chords, so the 40 below
    // shows that the scale is not used.
    context.curveScale = 1e6;
    {
        const ScopedValue measuring(context.measuringOnly, true);
        EXPECT_EQ(arcSegmentCount(context, TWO_PI, 100, 0), 40);
        EXPECT_EQ(spanSegmentCount(context, 1, 800, 0), 10);
    }
    NoTracing tracer;
    const ScopedValue tracing(context.tracer, &tracer);
    EXPECT_EQ(arcSegmentCount(context, HALF_PI, 100, 0), 10);
}

TEST(Curves, ACircleReachesItsBoxWhateverItsChords) {
    for (const bool measuring : {true, false}) {
        for (const double scale : {0.001, 1.0, 1000.0}) {
            Canvas canvas;
            const ScopedValue measuringOnly(canvas.context().measuringOnly, measuring);
            canvas.context().curveScale = scale;
            LineContext line = canvas.line();
            line.curveResolution = 0;
            // Centre (3, 4) and radius 10 give the box from (-7, -6) to (13, 14). Six chords from
            // angle 0 would only reach y = 4 + 8.66 = 12.66, so a box taken from chord ends
            // depends on how many there are.
            drawArc(line, {3, 4, 0}, 10, 0, TWO_PI);
            const Box2d& box = canvas.context().runningExtents;
            EXPECT_THAT(deviceToWorld(canvas.drawing(), box.min).xy(), IsNear(-7, -6))
                << measuring << ' ' << scale;
            EXPECT_THAT(deviceToWorld(canvas.drawing(), box.max).xy(), IsNear(13, 14))
                << measuring << ' ' << scale;
        }
    }
}

}  // namespace
}  // namespace vexal::test
