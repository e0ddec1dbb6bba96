/*
 * Turns the bytes of a proxy's graphics into drawing commands, one for each call. Once the stream
 * is open, each call takes a header and a body from it, and the body goes to the reader for its
 * type. The readers take their fields in the order of the stream, so a skipped field counts as
 * much as one that is kept. Damage is noted in the fields and looked at once, after the reader has
 * returned.
 */
#include "entities/proxy/proxy_commands.h"

#include "entities/placement.h"
#include "entities/proxy/proxy_fields.h"
#include "math/palette.h"

#include <algorithm>

namespace vexal {
namespace {

// The values are those of the stream. A type that is not listed becomes ProxyIgnored.
enum class CommandType : std::int32_t {
    Circle = 2,
    CircleThroughPoints = 3,
    Arc = 4,
    ArcThroughPoints = 5,
    Polyline = 6,
    Polygon = 7,
    Mesh = 8,
    Shell = 9,
    Text = 10,
    StyledText = 11,
    Xline = 12,
    Ray = 13,
    Color = 14,
    Layer = 16,
    Linetype = 18,
    Fill = 20,
    TrueColor = 22,
    Clip = 27,
    EndClip = 28,
    PushTransform = 29,
    PushOrientation = 30,
    PopTransform = 31,
    PolylineWithNormal = 32,
    UnicodeText = 36,
    StyledUnicodeText = 38,
};

// Its size in memory is taken as the length of the header in the stream, so a field added here
// would shift every body.
struct CommandHeader {
    std::int32_t size;  ///< With this header.
    CommandType type;
};

Matrix4 planeAt(const Point3d& origin, const Point3d& normal) {
    // A null normal has no direction to normalise, so it stands for the z axis.
    Matrix4 plane = ocsMatrix(normal != Point3d{} ? normalizeVector(normal) : Z_AXIS);
    matrixPostTranslate(origin, plane);
    return plane;
}

std::vector<Point3d> readPoints(ProxyFields& fields) {
    return fields.readArray<Point3d>(fields.readCount());
}

// Arcs.

ProxyArc readCircle(ProxyFields& fields) {
    // Centre and radius go into variables first, because the plane also needs the normal, which
    // comes after them.
    const Point3d centre = fields.readProxyPoint();
    const double radius = fields.readReal();
    return {planeAt(centre, fields.readProxyPoint()), radius};
}

ProxyArc readArc(ProxyFields& fields) {
    ProxyArc arc = readCircle(fields);
    // The stream gives the start as a direction, which becomes an angle against the axes that
    // planeAt derived from the normal. The sweep that follows is a plain number.
    arc.startAngle = angleInPlane(fields.readProxyPoint(), arc.plane);
    arc.sweep = fields.readReal();
    return arc;
}

/// Seen against their triangle's normal, three points always run counter-clockwise.
ProxyGraphicsCommand readArcThroughPoints(ProxyFields& fields, bool wholeCircle) {
    const Point3d first = fields.readProxyPoint();
    const Point3d second = fields.readProxyPoint();
    const Point3d third = fields.readProxyPoint();
    const Point3d normal = triangleNormal(first, second, third);
    // Without a triangle there is no circle through the points, so they are joined by straight
    // lines, whichever of the two commands it was.
    if (normal == Point3d{})
        return ProxyPolyline{{first, second, third}};

    const Point3d centre = circleCenterThroughPoints(first, second, third, normal);
    ProxyArc arc{planeAt(centre, normal), pointDistance(centre, first)};
    if (!wholeCircle) {
        arc.startAngle = angleInPlane(first - centre, arc.plane);
        // The difference is negative when the third point has the smaller angle: 20 less 350
        // degrees is -330, which has to become a sweep of 30.
        arc.sweep = normalizeAngle(angleInPlane(third - centre, arc.plane) - arc.startAngle);
    }
    return arc;
}

// Meshes and shells.

enum class Attribute : std::uint32_t {
    Colors = 0x1,
    Layers = 0x2,
    Linetypes = 0x4,
    Identifiers = 0x20,
    Visibility = 0x40,
    Normals = 0x80,
};

constexpr Flags<Attribute> SHARED_ATTRIBUTES{Attribute::Colors, Attribute::Layers,
                                             Attribute::Identifiers, Attribute::Visibility};
constexpr Flags<Attribute> EDGE_ATTRIBUTES = SHARED_ATTRIBUTES | Attribute::Linetypes;
constexpr Flags<Attribute> FACE_ATTRIBUTES = SHARED_ATTRIBUTES | Attribute::Normals;

/// The block for the vertices follows those for edges and faces, and holds nothing that shows.
ProxyAttributes readAttributes(ProxyFields& fields, std::uint64_t count, Flags<Attribute> known) {
    // The blocks may be missing from the end of a body, which leaves the attributes empty and is
    // no damage.
    if (fields.atEnd())
        return {};
    // Bits that do not belong to this kind of block are masked out, and no list is read for them:
    // for edges, 0x83 leaves 0x3, colours and layers. An absent list is read with a count of 0.
    const auto present = Flags<Attribute>::fromBits(fields.readInt()) & known;
    const auto countOf = [&](Attribute list) { return present.has(list) ? count : 0; };

    ProxyAttributes attributes;
    attributes.colors = fields.readArray<std::int16_t>(countOf(Attribute::Colors));
    attributes.layers = fields.readArray<std::int16_t>(countOf(Attribute::Layers));
    attributes.linetypes = fields.readArray<std::int16_t>(countOf(Attribute::Linetypes));
    // Nobody uses these two lists, but they stand before the visibility, which would otherwise be
    // read from the wrong place.
    fields.skip<std::int32_t>(countOf(Attribute::Identifiers));
    fields.skip<Point3d>(countOf(Attribute::Normals));
    attributes.visibility = fields.readArray<std::int32_t>(countOf(Attribute::Visibility));
    return attributes;
}

ProxyMesh readProxyMesh(ProxyFields& fields) {
    const std::uint64_t rows = fields.readCount();
    const std::uint64_t columns = fields.readCount();
    ProxyMesh mesh;
    fields.allocating(Error::AllocMeshVertices,
                      [&] { mesh.vertices = fields.readArray<Point3d>(rows * columns); });
    // Past this test neither count is 0, so the subtractions below cannot wrap round.
    if (mesh.vertices.empty())
        return {};
    mesh.rows = static_cast<std::size_t>(rows);
    mesh.columns = static_cast<std::size_t>(columns);
    // Three rows of 4 vertices have 9 edges along the rows and 8 between them, 17 in all, and 6
    // faces. The block for the edges comes first.
    fields.allocating(Error::AllocMeshAttributes, [&] {
        mesh.edges =
            readAttributes(fields, rows * (columns - 1) + columns * (rows - 1), EDGE_ATTRIBUTES);
        mesh.faces = readAttributes(fields, (rows - 1) * (columns - 1), FACE_ATTRIBUTES);
    });
    return mesh;
}

/// How many of each the face list numbers.
struct ShellCounts {
    // They include what is passed over, because the attribute lists have entries for that too.
    std::size_t edges = 0, faces = 0;
};

/// Nothing when a corner is not among the vertices.
std::optional<ProxyShell::Loop> shellLoop(std::span<const std::int32_t> indices,
                                          std::span<const Point3d> vertices,
                                          std::size_t firstEdge) {
    ProxyShell::Loop loop{firstEdge};
    loop.corners.reserve(indices.size());
    for (const std::int32_t index : indices) {
        // One bad index gives up the whole loop, since leaving out just that corner would change
        // its outline.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            return std::nullopt;
        loop.corners.push_back(vertices[static_cast<std::size_t>(index)]);
    }
    return loop;
}

/// Each loop is the number of its corners, negative for a hole in the face before it, and the
/// indices of their vertices. A face with a corner that is not among the vertices is passed over
/// with all its holes, since what is left of it could not be trusted to enclose what it should.
ShellCounts readFaceList(ProxyFields& fields, std::span<const Point3d> vertices,
                         ProxyShell& shell) {
    const auto list = fields.readArray<std::int32_t>(fields.readCount());
    ShellCounts counts;
    bool isFaceKept = false;  // that of the loops that follow
    // The list 4, 0, 1, 2, 3, -3, 4, 5, 6 is a face with four corners and a hole with three. The
    // face's edges are numbered from 0 and the hole's from 4.
    for (std::size_t next = 0; next < list.size();) {
        // Held in 64 bits, so that even the lowest 32-bit number can be negated.
        const std::int64_t entry = list[next++];
        const auto count = static_cast<std::size_t>(entry < 0 ? -entry : entry);
        // Compared with what is left of the list, not by adding to `next`, so a huge count cannot
        // overflow the test.
        if (!fields.require(count <= list.size() - next))
            break;
        const auto indices = std::span(list).subspan(next, count);
        next += count;
        // An entry of 0 has no corners. It takes no face number and does not end the face before
        // it, so a hole after it still belongs to that face.
        if (count == 0)
            continue;

        const bool isHole = entry < 0;
        if (!isHole) {
            // The number is taken before the corners are looked at, so a face that is dropped
            // still uses one up and the faces after it keep their attributes.
            shell.faceList.push_back({.number = counts.faces++});
            isFaceKept = true;
        }
        std::optional<ProxyShell::Loop> loop = shellLoop(indices, vertices, counts.edges);
        // Counted for dropped loops as well: after loops of 4 and 3 corners the next one starts at
        // edge 7, whether or not those two were kept.
        counts.edges += count;
        // Passes over a hole that comes before any face, or after one that was dropped.
        if (!isFaceKept)
            continue;
        if (loop) {
            // While isFaceKept is true, the last entry of the list is the face that this loop
            // belongs to.
            shell.faceList.back().loops.push_back(std::move(*loop));
        } else {
            // A bad hole takes its face with it, along with the loops already gathered. Clearing
            // the flag makes the face's later holes pass by.
            shell.faceList.pop_back();
            isFaceKept = false;
        }
    }
    return counts;
}

ProxyShell readProxyShell(ProxyFields& fields) {
    std::vector<Point3d> vertices;
    ProxyShell shell;
    ShellCounts counts;
    // Each step needs the one before: the faces are checked against the vertices, and the
    // attribute blocks have no length of their own but depend on the counts. Each has its own
    // error for a failed allocation.
    fields.allocating(Error::AllocShellVertices, [&] { vertices = readPoints(fields); });
    fields.allocating(Error::AllocShellFaces,
                      [&] { counts = readFaceList(fields, vertices, shell); });
    fields.allocating(Error::AllocShellAttributes, [&] {
        shell.edges = readAttributes(fields, counts.edges, EDGE_ATTRIBUTES);
        shell.faces = readAttributes(fields, counts.faces, FACE_ATTRIBUTES);
    });
    return shell;
}

// Texts.

constexpr std::size_t TEXT_CAPACITY = 1024;
constexpr std::size_t FONT_NAME_CAPACITY = 512;

std::string asDrawingText(std::string text) {
    return text;
}

// Everything from 0x80 on is written as an escape with four hexadecimal digits, highest first, so
// 0x00E9 ends in 00E9. The loop goes by 16-bit units, and a character made of two surrogates
// becomes two escapes.
std::string asDrawingText(const std::u16string& text) {
    std::string escaped;
    for (const char16_t character : text) {
        if (character < 0x80) {
            escaped += static_cast<char>(character);
            continue;
        }
        escaped += "\\U+";
        for (int shift = 12; shift >= 0; shift -= 4)
            escaped += "0123456789ABCDEF"[character >> shift & 0xF];
    }
    return escaped;
}

ProxyText readTextPlace(ProxyFields& fields) {
    const Point3d position = fields.readProxyPoint();
    ProxyText text{.plane = planeAt(position, fields.readProxyPoint())};
    // The direction is read only once the plane exists, because the rotation is its angle within
    // that plane.
    text.params.rotation = angleInPlane(fields.readProxyPoint(), text.plane);
    return text;
}

// Stands before the string in a plain text, but behind it in a styled one, which is why it is a
// step of its own.
void readTextSize(ProxyFields& fields, TextParams& params) {
    params.height = fields.readReal();
    params.widthFactor = fields.readReal();
    params.oblique = fields.readReal();
}

template <typename Char>
ProxyText readText(ProxyFields& fields) {
    ProxyText text = readTextPlace(fields);
    readTextSize(fields, text.params);
    text.text = asDrawingText(fields.readProxyString<Char>(TEXT_CAPACITY));
    return text;
}

template <typename Char>
ProxyText readStyledText(ProxyFields& fields) {
    ProxyText text = readTextPlace(fields);
    // The string comes before its length, so it is read whole and cut afterwards. As an unsigned
    // number -1 is 4294967295, which substr limits to the characters there are.
    const auto whole = fields.readProxyString<Char>(TEXT_CAPACITY);
    // A length of -1 takes it all.
    text.text = asDrawingText(whole.substr(0, static_cast<std::uint32_t>(fields.readInt())));
    fields.skip<std::int32_t>();  // raw
    readTextSize(fields, text.params);
    fields.skip<double>();         // tracking
    fields.skip<std::int32_t>(5);  // backward, upside down, vertical, underline, overline

    std::basic_string<Char> face;
    // Only the wide form has these four numbers and the name of a typeface. In the narrow form
    // `face` stays empty.
    if constexpr (std::is_same_v<Char, char16_t>) {
        fields.skip<std::int32_t>(4);  // bold, italic, character set, pitch
        face = fields.readProxyString<Char>(FONT_NAME_CAPACITY);
    }
    const auto file = fields.readProxyString<Char>(FONT_NAME_CAPACITY);
    // The font file has precedence, and the typeface stands in when no file is named.
    text.fontFile = asDrawingText(file.empty() ? face : file);
    return text;
}

// The rest.

/// Most writers give the colour this way, with the high byte saying how the rest is meant. What no
/// index can name becomes the index nearest to it, since the picture knows no other colours.
ProxyGraphicsCommand readTrueColor(ProxyFields& fields) {
    enum class Method : std::uint32_t { ByLayer = 0xC0, ByBlock = 0xC1, Rgb = 0xC2, Index = 0xC3 };
    const auto value = static_cast<std::uint32_t>(fields.readInt());
    const auto byte = [&](int shift) { return static_cast<std::uint8_t>(value >> shift & 0xFF); };
    // 0xC3000007 is index 7, and 0xC2FF8000 looks for the index nearest to 255, 128, 0. Any other
    // high byte falls through the switch and changes no colour.
    switch (static_cast<Method>(value >> 24)) {
    case Method::ByLayer:
        return ProxyColor{COLOR_BY_LAYER};
    case Method::ByBlock:
        return ProxyColor{COLOR_BY_BLOCK};
    case Method::Rgb:
        return ProxyColor{nearestColorIndex({byte(16), byte(8), byte(0)})};
    case Method::Index:
        return ProxyColor{byte(0)};
    }
    return ProxyIgnored{};
}

ProxyXline readXline(ProxyFields& fields) {
    const Point3d first = fields.readProxyPoint();
    // The second point serves only for the direction, which is brought to length 1.
    return {{first, normalizeVector(fields.readProxyPoint() - first)}};
}

ProxyLinetype readLinetype(ProxyFields& fields) {
    const std::int32_t index = fields.readInt();
    // The stream's two special values are translated into our own, and any other index is passed
    // on as it is.
    return {index == -1 ? LINETYPE_INDEX_BY_LAYER : index == -2 ? LINETYPE_INDEX_BY_BLOCK : index};
}

ProxyClip readClip(ProxyFields& fields) {
    fields.skip<Point3d>(2);  // normal and origin
    auto outline = fields.readArray<Point2d>(fields.readCount());
    // Two points are opposite corners of a rectangle: (0, 0) and (4, 3) become (0, 0), (0, 3), (4,
    // 3), (4, 0). They are copied first because the outline is then overwritten.
    if (outline.size() == 2) {
        const Point2d a = outline[0], b = outline[1];
        outline = {a, {a.x, b.y}, b, {b.x, a.y}};
    }
    ProxyClip clip;
    for (const Point2d point : outline)
        clip.boundary.push_back(withZ(point, 0));
    return clip;
}

/// The stream's matrices are for column vectors.
ProxyPushTransform readTransform(ProxyFields& fields) {
    Matrix4 matrix;
    // Filling one column at a time, down the rows, transposes the matrix: what the stream has as a
    // row becomes a column here, as our row vectors need.
    for (std::size_t column = 0; column < 3; ++column)
        for (Matrix4::Row& row : matrix.rows)
            row[column] = fields.readReal();
    return {matrix};
}

// A reader may leave the end of a body unread, since the body has already been cut out of the
// stream. A type without a case gives ProxyIgnored, which differs from the empty result for
// damage: the stream can still be read on.
ProxyGraphicsCommand readBody(CommandType type, ProxyFields& fields) {
    constexpr std::int32_t FILL_ALWAYS = 1;
    // clang-format off
    switch (type) {
    case CommandType::Circle:              return readCircle(fields);
    case CommandType::CircleThroughPoints: return readArcThroughPoints(fields, true);
    case CommandType::Arc:                 return readArc(fields);
    case CommandType::ArcThroughPoints:    return readArcThroughPoints(fields, false);
    case CommandType::Polyline:
    case CommandType::PolylineWithNormal:  return ProxyPolyline{readPoints(fields)};
    case CommandType::Polygon:             return ProxyPolygon{readPoints(fields)};
    case CommandType::Mesh:                return readProxyMesh(fields);
    case CommandType::Shell:               return readProxyShell(fields);
    case CommandType::Text:                return readText<char>(fields);
    case CommandType::UnicodeText:         return readText<char16_t>(fields);
    case CommandType::StyledText:          return readStyledText<char>(fields);
    case CommandType::StyledUnicodeText:   return readStyledText<char16_t>(fields);
    case CommandType::Xline:
    case CommandType::Ray:                 return readXline(fields);
    case CommandType::Color:               return ProxyColor{static_cast<Color>(fields.readInt())};
    case CommandType::TrueColor:           return readTrueColor(fields);
    case CommandType::Layer:               return ProxyLayer{fields.readInt()};
    case CommandType::Linetype:            return readLinetype(fields);
    case CommandType::Fill:                return ProxyFill{fields.readInt() == FILL_ALWAYS};
    case CommandType::Clip:                return readClip(fields);
    case CommandType::EndClip:             return ProxyEndClip{};
    case CommandType::PushTransform:       return readTransform(fields);
    case CommandType::PushOrientation:     return ProxyPushTransform{};  // for its pop to undo
    case CommandType::PopTransform:        return ProxyPopTransform{};
    }
    // clang-format on
    return ProxyIgnored{};
}

}  // namespace

BlobStream openProxyGraphics(ByteSpan graphics) {
    constexpr std::size_t HEADER_SIZE = 8;
    // Data shorter than the header gives an empty stream, where an unchecked offset would lie
    // outside the span.
    return openBlobReader(graphics.subspan(std::min(HEADER_SIZE, graphics.size())));
}

std::optional<ProxyGraphicsCommand> readProxyGraphicsCommand(BlobStream& stream) {
    constexpr std::int32_t HEADER_SIZE = sizeof(CommandHeader);
    const auto header = stream.read<CommandHeader>();
    // The size includes the header, so anything below 8 would make the length of the body
    // negative, and huge once it is unsigned.
    if (!header || header->size < HEADER_SIZE)
        return std::nullopt;
    // Taken as a whole, so that the next header is found by the size alone, however much of the
    // body its reader uses. A size of 32 means a body of 24 bytes.
    const auto body = stream.readBlobBytes(static_cast<std::uint64_t>(header->size - HEADER_SIZE));
    if (!body)
        return std::nullopt;

    ProxyFields fields(*body);
    ProxyGraphicsCommand command = readBody(header->type, fields);
    // The readers return a command even when their fields ran out, so this has to be asked before
    // it is handed on.
    if (fields.isDamaged())
        return std::nullopt;
    return command;
}

}  // namespace vexal
