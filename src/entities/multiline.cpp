/*
 * Converts a multiline into strokes, filled bands and arc caps, and then paints these in the
 * colours and linetypes of its style. The layout walks the vertices in order and works from the
 * stored parameters of each element, so it needs the style's flags but not its elements. The
 * painter looks up each element's look by index, with the entity's own as the fallback. Fills go
 * out before strokes, so that the lines are drawn over them.
 */
#include "entities/multiline.h"

#include "engine/curves.h"
#include "engine/pen.h"
#include "entities/linetype_index.h"
#include "entities/placement.h"

namespace vexal {
namespace {

/// How one end of a multiline is capped.
struct CapRule {
    MlineStyleFlag line, outerArc, innerArcs;
    // The sign of the half turn that a cap makes from its first corner to the opposite one. The
    // ends have opposite signs, so that their arcs bulge away from each other.
    double sense;
};

constexpr CapRule START_CAP{MlineStyleFlag::StartLineCap, MlineStyleFlag::StartOuterArc,
                            MlineStyleFlag::StartInnerArcs, 1};
constexpr CapRule END_CAP{MlineStyleFlag::EndLineCap, MlineStyleFlag::EndOuterArc,
                          MlineStyleFlag::EndInnerArcs, -1};

/// Where an element crosses the miter of a vertex.
Point3d cornerOf(const MlineVertex& vertex, std::size_t element) {
    // The first parameter is the distance along the miter. An element without parameters runs
    // through the vertex itself.
    const std::vector<double>& parameters = vertex.elements[element].segment;
    return vertex.position + vertex.miter * (parameters.empty() ? 0 : parameters.front());
}

class MlineBuilder {
public:
    // Each vertex passed in later must hold at least this many elements, as they are indexed
    // without a check.
    MlineBuilder(Flags<MlineStyleFlag> flags, std::size_t elementCount)
        : flags_(flags), elementCount_(elementCount) {}

    /// What starts at `vertex`. The last one of an open multiline has no `next`.
    void addSegment(const MlineVertex& vertex, const MlineVertex* next) {
        for (std::size_t element = 0; element < elementCount_; ++element) {
            addElementPieces(vertex, next, element);
            // A band lies between an element and the one before it, so three elements give two
            // bands. The last vertex of an open multiline begins none.
            if (next && element > 0 && flags_.has(MlineStyleFlag::Fill))
                shape_.filledBands.push_back(
                    {cornerOf(vertex, element - 1), cornerOf(vertex, element),
                     cornerOf(*next, element - 1), cornerOf(*next, element)});
        }
    }

    void addLineAcross(const MlineVertex& vertex, MlineStyleFlag wanted) {
        if (!flags_.has(wanted))
            return;
        // Needs at least one element, or the index of the last would wrap round; the layout
        // returns early for none.
        const Point3d first = cornerOf(vertex, 0), last = cornerOf(vertex, elementCount_ - 1);
        // Split at the middle so that each half takes the colour of the outer element it touches.
        // The mark at the end keeps the entity's linetype for both.
        shape_.strokes.push_back({first, midpoint(first, last), 0, true});
        shape_.strokes.push_back({midpoint(first, last), last, 0, true});
    }

    void addArcCaps(const MlineVertex& vertex, const CapRule& rule) {
        if (flags_.has(rule.outerArc))
            addArcCap(vertex, 0, rule.sense);
        // Pairs each element with its mirror image and stops before the middle. Five elements give
        // one inner arc, from 1 to 3, and element 2 gets none; four give one from 1 to 2.
        if (flags_.has(rule.innerArcs))
            for (std::size_t element = 1; element < elementCount_ / 2; ++element)
                addArcCap(vertex, element, rule.sense);
    }

    // Moves the shape out, so the builder is spent afterwards.
    MlineShape take() { return std::move(shape_); }

private:
    // The second parameter shifts the start along the segment, and the rest are distances from
    // that start at which the pen lifts or lowers in turn. With {0, 0, 3, 4} a stroke runs from 0
    // to 3, a gap from 3 to 4, and the last stroke from 4 to the next corner.
    void addElementPieces(const MlineVertex& vertex, const MlineVertex* next, std::size_t element) {
        const std::vector<double>& parameters = vertex.elements[element].segment;
        const Point3d start = cornerOf(vertex, element) +
                              vertex.direction * (parameters.size() > 1 ? parameters[1] : 0);
        Point3d pen = start;
        bool penDown = true;
        for (std::size_t i = 2; i < parameters.size(); ++i, penDown = !penDown) {
            const Point3d from = std::exchange(pen, start + vertex.direction * parameters[i]);
            if (penDown)
                shape_.strokes.push_back({from, pen, element});
        }
        // The closing stroke runs to the next corner rather than to a stored distance. It is left
        // out when the pen is up or when an open multiline ends here.
        if (penDown && next)
            shape_.strokes.push_back({pen, cornerOf(*next, element), element});
    }

    /// The first inner cap covers all those within it.
    void addArcCap(const MlineVertex& vertex, std::size_t element, double sense) {
        // Counted from the far side: with four elements, 0 pairs with 3 and 1 with 2.
        const std::size_t opposite = elementCount_ - 1 - element;
        shape_.arcCaps.push_back({cornerOf(vertex, element), cornerOf(vertex, opposite), sense,
                                  element, opposite,
                                  flags_.has(MlineStyleFlag::Fill) && element <= 1});
    }

    Flags<MlineStyleFlag> flags_;
    std::size_t elementCount_;
    MlineShape shape_;
};

/// Sends a shape in the colours and linetypes of a style.
class MlinePainter {
public:
    MlinePainter(const EntityContext& entity, const MlineStyleRecord& style)
        : entity_(entity), style_(style) {}

