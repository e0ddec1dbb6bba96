// Joining a region's edges into the ring that clips a viewport.
#include "sat_builder.h"
#include "solids/wireframe/region_outline.h"
#include "support/geometry.h"

#include <algorithm>

namespace vexal::test {
namespace {

using namespace solids;
using Ring = std::vector<Point2d>;

Ring join(const std::vector<SatPolyline>& edges) {
    return joinRegionOutline(edges);
}

// The shoelace sum over neighbouring points. The ring must repeat its first point at the end, or
// the closing side is left out. The absolute value makes the ring's direction of no account.
double area(const Ring& ring) {
    double twice = 0;
    for (std::size_t i = 1; i < ring.size(); ++i)
        twice += ring[i - 1].x * ring[i].y - ring[i].x * ring[i - 1].y;
    return std::abs(twice) / 2;
}

TEST(RegionOutline, EdgesInAnyOrderAndDirectionCloseOneRing) {
    // A 2 by 2 square with a triangle of area 1 on its right side, so the area is 5.
    const Point3d corners[] = {{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}};
    std::array order{0, 1, 2, 3, 4};
    do {
        // The five bits of turned say which edges are given backwards. With the 120 orders that
        // makes 3840 joins.
        for (int turned = 0; turned < 32; ++turned) {
            std::vector<SatPolyline> edges;
            for (const int i : order) {
                edges.push_back({corners[i], corners[(i + 1) % 5]});
                if (turned >> i & 1)
                    std::ranges::reverse(edges.back());
            }
            const Ring ring = join(edges);
            // Five corners and the first one again. A corner where two edges meet must not appear
            // twice.
            ASSERT_EQ(ring.size(), 6u);
            ASSERT_EQ(area(ring), 5);
        }
    } while (std::ranges::next_permutation(order).found);
}

TEST(RegionOutline, TheToleranceGrowsWithTheCoordinates) {
    // At coordinates of a million, ends 1.5 apart count as the same point and just one of them is
    // kept. Near the origin, 2e-6 is already too far.
    EXPECT_EQ(join({{{0, 1}, {1e6, 0}}, {{0, 2}, {1e6 + 1.5, 0}}}),
              (Ring{{0, 2}, {1e6 + 1.5, 0}, {0, 1}, {0, 2}}));
    // Two open contours: each is closed, and the ring returns to the first.
    EXPECT_EQ(join({{{0, 1}, {0, 0}}, {{0, 2}, {2e-6, 0}}}),
              (Ring{{0, 1}, {0, 0}, {0, 1}, {0, 2}, {2e-6, 0}, {0, 2}, {0, 1}}));
}

TEST(RegionOutline, ArcsJoinStraightEdges) {
    SatBuilder sat;
    // The vertices lie on either side of the centre (100, 50), so the arc is half a circle of
    // radius 1 and the straight edge is its diameter.
    const int a = sat.vertex({101, 50, 0});
    const int b = sat.vertex({99, 50, 0});
    const int arc = sat.edge(a, b, sat.circle({100, 50, 0}, Z_AXIS, X_AXIS));
    sat.face(sat.plane({}, Z_AXIS), {{{arc}, {sat.straightEdge(b, a)}}});
    const Ring ring = join(collectSatPolylines(satTextSource(sat.text()), {.samplesPerSpan = 20}));
    EXPECT_NEAR(area(ring), PI / 2, 0.01);
    // The arc gives 2 * 20 chords and so 41 points, and the straight edge adds the return to the
    // first.
    EXPECT_EQ(ring.size(), 2 * 20 + 2u);
    // A text that cannot be read gives no polylines, and no polylines give an empty ring.
    EXPECT_EQ(join(collectSatPolylines(satTextSource("no model"))), Ring());
}

}  // namespace
}  // namespace vexal::test
