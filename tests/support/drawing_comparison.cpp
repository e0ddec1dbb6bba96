/*
 * Turns two drawings into plain values and lists where those values disagree. Describer flattens
 * one entity or record into a Description, which is a kind plus named lists of numbers and
 * strings, with references such as layers and styles replaced by upper-case names. entitiesOf
 * groups the descriptions by block and recordsOf by kind and name, and Comparison then walks two
 * such maps side by side, applying the Leeway to kinds, fields and numbers. What a describe
 * overload leaves out is not compared, so a new member counts only once it is added there.
 */
#include "support/drawing_comparison.h"

#include "filelayer/database/standard_records.h"

#include <map>
#include <sstream>

namespace vexal::test {
namespace {

using Value = std::variant<double, std::string>;

/// An entity or a record as plain values. A point or a list is several under one name.
struct Description {
    // Stands before the field name in a difference, as in "LAYER.color", and is matched alone when
    // a whole kind is ignored.
    std::string kind;
    // The keys are views of string literals, which outlive the Description. A key made from a
    // temporary string would dangle.
    std::map<std::string_view, std::vector<Value>> fields;
};

/// A member under its own name.
#define FIELD(member) add(#member, it.member)

/// The name of the record that a member refers to.
#define NAME_IN(table, member) add(#member, upperCaseAscii(drawing_.table.nameOf(it.member)))

// Builds one Description. A call operator picks the describe overload for the type, which calls
// add for each field, and add passes the parts to the put overloads that append the values. The
// macros expect the parameter of describe to be called `it`, and they use the member's name as the
// field name, so renaming a member also changes what Leeway::ignored has to say.
class Describer {
public:
    // Keeps a reference, so the drawing must outlive the describer.
    explicit Describer(const DrawingRecord& drawing) : drawing_(drawing) {}

    // Callable on a temporary only, because the result is moved out and a describer serves for one
    // description.
    Description operator()(const Entity& entity) && {
        result_.kind = kindName(entity);
        describe(entity.header);
        entity.body.visit([&](const auto& body) { describe(body); });
        return std::move(result_);
    }

    // For records, whose kind the caller names since they have no entity header to take it from.
    template <typename Record>
    Description operator()(std::string kind, const Record& record) && {
        result_.kind = std::move(kind);
        describe(record);
        return std::move(result_);
    }

private:
    // A class record's name goes first, then the table indexed by the numeric kind. Kinds 1 and 21
    // both give "LINE", so the two forms compare as the same kind, while 36 and above give
    // "PROXY".
    static std::string kindName(const Entity& entity) {
        // clang-format off
        static constexpr std::array<std::string_view, 36> NAMES{
            "", "LINE", "POINT", "CIRCLE", "SHAPE", "ELLIPSE", "SPLINE", "TEXT", "ARC", "TRACE",
            "REGION", "SOLID", "BLOCK", "ENDBLK", "INSERT", "ATTDEF", "ATTRIB", "SEQEND", "",
            "POLYLINE", "VERTEX", "LINE", "3DFACE", "DIMENSION", "VIEWPORT", "3DSOLID", "RAY",
            "XLINE", "MTEXT", "LEADER", "TOLERANCE", "MLINE", "", "", "", "BODY"};
        // clang-format on
        if (const ClassRecord* record = classOf(entity.body))
            return record->dxfName;
        const auto kind = static_cast<std::size_t>(entity.header.kind);
        return std::string(kind < NAMES.size() ? NAMES[kind] : "PROXY");
    }

    template <typename... Parts>
    void add(std::string_view name, const Parts&... parts) {
        // Calling add again with the same name appends to the list instead of replacing it, which
        // is how repeated fields such as "satData" and "frozenLayers" grow.
        values_ = &result_.fields[name];
        (put(parts), ...);
    }

    template <typename... Parts>
    void all(const Parts&... parts) {
        (put(parts), ...);
    }

    template <typename Part>
    void put(const Part& part) {
        // The order of the tests matters: flags become a single number by their bits, a range is
        // taken apart, and what remains must convert to double, as numbers, bools and enumerations
        // do.
        if constexpr (requires { part.bits(); }) {
            put(part.bits());
        } else if constexpr (requires { part.begin(); }) {
            // The size goes before the elements so that nested lists keep their shape. {{1,2},{3}}
            // becomes 2, 2, 1, 2, 1, 3, but {{1},{2,3}} becomes 2, 1, 1, 2, 2, 3; without the
            // sizes both would be 1, 2, 3.
            put(part.size());
            for (const auto& element : part)
                put(element);
        } else {
            values_->emplace_back(static_cast<double>(part));
        }
    }