    // Having nothing to fill, or a fill colour whose layer is off, counts as success, so the
    // strokes still follow.
    bool fill(const MlineShape& shape) const {
        if (!style_.flags.has(MlineStyleFlag::Fill) ||
            !useColor(entity_.resolveColor(style_.fillColor)))
            return true;
        // A copy, so that the forced filling applies to these faces and not to the entity's other
        // lines.
        LineContext area = entity_.line;
        area.fill = FillPolicy::Always;
        for (const FaceCorners& band : shape.filledBands)
            drawSolidFace(area, band);
        return catchAllocationFailure(Error::AllocMlineArcCaps, [&] {
            for (const MlineArcCap& cap : shape.arcCaps)
                if (cap.filled)
                    fillMlineArcCap(area, cap);
        });
    }

    bool stroke(const MlineShape& shape) const {
        // An element whose layer is off is skipped by itself, and the rest are still drawn.
        for (const MlineStroke& stroke : shape.strokes)
            if (useColorOf(stroke.element))
                drawLine(stroke.isAcross ? entity_.line : lineOf(stroke.element), stroke.from,
                         stroke.to);
        return catchAllocationFailure(Error::AllocMlineArcMatrices, [&] {
            for (const MlineArcCap& cap : shape.arcCaps)
                drawMlineArcCap(cap);
        });
    }

private:
    /// False for the colour of a layer that is off.
    bool useColor(Color color) const {
        if (color >= 0)
            setMappedColor(entity_.context(), color);
        return color >= 0;
    }

    // The multiline may have more elements than its style describes, above all when the style was
    // not found. Those take the entity's colour.
    bool useColorOf(std::size_t element) const {
        return useColor(element < style_.elements.size()
                            ? entity_.resolveColor(style_.elements[element].color)
                            : entity_.color);
    }

    LineContext lineOf(std::size_t element) const {
        if (element >= style_.elements.size())
            return entity_.line;
        return entity_.line.withLinetype(
            linetypeByIndex(entity_, style_.elements[element].linetypeIndex));
    }

    // Drawn as two quarter turns, so that each half has the colour of the element it meets. At the
    // end cap, with a sense of -1, they run from 0 to -90 and from -90 to -180 degrees.
    void drawMlineArcCap(const MlineArcCap& cap) const {
        const LocalLineContext plane(entity_.line, cap.placement(entity_.header));
        if (useColorOf(cap.fromElement))
            drawArc(plane, {}, cap.radius(), 0, cap.sense * HALF_PI);
        if (useColorOf(cap.toElement))
            drawArc(plane, {}, cap.radius(), cap.sense * HALF_PI, cap.sense * PI);
    }

    void fillMlineArcCap(const LineContext& area, const MlineArcCap& cap) const {
        const LocalLineContext plane(area, cap.placement(entity_.header));
        const auto half = PlanarArc::circular({}, cap.radius(), 0, cap.sense * PI);
        const int triangles = arcSegmentCount(entity_.context(), half, area.curveResolution);
        std::optional<Point3d> previous;
        // Fans triangles out from the centre of the arc. The first point only sets the previous
        // one, and each later point closes a triangle with it.
        forEachArcPoint(half, triangles, [&](Point2d onArc) {
            const Point3d point = withZ(onArc, 0);
            // The last corner is given twice, which makes a triangle of a face with four corners.
            if (const auto from = std::exchange(previous, point))
                drawSolidFace(plane, {Point3d{}, *from, point, point});
        });
    }

    const EntityContext& entity_;
    const MlineStyleRecord& style_;
};

}  // namespace

// The origin is the middle of the cap and the x axis points to its first corner. Angle 0 therefore
// lies towards that corner and a half turn towards the opposite one, which the drawing of the caps
// relies on.
Matrix4 MlineArcCap::placement(const EntityHeader& header) const {
    return buildPlacementMatrix(header, midpoint(from, to), from - to);
}

MlineShape layoutMline(const MlineBody& multiline, Flags<MlineStyleFlag> styleFlags) {
    if (multiline.elementCount() == 0)
        return {};
    const std::vector<MlineVertex>& vertices = multiline.vertices;
    const bool closed = multiline.flags.has(MlineFlag::Closed);

    MlineBuilder builder(styleFlags, multiline.elementCount());
    // Adding 1 to the index, rather than taking 1 from the size, avoids an unsigned wrap. Miter
    // lines start at the second vertex, because both ends are handled below.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        builder.addSegment(vertices[i], &vertices[i + 1]);
        if (i > 0)
            builder.addLineAcross(vertices[i], MlineStyleFlag::MiterLines);
    }
    // The last vertex is outside the loop because its successor differs: the first vertex when
    // closed, none when open.
    builder.addSegment(vertices.back(), closed ? &vertices.front() : nullptr);

    builder.addLineAcross(vertices.front(), START_CAP.line);
    builder.addLineAcross(vertices.back(), END_CAP.line);
    // A closed multiline has no free ends for arcs to round off.
    if (!closed) {
        builder.addArcCaps(vertices.front(), START_CAP);
        builder.addArcCaps(vertices.back(), END_CAP);
    }
    return builder.take();
}

bool drawMline(const EntityContext& entity, const MlineBody& multiline) {
    return catchAllocationFailure(Error::AllocMlineElementLinetypes, [&] {
        // Declared out here because the style below may refer to it until the painting is done.
        const MlineStyleRecord plain;
        const auto* found = getObjectBody<MlineStyleRecord>(entity.drawing(), multiline.style);
        const MlineStyleRecord& style = found ? *found : plain;

        const MlineShape shape = layoutMline(multiline, style.flags);
        const MlinePainter painter(entity, style);
        // The strokes are skipped when filling fails.
        return painter.fill(shape) && painter.stroke(shape);
    });
}

}  // namespace vexal
