// An iso-curve or a silhouette runs over a whole surface. It is cut where it crosses the edges of a
// face, and every other piece is shown.
#pragma once

#include "solids/model/topology.h"
#include "solids/wireframe/options.h"

namespace vexal::solids {

struct ParameterRange {
    double start;
    double end;
};

class SurfaceCurve {
public:
    enum class Role { IsoCurve, Silhouette };

    SurfaceCurve(const acis_Face& face, std::unique_ptr<c_Curve> curve, Role role)
        : face_(&face), curve_(std::move(curve)), role_(role) {}

    const c_Curve& curve() const { return *curve_; }
    Role role() const { return role_; }
    bool isCut() const { return !partitions_.empty(); }

    /// Keeps a circle between the angles -limit and limit.
    void limitAngle(double limit) { angleLimit_ = limit; }
    /// Keeps a NURBS curve that no edge cuts within the range of its surface.
    void limitParameter(const acis_Interval& range) { surfaceRange_ = range; }

    /// A second cut by the same edge undoes the first: the edge is a seam, with the face on both
    /// its sides.
    void addPartitionPoint(double t, const acis_CoEdge* coedge = nullptr);
    /// Cuts the curve where it meets the coedge, which also lies on `neighbour` if that is given.
    void cutBy(const acis_CoEdge& coedge, const c_Surface* neighbour);

    /// The pieces inside the face, once every edge has cut. That of a conic may end below its
    /// start.
    std::vector<ParameterRange> finish(const aBoundingBox& modelBox);

private:
    /// A crossing; or a stretch, where an edge lies on the curve.
    struct Partition {
        ParameterRange range;
        const acis_CoEdge* coedge;

        bool isStretch() const { return range.end > range.start; }
    };

    std::vector<Partition>::iterator findPartition(double t);
    void insertPartition(const Partition& partition);
    void addStretch(const acis_CoEdge& coedge);

    std::vector<ParameterRange> pairPartitions() const;
    std::vector<ParameterRange> finishConic(const c_Conic& conic, const aBoundingBox& modelBox);
    std::vector<ParameterRange> finishNURBS(const c_NURBSCurve& nurbs);
    void closeAtApex();
    bool leavesFaceAt(const Partition& partition) const;
    double missingEnd(ParameterRange domain) const;

    const acis_Face* face_;
    std::unique_ptr<c_Curve> curve_;
    Role role_;
    /// In the order of their parameters.
    std::vector<Partition> partitions_;
    std::optional<double> angleLimit_;
    acis_Interval surfaceRange_;
};

enum class SurfaceKind {
    /// Cones and cylinders, whose surface curves are all straight.
    Ruled,
    Sphere,
    Torus,
    NURBS,
    /// One that is stored without a NURBS approximation.
    Revolution,
    /// A plane, or nothing that can be drawn on.
    Other,
};

SurfaceKind characterizeUnderlyingSurface(const acis_Face& face);

/// The iso-curves, then the silhouettes. The view direction is in the body's coordinates.
std::vector<SurfaceCurve> generateSurfaceCurves(const acis_Face& face,
                                                const GL_RenderOptions& options,
                                                const aVector& viewDirection);

}  // namespace vexal::solids