    // clang-format off
    void put(const std::string& text) { values_->emplace_back(text); }
    // As one string, so that a difference is reported for the whole blob and not for a byte.
    void put(const VmBlob& bytes) { put(std::string(asText(bytes))); }
    void put(Handle handle) { put(handle.value()); }
    void put(Point2d p) { all(p.x, p.y); }
    void put(const Point3d& p) { all(p.x, p.y, p.z); }
    void put(const LwpolylineVertex& v) { all(v.point, v.bulge, v.startWidth, v.endWidth); }
    void put(const MlineElementParameters& e) { all(e.segment, e.areaFill); }
    void put(const MlineVertex& v) { all(v.position, v.direction, v.miter, v.elements); }
    void put(const HatchLineEdge& e) { all(e.start, e.end); }
    void put(const HatchArcEdge& e) { all(e.centre, e.radius, e.startAngle, e.endAngle, e.counterClockwise); }
    void put(const HatchEllipseEdge& e) { all(e.centre, e.majorAxis, e.ratio, e.startParameter, e.endParameter, e.counterClockwise); }
    void put(const HatchSplineEdge& e) { all(e.degree, e.rational, e.periodic, e.knots, e.controlPoints, e.weights); }
    // Dispatches to the overload for the edge type held. The type itself is not recorded, only its
    // values.
    void put(const HatchEdge& edge) { std::visit([this](const auto& e) { this->put(e); }, edge); }
    void put(const HatchVertex& v) { all(v.point, v.bulge); }
    // Of the source entities only the number counts, since their handles may differ between
    // drawings.
    void put(const HatchLoop& l) { all(l.flags, l.closed, l.vertices, l.edges, l.sources.size()); }
    void put(const HatchPatternLine& l) { all(l.angle, l.basePoint, l.offset, l.dashes); }
    void put(const ViewParameters& v) { all(v.centre, v.target, v.direction, v.height, v.twist, v.lensLength, v.frontClip, v.backClip); }
    void put(const SnapAndGrid& s) { all(s.snapAngle, s.snapBase, s.snapSpacing, s.gridSpacing, s.circleZoom); }
    void put(const UcsParameters& u) { all(u.origin, u.xAxis, u.yAxis, u.elevation, u.orthoView); }
    void put(const LinetypeDash& d) { all(d.length, d.flags, d.shapeNumber, d.scale, d.rotation, d.offset, d.text); }
    void put(const MlineStyleElement& e) { all(e.offset, e.color, e.linetypeIndex); }
    // clang-format on

    /// Programs do not keep the applications in order.
    void addXdata(std::span<const XdataItem> items) {
        // Sorted by upper-case application name, while the items of one application keep their
        // order. Data for "B" followed by data for "A" thus gives the same values as the reverse.
        // An application without items leaves no trace.
        std::map<std::string, std::vector<XdataItem>> byApplication;
        std::string application;
        // An application item opens a section that lasts until the next one. Items before the
        // first such item fall under the empty name.
        for (const XdataItem& item : items)
            if (item.code == XDATA_APPLICATION)
                application = upperCaseAscii(drawing_.appIds.nameOf(item.handle()));
            else
                byApplication[application].push_back(item);
        for (const auto& [name, list] : byApplication)
            add("xdata", name, list);
    }

    void put(const XdataItem& item) {
        // The code goes first, so equal values under different codes still differ.
        put(item.code);
        // A layer is held as a handle, so its name is put in place of the stored value.
        if (item.code == XDATA_LAYER)
            put(upperCaseAscii(drawing_.layers.nameOf(item.handle())));
        else
            std::visit([this](const auto& value) { this->put(value); }, item.value);
    }

    template <typename Body>
    Body object(Handle handle) const {
        // Returns a copy, or a default-constructed body when the handle leads to no object of this
        // type, so callers can read a member without a check.
        const Body* body = getObjectBody<Body>(drawing_, handle);
        return body ? *body : Body{};
    }

