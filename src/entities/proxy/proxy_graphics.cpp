/*
 * Plays back a stream of stored drawing commands, reading one at a time and sending each through
 * std::visit to the player's matching overload. The player keeps the state that commands leave for
 * later ones: the pen, a stack of transforms, the fill mode and a clip region. Drawing commands
 * combine these with the entity's own line context. Colour and fill mode live outside the player,
 * in the shared context and the drawing, so a change there takes effect at once, and code that
 * changes them for a while must put them back.
 */
#include "entities/proxy/proxy_graphics.h"

#include "engine/clip_regions.h"
#include "engine/curves.h"
#include "engine/fills.h"
#include "engine/pen.h"
#include "engine/rays.h"
#include "engine/scoped_value.h"
#include "entities/linetype_index.h"
#include "entities/proxy/proxy_commands.h"
#include "entities/text/text.h"

namespace vexal {
namespace {

/// The colour, layer and linetype that commands, edges and faces choose. Changes go out at once.
class ProxyPen {
public:
    explicit ProxyPen(const EntityContext& entity)
        : entity_(entity), linetype_(entity.line.linetype) {}

    ResolvedLinetype linetype() const { return linetype_; }

    void setColor(Color color) {
        color_ = color;
        sendColor();
    }

    // Only remembered here: unlike the colour, a linetype reaches the engine with each line that
    // is drawn.
    void setLinetype(std::int32_t index) { linetype_ = linetypeByIndex(entity_, index); }

    void setLayer(std::int32_t index) {
        // A layer command also takes over the layer's linetype. An index without a layer leaves
        // the pen as it was.
        if (layerByIndex(index))
            linetype_ = entity_.layerLinetype;
    }

    void setAttributes(const ProxyAttributes& attributes, std::size_t item) {
        // The layer comes first, because a linetype or colour set after it may be BYLAYER and must
        // then mean this layer. It goes through layerByIndex, so the layer alone does not change
        // the linetype of the item.
        if (!attributes.layers.empty())
            layerByIndex(attributes.layers[item]);
        if (!attributes.linetypes.empty())
            setLinetype(attributes.linetypes[item]);
        if (!attributes.colors.empty())
            setColor(attributes.colors[item]);
    }

    void sendColor() const {
        // Until a colour is chosen, the entity's own goes out as it stands, whatever layer the
        // stream has selected.
        setMappedColor(entity_.context(), color_ ? entity_.resolveColor(*color_) : entity_.color);
    }

private:
    /// Makes that layer the one that BYLAYER means; false when there is none.
    bool layerByIndex(std::int32_t index) {
        DrawingRecord& drawing = entity_.drawing();
        const LayerRecord* layer = drawing.layers.at(static_cast<std::size_t>(index));
        if (!layer)
            return false;
        // A handle means something only in its own drawing, so the linetype is looked up in the
        // drawing that the layer names, if any, and is stored together with it.
        DrawingRecord& owner = layer->linetypeDrawing ? *layer->linetypeDrawing : drawing;
        entity_.layerColor = layer->color;
        entity_.layerLinetype = {getLinetypeByHandle(owner, layer->linetype), &owner};
        // The current colour may be BYLAYER, so it has to be resolved again with the new layer
        // colour.
        sendColor();
        return true;
    }

    // A copy, since choosing a layer overwrites its layer colour and linetype. The caller's entity
    // and other copies of the pen keep theirs.
    EntityContext entity_;
    std::optional<Color> color_;  ///< None until the stream departs from the entity's.
    ResolvedLinetype linetype_;
};

/// A face and its holes as one outline. So joined, the holes stay open for a host that fills one
/// outline at a time, and in a drawing that is saved.
void joinLoops(std::span<const ProxyShell::Loop> loops, std::vector<Point3d>& outline,
               std::vector<std::size_t>& counts) {
    // The caller passes the same vectors for one face after another, so the previous face must go
    // first. An outline of 4 corners with a hole of 3 gives 7 points and the counts 4 and 3 before
    // they are joined.
    outline.clear();
    counts.clear();
    for (const ProxyShell::Loop& loop : loops) {
        outline.insert(outline.end(), loop.corners.begin(), loop.corners.end());
        counts.push_back(loop.corners.size());
    }
    joinContours(outline, counts);
}

/// Carries out one command after another.
class ProxyPlayer {
public:
    explicit ProxyPlayer(const EntityContext& entity)
        : entity_(entity), pen_(entity), fillMode_(entity.drawing().header.fillmode),
          savedFillMode_(fillMode_, fillMode_) {
        // Must run before the first command, because line() dereferences coordinates_, which is
        // empty until then.
        updateCoordinates();
    }

