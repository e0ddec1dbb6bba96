/*
 * Maps type codes to blank entities and objects, and bodies back to their codes. The constructor
 * fills one map of entities and one of objects from the fixed tables; readClasses() adds the codes
 * that a file gives to its own classes, so it has to run before blanks are asked for by those
 * codes. In the other direction codeOf() goes by the body: a class is found by its DXF name, the
 * rest by flags, counts or the tables. writeClasses() and codeOf() both number a class by its
 * place in classes_, so the two agree.
 */
#include "filelayer/dwg/bitcoded/type_codes.h"

#include "filelayer/dwg/bitcoded/archive.h"

namespace vexal::dwg::bitcoded {
namespace {

using Code = TypeCode;
using Kind = EntityKind;

/// A kind is written with the first of its codes, unless its body calls for another.
constexpr std::pair<Code, Kind> ENTITY_CODES[] = {
    {Code::Line, Kind::Line},
    {Code::Line, Kind::Line3d},
    {Code::Text, Kind::Text},
    {Code::Attrib, Kind::Attrib},
    {Code::Attdef, Kind::Attdef},
    {Code::Block, Kind::Block},
    {Code::Endblk, Kind::Endblk},
    {Code::Seqend, Kind::Seqend},
    {Code::Insert, Kind::Insert},
    {Code::Minsert, Kind::Insert},
    {Code::Vertex2d, Kind::Vertex},
    {Code::Vertex3d, Kind::Vertex},
    {Code::VertexMesh, Kind::Vertex},
    {Code::VertexPolyface, Kind::Vertex},
    {Code::VertexFace, Kind::Vertex},
    {Code::Polyline2d, Kind::Polyline},
    {Code::Polyline3d, Kind::Polyline},
    {Code::PolylinePolyface, Kind::Polyline},
    {Code::PolylineMesh, Kind::Polyline},
    {Code::Arc, Kind::Arc},
    {Code::Circle, Kind::Circle},
    {Code::Point, Kind::Point},
    {Code::Face3d, Kind::Face3d},
    {Code::Solid, Kind::Solid},
    {Code::Trace, Kind::Trace},
    {Code::Shape, Kind::Shape},
    {Code::Viewport, Kind::Viewport},
    {Code::Ellipse, Kind::Ellipse},
    {Code::Spline, Kind::Spline},
    {Code::Region, Kind::Region},
    {Code::Solid3d, Kind::Solid3d},
    {Code::Body, Kind::Body},
    {Code::Ray, Kind::Ray},
    {Code::Xline, Kind::Xline},
    {Code::Mtext, Kind::Mtext},
    {Code::Leader, Kind::Leader},
    {Code::Tolerance, Kind::Tolerance},
    {Code::Mline, Kind::Mline},
    {Code::ProxyEntity, Kind::Proxy},
    {Code::OleFrame, Kind::Proxy},
};

constexpr std::pair<Code, DimensionType> DIMENSION_CODES[] = {
    {Code::DimLinear, DimensionType::Linear},
    {Code::DimAligned, DimensionType::Aligned},
    {Code::DimAngular, DimensionType::Angular},
    {Code::DimDiameter, DimensionType::Diameter},
    {Code::DimRadius, DimensionType::Radius},
    {Code::DimAngular3Point, DimensionType::Angular3Point},
    {Code::DimOrdinate, DimensionType::Ordinate},
};

/// Classes that have been given a fixed code. Files of any version may use either.
struct PromotedClass {
    std::string_view dxfName;
    Code code;
    bool isEntity;
};

constexpr PromotedClass PROMOTED_CLASSES[] = {
    {"OLE2FRAME", Code::Ole2Frame, true},
    {"LWPOLYLINE", Code::Lwpolyline, true},
    {"HATCH", Code::Hatch, true},
    {"XRECORD", Code::Xrecord, false},
    {"ACDBPLACEHOLDER", Code::Placeholder, false},
    {"LAYOUT", Code::Layout, false},
};

// Gives the first row with this key, so the order of a table matters where a kind has several
// codes: Kind::Proxy yields ProxyEntity, as its row stands before that of OleFrame. The key's type
// has to be exactly that of the table's second column.
template <typename Table, typename Key>
Code findCode(const Table& table, Key key, Code otherwise) {
    const auto found = std::ranges::find(table, key, &std::pair<Code, Key>::second);
    return found != std::end(table) ? found->first : otherwise;
}

void describeClass(auto& ar, Code& code, ClassRecord& record) {
    Code kind = record.isEntity ? Code::ProxyEntity : Code::ProxyObject;
    ar.bs(code, record.proxyFlags);
    ar.t(record.application, record.className, record.dxfName);
    ar.b(record.wasProxy);
    ar.bs(kind);
    // Any kind other than 498 makes the class one of objects.
    record.isEntity = kind == Code::ProxyEntity;
}

Code classCode(std::size_t position) {
    return static_cast<Code>(static_cast<std::size_t>(Code::FirstClass) + position);
}

Code polylineCode(const PolylineBody& polyline) {
    if (polyline.flags.has(PolylineFlag::PolyfaceMesh))
        return Code::PolylinePolyface;
    if (polyline.flags.has(PolylineFlag::PolygonMesh))
        return Code::PolylineMesh;
    return polyline.is2d() ? Code::Polyline2d : Code::Polyline3d;
}

// A vertex cannot tell its code by itself. In a polyface mesh, one with the Mesh flag gets 13 and
// one without it 14; in the other polylines the code follows from the polyline alone.
Code vertexCode(const VertexBody& vertex, const PolylineBody& polyline) {
    switch (polylineCode(polyline)) {
    case Code::PolylinePolyface:
        return vertex.flags.has(VertexFlag::Mesh) ? Code::VertexPolyface : Code::VertexFace;
    case Code::PolylineMesh:
        return Code::VertexMesh;
    case Code::Polyline3d:
        return Code::Vertex3d;
    default:
        return Code::Vertex2d;
    }
}

}  // namespace

// The classes to write only take their places in classes_. No blanks are made for them, as
// codeOf() does not need any.
TypeCodes::TypeCodes(FileVersion version, std::vector<ClassRecord> classesToWrite)
    : version_(version), classes_(std::move(classesToWrite)) {
    // try_emplace leaves an entry that exists alone, so code 19 stands for a Line although Line3d
    // has a row with the same code.
    for (const auto& [code, kind] : ENTITY_CODES)
        entities_.try_emplace(code, makeEntity(kind));
    for (const auto& [code, type] : DIMENSION_CODES)
        entities_.try_emplace(code, makeEntity(Kind::Dimension, DimensionBody{.type = type}));
    objects_ = {{Code::Dictionary, DictionaryBody{}},
                {Code::Group, GroupBody{}},
                {Code::MlineStyle, MlineStyleRecord{}}};
    for (const PromotedClass& promoted : PROMOTED_CLASSES)
        define(promoted.code,
               {.dxfName = std::string(promoted.dxfName), .isEntity = promoted.isEntity});
}

// An entity class without a body of its own becomes a proxy that carries the class's name. An
// object class without one is not entered, so blankObject() gives null for its code. If a code is
// defined twice, the first definition stays.
void TypeCodes::define(Code code, const ClassRecord& record) {
    if (record.isEntity) {
        const EntityBody proxy = ProxyBody{.className = record.dxfName};
        entities_.try_emplace(
            code, makeEntity(Kind::None, entityBodyOfClass(record.dxfName).value_or(proxy)));
    } else if (auto body = objectBodyOfClass(record.dxfName)) {
        objects_.try_emplace(code, std::move(*body));
    }
}

bool TypeCodes::readClasses(ByteSpan section) {
    constexpr unsigned SHORTEST_CLASS_BITS = 29;
    // Every proxy entity gets a copy of its class's name.
    constexpr std::size_t LONGEST_NAME = 255;

    InArchive ar(version_, BitReader(section));
    while (ar.data.bitsLeft() >= SHORTEST_CLASS_BITS) {
        Code code{};
        ClassRecord record;
        describeClass(ar, code, record);
        // Tested before the failure below: padding that happens to be read as a class may well
        // fail or give an absurd name, and that must not count as damage.
        if (code < Code::FirstClass)
            break;  // padding, which can have any value
        if (ar.failed() || record.dxfName.size() > LONGEST_NAME)
            return false;
        // Has to come before the move, which empties the record.
        define(code, record);
        classes_.push_back(std::move(record));
    }
    return true;
}

// describeClass() takes its arguments by reference to serve the reader too, so it gets copies. The
// first class is written with code 500, the fourth with 503.
VmBlob TypeCodes::writeClasses() const {
    OutArchive ar(version_);
    for (std::size_t position = 0; position < classes_.size(); ++position) {
        Code code = classCode(position);
        ClassRecord record = classes_[position];
        describeClass(ar, code, record);
    }
    return std::move(ar.data).release();
}

// The pointer stays valid when more classes are defined, because an unordered_map does not move
// its elements, and nothing here erases one.
const Entity* TypeCodes::blankEntity(Code code) const {
    const auto found = entities_.find(code);
    return found != entities_.end() ? &found->second : nullptr;
}

const ObjectBody* TypeCodes::blankObject(Code code) const {
    const auto found = objects_.find(code);
    return found != objects_.end() ? &found->second : nullptr;
}

// A class that the file declares goes before the fixed code: LAYOUT as the third declared class is
// 502, and 82 only when it is not declared. A name found in neither list gives None.
Code TypeCodes::codeOf(const ClassRecord& record) const {
    const auto declared = std::ranges::find(classes_, record.dxfName, &ClassRecord::dxfName);
    if (declared != classes_.end())
        return classCode(static_cast<std::size_t>(declared - classes_.begin()));
    for (const PromotedClass& promoted : PROMOTED_CLASSES)
        if (promoted.dxfName == record.dxfName)
            return promoted.code;
    return Code::None;
}

Code TypeCodes::codeOf(const Entity& entity, const PolylineBody* polyline) const {
    if (const ClassRecord* record = classOf(entity.body))
        return codeOf(*record);
    if (const auto* body = entity.as<PolylineBody>())
        return polylineCode(*body);
    if (const auto* vertex = entity.as<VertexBody>(); vertex && polyline)
        return vertexCode(*vertex, *polyline);
    if (const auto* dimension = entity.as<DimensionBody>())
        return findCode(DIMENSION_CODES, dimension->type, Code::DimLinear);
    // A single row and column make a plain insert; 3 rows by 1 column is already a Minsert.
    if (const auto* insert = entity.as<InsertBody>())
        return insert->rowCount > 1 || insert->columnCount > 1 ? Code::Minsert : Code::Insert;
    // Also reached by a vertex that comes without its polyline, which then counts as Vertex2d, the
    // first row of its kind.
    return findCode(ENTITY_CODES, entity.header.kind, Code::ProxyEntity);
}

Code TypeCodes::codeOf(const ObjectBody& body) const {
    if (const ClassRecord* record = classOf(body))
        return codeOf(*record);
    if (body.is<GroupBody>())
        return Code::Group;
    return body.is<MlineStyleRecord>() ? Code::MlineStyle : Code::Dictionary;
}

}  // namespace vexal::dwg::bitcoded