    void describe(const EntityHeader& it) {
        NAME_IN(layers, layer);
        add("linetype", upperCaseAscii(getLinetypeByHandle(drawing_, it.linetype)->name));
        // Of the header's flags only this one and the plot style's by-layer flag are compared.
        add("invisible", it.flags.has(EntityFlag::Invisible));
        // Two values, by layer or not and set or not. Which plot style the handle leads to is not
        // compared.
        add("plotStyle", it.flags.has(EntityFlag::PlotStyleByLayer), bool(it.plotStyle));
        FIELD(color), FIELD(lineweight), FIELD(thickness), FIELD(linetypeScale), FIELD(extrusion);
        addXdata(it.xdata());
    }

    // Needed because the visit calls describe for whichever body the entity holds.
    void describe(const EmptyBody&) {}
    void describe(const LineBody& it) { FIELD(start), FIELD(end); }
    void describe(const PointBody& it) { FIELD(position), FIELD(angle); }
    void describe(const CircleBody& it) { FIELD(centre), FIELD(radius); }
    void describe(const RayBody& it) { FIELD(basePoint), FIELD(direction); }
    void describe(const FaceBody& it) { FIELD(corners), FIELD(invisibleEdges); }
    void describe(const Ole2FrameBody& it) { FIELD(data), FIELD(oleType); }
    void describe(const ProxyBody& it) { FIELD(className), FIELD(proxyGraphics); }
    void describe(const BlockBody& it) { FIELD(basePoint), FIELD(xrefPath), FIELD(description); }

    /// Programs write the lines before the first reference anew each time.
    void describe(const AcisBody& it) {
        // Starts at the first '$'. Without one, substr begins at the end of the text and no
        // "satData" field arises.
        const std::string_view text = asText(it.satData);
        // Splitting at white space makes line breaks and runs of blanks irrelevant: "400 0\n$-1
        // body" leaves the words "$-1" and "body". The reported index is then that of a word.
        std::istringstream words(std::string(text.substr(std::min(text.find('$'), text.size()))));
        for (std::string word; words >> word;)
            add("satData", word);
    }

    void describe(const ArcBody& it) {
        FIELD(centre), FIELD(radius), FIELD(startAngle), FIELD(endAngle);
    }

    void describe(const EllipseBody& it) {
        FIELD(centre), FIELD(majorAxis), FIELD(ratio), FIELD(startParameter), FIELD(endParameter);
    }

    /// DWG files do not say whether a spline is flat.
    void describe(const SplineBody& it) {
        using Flag = SplineFlag;
        // The mask drops the other flags before the comparison, so they may differ freely.
        add("flags", it.flags & Flags{Flag::Closed, Flag::Periodic, Flag::Rational});
        FIELD(degree), FIELD(knots), FIELD(controlPoints), FIELD(weights), FIELD(fitPoints);
        FIELD(startTangent), FIELD(endTangent);
    }

    void describe(const PolylineBody& it) {
        FIELD(flags), FIELD(elevation), FIELD(startWidth), FIELD(endWidth), FIELD(surfaceType);
        FIELD(mCount), FIELD(nCount), FIELD(mDensity), FIELD(nDensity);
    }

    // The widths are the effective ones, because entitiesOf passes each entity through
    // withEffectiveWidths first.
    void describe(const VertexBody& it) {
        FIELD(point), FIELD(flags), FIELD(startWidth), FIELD(endWidth), FIELD(bulge);
        FIELD(tangentDirection), FIELD(faceIndices);
    }

    void describe(const LwpolylineBody& it) {
        FIELD(flags), FIELD(elevation), FIELD(constantWidth), FIELD(vertices);
    }

    void describe(const MlineBody& it) {
        // The style is an object and not a table record, so its name is fetched through object and
        // not NAME_IN.
        add("style", upperCaseAscii(object<MlineStyleRecord>(it.style).name));
        FIELD(flags), FIELD(scale), FIELD(justification), FIELD(start), FIELD(vertices);
    }

    void describe(const TextParams& it) {
        FIELD(height), FIELD(rotation), FIELD(widthFactor), FIELD(oblique), FIELD(generation);
        FIELD(horizontal), FIELD(vertical);
        // The point is left out for text that is not justified. If only one of two texts is
        // justified, the point shows up as a difference against "nothing".
        if (it.isJustified())
            FIELD(alignmentPoint);
    }

