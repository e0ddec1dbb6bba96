// How a solid hangs together, from the bottom up: vertices bound edges; a coedge is one face's use
// of an edge; loops of coedges bound faces; faces make shells, shells lumps, and lumps a body.
#pragma once

#include "geometry/bounding_box.h"
#include "solids/model/attributes.h"
#include "solids/model/curves.h"
#include "solids/model/surfaces.h"
#include "solids/model/transform.h"

namespace vexal::solids {

class acis_Body;
class acis_CoEdge;
class acis_Edge;
class acis_Face;
class acis_Lump;
class acis_Shell;
class acis_Subshell;

enum class EdgeClass { AtStart = 0, AtEnd = 1, AtBothEnds = 2, Inside = 3, Off = 4 };

/// A point on the boundary is inside.
enum class FaceClass { Inside = 2, Outside = 3, Undecided = 4 };

class acis_Point final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "point";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    aPoint position;
};

class acis_Vertex final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "vertex";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    aPoint getPoint() const { return point ? point->position : originPoint; }

    Pointer<acis_Edge> edge{*this, 1000};
    Pointer<acis_Point> point{*this, 1001};
};

class acis_Edge final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "edge";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    EdgeClass classifyPoint(const aPoint& p) const;
    aPoint interiorPoint() const;

    const c_Curve* getGeomCurve() const { return curve ? curve->getGeomCurve() : nullptr; }
    std::optional<c_Plane> getPlane() const { return curve ? curve->getPlane() : std::nullopt; }
    std::optional<c_Plane> fitPlane() const { return curve ? curve->fitPlane() : std::nullopt; }

    Pointer<acis_Vertex> start{*this, 900};
    Pointer<acis_Vertex> end{*this, 901};
    Pointer<acis_CoEdge> coedge{*this, 902};
    Pointer<acis_Curve> curve{*this, 903};
    /// Against its curve.
    Sense sense = Sense::Unread;
    /// An edge belongs to two faces, and is drawn with the first.
    bool drawn = false;

private:
    bool hasTwoVertices() const;
};

class acis_CoEdge final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "coedge";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    /// Start and end are the coedge's own: exchanged where it runs against its edge.
    EdgeClass classifyPoint(const aPoint& p) const;
    /// In the coedge's direction, which has its face on the left.
    aVector tangentAt(const aPoint& p) const;
    /// Null for the coedge of a wire.
    const acis_Face* getFace() const;

    const acis_Curve* getCurve() const { return edge ? edge->curve.get() : nullptr; }
    const c_Curve* getGeomCurve() const { return edge ? edge->getGeomCurve() : nullptr; }
    std::optional<c_Plane> getPlane() const { return edge ? edge->getPlane() : std::nullopt; }
    std::optional<c_Plane> fitPlane() const { return edge ? edge->fitPlane() : std::nullopt; }

    Pointer<acis_CoEdge> next{*this, 800};
    Pointer<acis_CoEdge> previous{*this, 801};
    Pointer<acis_CoEdge> partner{*this, 802};
    Pointer<acis_Edge> edge{*this, 803};
    Pointer<acis_Entity> owner{*this, 804};
    Pointer<acis_PCurve> pcurve{*this, 805};
    /// Against its edge.
    Sense sense = Sense::Unread;
};

class acis_Loop final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "loop";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    void gatherChains() override;

    /// A loop around a single vertex, such as the apex of a cone.
    bool isCurveless() const { return !firstCoEdge || !firstCoEdge->getCurve(); }

    Pointer<acis_Loop> next{*this, 700};
    Pointer<acis_CoEdge> firstCoEdge{*this, 701};
    Pointer<acis_Face> face{*this, 702};
    std::vector<acis_CoEdge*> coedges;
};

class acis_Wire final : public acis_Entity {
public:
    enum class Side { Out = 1, In = 2 };

    static constexpr std::string_view TYPE_NAME = "wire";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    void gatherChains() override;

    Pointer<acis_Wire> next{*this, 1100};
    Pointer<acis_CoEdge> firstCoEdge{*this, 1101};
    Pointer<acis_Entity> owner{*this, 1102};
    Pointer<acis_Entity> subshell{*this, 1103};
    Side side = Side::Out;
    std::vector<acis_CoEdge*> coedges;
};

class acis_Face final : public acis_Entity {
public:
    enum class Sides { Single = 0, Double = 1, Unread = 2, Invalid = 3 };
    enum class Containment { Out = 0, In = 1, OneSided = 2, Unread = 3, Invalid = 4 };

    static constexpr std::string_view TYPE_NAME = "face";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    void gatherChains() override;

    /// For a point of the surface, by tracing rays from it to the boundary.
    FaceClass classify(const aPoint& p) const;
    /// The answer when tracing rays has decided nothing.
    FaceClass classify2(const aPoint&) const { return FaceClass::Outside; }
    aVector faceNormal(const aPoint& p) const;
    const c_Surface* getGeomSurface() const;

    bool allLoopsCurveless() const;
    bool anyLoopCurveless() const;

    Pointer<acis_Face> next{*this, 600};
    Pointer<acis_Loop> firstLoop{*this, 601};
    Pointer<acis_Shell> shell{*this, 602};
    Pointer<acis_Subshell> subshell{*this, 603};
    Pointer<acis_Surface> surface{*this, 604};
    /// Against its surface.
    Sense sense = Sense::Unread;
    Sides sides = Sides::Unread;
    Containment containment = Containment::Unread;
    std::vector<acis_Loop*> loops;
    /// How often `classify` has intersected a ray with an edge. It gives up on a face at a limit.
    mutable int raysAgainstEdges = 0;

private:
    void readSides(satParser& parser);
};

class acis_Subshell final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "subshell";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    Pointer<acis_Subshell> parent{*this, 500};
    Pointer<acis_Subshell> sibling{*this, 501};
    Pointer<acis_Subshell> child{*this, 502};
    Pointer<acis_Face> face{*this, 503};
};

class acis_Shell final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "shell";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    void gatherChains() override;

    Pointer<acis_Shell> next{*this, 400};
    Pointer<acis_Subshell> subshell{*this, 401};
    Pointer<acis_Face> firstFace{*this, 402};
    Pointer<acis_Wire> firstWire{*this, 403};
    Pointer<acis_Lump> lump{*this, 404};
    std::vector<acis_Face*> faces;
    std::vector<acis_Wire*> wires;
};

class acis_Lump final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "lump";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    void gatherChains() override;

    Pointer<acis_Lump> next{*this, 300};
    Pointer<acis_Shell> firstShell{*this, 301};
    Pointer<acis_Body> body{*this, 302};
    std::vector<acis_Shell*> shells;
};

class acis_Body final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "body";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    void gatherChains() override;

    Pointer<acis_Lump> firstLump{*this, 200};
    Pointer<acis_Wire> firstWire{*this, 201};
    Pointer<acis_Transform> transform{*this, 202};
    std::vector<acis_Lump*> lumps;
};

}  // namespace vexal::solids
