/*
 * Draws both kinds of mesh edge by edge through one pen. A polygon mesh is read into a grid and
 * drawn row after row, each joined to the one before. A polyface mesh takes two passes over the
 * same vertices: one gathers the corners, the other draws the faces that refer to them by number.
 */
#include "entities/polyline/mesh.h"

#include "engine/entity_reading.h"
#include "engine/pen.h"
#include "entities/polyline/path.h"
#include "entities/polyline/pattern_layout.h"
#include "filelayer/database/kit.h"

namespace vexal {
namespace {

class EdgePen {
public:
    // Each edge asks the layout for its own place in the pattern, so without linetype generation
    // the pattern is fitted to every edge by itself.
    EdgePen(const EntityContext& entity, const PolylineBody& mesh)
        : line_(entity.line),
          pattern_(entity.context(), mesh.flags.has(PolylineFlag::LinetypeGeneration)) {
        line_.thickness = {};
    }

    void draw(const Point3d& from, const Point3d& to) const {
        drawLine(line_, from, to, pattern_.next());
    }

private:
    LineContext line_;
    PatternLayout pattern_;
};

/// The points of a polygon mesh, row after row. The last rows may be short or missing.
struct MeshGrid {
    std::vector<Point3d> points;
    // What the entity declares, which need not match the number of points that were read.
    std::size_t rows = 0, columns = 0;

    std::span<const Point3d> row(std::size_t index) const {
        // Both limits keep the span inside the points. With 4 columns and 10 points, row 2 starts
        // at 8 and has 2 points, and row 3 is empty.
        const std::size_t first = std::min(index * columns, points.size());
        return std::span(points).subspan(first, std::min(columns, points.size() - first));
    }
};

/// A smoothed mesh is drawn through its fitted vertices, among which those of its frame stand. The
/// first vertex is one of the frame even where none is marked so.
MeshGrid readMeshGrid(const PolylineBody& mesh, EntityCursor vertices) {
    const bool smoothed = mesh.surfaceType != 0 && mesh.mDensity != 0 && mesh.nDensity != 0;
    MeshGrid grid;
    // At least one row, so that drawGrid tests a row before it comes to the closing edges. Without
    // columns that row is empty and ends the drawing.
    grid.rows = static_cast<std::size_t>(std::max<int>(smoothed ? mesh.mDensity : mesh.mCount, 1));
    grid.columns =
        static_cast<std::size_t>(std::max<int>(smoothed ? mesh.nDensity : mesh.nCount, 0));

    bool frameMarked = false;
    forEachVertex(vertices, [&](const EntityHeader&, const VertexBody& vertex) {
        if (smoothed && vertex.flags.has(VertexFlag::SplineFrame))
            frameMarked = true;
        else
            grid.points.push_back(vertex.point);
    });
    if (smoothed && !frameMarked && !grid.points.empty())
        grid.points.erase(grid.points.begin());
    return grid;
}

/// Draws a row and the edges that join it to the one before, if there is any.
void drawMeshRow(const EdgePen& pen, std::span<const Point3d> previous,
                 std::span<const Point3d> row) {
    for (std::size_t column = 0; column < row.size(); ++column) {
        if (column > 0)
            pen.draw(row[column - 1], row[column]);
        // The index is in range because drawGrid passes on only complete rows as `previous`, and
        // no row is longer than that.
        if (!previous.empty())
            pen.draw(previous[column], row[column]);
    }
}

void drawGrid(const EdgePen& pen, const MeshGrid& grid, Flags<PolylineFlag> flags) {
    std::span<const Point3d> previous;
    for (std::size_t index = 0; index < grid.rows; ++index) {
        const std::span<const Point3d> row = grid.row(index);
        drawMeshRow(pen, previous, row);
        // A short row still gets its edges, but ends the mesh. As `previous` it would have too few
        // points for the next row or for the closing edges.
        if (row.empty() || row.size() < grid.columns)
            return;
        if (flags.has(PolylineFlag::ClosedInN))
            pen.draw(row.back(), row.front());
        previous = row;
    }
    // Reached only when all rows were complete, so `previous` is the last row and the first stands
    // at the front of the points.
    if (flags.has(PolylineFlag::Closed))
        for (std::size_t column = 0; column < grid.columns; ++column)
            pen.draw(previous[column], grid.points[column]);
}

/// Nothing for a face on a layer that is off.
std::optional<Color> faceColor(const EntityContext& entity, const EntityHeader& face) {
    const LayerRecord* layer =
        getLayerByHandle(entity.drawing(), effectiveLayer(entity.context(), face));
    if (entity.context().tracer)
        return face.color;  // a layer can be switched on again
    if (layer && layer->isOff())
        return std::nullopt;
    return layer && face.color == COLOR_BY_LAYER ? layer->color : entity.resolveColor(face.color);
}

void drawFace(const EdgePen& pen, const VertexBody& face, std::span<const Point3d> corners,
              bool showHiddenEdges) {
    const auto corner = [&](std::int16_t index) {
        // Numbers count from 1, and the sign says only whether the edge that starts there shows:
        // -3 is corner 3 with a hidden edge. A number beyond the corners gives null, and both
        // edges that touch it are left out.
        const auto number = static_cast<std::size_t>(std::abs(int{index}));
        return number <= corners.size() ? &corners[number - 1] : nullptr;
    };
    const std::size_t count = face.faceIndexCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Point3d* from = corner(face.faceIndices[i]);
        const Point3d* to = corner(face.faceIndices[(i + 1) % count]);
        if (from && to && (face.faceIndices[i] > 0 || showHiddenEdges))
            pen.draw(*from, *to);
    }
}

}  // namespace

bool drawPolygonMesh(const EntityContext& entity, const PolylineBody& mesh, EntityCursor vertices) {
    return catchAllocationFailure(Error::AllocPolymeshVertex, [&] {
        drawGrid(EdgePen(entity, mesh), readMeshGrid(mesh, vertices), mesh.flags);
    });
}

bool drawPolyfaceMesh(const EntityContext& entity, const PolylineBody& mesh,
                      EntityCursor vertices) {
    return catchAllocationFailure(Error::AllocPolymeshVertex, [&] {
        std::vector<Point3d> corners;
        // Gathered before any face is drawn, since faces number the corners by their order here.
        forEachVertex(vertices, [&](const EntityHeader&, const VertexBody& vertex) {
            if (vertex.flags.has(VertexFlag::Mesh))
                corners.push_back(vertex.point);
        });

        const EdgePen pen(entity, mesh);
        bool cornersSeen = false;
        forEachVertex(vertices, [&](const EntityHeader& header, const VertexBody& vertex) {
            if (!vertex.flags.has(VertexFlag::Polyface))
                return;
            if (vertex.flags.has(VertexFlag::Mesh)) {
                cornersSeen = true;
            } else if (const auto color = faceColor(entity, header); color && cornersSeen) {
                setMappedColor(entity.context(), *color);
                drawFace(pen, vertex, corners, entity.drawing().header.splframe != 0);
            }
        });
    });
}

}  // namespace vexal