    void describe(const TextBody& it) {
        // Puts the shared text parameters into the same description, beside the fields below.
        describe(it.params);
        NAME_IN(textStyles, style);
        FIELD(insertion), FIELD(text), FIELD(attributeFlags), FIELD(fieldLength), FIELD(tag);
        FIELD(prompt);
    }

    void describe(const MtextBody& it) {
        NAME_IN(textStyles, style);
        FIELD(insertion), FIELD(xDirection), FIELD(height), FIELD(referenceWidth), FIELD(text);
        FIELD(attachment), FIELD(drawingDirection), FIELD(lineSpacingStyle);
        FIELD(lineSpacingFactor);
    }

    void describe(const RtextBody& it) {
        NAME_IN(textStyles, style);
        FIELD(insertion), FIELD(rotation), FIELD(height), FIELD(flags), FIELD(path);
    }

    void describe(const ArcAlignedTextBody& it) {
        FIELD(proxyGraphics), FIELD(text), FIELD(font), FIELD(centre), FIELD(radius);
        FIELD(startAngle), FIELD(endAngle), FIELD(height), FIELD(widthFactor), FIELD(alignment);
    }

    /// Which shape it is takes the shape file to tell.
    void describe(const ShapeBody& it) {
        FIELD(insertion), FIELD(size), FIELD(rotation), FIELD(widthFactor), FIELD(oblique);
    }

    void describe(const ToleranceBody& it) {
        NAME_IN(dimStyles, dimStyle);
        FIELD(insertion), FIELD(xDirection), FIELD(text);
    }

    void describe(const LeaderBody& it) {
        NAME_IN(dimStyles, dimStyle);
        FIELD(vertices), FIELD(pathType), FIELD(hasArrowhead), FIELD(hookAlongHorizontal);
        FIELD(hasHookLine), FIELD(annotationType), FIELD(textHeight), FIELD(textWidth);
        FIELD(horizontalDirection), FIELD(blockOffset), FIELD(annotationOffset);
    }

    void describe(const DimensionBody& it) {
        NAME_IN(blocks, block), NAME_IN(dimStyles, dimStyle);
        FIELD(blockInsertion), FIELD(blockRotation), FIELD(type), FIELD(flags), FIELD(text);
        FIELD(definitionPoint), FIELD(textMiddle), FIELD(firstPoint), FIELD(secondPoint);
        FIELD(curvePoint), FIELD(arcPoint), FIELD(leaderLength), FIELD(rotation), FIELD(oblique);
        FIELD(horizontalDirection), FIELD(textRotation), FIELD(attachment), FIELD(measurement);
    }

    void describe(const HatchBody& it) {
        FIELD(elevation), FIELD(patternName), FIELD(associative), FIELD(solidFill), FIELD(loops);
        FIELD(style), FIELD(patternType), FIELD(seedPoints);
        // The pattern settings of a solid fill are left out, so they may hold anything without
        // causing a difference.
        if (!it.solidFill)
            FIELD(patternAngle), FIELD(patternScale), FIELD(patternDouble), FIELD(patternLines);
    }

    void describe(const InsertBody& it) {
        NAME_IN(blocks, block);
        FIELD(insertion), FIELD(scale), FIELD(rotation), FIELD(rowCount), FIELD(columnCount);
        // Spacing means nothing for a single row and column. An insert of 1 by 1 agrees with
        // another whatever spacings they store, while for 1 by 3 both spacings count.
        if (it.rowCount > 1 || it.columnCount > 1)
            FIELD(rowSpacing), FIELD(columnSpacing);
    }

    void describe(const ViewportBody& it) {
        FIELD(centre), FIELD(width), FIELD(height), FIELD(flags), FIELD(view), FIELD(snap);
        // The id and the status are reduced to yes or no, so two viewports with different ids
        // agree as long as neither or both are the sheet.
        add("isSheet", it.id == SHEET_VIEWPORT_ID);
        add("isOn", it.status != 0);
        add("isClipped", bool(it.clipEntity));
        // One value for each layer, in the stored order, so the same layers in another order count
        // as a difference.
        for (const Handle layer : it.frozenLayers)
            add("frozenLayers", upperCaseAscii(drawing_.layers.nameOf(layer)));
    }

