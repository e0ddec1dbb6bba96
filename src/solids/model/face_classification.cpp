// Whether a point of a surface belongs to a face. A ray, which is any curve on the surface through
// the point, is followed to the nearest edge: if it leaves the face there, the point was inside.
#include "geometry/angles.h"
#include "geometry/intersect/intersection.h"
#include "geometry/work_limit.h"
#include "solids/model/topology.h"
#include "solids/sat/diagnostics.h"

#include <algorithm>

namespace vexal::solids {
namespace {

constexpr int MAX_RAYS = 7;
constexpr double TOLERANCE_WIDENING = 10;

/// For a whole face. A sound one needs a ray or two for each point; one whose edges no ray can hit
/// would have hundreds traced for each, every one against every edge.
constexpr int MAX_RAYS_AGAINST_EDGES = 2000;

/// Grazing is a matter of angle, so its tolerance must not go on growing with the model.
constexpr double MAX_GRAZING_SINE = 0.01;

/// Points spread over a circle, from an angle at which nothing special is likely to lie.
struct CircleProbes {
    double firstAngle;
    int count;

    aPoint at(const c_Curve& circle, int i) const {
        return circle.getPointAt(firstAngle + i * TwoPi / count);
    }
};

constexpr CircleProbes RESTART_PROBES{0.31231, 7};

struct Ray {
    const c_Curve& curve;
    aPoint origin;
    /// Lines and circles are made to start at the origin; a NURBS curve merely passes through it.
    double originParam;
};

/// The hit nearest to the ray's origin.
struct sRayHitInfo {
    /// Counted from the origin.
    double rayParam;
    aPoint point;
    EdgeClass eClass;
    const acis_CoEdge* nearestCoE;
    /// Another coedge hit at the same point: the next at a vertex, or the other side of a seam.
    const acis_CoEdge* secondCoE = nullptr;
};

bool isVertex(EdgeClass eClass) {
    return eClass == EdgeClass::AtStart || eClass == EdgeClass::AtEnd;
}

void updateRayHitInfo(std::optional<sRayHitInfo>& nearest, const sRayHitInfo& hit) {
    if (nearest && hit.point.isCoincident(nearest->point)) {
        const bool corner =
            isVertex(hit.eClass) && isVertex(nearest->eClass) && hit.eClass != nearest->eClass;
        const bool seam = hit.nearestCoE != nearest->nearestCoE &&
                          hit.nearestCoE->edge.get() == nearest->nearestCoE->edge.get();
        if (corner || seam)
            nearest->secondCoE = hit.nearestCoE;
        else
            reportWarning({"A ray hits two unrelated edges in one point"});
    } else if (!nearest || std::abs(hit.rayParam) < std::abs(nearest->rayParam)) {
        nearest = hit;
    }
}

/// Intersections are sought with wide tolerances, so as to miss none, and judged with the model's.
/// Only the edges decide: a curved face bulges beyond the box of its edges, so no box says where
/// it is not.
class RayClassifier {
public:
    explicit RayClassifier(const acis_Face& face)
        : face_(face), revolution_(face.surface->getRevolution()) {}

    FaceClass classify(const aPoint& p) const { return classifyByRays(p, revolution_ == nullptr); }

private:
    FaceClass classifyByRays(const aPoint& p, bool mayRestart) const {
        for (const auto& curve : raysThrough(p)) {
            if (face_.raysAgainstEdges > MAX_RAYS_AGAINST_EDGES || isOutOfWork())
                break;
            const Ray ray{*curve, p, curve->is<c_NURBSCurve>() ? curve->getParameterOf(p) : 0};
            if (const FaceClass answer = traceRay(ray, mayRestart); answer != FaceClass::Undecided)
                return answer;
        }
        return FaceClass::Undecided;
    }

    CurveList raysThrough(const aPoint& p) const {
        if (!revolution_)
            return face_.getGeomSurface()->generateIsoCurvesThrough(p, MAX_RAYS);
        CurveList rays;
        if (auto circle = revolution_->circleThroughPoint(p))
            rays.push_back(std::move(circle));
        return rays;
    }

