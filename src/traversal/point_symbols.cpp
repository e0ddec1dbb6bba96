/*
 * Draws a POINT as a dot, a mark and up to two frames, turned into the plane of its extrusion.
 * drawPoint takes the mode from the header, settles whether a dot is wanted, and asks symbolSize
 * for a size in drawing units. PointSymbol then builds its strokes from flat offsets about the
 * point and turns them by the angle of the entity. Where no size can be told, the symbol is left
 * out and only the dot can remain.
 */
#include "traversal/point_symbols.h"

#include "engine/curves.h"
#include "filelayer/database/text.h"

namespace vexal {
namespace {

/// PDMODE is one of these, plus any of the two frames.
enum class PointMark { Dot = 0, Nothing = 1, Cross = 2, DiagonalCross = 3, Tick = 4 };
// The low three bits hold the mark and each frame has a bit of its own, so 35 is 32 + 3: a
// diagonal cross in a circle.
constexpr int POINT_MARK_MASK = 7;
constexpr int POINT_CIRCLE = 32;
constexpr int POINT_SQUARE = 64;

/// Dimensions put their definition points here; files spell it in any case.
constexpr std::string_view DEFINITION_POINTS_LAYER = "DEFPOINTS";

/// A size relative to the view needs a single view of model space.
std::optional<double> symbolSize(const DrawContext& context) {
    constexpr double DEFAULT_SHARE_OF_VIEW = 0.02;
    constexpr double SHARE_PER_NEGATIVE_UNIT = -0.005;

    const double pdsize = context.drawing.header.pdsize;
    if (pdsize > 0)
        return pdsize;
    // In layout mode the model space view is taken from index 1, so exactly two viewports must
    // exist. With any other number there is no single height to measure by.
    if (context.layoutMode && context.viewportCount() != 2)
        return std::nullopt;
    // A negative size is a share of the view: -4 * -0.005 is 0.02, the same as the default for
    // zero. In a view 50 high both give a size of 1.
    const double share = pdsize == 0 ? DEFAULT_SHARE_OF_VIEW : pdsize * SHARE_PER_NEGATIVE_UNIT;
    return share * context.viewports[context.layoutMode ? 1 : 0].viewHeight;
}

struct PointSymbol {
    const LineContext& line;
    Point3d position;
    Point2d turn;
    // Side of the square and diameter of the circle. The arms of the crosses reach this far from
    // the point, twice as far as the circle does.
    double size;

    Point3d rotateAboutPoint(Point2d offset) const {
        return position + withZ(rotate(offset, turn), 0);
    }

    void drawPointMarkLine(Point2d from, Point2d to) const {
        drawLine(line, rotateAboutPoint(from), rotateAboutPoint(to));
    }

    void drawMark(PointMark mark) const {
        if (mark == PointMark::Cross) {
            drawPointMarkLine({0, -size}, {0, size});
            drawPointMarkLine({-size, 0}, {size, 0});
        } else if (mark == PointMark::DiagonalCross) {
            // Keeps the slanted arms as long as the upright ones: for size 2 the ends lie at about
            // 1.414 on each axis, which is 2 from the point.
            const double arm = size / std::numbers::sqrt2;
            drawPointMarkLine({-arm, -arm}, {arm, arm});
            drawPointMarkLine({-arm, arm}, {arm, -arm});
        } else if (mark == PointMark::Tick) {
            drawPointMarkLine({0, 0}, {0, size / 2});
        }
    }

    void draw(int pdmode) const {
        const double half = size / 2;
        drawMark(static_cast<PointMark>(pdmode & POINT_MARK_MASK));
        if (pdmode & POINT_CIRCLE)
            drawArc(line, position, half, 0, TWO_PI);
        if (pdmode & POINT_SQUARE)
            drawQuadOutline(line,
                            {rotateAboutPoint({-half, -half}), rotateAboutPoint({half, -half}),
                             rotateAboutPoint({half, half}), rotateAboutPoint({-half, half})});
    }
};

}  // namespace

bool drawPoint(const ResolvedEntity& entity, const PointBody& point) {
    const int pdmode = entity.drawing().header.pdmode;
    // Only the bare value 1 ends here, even for a definition point. A value of 33 goes on, because
    // its circle still has to be drawn.
    if (pdmode == static_cast<int>(PointMark::Nothing))
        return true;

    return catchAllocationFailure(Error::AllocPointMatrices, [&] {
        // The position is in block coordinates; the extrusion only turns the symbol about it.
        std::optional<Matrix4> toBlock = entity.ocs();
        if (toBlock)
            matrixPostTranslate(point.position, *toBlock);
        const LocalLineContext plane(entity.line.continuous(), toBlock);
        // With a matrix, the position has just become part of it, so the symbol is drawn about the
        // origin. Using the position here too would apply it twice.
        const Point3d position = toBlock ? Point3d{} : point.position;

        const bool isDefinitionPoint =
            equalNamesNoCase(entity.layer->name, DEFINITION_POINTS_LAYER);
        // Both frame bits are even, so the parity is that of the mark: 0, 2, 4 and their framed
        // forms have a dot, while 3 and 35 have none.
        if (pdmode % 2 == 0 || isDefinitionPoint)
            drawLine(plane, position, position);
        if (pdmode == 0 || isDefinitionPoint)
            return;
        if (const auto size = symbolSize(entity.context()))
            PointSymbol{plane, position, polar(-point.angle), *size}.draw(pdmode);
    });
}

}  // namespace vexal
