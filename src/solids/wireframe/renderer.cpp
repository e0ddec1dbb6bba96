/*
 * Walks a body's lumps, shells, faces, wires and edges and draws them on a device inside one
 * display list. For a face it generates isocurves and silhouettes, lets the coedges cut them while
 * the edges are drawn, and only then draws what is left. Colours nest with the entities through
 * ScopedColor, and colorDepth_ counts those in force so that the options' colours give way. The
 * work limit is tested along the way, so a costly model ends early with part of it drawn.
 */
#include "solids/wireframe/renderer.h"

#include "geometry/angles.h"
#include "solids/sat/diagnostics.h"
#include "solids/wireframe/decorations.h"

#include <algorithm>

namespace vexal::solids {
namespace {

constexpr int ISO_SAMPLE_STEPS = 100;

/// Evenly spread points, from the lower parameter to the higher.
template <typename PointAt>
std::vector<aPoint> sample(ParameterRange range, PointAt pointAt) {
    const double low = std::min(range.start, range.end);
    const double high = std::max(range.start, range.end);
    std::vector<aPoint> points;
    points.reserve(ISO_SAMPLE_STEPS);
    // Dividing by 99 puts the last of the 100 points exactly on high.
    for (int i = 0; i < ISO_SAMPLE_STEPS; ++i)
        points.push_back(pointAt(std::lerp(low, high, i / (ISO_SAMPLE_STEPS - 1.0))));
    return points;
}

bool isHonoured(const acis_RgbAttrib& color, const GL_RenderOptions& options) {
    if (color.getTypeName() == acis_AdeskColorAttrib::TYPE_NAME)
        return options.adeskColors;
    return color.getTypeName() == acis_TslColourAttrib::TYPE_NAME ? options.tslColors
                                                                  : options.rgbColors;
}

void updateSurfaceCurvePartitions(std::vector<SurfaceCurve>& curves, const acis_CoEdge& coedge) {
    const acis_Face* across = coedge.partner ? coedge.partner->getFace() : nullptr;
    const c_Surface* neighbour = across ? across->getGeomSurface() : nullptr;
    const std::optional<c_Plane> plane = coedge.getPlane();
    // Without a surface across the edge, the coedge's own plane stands in. The pointer then leads
    // into the local plane, which has to live until the loop is done.
    if (!neighbour && plane)
        neighbour = &*plane;
    for (SurfaceCurve& curve : curves) {
        if (!isOutOfWork())
            curve.cutBy(coedge, neighbour);
    }
}

bool isSelected(const acis_Face& face) {
    return diagnostics.selectedFaces.empty() ||
           diagnostics.selectedFaces.contains(face.recordNumber());
}

}  // namespace

/// Draws in the colour of an entity's attributes, if it has one, for as long as it lives.
class GL_Renderer::ScopedColor {
public:
    ScopedColor(GL_Renderer& renderer, const acis_Entity& entity)
        : renderer_(renderer), pushed_(renderer.pushColorAttributes(entity)) {}

    ~ScopedColor() {
        if (pushed_)
            renderer_.popColorAttributes();
    }

