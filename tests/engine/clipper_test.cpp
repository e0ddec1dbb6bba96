// The polygon clipper, against worked shapes and against point sampling of its operands.
#include "engine/clipper/clipper.h"

#include "support/geometry.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <random>

namespace vexal::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

constexpr ClipOperation OPERATIONS[] = {CLIP_DIFFERENCE, CLIP_INTERSECTION, CLIP_XOR, CLIP_UNION};

// The corners run counterclockwise from the lower left, so signedArea is positive for them as long
// as left < right and bottom < top.
Contour rectangle(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// Both isHole and the winding stay out of it: where contours nest or cross, the tests expect the
// clipper to go by parity alone.
PolygonSet setOf(std::initializer_list<Contour> contours) {
    PolygonSet set;
    for (const Contour& contour : contours)
        set.contours.push_back({contour});
    return set;
}

// Sums a fan of triangles around the first vertex, positive for a counterclockwise contour:
// rectangle(2, 2, 4, 4) gives 2 + 2 = 4. As the loop starts at index 2, a contour of fewer than
// three vertices, even an empty one, yields 0 without a read of contour[0].
double signedArea(std::span<const Point2d> contour) {
    double area = 0;
    for (std::size_t i = 2; i < contour.size(); ++i)
        area += cross(contour[i - 1] - contour[0], contour[i] - contour[0]) / 2;
    return area;
}

// The sign comes from isHole and not from the winding, so a hole is subtracted whichever way it
// runs.
double areaOf(const PolygonSet& set) {
    double area = 0;
    for (const PolygonContour& contour : set.contours)
        area += std::abs(signedArea(contour.vertices)) * (contour.isHole ? -1 : 1);
    return area;
}

// Three neighbouring points make a triangle, so a strip of n points holds n - 2 of them. Alternate
// triangles wind opposite ways, hence an absolute value for each instead of one signed sum.
double areaOf(const TriangleStripSet& set) {
    double area = 0;
    for (const Contour& strip : set.strips) {
        // The bound adds to i because size() - 2 would wrap round to a huge number for a strip of
        // fewer than two points.
        for (std::size_t i = 0; i + 2 < strip.size(); ++i)
            area += std::abs(signedArea({&strip[i], 3}));
    }
    return area;
}

// Even-odd test with a ray from p to the right: each edge that crosses it flips the answer. The
// contour must not be empty, as back() is read first.
bool encloses(std::span<const Point2d> contour, Point2d p) {
    bool inside = false;
    Point2d a = contour.back();
    for (const Point2d& b : contour) {
        // An end at exactly p.y counts as below. An outline that passes through a vertex on the
        // ray is thus counted once, and a horizontal edge fails the first test before b.y - a.y
        // could divide by zero.
        if ((a.y <= p.y) != (b.y <= p.y) && p.x < lerp(a, b, (p.y - a.y) / (b.y - a.y)).x)
            inside = !inside;
        a = b;
    }
    return inside;
}

/// Outer contours around the point, less holes around it.
int layersAt(const PolygonSet& set, Point2d p) {
    int layers = 0;
    for (const PolygonContour& contour : set.contours)
        layers += encloses(contour.vertices, p) ? (contour.isHole ? -1 : 1) : 0;
    return layers;
}

// Counts each triangle around the point, so triangles that overlap show up as 2 and not merely as
// covered.
int layersAt(const TriangleStripSet& set, Point2d p) {
    int layers = 0;
    for (const Contour& strip : set.strips) {
        for (std::size_t i = 0; i + 2 < strip.size(); ++i)
            layers += encloses({&strip[i], 3}, p);
    }
    return layers;
}

/// The same numbers with every standard library, which its distributions do not promise.
class Dice {
public:
    int below(unsigned limit) { return static_cast<int>(engine_() % limit); }
    // The engine yields 32-bit values, so division by 2^32 gives a fraction from 0 up to, but not
    // including, 1.
    double upTo(double limit) { return static_cast<double>(engine_()) / 0x1p32 * limit; }

    // Makes one to three contours of one to twelve vertices, so some have no area at all. `vertex`
    // draws from this same Dice, which keeps a run one repeatable sequence.
    PolygonSet polygons(const std::function<Point2d(Dice&)>& vertex) {
        PolygonSet set;
        for (int contours = 1 + below(3); contours > 0; --contours) {
            Contour contour(static_cast<std::size_t>(1 + below(12)));
            std::generate(contour.begin(), contour.end(), [&] { return vertex(*this); });
            set.contours.push_back({contour});
        }
        return set;
    }

private:
    // The seed is fixed, so a new Dice starts the same sequence again and the round named in a
    // failure can be reproduced.
    std::mt19937 engine_{2024};
};

/// Clips random polygons and samples the square from the origin to (size, size).
void expectAgreementWithSampling(double size, const std::function<Point2d(Dice&)>& vertex) {
    Dice dice;
    for (int round = 0; round < 200; ++round) {
        const PolygonSet subject = dice.polygons(vertex), clip = dice.polygons(vertex);
        for (const ClipOperation operation : OPERATIONS) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", operation " << operation);
            const PolygonSet contours = clipPolygons(operation, subject, clip);
            const TriangleStripSet strips = clipPolygonsToStrips(operation, subject, clip);
            // The two outputs are compared with each other first; the samples below then compare
            // both with the operands.
            ASSERT_NEAR(areaOf(contours), areaOf(strips), 1e-9 * size * size);
            for (const PolygonContour& contour : contours.contours)
                ASSERT_GE(contour.vertices.size(), 3u);
            for (const Contour& strip : strips.strips)
                ASSERT_GE(strip.size(), 3u);

            for (int sample = 0; sample < 40; ++sample) {
                // Samples come from the same Dice as the operands, so a change to their number
                // also changes the polygons of later rounds.
                const Point2d p{dice.upTo(size), dice.upTo(size)};
                // The operands are filled by parity: a point inside two of their contours lies
                // outside the shape.
                const bool s = layersAt(subject, p) % 2 != 0, c = layersAt(clip, p) % 2 != 0;
                // Indexed by the value of the operation, so the order here must be that of the
                // CLIP_ constants: difference, intersection, xor, union.
                const bool expected[] = {s && !c, s && c, s != c, s || c};
                // The count must be exactly 1. Parity would not do, since output that covers a
                // point three times would pass as well.
                ASSERT_EQ(layersAt(contours, p), expected[operation] ? 1 : 0) << p;
                ASSERT_EQ(layersAt(strips, p), expected[operation] ? 1 : 0) << p;
            }
        }
    }
}