    void describe(const ImageBody& it) {
        // The image reaches its file through a definition object, so the file name is compared in
        // place of the handle. A missing definition gives the name of a default-constructed one.
        add("file", object<ImageDefBody>(it.imageDef).fileName);
        FIELD(insertion), FIELD(uVector), FIELD(vVector), FIELD(size), FIELD(displayFlags);
        FIELD(clipping), FIELD(clipVertices), FIELD(brightness), FIELD(contrast), FIELD(fade);
    }

    void describe(const LayerRecord& it) {
        NAME_IN(linetypes, linetype);
        FIELD(color), FIELD(flags), FIELD(plotted), FIELD(lineweight);
    }

    void describe(const LinetypeRecord& it) {
        FIELD(description), FIELD(patternLength), FIELD(dashes);
    }

    void describe(const TextStyleRecord& it) {
        FIELD(fontFile), FIELD(bigFontFile), FIELD(flags), FIELD(generation), FIELD(oblique);
        FIELD(fixedHeight), FIELD(widthFactor);
        // Text styles are the only records here whose xdata is compared.
        addXdata(it.xdata());
    }

    void describe(const VportRecord& it) {
        FIELD(view), FIELD(aspectRatio), FIELD(viewMode), FIELD(lowerLeft), FIELD(upperRight);
        FIELD(snap), FIELD(ucsIcon), FIELD(snapOn), FIELD(gridOn);
    }

    void describe(const NamedViewRecord& it) {
        FIELD(flags), FIELD(view), FIELD(width), FIELD(viewMode), FIELD(hasUcs), FIELD(ucs);
    }

    void describe(const UcsRecord& it) { FIELD(ucs); }

    // Shared by the drawing header, which passes itself here as its base type.
    void describe(const DimVariables& it) {
        NAME_IN(textStyles, dimtxsty), NAME_IN(blocks, dimblk), NAME_IN(blocks, dimblk1);
        NAME_IN(blocks, dimblk2), NAME_IN(blocks, dimldrblk);
        FIELD(dimpost), FIELD(dimscale), FIELD(dimasz), FIELD(dimexo), FIELD(dimdli), FIELD(dimexe);
        FIELD(dimtxt), FIELD(dimcen), FIELD(dimtsz), FIELD(dimaltf), FIELD(dimlfac), FIELD(dimgap);
        FIELD(dimtih), FIELD(dimtoh), FIELD(dimtad), FIELD(dimzin), FIELD(dimtofl), FIELD(dimsah);
        FIELD(dimdec), FIELD(dimtolj), FIELD(dimclrd), FIELD(dimclre), FIELD(dimclrt);
        FIELD(dimlwd), FIELD(dimlwe);
    }

    void describe(const DrawingHeader& it) {
        // The cast selects the overload for the base type. Without it the call would resolve to
        // this same function and recurse without end.
        describe(static_cast<const DimVariables&>(it));
        NAME_IN(layers, clayer), NAME_IN(textStyles, textstyle);
        FIELD(dwgcodepage), FIELD(tilemode), FIELD(attmode), FIELD(qtextmode), FIELD(fillmode);
        FIELD(pdmode), FIELD(pdsize), FIELD(psltscale), FIELD(splframe), FIELD(pstylemode);
        FIELD(ltscale), FIELD(insbase), FIELD(extmin), FIELD(extmax), FIELD(limmin), FIELD(limmax);
        FIELD(pextmin), FIELD(pextmax), FIELD(plimmin), FIELD(plimmax), FIELD(cecolor);
        FIELD(celweight), FIELD(textsize), FIELD(lunits), FIELD(luprec), FIELD(measurement);
        FIELD(insunits), FIELD(angbase), FIELD(lwdisplay), FIELD(xedit), FIELD(mirrtext);
    }

    void describe(const MlineStyleRecord& it) {
        FIELD(flags), FIELD(fillColor), FIELD(startAngle), FIELD(endAngle), FIELD(elements);
    }

    void describe(const LayoutBody& it) {
        NAME_IN(blocks, block);
        FIELD(tabOrder), FIELD(flags), FIELD(limitsMin), FIELD(limitsMax), FIELD(extentsMin);
        FIELD(extentsMax), FIELD(ucs), FIELD(styleSheet), FIELD(plotFlags), FIELD(paperSize);
        FIELD(paperUnits), FIELD(rotation), FIELD(scalePaper), FIELD(scaleDrawing);
    }

