/*
 * Picks the drawer for one resolved entity by the type of its body: the body's visit calls the
 * matching overload of a short-lived visitor, which hands on the entity or just the parts its
 * drawer needs. Whether the entity shows, and with which pen, the entity loop has settled before.
 * Two branches also touch the cursor of that loop: a polyline reads on from it, and the BLOCK of
 * an external reference can move it to the end. Results of the drawers are dropped here, so an
 * insert that ran out of memory does not stop the entities after it.
 */
#include "traversal/dispatch.h"

#include "engine/curves.h"
#include "engine/rays.h"
#include "entities/hatch/hatch.h"
#include "entities/image/image.h"
#include "entities/leader/leader.h"
#include "entities/leader/tolerance.h"
#include "entities/multiline.h"
#include "entities/polyline/polyline.h"
#include "entities/proxy/proxy_graphics.h"
#include "entities/spline.h"
#include "entities/text/mtext.h"
#include "entities/text/shapes.h"
#include "traversal/embedded_objects.h"
#include "traversal/inserts.h"
#include "traversal/point_symbols.h"
#include "traversal/simple_entities.h"
#include "traversal/text_entities.h"
#include "traversal/viewport_entities.h"
#include "traversal/xrefs.h"

namespace vexal {
namespace {

// Exact overloads win over the generic one at the end, so a body type without a branch of its own
// still compiles and draws nothing.
struct Dispatcher {
    const ResolvedEntity& entity;
    EntityCursor& list;

    // What the engine draws itself.
    void operator()(const LineBody& line) const { drawLineEntity(entity, line); }
    void operator()(const PointBody& point) const { drawPoint(entity, point); }
    void operator()(const CircleBody& circle) const { drawCircle(entity, circle); }
    void operator()(const ArcBody& arc) const { drawArcEntity(entity, arc); }
    void operator()(const FaceBody& face) const { drawFace(entity, face); }
    void operator()(const RayBody& ray) const {
        drawRayOrXline(entity.line, entity.header.kind, ray);
    }
    void operator()(const ViewportBody& viewport) const { drawViewport(entity, viewport); }
    void operator()(const Ole2FrameBody& frame) const { drawOleFrame(entity.line, frame); }
    void operator()(const AcisBody& solid) const {
        drawAcisEntity(entity.line.continuous(), solid.satData);
    }
    void operator()(const EllipseBody& ellipse) const {
        drawEllipse(entity.line, ellipse, entity.header.extrusion);
    }

    // Blocks.
    void operator()(const InsertBody& insert) const { drawInsert(entity, insert); }
    void operator()(const DimensionBody& dimension) const { drawDimension(entity, dimension); }
    // Acts only in a level opened for an external reference, where xrefInsert holds the handle of
    // the insert. Once the reference is queued, moving the cursor to the end of the list ends the
    // loop in file order; otherwise the block's own entities are drawn as usual.
    void operator()(const BlockBody& block) const {
        // The reference stands for whatever else the block holds.
        if (entity.level->xrefInsert && queueXref(*entity.level, block))
            list.position = list.items->size();
    }

    // What has a drawer of its own.
    void operator()(const TextBody& text) const { drawTextEntity(entity, text); }
    void operator()(const MtextBody& text) const { drawMtext(entity, text); }
    void operator()(const RtextBody& text) const { drawRtext(entity, text); }
    void operator()(const ShapeBody& shape) const { drawShape(entity, shape); }
    void operator()(const SplineBody& spline) const { drawSpline(entity, spline); }
    void operator()(const PolylineBody& polyline) const { drawPolyline(entity, polyline, list); }
    void operator()(const LwpolylineBody& polyline) const { drawLwpolyline(entity, polyline); }
    void operator()(const MlineBody& multiline) const { drawMline(entity, multiline); }
    void operator()(const LeaderBody& leader) const { drawLeader(entity, leader); }
    void operator()(const ToleranceBody& tolerance) const { drawTolerance(entity, tolerance); }
    void operator()(const ImageBody& image) const { drawImage(entity, image); }
    void operator()(const HatchBody& hatch) const {
        // Fill mode 0 drops pattern hatches too, not only solid ones.
        if (entity.drawing().header.fillmode != 0)
            drawHatch(entity, hatch);
    }

    // What brings its picture along.
    void operator()(const ArcAlignedTextBody& text) const {
        drawProxyGraphics(entity, text.proxyGraphics);
    }
    void operator()(const WipeoutBody& wipeout) const {
        if (entity.context().wipeoutFrame)
            drawProxyGraphics(entity, wipeout.proxyGraphics);
    }
    void operator()(const ProxyBody& proxy) const {
        // The drawer has to be tested here: without one, drawAcisEntity would return 0 and draw
        // nothing, and the proxy graphics would not get their turn. Empty ACIS data falls back to
        // them in the same way.
        if (getDrawCustomAcisData() && drawingState().acisBodyDrawer && !proxy.satData.empty())
            drawAcisEntity(entity.line, proxy.satData);
        else
            drawProxyGraphics(entity, proxy.proxyGraphics);
    }

    // The rest has no picture of its own.
    void operator()(const auto& /*body*/) const {}
};

}  // namespace

void dispatchEntity(const ResolvedEntity& entity, const EntityBody& body, EntityCursor& list) {
    body.visit(Dispatcher{entity, list});
}

}  // namespace vexal