// Only 25 points are possible, from 0 to 4 each way, so repeated vertices, horizontal edges and
// edges on top of each other are frequent.
Point2d gridPoint(Dice& dice) {
    return {1.0 * dice.below(5), 1.0 * dice.below(5)};
}

TEST(Clipper, AgreesWithSamplingInGeneralPosition) {
    expectAgreementWithSampling(100, [](Dice& d) { return Point2d{d.upTo(100), d.upTo(100)}; });
}

TEST(Clipper, AgreesWithSamplingOnAGrid) {
    expectAgreementWithSampling(4, gridPoint);
}

TEST(Clipper, AgreesWithSamplingWhereRoundingBlursTheGrid) {
    // Edges that are all but horizontal, all but coincident, and all but meet in a point.
    expectAgreementWithSampling(1, [](Dice& d) {
        // At most 4 * 5e-17 = 2e-16, which is a few steps between neighbouring doubles at 0.3 to
        // 0.7. It has a statement of its own because the order of two draws within one sum would
        // be up to the compiler.
        const Point2d blur = gridPoint(d) * 5e-17;
        return Point2d{0.3, 0.3} + gridPoint(d) * 0.1 + blur;
    });
}

TEST(Clipper, EmptyAndFlatOperandsHaveNoArea) {
    const PolygonSet square = setOf({rectangle(0, 0, 2, 2)});
    // No vertices, one point, three points on a line, and a segment along the square's diagonal.
    // The last two run through the square and must not split or shrink it.
    const PolygonSet flat = setOf({{}, {{1, 1}}, {{0, 1}, {3, 1}, {2, 1}}, {{0, 0}, {2, 2}}});
    for (const PolygonSet& nothing : {PolygonSet{}, flat}) {
        for (const ClipOperation operation : OPERATIONS) {
            const bool keepsClip = operation == CLIP_XOR || operation == CLIP_UNION;
            EXPECT_TRUE(clipPolygons(operation, nothing, nothing).empty());
            EXPECT_TRUE(clipPolygonsToStrips(operation, nothing, nothing).empty());
            EXPECT_EQ(areaOf(clipPolygons(operation, nothing, square)), keepsClip ? 4 : 0);
            EXPECT_EQ(areaOf(clipPolygons(operation, square, nothing)),
                      operation == CLIP_INTERSECTION ? 0 : 4);
        }
    }
}

