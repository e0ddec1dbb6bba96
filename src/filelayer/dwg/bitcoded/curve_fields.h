// The fields of the entities that are geometry and nothing else.
#pragma once

#include "filelayer/dwg/bitcoded/entity_fields.h"
#include "filelayer/dwg/bitcoded/fit_spline.h"

namespace vexal::dwg::bitcoded {

// As elsewhere here, one function serves both directions. A reading archive fills the fields and a
// writing one stores them, so the order of the calls is the layout of the file.
void describe(auto& ar, LineBody& line, const BodyContext& entity) {
    if (ar.r2000()) {
        // The end is stored relative to the start, which therefore has to be known first.
        const auto coordinates = [&](double& start, double& end) {
            ar.rd(start);
            ar.dd(end, start);
        };
        // When writing, the condition decides and is stored; when reading, the stored bit decides.
        // Comparing bits keeps a z of -0.0 from being dropped as if it were plain zero.
        const bool flat = ar.choice(sameBits(line.start.z, 0) && sameBits(line.end.z, 0));
        coordinates(line.start.x, line.end.x);
        coordinates(line.start.y, line.end.y);
        if (!flat)
            coordinates(line.start.z, line.end.z);
    } else {
        ar.bd(line.start, line.end);
    }
    describeThicknessAndExtrusion(ar, entity.header);
}

void describe(auto& ar, PointBody& point, const BodyContext& entity) {
    ar.bd(point.position);
    describeThicknessAndExtrusion(ar, entity.header);
    ar.bd(point.angle);
}

void describe(auto& ar, CircleBody& circle, const BodyContext& entity) {
    ar.bd(circle.centre, circle.radius);
    describeThicknessAndExtrusion(ar, entity.header);
}

void describe(auto& ar, ArcBody& arc, const BodyContext& entity) {
    ar.bd(arc.centre, arc.radius);
    describeThicknessAndExtrusion(ar, entity.header);
    ar.bd(arc.startAngle, arc.endAngle);
}

// The extrusion lies between the ellipse's own fields, so the shared helper for it does not fit
// here.
void describe(auto& ar, EllipseBody& ellipse, const BodyContext& entity) {
    ar.bd(ellipse.centre, ellipse.majorAxis, entity.header.extrusion, ellipse.ratio,
          ellipse.startParameter, ellipse.endParameter);
}

void describe(auto& ar, RayBody& ray, const BodyContext&) {
    ar.bd(ray.basePoint, ray.direction);
}

void describe3dFace(auto& ar, FaceBody& face) {
    auto& corners = face.corners;
    if (!ar.r2000()) {
        ar.bd(corners);
        ar.bs(face.invisibleEdges);
        return;
    }
    // Both bits come before the corners, while the edge flags they announce come last.
    const bool allVisible = ar.choice(face.invisibleEdges == 0);
    const bool startsAtZero = ar.choice(sameBits(corners[0].z, 0));
    ar.rd(corners[0].x, corners[0].y);
    if (!startsAtZero)
        ar.rd(corners[0].z);
    // Each corner is stored relative to the one before, so they have to be handled in order.
    for (std::size_t i = 1; i < corners.size(); ++i)
        ar.dd(corners[i], corners[i - 1]);
    if (!allVisible)
        ar.bs(face.invisibleEdges);
}

void describe(auto& ar, FaceBody& face, const BodyContext& entity) {
    if (entity.links.code == TypeCode::Face3d)
        return describe3dFace(ar, face);
    ar.bt(entity.header.thickness);
    ar.bd(face.corners[0].z);
    // The file holds one elevation for all corners, that of the first. Writing levels the corners
    // too: z values of 5, 5, 7, 5 become 5 throughout, so the body then agrees with the file.
    for (Point3d& corner : face.corners) {
        ar.rd(corner.x, corner.y);
        corner.z = face.corners[0].z;
    }
    ar.be(entity.header.extrusion);
}

void describeControlPoints(auto& ar, SplineBody& spline) {
    ar.flagBits(spline.flags, {SplineFlag::Rational, SplineFlag::Closed, SplineFlag::Periodic});
    ar.bd(spline.knotTolerance, spline.controlTolerance);
    // Both counts and the weight bit come before the first list, so they are settled here and used
    // below.
    const std::size_t knotCount = ar.blCount(spline.knots.size());
    const std::size_t pointCount = ar.blCount(spline.controlPoints.size());
    const bool weighted = ar.choice(!spline.weights.empty());
    ar.bdList(spline.knots, knotCount);
    std::size_t index = 0;
    ar.list(spline.controlPoints, pointCount, [&](Point3d& point) {
        ar.bd(point);
        // Reading appends one weight for each point, and writing takes them by index. If there are
        // weights at all, there have to be as many as control points.
        if (weighted)
            ar.bd(ar.reading() ? spline.weights.emplace_back() : spline.weights[index++]);
    });
}

/// A file holds either the control points or the fit points, never both.
void describe(auto& ar, SplineBody& spline, const BodyContext&) {
    enum class Form : std::uint32_t { ControlPoints = 1, FitPoints = 2 };
    // This choice matters for writing only; reading replaces it with the number from the file.
    Form form = followsFromFitPoints(spline) ? Form::FitPoints : Form::ControlPoints;
    ar.bl(form, spline.degree);
    if (form == Form::ControlPoints) {
        describeControlPoints(ar, spline);
    } else if (form == Form::FitPoints) {
        ar.bd(spline.fitTolerance, spline.startTangent, spline.endTangent);
        ar.bdList(spline.fitPoints, ar.blCount(spline.fitPoints.size()));
        // This form stores no knots or control points, so after reading they have to be worked
        // out.
        if (ar.reading())
            interpolateFitPoints(spline);
    } else {
        ar.fail();
    }
}

void describe3dPolyline(auto& ar, PolylineBody& polyline) {
    constexpr std::int16_t QUADRATIC = 5, CUBIC = 6;
    constexpr unsigned QUADRATIC_BIT = 1, CUBIC_BIT = 2;
    // The old flags are needed here and in the next test, before they are replaced below.
    unsigned fit = 0, closed = polyline.flags.has(PolylineFlag::Closed);
    if (polyline.flags.has(PolylineFlag::SplineFit))
        fit = polyline.surfaceType == QUADRATIC ? QUADRATIC_BIT : CUBIC_BIT;
    ar.rc(fit, closed);
    // Turns the bits back into a surface type: 1 gives 5, 2 gives 6 and 0 gives 0. A spline fit of
    // any type but 5 is stored as 2 and so becomes 6.
    polyline.surfaceType = fit & QUADRATIC_BIT ? QUADRATIC : fit & CUBIC_BIT ? CUBIC : 0;
    // The file keeps only the two settings restored below; other flags are dropped.
    polyline.flags = PolylineFlag::Polyline3d;
    polyline.flags.set(PolylineFlag::SplineFit, polyline.surfaceType != 0);
    polyline.flags.set(PolylineFlag::Closed, closed & 1);
}

void describe(auto& ar, PolylineBody& polyline, const BodyContext& entity) {
    switch (entity.links.code) {
    case TypeCode::Polyline3d:
        describe3dPolyline(ar, polyline);
        break;
    case TypeCode::PolylineMesh:
        ar.bs(polyline.flags, polyline.surfaceType, polyline.mCount, polyline.nCount,
              polyline.mDensity, polyline.nDensity);
        // Reading has just replaced the flags, so this one can be set only afterwards.
        polyline.flags.set(PolylineFlag::PolygonMesh);
        break;
    case TypeCode::PolylinePolyface:
        ar.bs(polyline.mCount, polyline.nCount);
        // No flags are stored for this type; its code alone determines them.
        polyline.flags = PolylineFlag::PolyfaceMesh;
        break;
    default:
        ar.bs(polyline.flags, polyline.surfaceType);
        ar.bd(polyline.startWidth, polyline.endWidth);
        ar.bt(entity.header.thickness);
        ar.bd(polyline.elevation);
        ar.be(entity.header.extrusion);
    }
    describeMembers(ar, entity.links);
}

/// Every vertex has its own widths. A negative one stands for both.
void describe2dVertex(auto& ar, VertexBody& vertex) {
    double width = std::abs(vertex.startWidth);
    // Equal widths of 2.5 are stored once, as -2.5, and both are restored from it. Widths of 1 and
    // 2 are stored as they are. Zero cannot carry the sign, so two zero widths are stored one
    // after the other.
    if (width > 0 && width == vertex.endWidth)
        width = -width;
    ar.rc(vertex.flags);
    // The constant only holds the place of z; what is read there is not kept.
    ar.bd(vertex.point.x, vertex.point.y, 0.0, width);
    vertex.startWidth = std::abs(width);
    if (width < 0)
        vertex.endWidth = -width;
    else
        ar.bd(vertex.endWidth);
    ar.bd(vertex.bulge, vertex.tangentDirection);
}

void describe(auto& ar, VertexBody& vertex, const BodyContext& entity) {
    const TypeCode code = entity.links.code;
    if (code == TypeCode::Vertex2d)
        return describe2dVertex(ar, vertex);
    if (code == TypeCode::VertexFace) {
        // A face stores nothing but its indices, so the flag comes from the type code.
        vertex.flags = VertexFlag::Polyface;
        return ar.bs(vertex.faceIndices);
    }
    ar.rc(vertex.flags);
    ar.bd(vertex.point);
    if (code == TypeCode::VertexPolyface)
        vertex.flags.set({VertexFlag::Polyface, VertexFlag::Mesh});
}

/// The flag word of a light polyline also says which of its fields are stored.
inline constexpr auto LWPOLYLINE_EXTRUSION = static_cast<LwpolylineFlag>(1);
inline constexpr auto LWPOLYLINE_THICKNESS = static_cast<LwpolylineFlag>(2);
inline constexpr auto LWPOLYLINE_ELEVATION = static_cast<LwpolylineFlag>(8);

// Takes only two flags from the polyline and derives the others from the values, so a field is
// announced exactly when it holds something. With an elevation of 5 and everything else zero, only
// the bit 8 is added.
inline Flags<LwpolylineFlag> storedFlags(const LwpolylineBody& polyline,
                                         const EntityHeader& header) {
    using Flag = LwpolylineFlag;
    Flags<Flag> flags = polyline.flags & Flags{Flag::Closed, Flag::LinetypeGeneration};
    flags.set(LWPOLYLINE_EXTRUSION, header.extrusion != Z_AXIS);
    flags.set(LWPOLYLINE_THICKNESS, header.thickness != 0);
    flags.set(LWPOLYLINE_ELEVATION, polyline.elevation != 0);
    flags.set(Flag::ConstantWidth, polyline.constantWidth != 0);
    for (const LwpolylineVertex& vertex : polyline.vertices) {
        if (vertex.bulge != 0)
            flags.set(Flag::HasBulges);
        if (vertex.startWidth != 0 || vertex.endWidth != 0)
            flags.set(Flag::HasWidths);
    }
    return flags;
}

void describeLwpolylineVertices(auto& ar, std::vector<LwpolylineVertex>& vertices,
                                Flags<LwpolylineFlag> flags) {
    const std::size_t count = ar.blCount(vertices.size());
    // Bulges and widths have counts of their own, written equal to the number of vertices. All
    // counts come before the first point.
    const std::size_t bulges = flags.has(LwpolylineFlag::HasBulges) ? ar.blCount(count) : 0;
    const std::size_t widths = flags.has(LwpolylineFlag::HasWidths) ? ar.blCount(count) : 0;
    std::optional<Point2d> previous;
    ar.list(vertices, count, [&](LwpolylineVertex& vertex) {
        // The first point has nothing to be relative to and is stored in full.
        if (previous && ar.r2000())
            ar.dd(vertex.point, *previous);
        else
            ar.rd(vertex.point);
        previous = vertex.point;
    });
    ar.list(vertices, bulges, [&](LwpolylineVertex& vertex) { ar.bd(vertex.bulge); });
    ar.list(vertices, widths,
            [&](LwpolylineVertex& vertex) { ar.bd(vertex.startWidth, vertex.endWidth); });
    // If a file has more bulges or widths than points, the vertices added for them are removed
    // here. `min` keeps a list that came out short from being filled up.
    vertices.resize(std::min(count, vertices.size()));
}

void describe(auto& ar, LwpolylineBody& polyline, const BodyContext& entity) {
    // When reading, these are replaced by the flags from the file, which then decide what follows.
    Flags<LwpolylineFlag> flags = storedFlags(polyline, entity.header);
    ar.bs(flags);
    if (flags.has(LwpolylineFlag::ConstantWidth))
        ar.bd(polyline.constantWidth);
    if (flags.has(LWPOLYLINE_ELEVATION))
        ar.bd(polyline.elevation);
    if (flags.has(LWPOLYLINE_THICKNESS))
        ar.bd(entity.header.thickness);
    if (flags.has(LWPOLYLINE_EXTRUSION))
        ar.bd(entity.header.extrusion);
    describeLwpolylineVertices(ar, polyline.vertices, flags);
    polyline.flags = flags;
    // These three bits only describe the storage, so they do not stay in the polyline.
    polyline.flags.clear({LWPOLYLINE_EXTRUSION, LWPOLYLINE_THICKNESS, LWPOLYLINE_ELEVATION});
}

void describe(auto& ar, MlineBody& mline, const BodyContext& entity) {
    ar.bd(mline.scale);
    ar.rc(mline.justification);
    ar.bd(mline.start, entity.header.extrusion);
    ar.bs(mline.flags);
    // Stored once for the whole line, so every vertex has to have the same number of elements. The
    // lists inside an element have their own counts.
    const std::size_t elementCount = ar.rcCount(mline.elementCount());
    ar.list(mline.vertices, ar.bsCount(mline.vertices.size()), [&](MlineVertex& vertex) {
        ar.bd(vertex.position, vertex.direction, vertex.miter);
        ar.list(vertex.elements, elementCount, [&](MlineElementParameters& element) {
            ar.bdList(element.segment, ar.bsCount(element.segment.size()));
            ar.bdList(element.areaFill, ar.bsCount(element.areaFill.size()));
        });
    });
    ar.hardPointer(mline.style);
}

}  // namespace vexal::dwg::bitcoded