    // A copy would pop the same colour twice.
    ScopedColor(const ScopedColor&) = delete;
    ScopedColor& operator=(const ScopedColor&) = delete;

private:
    GL_Renderer& renderer_;
    bool pushed_;
};

// The view direction is turned into the body's coordinates because surface curves are generated
// from the untransformed faces; the device gets the matrix separately.
GL_Renderer::GL_Renderer(const acis_Body& body, const GL_RenderOptions& options, aGLDevice& device,
                         const aBoundingBox& modelBox)
    : body_(body), options_(options), device_(device), modelBox_(modelBox),
      viewDirection_(body.transform ? body.transform->toBodyDirection(options.viewDirection)
                                    : options.viewDirection) {
    setTolerances(options.toleranceHint, modelBox);
}

void GL_Renderer::renderBody(int listId) {
    device_.newList(listId, aGLDevice::COMPILE_LIST);
    setDefaultColor(options_.bodyColor);
    if (body_.transform) {
        device_.pushMatrix();
        device_.multMatrix(body_.transform->matrix);
    }
    {
        // This block ends before endList so that the pop of the body's colour still falls within
        // the list.
        const ScopedColor bodyColor(*this, body_);
        for (const acis_Lump* lump : body_.lumps) {
            const ScopedColor lumpColor(*this, *lump);
            for (const acis_Shell* shell : lump->shells)
                renderShell(*shell);
        }
        if (body_.transform)
            device_.popMatrix();
    }
    device_.endList();
}

bool GL_Renderer::pushColorAttributes(const acis_Entity& entity) {
    countWork(entity.attributes().size());
    bool pushed = false;
    for (const acis_Attrib* attribute : entity.attributes()) {
        const auto* color = dynamic_cast<const acis_RgbAttrib*>(attribute);
        if (!color || !isHonoured(*color, options_))
            continue;
        // One push serves the entity however many colours it carries, to match the single pop of
        // ScopedColor. Each honoured colour is sent, so the last one stands.
        if (!std::exchange(pushed, true)) {
            device_.pushAttrib(aGLDevice::CURRENT_COLOR_BIT);
            ++colorDepth_;
        }
        device_.color3dv(color->getRgb());
    }
    return pushed;
}

void GL_Renderer::popColorAttributes() {
    --colorDepth_;
    device_.popAttrib();
}

void GL_Renderer::renderShell(const acis_Shell& shell) {
    const ScopedColor color(*this, shell);
    for (acis_Face* face : shell.faces)
        renderFace(*face);
    for (const acis_Wire* wire : shell.wires)
        drawWire(*wire);
}

void GL_Renderer::renderFace(acis_Face& face) {
    // A face passed over leaves its edges unmarked, so another face that shares them can still
    // draw them.
    if (isOutOfWork() || !isSelected(face))
        return;
    std::vector<SurfaceCurve> curves = generateSurfaceCurves(face, options_, viewDirection_);
    const ScopedColor color(*this, face);
    for (const acis_Loop* loop : face.loops) {
        for (const acis_CoEdge* coedge : loop->coedges) {
            // The cut is made even when the edge was already drawn for another face, since each
            // face has curves of its own.
            updateSurfaceCurvePartitions(curves, *coedge);
            drawEdge(*coedge);
        }
    }
    // Curves that not every edge has cut would be drawn in the wrong places.
    if (!isOutOfWork())
        drawSurfaceCurves(face, curves);
    if (diagnostics.decorations)
        decorate(face);
}

void GL_Renderer::decorate(const acis_Face& face) {
    constexpr int SPHERE_DIVISIONS = 16;
    const Decoration decoration = decorationOf(face);
    // The decoration's colour goes straight to the device, past setDefaultColor; the push and pop
    // keep it from whatever is drawn next.
    device_.pushAttrib(aGLDevice::CURRENT_COLOR_BIT);
    device_.color3d(decoration.color[0], decoration.color[1], decoration.color[2]);
    for (const auto& curve : decoration.curves) {
        const auto* nurbs = curve->as<c_NURBSCurve>();
        drawPiece(*curve, nurbs ? ParameterRange{nurbs->minParam(), nurbs->maxParam()}
                                : ParameterRange{0, TwoPi});
    }
    if (const c_Sphere* sphere = decoration.sphere) {
        device_.pushMatrix();
        device_.translate(sphere->getCenter().x, sphere->getCenter().y, sphere->getCenter().z);
        device_.sphere(sphere->getRadius(), SPHERE_DIVISIONS, SPHERE_DIVISIONS);
        device_.popMatrix();
    }
    device_.popAttrib();
}

void GL_Renderer::drawWire(const acis_Wire& wire) {
    const ScopedColor color(*this, wire);
    for (const acis_CoEdge* coedge : wire.coedges)
        drawEdge(*coedge);
}

void GL_Renderer::drawEdge(const acis_CoEdge& coedge) {
    acis_Edge* edge = coedge.edge;
    // The drawn flag is kept on the edge itself, so the second coedge of a shared edge stops here.
    // An edge met when the work has run out stays unmarked.
    if (!edge || edge->drawn || !edge->curve || isOutOfWork())
        return;
    const acis_Vertex* start = edge->start;
    const acis_Vertex* end = edge->end;
    // Swapped so that start and end follow the direction of the curve, not that of the edge.
    if (edge->sense == Sense::Reversed)
        std::swap(start, end);

    const ScopedColor color(*this, *edge);
    if (const auto* intcurve = dynamic_cast<const acis_Intcurve*>(edge->curve.get())) {
        // An intcurve that draws nothing stays unmarked and is tried again at the next coedge,
        // unless the diagnostic flag lets it go on to the straight segment below.
        edge->drawn = drawIntcurveEdge(*intcurve, start, end);
        if (edge->drawn || !diagnostics.straightForMissingIntcurve)
            return;
        reportWarning({"Drawing a straight for a missing intcurve"});
    }
    // Marked before the vertices are tested, so an edge that lacks one is not tried again.
    edge->drawn = true;
    if (!start || !end)
        return;
    if (const auto* ellipse = dynamic_cast<const acis_Ellipse*>(edge->curve.get()))
        drawEllipseEdge(ellipse->getEllipse(), *start, *end);
    else
        drawPolyline(PrimitiveMode::Segments, std::array{start->getPoint(), end->getPoint()});
}

void GL_Renderer::drawEllipseEdge(const c_Ellipse& ellipse, const acis_Vertex& start,
                                  const acis_Vertex& end) {
    // Compared by identity: an edge that starts and ends at one vertex is a full turn, while two
    // vertices at the same place do not count as one.
    if (&start == &end)
        device_.drawEllipseArc(ellipse, 0, TwoPi, *this);
    else
        device_.drawEllipseArc(ellipse, ellipse.getParameterOf(start.getPoint()),
                               ellipse.getParameterOf(end.getPoint()), *this);
}

bool GL_Renderer::drawIntcurveEdge(const acis_Intcurve& curve, const acis_Vertex* start,
                                   const acis_Vertex* end) {
    using Kind = acis_Intcurve::DrawRange::Kind;
    const acis_Intcurve::DrawRange range = curve.getDrawRange(start, end);
    const auto pointAt = [&](double t) { return curve.getPointAt(t).value_or(originPoint); };
    if (range.kind == Kind::Whole)
        device_.drawNURBSCurve(*curve.getGeomCurve(), *this);
    else if (range.kind == Kind::Part)
        drawPolyline(PrimitiveMode::Strip, sample({range.start, range.end}, pointAt));
    else if (range.kind == Kind::Walk)
        drawPolyline(PrimitiveMode::Strip, curve.pointWalk());
    return range.kind != Kind::Nothing;
}

void GL_Renderer::drawSurfaceCurves(const acis_Face& face, std::vector<SurfaceCurve>& curves) {
    const bool rulings = characterizeUnderlyingSurface(face) == SurfaceKind::Ruled;
    // Rulings have no bounds until an edge cuts them, so a face where none is cut shows none.
    if (curves.empty() || (rulings && std::ranges::none_of(curves, &SurfaceCurve::isCut)))
        return;

    // drawPiece sends a ruling as two bare vertices, so one open Segments primitive has to
    // surround them all.
    if (rulings)
        device_.begin(PrimitiveMode::Segments);
    setDefaultColor(options_.isoCurveColor);
    auto role = SurfaceCurve::Role::IsoCurve;
    for (SurfaceCurve& curve : curves) {
        // The colour changes at the first silhouette and is not set back, so isocurves must come
        // before silhouettes in the list.
        if (std::exchange(role, curve.role()) != curve.role())
            setDefaultColor(options_.silhouetteColor);
        for (const ParameterRange piece : curve.finish(modelBox_))
            drawPiece(curve.curve(), piece);
    }
    if (rulings)
        device_.end();
    // Edges drawn after this face expect the body's colour.
    setDefaultColor(options_.bodyColor);
}

void GL_Renderer::drawPiece(const c_Curve& curve, ParameterRange piece) {
    const auto* nurbs = curve.as<c_NURBSCurve>();
    if (const c_Conic* conic = asConic(curve)) {
        device_.drawEllipseArc(c_Ellipse(*conic), piece.start, piece.end, *this);
    } else if (!nurbs) {
        sendVertex(curve.getPointAt(piece.start));
        sendVertex(curve.getPointAt(piece.end));
    } else if (piece.start == nurbs->minParam() && piece.end == nurbs->maxParam()) {
        device_.drawNURBSCurve(*nurbs, *this);
    } else {
        // drawNURBSCurve takes no range, so a piece is sampled as soon as either bound differs
        // from the curve's own, by however little.
        drawPolyline(PrimitiveMode::Strip,
                     sample(piece, [&](double t) { return curve.getPointAt(t); }));
    }
}

void GL_Renderer::drawPolyline(PrimitiveMode mode, std::span<const aPoint> points) {
    device_.begin(mode);
    for (const aPoint& p : points)
        sendVertex(p);
    device_.end();
}

void GL_Renderer::sendVertex(const aPoint& p) {
    device_.vertex3d(p.x, p.y, p.z);
}

/// The colour of an attribute goes before those of the options.
void GL_Renderer::setDefaultColor(const GL_RenderOptions::Color& color) {
    // A lump with a colour keeps it through its faces: the depth is then at least 1, and the body
    // and isocurve colours are ignored.
    if (colorDepth_ == 0)
        device_.color3f(color[0], color[1], color[2]);
}

}  // namespace vexal::solids