TEST(Clipper, ANestedContourIsAHoleAndRunsTheOtherWay) {
    // Both rectangles of the subject run counterclockwise, so only the nesting makes the inner one
    // a hole. The clip leaves 5 x 8 = 40 around a hole of 4, and its second rectangle meets
    // nothing.
    const PolygonSet ring =
        intersectPolygonSets(setOf({rectangle(0, 0, 9, 9), rectangle(2, 2, 4, 4)}),
                             setOf({rectangle(1, 1, 6, 20), rectangle(30, 0, 40, 9)}));
    ASSERT_EQ(ring.contours.size(), 2u);
    EXPECT_TRUE(ring.contours[0].isHole);
    EXPECT_EQ(signedArea(ring.contours[0].vertices), 4);
    EXPECT_FALSE(ring.contours[1].isHole);
    EXPECT_EQ(signedArea(ring.contours[1].vertices), -40);
    EXPECT_THAT(ring.contours[1].vertices, UnorderedElementsAreArray(rectangle(1, 1, 6, 9)));
}

TEST(Clipper, SharedEdgesLeaveNoSeamAndNoSliver) {
    // The triangles share the diagonal of a 7 x 3 rectangle, and `beside` touches that rectangle
    // at x = 7. The union must have four vertices, so (7, 0) and (7, 3) have to vanish along with
    // the seam.
    const PolygonSet lower = setOf({{{0, 0}, {7, 0}, {7, 3}}});
    const PolygonSet upper = setOf({{{0, 0}, {7, 3}, {0, 3}}});
    const PolygonSet beside = setOf({rectangle(7, 0, 9, 3)});
    const PolygonSet whole = clipPolygons(CLIP_UNION, clipPolygons(CLIP_XOR, lower, upper), beside);
    ASSERT_EQ(whole.contours.size(), 1u);
    EXPECT_THAT(whole.contours[0].vertices, UnorderedElementsAreArray(rectangle(0, 0, 9, 3)));

    EXPECT_TRUE(intersectPolygonSets(lower, upper).empty());
    EXPECT_TRUE(intersectToStrips(lower, beside).empty());
    EXPECT_TRUE(clipPolygons(CLIP_DIFFERENCE, lower, lower).empty());
}

TEST(Clipper, SimpleShapesAreOneStrip) {
    const Contour triangle{{0, 0}, {2, 0}, {1, 2}};
    EXPECT_THAT(polygonSetToStrips(setOf({triangle})).strips, ElementsAre(triangle));
    // The triangle's sides meet x = 0 and x = 4 at y = 2, halfway up the clip. The strip therefore
    // goes up in pairs of left and right points at y = 1, 2 and 3.
    EXPECT_THAT(
        intersectToStrips(setOf({{{-2, 0}, {6, 0}, {2, 4}}}), setOf({rectangle(0, 1, 4, 3)}))
            .strips,
        ElementsAre(Contour{{0, 1}, {4, 1}, {0, 2}, {4, 2}, {1, 3}, {3, 3}}));
}

