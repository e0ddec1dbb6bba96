// Turns a body into lines: every edge once, and on each curved face the iso-curves and silhouettes
// that show its shape.
#pragma once

#include "geometry/gl_device.h"
#include "solids/wireframe/surface_curve.h"

namespace vexal::solids {

class GL_Renderer {
public:
    /// Scales the process-wide tolerances to `modelBox`.
    GL_Renderer(const acis_Body& body, const GL_RenderOptions& options, aGLDevice& device,
                const aBoundingBox& modelBox);

    void renderBody(int listId);

private:
    class ScopedColor;

    /// Whether the entity has a colour, which then has to be popped.
    bool pushColorAttributes(const acis_Entity& entity);
    void popColorAttributes();
    void renderShell(const acis_Shell& shell);
    void renderFace(acis_Face& face);
    void drawWire(const acis_Wire& wire);
    void drawEdge(const acis_CoEdge& coedge);
    void drawEllipseEdge(const c_Ellipse& ellipse, const acis_Vertex& start,
                         const acis_Vertex& end);
    bool drawIntcurveEdge(const acis_Intcurve& curve, const acis_Vertex* start,
                          const acis_Vertex* end);
    void drawSurfaceCurves(const acis_Face& face, std::vector<SurfaceCurve>& curves);
    void decorate(const acis_Face& face);
    void drawPiece(const c_Curve& curve, ParameterRange piece);
    void drawPolyline(PrimitiveMode mode, std::span<const aPoint> points);
    void sendVertex(const aPoint& p);
    void setDefaultColor(const GL_RenderOptions::Color& color);

    const acis_Body& body_;
    GL_RenderOptions options_;
    aGLDevice& device_;
    aBoundingBox modelBox_;
    /// In the body's coordinates, like everything that the renderer handles.
    aVector viewDirection_;
    int colorDepth_ = 0;
};

}  // namespace vexal::solids
