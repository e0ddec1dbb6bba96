// The number at the head of every object, and the kind of entity or object that it stands for.
#pragma once

#include "filelayer/database/classes.h"
#include "filelayer/database/version.h"

namespace vexal::dwg::bitcoded {

enum class TypeCode : std::uint16_t {
    None = 0,
    Text = 1,
    Attrib,
    Attdef,
    Block,
    Endblk,
    Seqend,
    Insert,
    Minsert,
    Vertex2d = 10,
    Vertex3d,
    VertexMesh,
    VertexPolyface,
    VertexFace,
    Polyline2d,
    Polyline3d,
    Arc,
    Circle,
    Line,
    DimOrdinate = 20,
    DimLinear,
    DimAligned,
    DimAngular3Point,
    DimAngular,
    DimRadius,
    DimDiameter,
    Point,
    Face3d,
    PolylinePolyface,
    PolylineMesh = 30,
    Solid,
    Trace,
    Shape,
    Viewport,
    Ellipse,
    Spline,
    Region,
    Solid3d,
    Body,
    Ray = 40,
    Xline,
    Dictionary,
    OleFrame,
    Mtext,
    Leader,
    Tolerance,
    Mline,
    BlockHeader = 49,
    Layer = 51,
    TextStyle = 53,
    Linetype = 57,
    View = 61,
    Ucs = 63,
    Vport = 65,
    AppId = 67,
    DimStyle = 69,
    ViewportHeader = 71,
    Group,
    MlineStyle,
    Ole2Frame,
    Lwpolyline = 77,
    Hatch,
    Xrecord,
    Placeholder = 80,
    Layout = 82,
    ProxyEntity = 498,
    ProxyObject = 499,
    FirstClass = 500,
};

/// The object that stands for a table has the code before that of its records.
constexpr TypeCode controlCodeOf(TypeCode record) {
    return static_cast<TypeCode>(static_cast<int>(record) - 1);
}

/// The codes of one file: the fixed ones, and those that it gives to its classes.
class TypeCodes {
public:
    explicit TypeCodes(FileVersion version, std::vector<ClassRecord> classesToWrite = {});

    /// False when the list of classes is damaged.
    bool readClasses(ByteSpan section);
    VmBlob writeClasses() const;

    const std::vector<ClassRecord>& classes() const { return classes_; }

    /// An entity or an object with nothing read into it yet; null when `code` stands for none. An
    /// entity of a class that we do not know is a proxy.
    const Entity* blankEntity(TypeCode code) const;
    const ObjectBody* blankObject(TypeCode code) const;

    /// `polyline` is the one that a vertex belongs to.
    TypeCode codeOf(const Entity& entity, const PolylineBody* polyline) const;
    TypeCode codeOf(const ObjectBody& body) const;

private:
    void define(TypeCode code, const ClassRecord& record);
    TypeCode codeOf(const ClassRecord& record) const;

    FileVersion version_;
    std::vector<ClassRecord> classes_;
    std::unordered_map<TypeCode, Entity> entities_;
    std::unordered_map<TypeCode, ObjectBody> objects_;
};

}  // namespace vexal::dwg::bitcoded