TEST(Clipper, DistantVerticesKeepTheirDirection) {
    const PolygonSet window = setOf({rectangle(0, 0, 100, 100)});
    for (const double reach : {1e9, 1e30, 1e308}) {
        // The sides have slopes 1/2 and 2. Each cuts a triangle of 100 * 50 / 2 = 2500 off the
        // window, which leaves 5000 at any reach.
        const PolygonSet wedge = setOf({{{0, 0}, {reach, reach / 2}, {reach / 2, reach}}});
        EXPECT_NEAR(areaOf(intersectPolygonSets(wedge, window)), 5000, 1e-6) << reach;
        // At a reach of 1e308 the rectangle is 2e308 wide, more than a double can hold, so a plain
        // right - left would be infinite.
        EXPECT_EQ(
            areaOf(intersectToStrips(setOf({rectangle(-reach, -reach, reach, reach)}), window)),
            1e4);
    }
}

TEST(Clipper, ExtremeCoordinatesGiveFiniteResults) {
    using Limits = std::numeric_limits<double>;
    // The finite vertices, (0, 0) and (0, 5), span no area, so 4 is right whether the bad vertices
    // or the whole contour are dropped.
    const Contour broken{{0, 0}, {Limits::infinity(), 1}, {1, Limits::quiet_NaN()}, {0, 5}};
    EXPECT_EQ(areaOf(polygonSetToStrips(setOf({broken, rectangle(0, 0, 2, 2)}))), 4);

    const auto extreme = [](Dice& d) {
        // The 7 passed to below() must stay equal to the number of entries. Opposite signs of the
        // largest value differ by more than a double holds.
        const double sizes[] = {0, 1, 32767, 1e-300, Limits::denorm_min(), 1e99, Limits::max()};
        const double size = sizes[d.below(7)];
        return d.below(2) ? size : -size;
    };
    const auto vertex = [&](Dice& d) { return Point2d{extreme(d), extreme(d)}; };
    const auto isAllFinite = [](const Contour& contour) {
        return std::all_of(contour.begin(), contour.end(), [](Point2d p) { return isFinite(p); });
    };
    Dice dice;
    for (int round = 0; round < 400; ++round) {
        const PolygonSet subject = dice.polygons(vertex), clip = dice.polygons(vertex);
        const ClipOperation operation = OPERATIONS[round % 4];
        for (const PolygonContour& contour : clipPolygons(operation, subject, clip).contours)
            ASSERT_TRUE(isAllFinite(contour.vertices));
        for (const Contour& strip : clipPolygonsToStrips(operation, subject, clip).strips)
            ASSERT_TRUE(isAllFinite(strip));
    }
}

TEST(Clipper, AWideSawGivesOutputInProportion) {
    // Every tooth ends at a height of its own, so whole beams would hold teeth² trapezoids.
    constexpr int TEETH = 20000;
    Dice dice;
    // Starts with the base from right to left and returns over the teeth, so it runs clockwise and
    // its signed area is negative.
    Contour saw{{TEETH, 0}, {0, 0}};
    for (int i = 0; i < TEETH; ++i)
        saw.insert(saw.end(), {{i + 0.5, 10 + dice.upTo(90)}, {i + 1.0, 1 + dice.upTo(8)}});
    // The window surrounds the whole saw, whose peaks stay below 100, so the outline must come
    // back with all its 40002 vertices.
    const PolygonSet subject = setOf({saw}), window = setOf({rectangle(-1, -1, TEETH + 1, 101)});

    const PolygonSet outline = intersectPolygonSets(subject, window);
    ASSERT_EQ(outline.contours.size(), 1u);
    EXPECT_EQ(outline.contours[0].vertices.size(), saw.size());
    const TriangleStripSet strips = intersectToStrips(subject, window);
    EXPECT_LE(strips.strips.size(), saw.size());
    EXPECT_NEAR(areaOf(strips), std::abs(signedArea(saw)), 1e-3);
}

}  // namespace
}  // namespace vexal::test