    FaceClass traceRay(const Ray& ray, bool mayRestart) const {
        std::optional<sRayHitInfo> nearest;
        for (const acis_Loop* loop : face_.loops) {
            for (const acis_CoEdge* coedge : loop->coedges) {
                if (isOutOfWork())
                    return FaceClass::Undecided;
                if (meetCoEdge(ray, *coedge, nearest))
                    return FaceClass::Inside;
            }
        }
        if (nearest)
            return analyzeRayHitInfo(ray, *nearest);

        // A circle that meets no edge is all on one side, so any of its points may answer for it.
        FaceClass answer = FaceClass::Undecided;
        if (mayRestart && ray.curve.is<c_Circle>())
            for (int i = 0; i < RESTART_PROBES.count && answer == FaceClass::Undecided; ++i)
                answer = classifyByRays(RESTART_PROBES.at(ray.curve, i), false);
        return answer;
    }

    /// Records where the ray hits the coedge. True when its origin turns out to lie on the edge.
    bool meetCoEdge(const Ray& ray, const acis_CoEdge& coedge,
                    std::optional<sRayHitInfo>& nearest) const {
        ++face_.raysAgainstEdges;
        const c_Curve* curve = coedge.getGeomCurve();
        if (!curve)
            return !coedge.getCurve() && coedge.classifyPoint(ray.origin) == EdgeClass::AtBothEnds;

        const c_IntersectionResult result(ray.curve, *curve);
        const ScopedTolerances strict(widened_.saved());
        if (c_IntersectionItem(result, 0).kind() == IntersectionKind::Empty)
            return coedge.classifyPoint(ray.origin) != EdgeClass::Off;
        for (const aPoint& p : result.points()) {
            const EdgeClass eClass = coedge.classifyPoint(curve->projectPoint(p));
            if (eClass == EdgeClass::Off)
                continue;
            const aPoint hit = ray.curve.projectPoint(p);
            if (hit.isCoincident(ray.origin))
                return true;
            const double rayParam = ray.curve.getParameterOf(hit) - ray.originParam;
            updateRayHitInfo(nearest, {rayParam, hit, eClass, &coedge});
        }
        return false;
    }

    FaceClass analyzeRayHitInfo(const Ray& ray, const sRayHitInfo& hit) const {
        const acis_CoEdge& coedge = *hit.nearestCoE;
        if (hit.secondCoE && hit.secondCoE->edge.get() == coedge.edge.get())
            return FaceClass::Inside;
        const FaceClass answer = analyzeEdgeCrossing(ray, hit, coedge);
        if (!isVertex(hit.eClass))
            return answer;

        // At a corner, both edges have to agree.
        const acis_CoEdge* neighbour =
            hit.eClass == EdgeClass::AtEnd ? coedge.next.get() : coedge.previous.get();
        if (!neighbour)
            neighbour = hit.secondCoE;
        const bool agreed = neighbour && analyzeEdgeCrossing(ray, hit, *neighbour) == answer;
        return agreed ? answer : FaceClass::Undecided;
    }

    FaceClass analyzeEdgeCrossing(const Ray& ray, const sRayHitInfo& hit,
                                  const acis_CoEdge& coedge) const {
        const aVector tangent = ray.curve.tangentAt(hit.point);
        const aVector normal = face_.faceNormal(hit.point);
        if (normal == zeroVector)
            reportWarning({"A face has no normal where a ray hits its edge"});
        const aVector inwards = cross(normal, coedge.tangentAt(hit.point));
        const double entering = dot(inwards, hit.rayParam < 0 ? -tangent : tangent);
        if (std::abs(entering) < std::min(BasicDistanceTol, MAX_GRAZING_SINE))
            return FaceClass::Undecided;
        return entering < 0 ? FaceClass::Inside : FaceClass::Outside;
    }

    const acis_Face& face_;
    const Revolution* revolution_;
    ScopedTolerances widened_ = widenTolerances(TOLERANCE_WIDENING);
};

}  // namespace

FaceClass acis_Face::classify(const aPoint& p) const {
    if (isOutOfWork())
        return FaceClass::Undecided;
    if (allLoopsCurveless())
        return FaceClass::Inside;
    if (!surface || (!surface->getGeomSurface() && !surface->isRotSur()))
        return FaceClass::Undecided;
    return RayClassifier(*this).classify(p);
}

}  // namespace vexal::solids
