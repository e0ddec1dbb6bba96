/*
 * Reads or writes the objects that are not entities, with one `describe` overload for each type of
 * body. `describeObject` leaves the common fields to `describeNonEntity` and passes it a callback
 * that picks the overload by the type the body currently holds. The same calls serve both
 * directions, so their order is the layout of the file. Some overloads convert or tidy a value
 * around those calls, such as the multiline style flags or the draw order entries.
 */
#include "filelayer/dwg/bitcoded/object_fields.h"

namespace vexal::dwg::bitcoded {
namespace {

// Nothing is stored beyond the common fields, but the overload must exist for `visit` to compile.
void describe(auto&, PlaceholderBody&) {}

// The layout is a parameter of its own because it need not be the archive's version: a dictionary
// with a default is described as AC1015 throughout.
void describeDictionary(auto& ar, DictionaryBody& dictionary, FileVersion layout) {
    // The count precedes the two optional flags while the entries follow them, so it has to be
    // taken first.
    const std::size_t count = ar.blCount(dictionary.entries.size());
    if (layout >= FileVersion::AC1015)
        ar.bs(dictionary.cloning);
    if (layout >= FileVersion::AC1014)
        ar.rc(dictionary.hardOwner);
    ar.list(dictionary.entries, count, [&](DictionaryEntry& entry) {
        ar.t(entry.name);
        ar.softOwner(entry.handle);
    });
}

// The callback describes the body it is handed rather than `dictionary`, and looks up the version
// only when it is called, so it holds for whichever layout the helper tries.
void describe(auto& ar, DictionaryBody& dictionary) {
    describeEitherRelease(ar, dictionary,
                          [&](DictionaryBody& body) { describeDictionary(ar, body, ar.version); });
}

// The fixed version means that both flags are described even in a file older than AC1015.
void describe(auto& ar, DictionaryWithDefaultBody& dictionary) {
    describeDictionary(ar, dictionary, FileVersion::AC1015);
    ar.hardPointer(dictionary.defaultEntry);
}

void describe(auto& ar, DictionaryVarBody& variable) {
    ar.rc(variable.schema);
    ar.t(variable.value);
}

void describe(auto& ar, XrecordBody& xrecord) {
    describeXrecordItems(ar, xrecord.items);
    if (ar.r2000())
        ar.bs(xrecord.cloning);
}

void describe(auto& ar, GroupBody& group) {
    ar.t(group.description);
    ar.bs(group.unnamed, group.selectable);
    ar.referenceList(Link::HardPointer, group.members, ar.blCount(group.members.size()));
}

/// DWG has three pairs of these flags the other way round.
Flags<MlineStyleFlag> exchangePairs(Flags<MlineStyleFlag> flags) {
    using Flag = MlineStyleFlag;
    constexpr std::pair<Flag, Flag> PAIRS[] = {{Flag::Fill, Flag::MiterLines},
                                               {Flag::StartInnerArcs, Flag::StartOuterArc},
                                               {Flag::EndInnerArcs, Flag::EndOuterArc}};
    // The flags are read from `flags` and set in a copy, so the first half of an exchange does not
    // disturb the second. `Fill` alone becomes `MiterLines` alone, and a second call turns it
    // back, which is why one function serves both directions.
    Flags<Flag> exchanged = flags;
    for (const auto& [one, other] : PAIRS) {
        exchanged.set(one, flags.has(other));
        exchanged.set(other, flags.has(one));
    }
    return exchanged;
}

void describe(auto& ar, MlineStyleRecord& style) {
    // For reading, this value is replaced by what `bs` finds. For writing, the exchange at the end
    // restores the flags that the style had.
    Flags<MlineStyleFlag> stored = exchangePairs(style.flags);
    ar.t(style.name, style.description);
    ar.bs(stored, style.fillColor);
    ar.bd(style.startAngle, style.endAngle);
    ar.list(style.elements, ar.rcCount(style.elements.size()), [&](MlineStyleElement& element) {
        ar.bd(element.offset);
        ar.bs(element.color, element.linetypeIndex);
    });
    style.flags = exchangePairs(stored);
}

void describe(auto& ar, PlotSettingsBody& plot) {
    ar.t(plot.setupName, plot.device);
    ar.bs(plot.plotFlags);
    ar.bd(plot.leftMargin, plot.bottomMargin, plot.rightMargin, plot.topMargin, plot.paperSize);
    ar.t(plot.mediaName);
    ar.bd(plot.plotOrigin);
    ar.bs(plot.paperUnits, plot.rotation, plot.plotArea);
    ar.bd(plot.windowMin, plot.windowMax);
    ar.t(plot.viewName);
    ar.bd(plot.scalePaper, plot.scaleDrawing);
    ar.t(plot.styleSheet);
    ar.bs(plot.standardScale);
    ar.bd(plot.scaleFactor, plot.imageOrigin);
}

void describe(auto& ar, LayoutBody& layout) {
    // A layout begins with all the fields of its plot settings. The cast selects that overload;
    // without it the function would call itself without end.
    describe(ar, static_cast<PlotSettingsBody&>(layout));
    ar.t(layout.name);
    ar.bl(layout.tabOrder);
    ar.bs(layout.flags);
    ar.bd(layout.insertionBase);
    ar.rd(layout.limitsMin, layout.limitsMax);
    describeUcs(ar, layout.ucs);
    ar.bd(layout.extentsMin, layout.extentsMax);
    ar.softPointer(layout.block, layout.lastViewport);
    // These two handles belong to the UCS but come after the block and the last viewport, apart
    // from the fields that `describeUcs` handles.
    ar.hardPointer(layout.ucs.baseUcs, layout.ucs.namedUcs);
}

void describe(auto& ar, SortentsTableBody& table) {
    ar.softPointer(table.block);
    ar.list(table.entries, ar.blCount(table.entries.size()), [&](SortentsEntry& entry) {
        ar.handle(entry.sortHandle);
        ar.softPointer(entry.entity);
    });
    // Entries without an entity are dropped only after the whole list is through, so the count
    // still matches the entries described.
    std::erase_if(table.entries, [](const SortentsEntry& entry) { return !entry.entity; });
}

// Goes down the columns rather than along the rows: the first number of every row, then the
// second, then the third. Anything beyond the third column is not stored.
void describeTransposed(auto& ar, Matrix4& matrix) {
    for (std::size_t column = 0; column < 3; ++column)
        for (Matrix4::Row& row : matrix.rows)
            ar.bd(row[column]);
}

void describe(auto& ar, SpatialFilterBody& filter) {
    ar.rdList(filter.boundary, ar.bsCount(filter.boundary.size()));
    ar.bd(filter.normal, filter.origin);
    ar.bs(filter.clippingEnabled, filter.frontClipOn);
    // Each clip distance follows its own switch and is absent when that is off; the distance in
    // memory then stays as it was.
    if (filter.frontClipOn)
        ar.bd(filter.frontClip);
    ar.bs(filter.backClipOn);
    if (filter.backClipOn)
        ar.bd(filter.backClip);
    describeTransposed(ar, filter.inverseInsert);
    describeTransposed(ar, filter.clipTransform);
}

void describe(auto& ar, ImageDefBody& image) {
    ar.bl(image.classVersion);
    ar.rd(image.size);
    ar.t(image.fileName);
    ar.b(image.loaded);
    ar.rc(image.units);
    ar.rd(image.pixelSize);
}

void describe(auto& ar, ImageDefReactorBody& reactor) {
    ar.bl(reactor.classVersion);
}

void describe(auto& ar, RasterVariablesBody& variables) {
    ar.bl(variables.classVersion);
    ar.bs(variables.imageFrame, variables.imageQuality, variables.units);
}

void describe(auto& ar, WipeoutVariablesBody& variables) {
    ar.bs(variables.displayFrame);
}

void describe(auto& ar, IdBufferBody& buffer) {
    // A constant that leads the body: written as 0, and read only to get past it.
    ar.rc(0);
    ar.referenceList(Link::SoftPointer, buffer.ids, ar.blCount(buffer.ids.size()));
}

void describe(auto& ar, ScaleBody& scale) {
    ar.bs(0);
    ar.t(scale.name);
    ar.bd(scale.paperUnits, scale.drawingUnits);
    ar.b(scale.isUnitScale);
}

}  // namespace

template <typename Stream>
void describeObject(Archive<Stream>& ar, Object& object) {
    // The body goes in as a callback, so the helper decides where it falls among the common
    // fields.
    describeNonEntity(ar, object.header, object.header.owner,
                      [&] { object.body.visit([&](auto& body) { describe(ar, body); }); });
}

template void describeObject(InArchive&, Object&);
template void describeObject(OutArchive&, Object&);

}  // namespace vexal::dwg::bitcoded
