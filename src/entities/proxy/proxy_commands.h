// The stream in which an application leaves a picture of its own entities for readers that do not
// know them. Reading it draws nothing, and yields only finite numbers and indices that are valid.
#pragma once

#include "filelayer/database/entity.h"
#include "math/matrix.h"

#include <variant>

namespace vexal {

/// Also a circle. It runs counter-clockwise about the origin of its plane.
struct ProxyArc {
    Matrix4 plane;
    double radius = 0;
    double startAngle = 0, sweep = TWO_PI;
};

struct ProxyPolyline {
    std::vector<Point3d> points;
};

struct ProxyPolygon {
    std::vector<Point3d> points;
};

/// For the edges or the faces of a mesh or shell. Each list is empty or has an entry for each.
struct ProxyAttributes {
    std::vector<std::int16_t> colors, layers, linetypes;
    std::vector<std::int32_t> visibility;

    bool isVisible(std::size_t item) const { return visibility.empty() || visibility[item] != 0; }
};

struct ProxyMesh {
    std::size_t rows = 0, columns = 0;
    std::vector<Point3d> vertices;  ///< Row by row.
    ProxyAttributes edges;          ///< Those along each row, then those along each column.
    ProxyAttributes faces;

    const Point3d& at(std::size_t row, std::size_t column) const {
        return vertices[row * columns + column];
    }
};

/// Faces that are outlined by loops of vertices, and may have holes.
struct ProxyShell {
    /// Corner i starts the edge of number `firstEdge + i`, which ends at the next corner.
    struct Loop {
        std::size_t firstEdge = 0;
        std::vector<Point3d> corners;
    };

    struct Face {
        std::size_t number = 0;   ///< For its attributes.
        std::vector<Loop> loops;  ///< Its outline, then its holes.
    };

    /// Without those that refer to vertices that are not there, which still take their numbers.
    std::vector<Face> faceList;
    ProxyAttributes edges, faces;
};

/// It starts at the origin of its plane.
struct ProxyText {
    Matrix4 plane;
    TextParams params;
    std::string text;
    std::string fontFile = "txt";
};

struct ProxyXline {
    RayBody line;
};

struct ProxyColor {
    Color color = COLOR_BY_LAYER;
};

struct ProxyLayer {
    std::int32_t index = 0;
};

struct ProxyLinetype {
    std::int32_t index = 0;
};

struct ProxyFill {
    bool on = false;
};

struct ProxyClip {
    std::vector<Point3d> boundary;
};

struct ProxyEndClip {};

struct ProxyPushTransform {
    Matrix4 matrix;
};

struct ProxyPopTransform {};

/// A command that changes nothing in our picture.
struct ProxyIgnored {};

using ProxyGraphicsCommand =
    std::variant<ProxyIgnored, ProxyArc, ProxyPolyline, ProxyPolygon, ProxyMesh, ProxyShell,
                 ProxyText, ProxyXline, ProxyColor, ProxyLayer, ProxyLinetype, ProxyFill, ProxyClip,
                 ProxyEndClip, ProxyPushTransform, ProxyPopTransform>;

/// A stream that stands at the first command.
BlobStream openProxyGraphics(ByteSpan graphics);

/// Nothing at the end of the stream, and for a damaged command, which ends it.
std::optional<ProxyGraphicsCommand> readProxyGraphicsCommand(BlobStream& stream);

}  // namespace vexal