    void operator()(const ProxyArc& arc) {
        // The transforms may enlarge the arc, and its chords with it.
        double& curveScale = entity_.context().curveScale;
        const ScopedValue scaled(curveScale, curveScale * matrixScale(transforms_.back()));
        drawArc(LocalLineContext(line(), arc.plane), {}, arc.radius, arc.startAngle,
                arc.startAngle + arc.sweep);
    }

    void operator()(const ProxyPolyline& polyline) {
        // Starting at 1 means that an empty polyline or a single point draws nothing.
        for (std::size_t i = 1; i < polyline.points.size(); ++i)
            drawLine(line(), polyline.points[i - 1], polyline.points[i]);
    }

    void operator()(const ProxyPolygon& polygon) {
        const std::vector<Point3d>& points = polygon.points;
        if (fillMode_ != 0)
            fillPolygonSet(line(), points, std::array{points.size()});
        else
            for (std::size_t i = 0; i < points.size(); ++i)
                drawLine(line(), points[i], points[(i + 1) % points.size()]);
    }

    void operator()(const ProxyMesh& mesh) {
        drawMeshEdges(mesh);
        drawMeshFaces(mesh);
    }

    void operator()(const ProxyShell& shell) {
        if (fillMode_ != 0)
            fillShellFaces(shell);
        else
            drawShellEdges(shell);
    }

    /// The normal of a text takes the place of the entity's extrusion.
    void operator()(const ProxyText& text) {
        TextStyleRecord style;
        style.name = "STANDARD";
        style.fontFile = text.fontFile;
        // Built from the entity's line rather than from line(), so neither the entity's coordinate
        // system nor the pen's linetype applies. The tolerance is divided by the scale of the
        // transforms: at a scale of 2, 0.5 becomes 0.25, which is 0.5 again once enlarged.
        drawText(LocalLineContext(clipped(entity_.line), text.plane * transforms_.back()), {},
                 text.text, style, text.params,
                 entity_.context().pixelTolerance / matrixScale(transforms_.back()));
    }

    void operator()(const ProxyXline& xline) {
        drawRayOrXline(line(), EntityKind::Xline, xline.line);
    }

    void operator()(const ProxyColor& change) { pen_.setColor(change.color); }
    void operator()(const ProxyLayer& change) { pen_.setLayer(change.index); }
    void operator()(const ProxyLinetype& change) { pen_.setLinetype(change.index); }
    void operator()(const ProxyFill& change) { fillMode_ = change.on; }

    void operator()(const ProxyClip& clip) {
        // The boundary is placed by the transforms in force now. A second clip replaces the first
        // instead of nesting in it, so a single end command removes it.
        clip_.emplace(entity_.context(), clip.boundary, *coordinates_->matrices);
    }

    void operator()(const ProxyEndClip& /*command*/) { clip_.reset(); }

    void operator()(const ProxyPushTransform& push) {
        // The newest matrix stands on the left: after pushing A and then B, the stack holds the
        // identity, A and B * A.
        transforms_.push_back(push.matrix * transforms_.back());
        updateCoordinates();
    }

    void operator()(const ProxyPopTransform& /*command*/) {
        // The identity at the bottom stays, so a surplus pop does no harm and back() always has an
        // element.
        if (transforms_.size() > 1)
            transforms_.pop_back();
        updateCoordinates();
    }

    // std::visit needs an overload for every alternative of the variant, even for one that does
    // nothing.
    void operator()(const ProxyIgnored& /*command*/) {}

private:
    void updateCoordinates() {
        coordinates_.emplace(entity_.line, transforms_.back() * entity_.ocs().value_or(Matrix4{}));
    }

    LineContext clipped(LineContext line) const {
        line.ownClipRegion = clip_.has_value();
        return line;
    }

    LineContext line() const { return clipped(coordinates_->withLinetype(pen_.linetype())); }

    // Edges and faces choose with a copy of the pen, so that later commands are not affected.

    void drawEdge(ProxyPen& pen, const ProxyAttributes& edges, std::size_t edge,
                  const Point3d& from, const Point3d& to) const {
        if (!edges.isVisible(edge))
            return;
        pen.setAttributes(edges, edge);
        drawLine(line().withLinetype(pen.linetype()), from, to);
    }

