/*
 * Makes the iso-curves and silhouettes of a face and trims them to the parts that lie inside it.
 * generateSurfaceCurves builds the curves over the surface, cutBy then records partitions where a
 * coedge crosses or covers a curve, and finish pairs neighbouring partitions into the pieces to
 * draw. Partitions stay sorted while cuts arrive, because lookup and insertion find their place by
 * binary search. finish may add a last cut or rotate the list, so it has to come once, after all
 * the cuts.
 */
#include "solids/wireframe/surface_curve.h"

#include "geometry/angles.h"
#include "geometry/intersect/intersection.h"
#include "geometry/surfaces/cone.h"
#include "solids/sat/diagnostics.h"

#include <algorithm>

namespace vexal::solids {
namespace {

/// A slimmer cone has its apex too far away to draw to.
constexpr double LEAST_APEX_HALF_ANGLE = 0.02;

// Where a curve that no edge cuts is probed, as shares of its range.
constexpr double CONIC_PROBES[] = {0.1324, 0.1324 + 1.0 / 3, 0.1324 + 2.0 / 3};
constexpr double MERIDIAN_PROBES[] = {0.213, 0.523, 0.833};

// Tries the probes in order until one gives an answer other than Undecided; if none does, the last
// point goes to classify2. The callers show the curve only on Inside, so any other answer hides
// it.
FaceClass classifyUncut(const acis_Face& face, const c_Curve& curve, ParameterRange range,
                        std::span<const double> probes) {
    aPoint p;
    for (const double share : probes) {
        p = curve.getPointAt(std::lerp(range.start, range.end, share));
        if (const FaceClass answer = face.classify(p); answer != FaceClass::Undecided)
            return answer;
    }
    return face.classify2(p);
}

struct Meeting {
    std::vector<aPoint> points;
    /// The curve lies in the edge's curve, or in the surface that stands for it.
    bool coincident = false;
};

Meeting meetingOf(const c_IntersectionResult& result) {
    // An Empty first item is read as coincidence. cutBy confirms it with isEqual before it adds a
    // stretch, because the surface that stands in for an edge can hold the curve while the edge
    // itself runs elsewhere.
    return {result.points(), c_IntersectionItem(result, 0).kind() == IntersectionKind::Empty};
}

// Points found on `neighbour` may lie off the edge, since the surface reaches past it. cutBy drops
// those through countsAsCrossing.
Meeting intersectWithEdge(const c_Curve& curve, const c_Curve& edge, const c_Surface* neighbour) {
    const auto* nurbs = curve.as<c_NURBSCurve>();
    const auto* nurbsEdge = edge.as<c_NURBSCurve>();
    if (!nurbs || !nurbsEdge)
        return meetingOf({curve, edge});
    // Two free-form curves are hard to intersect, so a simple surface stands in for the edge on it.
    if (neighbour && (neighbour->is<c_Plane>() || neighbour->is<c_Sphere>()))
        return meetingOf({curve, *neighbour});
    std::vector<aPoint> points = nurbs->intersect(*nurbsEdge, MAX_INTERSECTIONS);
    // The points are dropped and `coincident` stays false, so such an edge neither cuts the curve
    // nor adds a stretch.
    if (points.size() == MAX_INTERSECTIONS)  // they run along each other
        points.clear();
    return {std::move(points)};
}

/// A vertex counts for the coedge that starts there, so that it counts once.
bool countsAsCrossing(const acis_CoEdge& coedge, const aPoint& p) {
    // A point at the end is left to the next coedge, which starts there. A coedge that is its own
    // next has no such successor, so it counts the point itself.
    const EdgeClass eClass = coedge.classifyPoint(p);
    return eClass == EdgeClass::AtEnd ? coedge.next == &coedge : eClass != EdgeClass::Off;
}

bool isSameParameter(double a, double b) {
    return std::abs(a - b) < BasicAngleTol;
}

/// Where the tube is wider than the ring, meridians end in the two poles on the axis.
void limitToPoles(SurfaceCurve& meridian, const acis_Face& face, const c_Torus& torus) {
    // The poles lie on the axis at the height sin(theta) times the minor radius: with a radius of
    // 5 and a sine of 0.8, at 4 and -4. No edge need pass through a pole, so one inside the face
    // is added as a cut without a coedge. Angles equal to the limit still pass the check in
    // addPartitionPoint.
    const double limit = torus.maxTheta();
    meridian.limitAngle(limit);
    for (const double theta : {limit, -limit}) {
        const double height = std::sin(theta) * torus.getMinorRadius();
        if (face.classify(torus.getCenter() + height * torus.getAxis()) == FaceClass::Inside)
            meridian.addPartitionPoint(theta);
    }
}

CurveList generateIsoCurves(const acis_Face& face, const GL_RenderOptions& options) {
    const c_Surface* shape = face.getGeomSurface();
    switch (characterizeUnderlyingSurface(face)) {
    case SurfaceKind::Ruled:
        return shape->generateIsoCurves(options.isoCurveCount);
    case SurfaceKind::Sphere:
        return shape->as<c_Sphere>()->generateCircles(options.sphereCount);
    case SurfaceKind::Torus:
        return shape->as<c_Torus>()->generateCircles(options.torusCount);
    case SurfaceKind::NURBS:
        return shape->generateIsoCurves(options.nurbsIsoCurveCount);
    case SurfaceKind::Revolution:
        // For this kind getGeomSurface gives null, so the curves come from the stored surface and
        // `shape` must not be used.
        return face.surface->getRevolution()->generateRotSurIsoCurves(options.rotSurCount);
    case SurfaceKind::Other:
        break;
    }
    return {};
}

// Tells the curves apart by their index alone, so the list must hold just the iso-curves, in the
// order they were generated.
void limitIsoCurves(std::vector<SurfaceCurve>& curves, const acis_Face& face) {
    const c_Surface* shape = face.getGeomSurface();
    const c_Torus* torus = shape ? shape->as<c_Torus>() : nullptr;
    // A limit of Pi leaves the whole circle, so there is nothing to restrict. Otherwise the
    // circles at odd indices are the meridians, and they alone are limited.
    if (torus && !isSameParameter(torus->maxTheta(), Pi))
        for (std::size_t i = 1; i < curves.size(); i += 2)
            limitToPoles(curves[i], face, *torus);

    // The curves of the first half keep u fixed, and so run along v.
    if (face.surface->getNURBSSurface())
        for (std::size_t i = 0; i < curves.size(); ++i)
            curves[i].limitParameter(i < curves.size() / 2 ? face.surface->vRange()
                                                           : face.surface->uRange());
}

}  // namespace

SurfaceKind characterizeUnderlyingSurface(const acis_Face& face) {
    const c_Surface* shape = face.getGeomSurface();
    // Without a shape the answer is Revolution or Other, so for the remaining kinds a caller may
    // dereference getGeomSurface.
    if (!shape)
        return face.surface && face.surface->isRotSur() ? SurfaceKind::Revolution
                                                        : SurfaceKind::Other;
    if (shape->is<c_Sphere>())
        return SurfaceKind::Sphere;
    if (shape->is<c_Torus>())
        return SurfaceKind::Torus;
    if (shape->is<c_NURBSSurface>())
        return SurfaceKind::NURBS;
    return dynamic_cast<const c_ConeCylBase*>(shape) ? SurfaceKind::Ruled : SurfaceKind::Other;
}

std::vector<SurfaceCurve> generateSurfaceCurves(const acis_Face& face,
                                                const GL_RenderOptions& options,
                                                const aVector& viewDirection) {
    std::vector<SurfaceCurve> curves;
    if (!face.surface)
        return curves;
    for (auto& curve : generateIsoCurves(face, options))
        curves.emplace_back(face, std::move(curve), SurfaceCurve::Role::IsoCurve);
    // Has to run before the silhouettes are appended: they would shift the halfway mark and be
    // taken for iso-curves.
    limitIsoCurves(curves, face);
    if (options.silhouettes && face.getGeomSurface())
        for (auto& curve : face.getGeomSurface()->generateSilhouettes(viewDirection))
            curves.emplace_back(face, std::move(curve), SurfaceCurve::Role::Silhouette);
    return curves;
}

void SurfaceCurve::cutBy(const acis_CoEdge& coedge, const c_Surface* neighbour) {
    const c_Curve* edge = coedge.getGeomCurve();
    if (!edge) {
        reportWarning({"An edge has no curve to cut a surface curve with"});
        return;
    }
    // Crossings go in first and the stretch last, so that addStretch can remove the crossings
    // found at its two ends.
    const Meeting meeting = intersectWithEdge(*curve_, *edge, neighbour);
    for (const aPoint& p : meeting.points)
        if (countsAsCrossing(coedge, p))
            addPartitionPoint(curve_->getParameterOf(p), &coedge);
    if (meeting.coincident && edge->isEqual(*curve_))
        addStretch(coedge);
}

void SurfaceCurve::addPartitionPoint(double t, const acis_CoEdge* coedge) {
    if (!curve_->isValidParameter(t) || (angleLimit_ && std::abs(t) > *angleLimit_))
        return;
    // A new parameter becomes a cut. One that is already known is erased if the same edge made it,
    // and otherwise left alone, so two edges that meet on the curve cut it once. A stretch is not
    // erased by a point at either of its ends.
    const auto known = findPartition(t);
    if (known == partitions_.end())
        insertPartition({{t, t}, coedge});
    else if (!known->isStretch() && coedge && known->coedge &&
             known->coedge->edge.get() == coedge->edge.get())
        partitions_.erase(known);
}

void SurfaceCurve::addStretch(const acis_CoEdge& coedge) {
    const acis_Edge& edge = *coedge.edge;
    if (!edge.start || !edge.end)
        return;
    // The edge may run against the curve, so its ends are sorted before they are stored: 4 and 3
    // become the stretch 3 to 4. Cuts at either end are removed first, as the stretch must count
    // as a single partition when they are paired.
    const double a = curve_->getParameterOf(edge.start->getPoint());
    const double b = curve_->getParameterOf(edge.end->getPoint());
    for (const double t : {a, b})
        if (const auto known = findPartition(t); known != partitions_.end())
            partitions_.erase(known);
    insertPartition({{std::min(a, b), std::max(a, b)}, &coedge});
}

std::vector<SurfaceCurve::Partition>::iterator SurfaceCurve::findPartition(double t) {
    const auto after = std::ranges::partition_point(
        partitions_, [&](const Partition& other) { return other.range.start < t; });
    // The first partition that starts at or after t may match by its start. The one before it may
    // match by its start, just below t, or by the end of its stretch.
    if (after != partitions_.end() && isSameParameter(after->range.start, t))
        return after;
    if (after != partitions_.begin()) {
        const ParameterRange before = std::prev(after)->range;
        if (isSameParameter(before.start, t) || isSameParameter(before.end, t))
            return std::prev(after);
    }
    return partitions_.end();
}

void SurfaceCurve::insertPartition(const Partition& partition) {
    // Rejects infinite and NaN parameters, for a point too: infinity minus infinity is NaN. A NaN
    // would break the sorted order that the searches need.
    if (!std::isfinite(partition.range.end - partition.range.start))
        return;
    const auto after = std::ranges::partition_point(partitions_, [&](const Partition& other) {
        return other.range.start < partition.range.start;
    });
    countWork(static_cast<Work>(partitions_.end() - after));
    partitions_.insert(after, partition);
}

std::vector<ParameterRange> SurfaceCurve::finish(const aBoundingBox& modelBox) {
    if (const c_Conic* conic = asConic(*curve_))
        return finishConic(*conic, modelBox);
    if (const auto* nurbs = curve_->as<c_NURBSCurve>())
        return finishNURBS(*nurbs);
    // What remains is neither a conic nor a NURBS curve, such as the straight lines of cones and
    // cylinders. Without cuts it yields no pieces.
    closeAtApex();
    return pairPartitions();
}

// Cuts at 1, 2, 5 and 7 give the pieces 1 to 2 and 5 to 7. A piece next to a stretch stops where
// the stretch begins or starts where it ends, so the edge is not drawn twice. An unpaired last
// partition is ignored.
std::vector<ParameterRange> SurfaceCurve::pairPartitions() const {
    std::vector<ParameterRange> pieces;
    for (std::size_t i = 1; i < partitions_.size(); i += 2)
        pieces.push_back({partitions_[i - 1].range.end, partitions_[i].range.start});
    return pieces;
}

// An odd count leaves one cut without a partner. If the face has a loop without a curve, the
// cone's base point supplies the missing cut.
void SurfaceCurve::closeAtApex() {
    const auto* cone = dynamic_cast<const c_ConeBase*>(face_->getGeomSurface());
    if (cone && cone->getHalfAngle() > LEAST_APEX_HALF_ANGLE && partitions_.size() % 2 == 1 &&
        face_->anyLoopCurveless())
        addPartitionPoint(curve_->getParameterOf(cone->getBasePoint()));
}

std::vector<ParameterRange> SurfaceCurve::finishConic(const c_Conic& conic,
                                                      const aBoundingBox& modelBox) {
    if (partitions_.size() >= 2) {
        // A closed conic can start inside the face, and then its first cut is an exit. Cuts at 1,
        // 2, 4 and 6 become 2, 4, 6 and 1, giving the pieces 2 to 4 and 6 to 1, the latter across
        // the start. A curve with an angle limit does not close, so it is not rotated.
        if (!angleLimit_ && leavesFaceAt(partitions_.front()))
            std::rotate(partitions_.begin(), partitions_.begin() + 1, partitions_.end());
        return pairPartitions();
    }
    if (isCut() && partitions_.front().isStretch())
        return {};

    // A patch of a torus is often a fillet, whose full circles would reach far outside the model.
    if (characterizeUnderlyingSurface(*face_) == SurfaceKind::Torus &&
        !face_->allLoopsCurveless() && !modelBox.contains(conic.getCenter()))
        return {};
    const ParameterRange whole =
        angleLimit_ ? ParameterRange{-*angleLimit_, *angleLimit_} : ParameterRange{0, TwoPi};
    // A single crossing also gets here and does not split the curve: the probes decide between all
    // of it and nothing.
    if (classifyUncut(*face_, conic, whole, CONIC_PROBES) != FaceClass::Inside)
        return {};
    return {whole};
}

bool SurfaceCurve::leavesFaceAt(const Partition& partition) const {
    if (!partition.coedge)
        return false;
    const aPoint p = curve_->getPointAt(partition.range.start);
    const aVector alongEdge = partition.coedge->tangentAt(p);
    const aVector alongCurve = curve_->tangentAt(p);
    const acis_Face* face = partition.coedge->getFace();
    const aVector normal = face ? face->faceNormal(p) : cross(alongCurve, alongEdge);
    // The normal crossed with the coedge's direction points into the face, to the left of the
    // coedge. With the normal along z and the edge along x that is y, so a curve heading along -y
    // leaves.
    return dot(cross(normal, alongEdge), alongCurve) < 0;
}

std::vector<ParameterRange> SurfaceCurve::finishNURBS(const c_NURBSCurve& nurbs) {
    const ParameterRange domain{nurbs.minParam(), nurbs.maxParam()};
    if (isCut()) {
        if (partitions_.size() % 2 == 1)
            addPartitionPoint(missingEnd(domain));
        return pairPartitions();
    }
    // Only meridians of a revolution are probed; an uncut curve on another surface is shown
    // without a test.
    if (characterizeUnderlyingSurface(*face_) == SurfaceKind::Revolution &&
        classifyUncut(*face_, nurbs, domain, MERIDIAN_PROBES) != FaceClass::Inside)
        return {};
    // A missing limit falls back to the end of the domain, and one beyond it is clamped: limits of
    // 2 and 12 on a domain of 0 to 10 give 2 to 10.
    const auto limited = [&](std::optional<double> limit, double end) {
        return std::clamp(limit.value_or(end), domain.start, domain.end);
    };
    return {{limited(surfaceRange_.getLow(), domain.start),
             limited(surfaceRange_.getHigh(), domain.end)}};
}

/// With an odd number of cuts, the face reaches to one end of the curve.
double SurfaceCurve::missingEnd(ParameterRange domain) const {
    // On a domain of 0 to 10, cuts at 2, 5 and 6 leave 4 after the last and 2 before the first, so
    // 10 is added. A lone cut at 3 is tested halfway to 10, at 6.5: if that is outside the face,
    // the piece runs to 0 instead.
    const double first = partitions_.front().range.start;
    const bool endIsFarther = domain.end - partitions_.back().range.end >= first - domain.start;
    const double farther = endIsFarther ? domain.end : domain.start;
    const double nearer = endIsFarther ? domain.start : domain.end;
    if (partitions_.size() > 1 || isSameParameter(first, nearer))
        return farther;
    const aPoint halfway = curve_->getPointAt((first + farther) / 2);
    return face_->classify(halfway) == FaceClass::Outside ? nearer : farther;
}

}  // namespace vexal::solids