    const DrawingRecord& drawing_;
    Description result_;
    // The list that put appends to, set by add. It stays valid while other fields are added,
    // because std::map does not move its elements. No put may run before the first add.
    std::vector<Value>* values_ = nullptr;
};

// The value as a difference prints it, quoted. A position past the end gives "nothing" without
// quotes, which tells an absent value from the text "nothing".
std::string show(const std::vector<Value>& values, std::size_t position) {
    constexpr std::size_t LONGEST = 80;
    if (position >= values.size())
        return "nothing";
    std::ostringstream out;
    // Enough digits to show differences near the default tolerance, which the stream's usual six
    // would hide.
    out.precision(15);
    std::visit([&](const auto& value) { out << value; }, values[position]);
    // Cuts long text to its first 80 characters, so two long strings that part later print alike.
    return '"' + out.str().substr(0, LONGEST) + '"';
}

// Collects the differences between two sets of contents. The public compare pairs the lists by
// name, the next pairs the descriptions in a list by position, and the last pairs the fields of
// two descriptions.
class Comparison {
public:
    explicit Comparison(const Leeway& leeway) : leeway_(leeway) {}

    std::vector<std::string> differences;

    /// The things of each drawing by name; an entity list is many under the name of its block.
    using Contents = std::map<std::string, std::vector<Description>>;

    // Takes copies, since the walk adds missing names and drops ignored things.
    void compare(Contents a, Contents b) {
        // Adding the names of a to b makes b hold the union, and a[name] below fills the gaps of
        // a. A name on one side only is then compared with an empty list, so an empty block counts
        // the same as no block.
        for (const auto& named : a)
            b[named.first];
        for (auto& [name, others] : b)
            compare(name, a[name], others);
    }

private:
    void compare(const std::string& name, std::vector<Description>& a,
                 std::vector<Description>& b) {
        // Ignored kinds go before the pairing, so that an extra one does not shift what follows.
        // The positions in the messages therefore count only what is left.
        for (auto* list : {&a, &b})
            std::erase_if(*list, [&](const auto& it) { return leeway_.ignored.contains(it.kind); });
        // Runs to the longer length, so surplus things show up as differences against "nothing".
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string place = name + '[' + std::to_string(i) + "] ";
            const std::string first = i < a.size() ? a[i].kind : "nothing";
            const std::string second = i < b.size() ? b[i].kind : "nothing";
            if (first == second) {
                compare(place, a[i], b[i]);
                continue;
            }
            // With lists of equal length, a wrong kind is taken as a replacement and the walk goes
            // on. With LINE, CIRCLE, ARC against LINE, ARC, it reports "CIRCLE against ARC" at [1]
            // and stops.
            differences.push_back(place + first + " against " + second);
            if (a.size() != b.size())
                return;  // the rest is out of step
        }
    }

    void compare(const std::string& place, Description& a, Description& b) {
        // The same union as for the names above, so a field on one side only is compared with an
        // empty list.
        for (const auto& field : a.fields)
            b.fields[field.first];
        for (const auto& [field, second] : b.fields) {
            const std::string fullName = a.kind + '.' + std::string(field);
            // A field can be ignored under its bare name, for all kinds, or as "KIND.field" for
            // one.
            if (leeway_.ignored.contains(field) || leeway_.ignored.contains(fullName))
                continue;
            const std::vector<Value>& first = a.fields[field];
            // Only the first disagreement of a field is reported, because after an extra element
            // the rest would differ too.
            const auto ends = std::ranges::mismatch(
                first, second, [&](const Value& x, const Value& y) { return agree(x, y); });
            const auto at = static_cast<std::size_t>(ends.in1 - first.begin());
            // With {2, 1, 5} against {2, 1, 5, 7} the walk ends at 3, which is below the longer
            // length 4, and reports "nothing" against "7". When all agree, the index equals both
            // lengths and nothing is added.
            if (at < std::max(first.size(), second.size()))
                differences.push_back(place + fullName + '[' + std::to_string(at) +
                                      "]: " + show(first, at) + " against " + show(second, at));
        }
    }

