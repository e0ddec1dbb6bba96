/*
 * Reads B-spline curves and surfaces: the form word, degrees and flags, then the knots, and last
 * as many control points as the knots call for. `PackedKnots` keeps each knot with its
 * multiplicity and derives the point count from the sum. Whether the parts fit together is checked
 * after the points are read, so a basis that cannot be used has still had its points consumed.
 */
#include "solids/sat/nurbs_data.h"

#include "solids/sat/parser.h"

#include <algorithm>
#include <limits>

namespace vexal::solids {
namespace {

/// The knots of one direction. They are spelled out only once the text has really held as many
/// points as they call for, so that a multiplicity alone never sizes memory.
class PackedKnots {
public:
    PackedKnots(satParser& parser, int degree, int distinctCount) : degree_(degree) {
        // Testing the parser as well ends the loop when the text runs out before a large count
        // does.
        for (int i = 0; i < distinctCount && parser.good(); ++i) {
            const auto value = static_cast<float>(parser.readDouble());
            knots_.push_back({value, std::max(parser.readInt(), 0)});
        }
        // The text leaves out the outermost knot at either end.
        if (!knots_.empty()) {
            // Two distinct knots of multiplicity 3 become 4 and 4. At degree 3 the sum of 8 gives
            // 8 - 3 - 1 = 4 points. A single knot is both first and last and gains 2.
            ++knots_.front().multiplicity;
            ++knots_.back().multiplicity;
        }
    }

    int pointCount() const {
        // Summed in 64 bits, because several large multiplicities can exceed an int. The result is
        // then clamped, so knots too few for the degree give 0 points.
        std::int64_t count = -1 - static_cast<std::int64_t>(degree_);
        for (const Knot& knot : knots_)
            count += knot.multiplicity;
        return static_cast<int>(
            std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
    }

    bool makesBasis() const {
        return degree_ >= 0 && degree_ < MAX_ORDER && pointCount() > degree_;
    }

    std::vector<float> expand() const {
        std::vector<float> values;
        for (const Knot& knot : knots_)
            values.insert(values.end(), static_cast<std::size_t>(knot.multiplicity), knot.value);
        return values;
    }

private:
    struct Knot {
        float value;
        std::int64_t multiplicity;
    };

    int degree_;
    std::vector<Knot> knots_;
};

std::vector<sFloatHPoint> readControlPoints(satParser& parser, std::int64_t count,
                                            Dimension dimension, bool rational) {
    std::vector<sFloatHPoint> points;
    for (; count > 0 && parser.good(); --count) {
        const double x = parser.readDouble();
        const double y = parser.readDouble();
        // A point in the parameter plane has no z in the text, and reading one would take the next
        // point's x.
        const double z = dimension == Dimension::Three ? parser.readDouble() : 0;
        const double weight = rational ? parser.readDouble() : 1;
        points.push_back(aPoint(x, y, z).toFloatHPoint(static_cast<float>(weight)));
    }
    return points;
}

template <class Nurbs>
std::optional<Nurbs> unlessEmpty(Nurbs nurbs) {
    if (nurbs.isEmpty())
        return std::nullopt;
    return nurbs;
}

}  // namespace

std::optional<c_NURBSCurve> readBsCurve(satParser& parser, Dimension dimension) {
    const std::string form = parser.readToken();
    if (form == "nullbs")
        return std::nullopt;
    const int degree = parser.readInt();
    parser.skipTokens(1);  // closure
    // The count is an argument, so it is read before the constructor's body starts on the knots.
    const PackedKnots knots(parser, degree, parser.readInt());
    const auto points = readControlPoints(parser, knots.pointCount(), dimension, form == "nurbs");
    if (!parser.good() || !knots.makesBasis())
        return std::nullopt;
    return unlessEmpty(c_NURBSCurve(points, knots.expand()));
}

std::optional<c_NURBSSurface> readSurfaceData(satParser& parser) {
    const std::string form = parser.readToken();
    if (form == "nullbs")
        return std::nullopt;
    const bool rational = form != "nubs";
    const int degreeU = parser.readInt();
    const int degreeV = parser.readInt();
    parser.skipTokens(rational ? 5 : 4);  // which way it is rational, closures, singularities
    // Both counts stand before the first knot list, so they have to be read before either
    // `PackedKnots` is made.
    const int distinctU = parser.readInt();
    const int distinctV = parser.readInt();
    const PackedKnots u(parser, degreeU, distinctU);
    const PackedKnots v(parser, degreeV, distinctV);
    // Widened before multiplying, as two counts that each fit an int can have a product that does
    // not.
    const auto net = readControlPoints(parser, std::int64_t{u.pointCount()} * v.pointCount(),
                                       Dimension::Three, rational);
    // The knots are expanded only past this test. By then the net holds at least as many points as
    // either direction needs, which keeps the expanded lists in proportion to the text.
    if (!parser.good() || !u.makesBasis() || !v.makesBasis())
        return std::nullopt;
    return unlessEmpty(c_NURBSSurface(net, u.pointCount(), v.pointCount(), u.expand(), v.expand()));
}

}  // namespace vexal::solids
