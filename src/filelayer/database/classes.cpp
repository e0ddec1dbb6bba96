/*
 * Keeps a drawing's numbered list of classes and ties our body types to it. A `describe` overload
 * gives the class of a body type; `classOf` finds it for a body, and `bodyOfClass` searches the
 * other way, from a DXF name to a default body. `registerEntityKind` and `registerObjectType` add
 * a body's class to a `ClassList` and return its number, or fall back on a proxy's class or a
 * fixed number. A number is the place in the list plus `FIRST_NUMBER`, so entries must keep their
 * order.
 */
#include "filelayer/database/classes.h"

namespace vexal {
namespace {

ClassRecord entityClass(const char* dxfName, const char* className,
                        const char* application = "ObjectDBX Classes", int proxyFlags = 0) {
    return {dxfName, className, application, proxyFlags, false, true};
}

ClassRecord objectClass(const char* dxfName, const char* className,
                        const char* application = "ObjectDBX Classes", int proxyFlags = 0) {
    return {dxfName, className, application, proxyFlags, false, false};
}

/// The edits that a program without the image classes may still make to an image.
constexpr int IMAGE_PROXY_FLAGS = 2175;

// clang-format off
ClassRecord describe(const LwpolylineBody*) { return entityClass("LWPOLYLINE", "AcDbPolyline"); }
ClassRecord describe(const HatchBody*) { return entityClass("HATCH", "AcDbHatch"); }
ClassRecord describe(const Ole2FrameBody*) { return entityClass("OLE2FRAME", "AcDbOle2Frame"); }
ClassRecord describe(const ImageBody*) { return entityClass("IMAGE", "AcDbRasterImage", "ISM", IMAGE_PROXY_FLAGS); }
ClassRecord describe(const WipeoutBody*) { return entityClass("WIPEOUT", "AcDbWipeout", "WipeOut", IMAGE_PROXY_FLAGS); }
ClassRecord describe(const RtextBody*) { return entityClass("RTEXT", "RText"); }
ClassRecord describe(const ArcAlignedTextBody*) { return entityClass("ARCALIGNEDTEXT", "AcDbArcAlignedText"); }

ClassRecord describe(const PlaceholderBody*) { return objectClass("ACDBPLACEHOLDER", "AcDbPlaceHolder"); }
ClassRecord describe(const DictionaryWithDefaultBody*) { return objectClass("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"); }
ClassRecord describe(const DictionaryVarBody*) { return objectClass("DICTIONARYVAR", "AcDbDictionaryVar"); }
ClassRecord describe(const XrecordBody*) { return objectClass("XRECORD", "AcDbXrecord"); }
ClassRecord describe(const PlotSettingsBody*) { return objectClass("PLOTSETTINGS", "AcDbPlotSettings"); }
ClassRecord describe(const LayoutBody*) { return objectClass("LAYOUT", "AcDbLayout"); }
ClassRecord describe(const SortentsTableBody*) { return objectClass("SORTENTSTABLE", "AcDbSortentsTable"); }
ClassRecord describe(const SpatialFilterBody*) { return objectClass("SPATIAL_FILTER", "AcDbSpatialFilter"); }
ClassRecord describe(const ImageDefBody*) { return objectClass("IMAGEDEF", "AcDbRasterImageDef", "ISM"); }
ClassRecord describe(const ImageDefReactorBody*) { return objectClass("IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", 1); }
ClassRecord describe(const RasterVariablesBody*) { return objectClass("RASTERVARIABLES", "AcDbRasterVariables", "ISM"); }
ClassRecord describe(const WipeoutVariablesBody*) { return objectClass("WIPEOUTVARIABLES", "AcDbWipeoutVariables", "WipeOut"); }
ClassRecord describe(const IdBufferBody*) { return objectClass("IDBUFFER", "AcDbIdBuffer"); }
ClassRecord describe(const ScaleBody*) { return objectClass("SCALE", "AcDbScale", "ObjectDBX Classes", 1153); }
// clang-format on

constexpr auto CLASS_OF_BODY = [](const auto& body) -> const ClassRecord* {
    // A body type without a `describe` overload gives null. A type derived from a described one
    // converts to its base's pointer, so without an overload of its own it would pass for the
    // base's class.
    if constexpr (requires { describe(&body); }) {
        // The lambda is instantiated per body type, so each type has its own record, built at the
        // first call. The pointer stays good until the program ends.
        static const ClassRecord record = describe(&body);
        return &record;
    } else {
        return nullptr;
    }
};

template <typename AnyBody, typename... Bodies>
std::optional<AnyBody> bodyOfClass(std::string_view dxfName,
                                   std::type_identity<BodyVariant<Bodies...>>) {
    // One default body of each kind, built at the first call. The unnamed parameter is there just
    // to deduce `Bodies`. Names are compared exactly, case included.
    static const AnyBody DEFAULTS[] = {Bodies{}...};
    for (const auto& body : DEFAULTS)
        if (const ClassRecord* known = classOf(body); known && known->dxfName == dxfName)
            return body;
    return std::nullopt;
}

}  // namespace

std::uint16_t ClassList::add(const ClassRecord& record) {
    // Numbers given out through here end at 501 + 29,999 = 30,500, which leaves room in 16 bits
    // for those that `addKnown` appends beyond the limit. At the limit a name that is listed
    // already still gives its number, and a new one gives 0.
    constexpr std::size_t MAX_DECLARED_CLASSES = 30000;
    return records_.size() < MAX_DECLARED_CLASSES ? addKnown(record) : numberOf(record.dxfName);
}

std::uint16_t ClassList::addKnown(const ClassRecord& record) {
    if (const std::uint16_t number = numberOf(record.dxfName))
        return number;
    // The index gets the place that the record is about to take, so this must come before
    // `push_back` changes the size.
    byName_.add(record.dxfName, records_.size());
    records_.push_back(record);
    return numberOf(record.dxfName);
}

std::uint16_t ClassList::numberOf(std::string_view dxfName) const {
    const auto position = byName_.find(dxfName);
    // The third record has position 2 and so number 503. As numbers start at 501, 0 is free to
    // mean "none".
    return position ? static_cast<std::uint16_t>(FIRST_NUMBER + *position) : 0;
}

const ClassRecord* classOf(const EntityBody& body) {
    return body.visit(CLASS_OF_BODY);
}

const ClassRecord* classOf(const ObjectBody& body) {
    return body.visit(CLASS_OF_BODY);
}

std::optional<EntityBody> entityBodyOfClass(std::string_view dxfName) {
    return bodyOfClass<EntityBody>(dxfName, std::type_identity<EntityBody::Variant>());
}

std::optional<ObjectBody> objectBodyOfClass(std::string_view dxfName) {
    return bodyOfClass<ObjectBody>(dxfName, std::type_identity<ObjectBody::Variant>());
}

EntityKind registerEntityKind(ClassList& classes, const Entity& entity) {
    if (const ClassRecord* known = classOf(entity.body))
        return EntityKind{classes.addKnown(*known)};
    if (const auto* proxy = entity.as<ProxyBody>()) {
        // `numberOf` goes by DXF name, so the proxy's `className` is matched against `dxfName` and
        // not against the `className` of a record.
        const std::uint16_t number = classes.numberOf(proxy->className);
        if (number != 0)
            return EntityKind{number};
        return entity.header.kind == EntityKind::DxfProxy ? EntityKind::DxfProxy
                                                          : EntityKind::Proxy;
    }
    return entity.header.kind;
}

ObjectType registerObjectType(ClassList& classes, const ObjectBody& body) {
    if (const ClassRecord* known = classOf(body))
        return ObjectType{classes.addKnown(*known)};
    if (body.is<GroupBody>())
        return ObjectType::Group;
    // Whatever is left counts as a dictionary, so a new kind of object needs a `describe` overload
    // or a case of its own before this.
    return body.is<MlineStyleRecord>() ? ObjectType::MlineStyle : ObjectType::Dictionary;
}

}  // namespace vexal