    void drawMeshEdges(const ProxyMesh& mesh) const {
        ProxyPen pen = pen_;
        // The number runs on through both passes and counts hidden edges too. With 3 rows and 4
        // columns, edges 0 to 8 lie along the rows and 9 to 16 along the columns.
        std::size_t edge = 0;
        for (std::size_t row = 0; row < mesh.rows; ++row)
            for (std::size_t column = 1; column < mesh.columns; ++column)
                drawEdge(pen, mesh.edges, edge++, mesh.at(row, column - 1), mesh.at(row, column));
        for (std::size_t column = 0; column < mesh.columns; ++column)
            for (std::size_t row = 1; row < mesh.rows; ++row)
                drawEdge(pen, mesh.edges, edge++, mesh.at(row - 1, column), mesh.at(row, column));
        // The copy sent its colours to the context that both pens share, so the stream's own
        // colour has to be sent again.
        pen_.sendColor();
    }

    void drawMeshFaces(const ProxyMesh& mesh) const {
        ProxyPen pen = pen_;
        std::size_t face = 0;
        for (std::size_t row = 1; row < mesh.rows; ++row)
            for (std::size_t column = 1; column < mesh.columns; ++column, ++face) {
                // The number advances in the loop header, so a hidden face still uses up its own.
                if (!mesh.faces.isVisible(face))
                    continue;
                pen.setAttributes(mesh.faces, face);
                const Point3d &a = mesh.at(row - 1, column - 1), &b = mesh.at(row - 1, column);
                const Point3d &c = mesh.at(row, column), &d = mesh.at(row, column - 1);
                // The solid takes its corners row by row, hence d before c, while the outline goes
                // around the face. The outline keeps the entity's linetype, whatever the pen has.
                if (fillMode_ != 0)
                    drawSolidFace(line(), {a, b, d, c});
                else
                    drawQuadOutline(line().withLinetype(entity_.line.linetype), {a, b, c, d});
            }
        pen_.sendColor();
    }

    /// Holes count in the numbering of the edges, but are not drawn.
    void drawShellEdges(const ProxyShell& shell) const {
        ProxyPen pen = pen_;
        for (const ProxyShell::Face& face : shell.faceList) {
            // Relies on each face having at least one loop, the first being its outline.
            const ProxyShell::Loop& outline = face.loops.front();
            const std::vector<Point3d>& corners = outline.corners;
            for (std::size_t i = 0; i < corners.size(); ++i)
                drawEdge(pen, shell.edges, outline.firstEdge + i, corners[i],
                         corners[(i + 1) % corners.size()]);
        }
        pen_.sendColor();
    }

    /// As a polygon is filled, and with its holes open.
    void fillShellFaces(const ProxyShell& shell) const {
        ProxyPen pen = pen_;
        std::vector<Point3d> outline;
        std::vector<std::size_t> counts;
        for (const ProxyShell::Face& face : shell.faceList) {
            if (!shell.faces.isVisible(face.number))
                continue;
            pen.setAttributes(shell.faces, face.number);
            joinLoops(face.loops, outline, counts);
            // After the join there is one contour, so its count is the size of the outline as
            // joinLoops left it.
            fillPolygonSet(line(), outline, std::array{outline.size()});
        }
        pen_.sendColor();
    }

    const EntityContext& entity_;
    ProxyPen pen_;
    std::int16_t& fillMode_;  ///< The drawing's own, which the engine goes by.
    // Declared after fillMode_, which its initializer reads. It keeps the drawing's value, so that
    // fill commands count only while the player lives.
    ScopedValue<std::int16_t> savedFillMode_;
    std::vector<Matrix4> transforms_{Matrix4{}};  ///< Each includes those before it.
    std::optional<LocalLineContext> coordinates_;
    std::optional<ScopedClipRegion> clip_;
};

}  // namespace

bool drawProxyGraphics(const EntityContext& entity, ByteSpan graphics) {
    return !graphics.empty() && catchAllocationFailure(Error::AllocProxyMatrices, [&] {
        // Created inside the guarded call, so that its scoped members are also unwound when memory
        // runs out halfway.
        ProxyPlayer player(entity);
        BlobStream stream = openProxyGraphics(graphics);
        // Ends at the first empty result, whether the stream is finished or damaged; what was
        // drawn before stays.
        while (const auto command = readProxyGraphicsCommand(stream))
            std::visit(player, *command);
    });
}

}  // namespace vexal