    // Numbers agree within the tolerance times the first one's size, but at least times 1. At
    // 1e-9, 5000000 allows 0.005 and 0.5 allows 1e-9. Strings must be equal, a number does not
    // agree with a string, and NaN does not agree even with itself.
    bool agree(const Value& a, const Value& b) const {
        const double *x = std::get_if<double>(&a), *y = std::get_if<double>(&b);
        return x && y ? std::abs(*x - *y) <= leeway_.tolerance * std::max(1.0, std::abs(*x))
                      : a == b;
    }

    // A reference, so the Leeway must outlive the comparison.
    const Leeway& leeway_;
};

/// With the widths that the vertex is drawn with, whether it gives them or its polyline does.
Entity withEffectiveWidths(Entity entity, const PolylineBody* polyline) {
    // Works on its own copy, so the drawing stays as it was. The polyline may be null unless a
    // vertex leaves out one of its widths.
    if (auto* vertex = entity.as<VertexBody>()) {
        vertex->startWidth = vertex->startWidthGiven ? vertex->startWidth : polyline->startWidth;
        vertex->endWidth = vertex->endWidthGiven ? vertex->endWidth : polyline->endWidth;
    }
    return entity;
}

Comparison::Contents entitiesOf(const DrawingRecord& drawing) {
    Comparison::Contents contents;
    for (const BlockHeader& block : drawing.blocks) {
        // The two main blocks are known by handle and get fixed names, so they pair up whatever
        // their records are called.
        const std::string_view name = block.handle == drawing.modelSpaceBlock   ? MODEL_SPACE_NAME
                                      : block.handle == drawing.paperSpaceBlock ? PAPER_SPACE_NAME
                                                                                : block.name;
        // Blocks whose names differ only in letter case share one list.
        std::vector<Description>& list = contents[upperCaseAscii(name)];
        // The latest polyline met in this block, which owns the vertices that follow it. Starting
        // from null in each block keeps one from reaching into the next.
        const PolylineBody* polyline = nullptr;
        for (const Entity& entity : block.entities) {
            if (entity.is<PolylineBody>())
                polyline = entity.as<PolylineBody>();
            list.push_back(Describer(drawing)(withEffectiveWidths(entity, polyline)));
        }
    }
    return contents;
}

Comparison::Contents recordsOf(const DrawingRecord& drawing) {
    Comparison::Contents contents;
    // The key joins kind and name, so a layer "Walls" becomes "LAYER WALLS" and cannot meet a text
    // style of that name. Records with equal keys share a list and are paired by order.
    const auto add = [&](const std::string& kind, std::string_view name, const auto& record) {
        contents[kind + ' ' + upperCaseAscii(name)].push_back(Describer(drawing)(kind, record));
    };
    const auto addTable = [&](const std::string& kind, const auto& table) {
        for (const auto& record : table)
            add(kind, record.name, record);
    };
    add("HEADER", "", drawing.header);
    addTable("LAYER", drawing.layers);
    addTable("LTYPE", drawing.linetypes);
    addTable("STYLE", drawing.textStyles);
    addTable("DIMSTYLE", drawing.dimStyles);
    addTable("VPORT", drawing.vports);
    addTable("VIEW", drawing.views);
    addTable("UCS", drawing.ucss);
    // Objects of other types are passed over and so are not compared.
    for (const Object& object : drawing.objects) {
        if (const auto* style = object.as<MlineStyleRecord>())
            add("MLINESTYLE", style->name, *style);
        else if (const auto* layout = object.as<LayoutBody>())
            add("LAYOUT", layout->name, *layout);
    }
    return contents;
}

}  // namespace

std::vector<std::string> entityDifferences(const DrawingRecord& a, const DrawingRecord& b,
                                           const Leeway& leeway) {
    // Holds the caller's leeway by reference, which is enough because the differences are copied
    // out before the return.
    Comparison comparison(leeway);
    comparison.compare(entitiesOf(a), entitiesOf(b));
    return comparison.differences;
}

std::vector<std::string> recordDifferences(const DrawingRecord& a, const DrawingRecord& b,
                                           const Leeway& leeway) {
    Comparison comparison(leeway);
    comparison.compare(recordsOf(a), recordsOf(b));
    return comparison.differences;
}

}  // namespace vexal::test
