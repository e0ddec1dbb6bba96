// The groups of the objects in the OBJECTS section.
#pragma once

#include "filelayer/dxf/common_fields.h"

namespace vexal::dxf {

// Describes the body of each kind of object once for both reading and writing, as `Io` decides.
// describeObjectBody is the way in: it visits the body that the object holds, and overloading
// picks the describeObject for it. A body that extends another describes its base part first.
// Group codes are often used twice within one object, so windows such as upTo, from, after and
// ownSubclass limit where a code is looked for.
template <typename Io>
void describeObject(Io&, Of<Io, PlaceholderBody>&) {}

template <typename Io>
void describeObject(Io& io, Of<Io, DictionaryBody>& dictionary) {
    constexpr int SOFT_OWNER = 350, HARD_OWNER = 360;
    io.subclass("AcDbDictionary");
    // Which code the entries use shows the kind of ownership, and 280 is described only after
    // this. The search starts at the first entry because a 360 ahead of it can belong to the
    // extension dictionary.
    if constexpr (Io::READING)
        dictionary.hardOwner = io.from(3).has(HARD_OWNER);
    if (io.since(AC1014))
        io.optional(280, dictionary.hardOwner);
    if (io.since(AC1015))
        io.field(281, dictionary.cloning);
    io.list(3, dictionary.entries, [&](Io& item, auto& entry) {
        item.field(3, entry.name);
        // A written entry has one handle, behind 360 if the dictionary is a hard owner and behind
        // 350 if not.
        if (item.when(!dictionary.hardOwner))
            item.field(SOFT_OWNER, entry.handle);
        if (item.when(dictionary.hardOwner))
            item.field(HARD_OWNER, entry.handle);
    });
}

template <typename Io>
void describeObject(Io& io, Of<Io, DictionaryWithDefaultBody>& dictionary) {
    describeObject(io, static_cast<Of<Io, DictionaryBody>&>(dictionary));
    io.subclass("AcDbDictionaryWithDefault");
    io.field(340, dictionary.defaultEntry);
}

template <typename Io>
void describeObject(Io& io, Of<Io, DictionaryVarBody>& variable) {
    io.subclass("DictionaryVariables");
    io.field(280, variable.schema);
    io.field(1, variable.value);
}

template <typename Io>
void describeObject(Io& io, Of<Io, XrecordBody>& xrecord) {
    auto&& own = io.ownSubclass("AcDbXrecord");
    bool hasCloning = io.drawing().version >= AC1015;
    if constexpr (Io::READING) {
        if (!io.hasSubclass("AcDbXrecord") || own.empty())
            return;
        // Only a 280 that opens the data is the cloning flag. In a file of AC1015 that starts with
        // 280 and then 1, the flag is taken from 280 and the items start at the group 1; in an
        // older file that same 280 is an item.
        hasCloning &= own.firstCode() == 280;
    }
    if (hasCloning)
        own.field(280, xrecord.cloning);
    (hasCloning ? own.after(280) : own).items(xrecord.items);
}

template <typename Io>
void describeObject(Io& io, Of<Io, GroupBody>& group) {
    io.subclass("AcDbGroup");
    io.field(300, group.description);
    io.field(70, group.unnamed);
    io.field(71, group.selectable);
    io.list(340, group.members);
}

template <typename Io>
void describeElement(Io& io, Of<Io, MlineStyleElement>& element) {
    const DrawingRecord& drawing = io.drawing();
    io.field(49, element.offset);
    io.field(62, element.color);
    // The style keeps a position in the linetype table, while the file has a name. An index that
    // is neither the mark for BYBLOCK nor a position in the table leads to a null pointer, for
    // which the name of BYLAYER is used.
    const LinetypeRecord* linetype =
        element.linetypeIndex == LINETYPE_INDEX_BY_BLOCK
            ? &drawing.byBlockLinetype
            : drawing.linetypes.at(static_cast<std::size_t>(element.linetypeIndex));
    converted(io, 6, (linetype ? *linetype : drawing.byLayerLinetype).name, [&](const auto& name) {
        // The name is looked up at once, without a provisional handle, so the linetypes must
        // already be in the drawing; an unknown name becomes BYLAYER. Positions from
        // LINETYPE_INDEX_BY_BLOCK upwards are refused, as they could be taken for a mark.
        const auto position = drawing.linetypes.positionOf(drawing.linetypes.handleOf(name));
        element.linetypeIndex = position && *position < LINETYPE_INDEX_BY_BLOCK
                                    ? static_cast<std::int16_t>(*position)
                                : findLinetypeByName(drawing, name) == &drawing.byBlockLinetype
                                    ? LINETYPE_INDEX_BY_BLOCK
                                    : LINETYPE_INDEX_BY_LAYER;
    });
}

template <typename Io>
void describeObject(Io& io, Of<Io, MlineStyleRecord>& style) {
    io.subclass("AcDbMlineStyle");
    io.field(2, style.name);
    io.field(70, style.flags);
    io.field(3, style.description);
    // Each element has a 62 of its own behind its 49, so the fill colour is sought only ahead of
    // them.
    io.upTo(49).field(62, style.fillColor);
    io.angle(51, style.startAngle);
    io.angle(52, style.endAngle);
    io.constant(71, style.elements.size());
    io.list(49, style.elements, describeElement<Io>);
}

template <typename Io>
void describeObject(Io& io, Of<Io, PlotSettingsBody>& settings) {
    io.subclass("AcDbPlotSettings");
    io.field(1, settings.setupName);
    io.field(2, settings.device);
    io.field(4, settings.mediaName);
    io.field(6, settings.viewName);
    io.field(40, settings.leftMargin);
    io.field(41, settings.bottomMargin);
    io.field(42, settings.rightMargin);
    io.field(43, settings.topMargin);
    splitPoint(io, 44, 45, settings.paperSize);
    splitPoint(io, 46, 47, settings.plotOrigin);
    splitPoint(io, 48, 49, settings.windowMin);
    splitPoint(io, 140, 141, settings.windowMax);
    io.field(142, settings.scalePaper);
    io.field(143, settings.scaleDrawing);
    io.field(70, settings.plotFlags);
    io.field(72, settings.paperUnits);
    io.field(73, settings.rotation);
    io.field(74, settings.plotArea);
    io.field(7, settings.styleSheet);
    io.field(75, settings.standardScale);
    io.field(147, settings.scaleFactor);
    splitPoint(io, 148, 149, settings.imageOrigin);
}

template <typename Io>
void describeObject(Io& io, Of<Io, LayoutBody>& layout) {
    // Both parts use codes such as 1, 70 and 10x: 1 is the setup's name in the first and the
    // layout's name in the second. Each part therefore gets its own window.
    auto&& plotSettings = io.upToSubclass("AcDbLayout");
    describeObject(plotSettings, static_cast<Of<Io, PlotSettingsBody>&>(layout));
    auto&& own = io.ownSubclass("AcDbLayout");
    own.field(1, layout.name);
    own.field(70, layout.flags);
    own.field(71, layout.tabOrder);
    own.field(10, layout.limitsMin);
    own.field(11, layout.limitsMax);
    own.field(12, layout.insertionBase);
    own.field(14, layout.extentsMin);
    own.field(15, layout.extentsMax);
    own.field(146, layout.ucs.elevation);
    own.field(13, layout.ucs.origin);
    own.field(16, layout.ucs.xAxis);
    own.field(17, layout.ucs.yAxis);
    own.field(76, layout.ucs.orthoView);
    own.field(330, layout.block);
    own.optional(331, layout.lastViewport);
    describeUcsReferences(own, layout.ucs);
}

template <typename Io>
void describeObject(Io& io, Of<Io, SortentsTableBody>& table) {
    // Ahead of this subclass 330 can name the owner and 5 is the object's own handle, so neither
    // may be read from there.
    auto&& own = io.ownSubclass("AcDbSortentsTable");
    own.field(330, table.block);
    own.list(331, table.entries, [](Io& item, auto& entry) {
        item.field(331, entry.entity);
        item.field(5, entry.sortHandle);
    });
}

/// The two matrices are the last 24 groups 40, each as three rows of four for column vectors.
template <typename Io>
void describeFilterMatrices(Io& io, Of<Io, SpatialFilterBody>& filter) {
    constexpr std::size_t NUMBER_COUNT = 24;
    // Counts along the rows of the file, while the matrices are indexed by column first. Number 6
    // is row 1, column 2 and so `inverseInsert[2][1]`; number 17 is `clipTransform[1][1]`.
    const auto element = [&](std::size_t i) -> auto& {
        return (i < NUMBER_COUNT / 2 ? filter.inverseInsert
                                     : filter.clipTransform)[i % 4][i / 4 % 3];
    };
    if constexpr (Io::READING) {
        std::vector<double> numbers;
        io.list(40, numbers);
        // The front clip distance is a 40 as well: with it there are 25 numbers, and element 0 is
        // `numbers[1]`. With fewer than 24 the loop does not run and both matrices stay as they
        // were.
        for (std::size_t i = 0; i < NUMBER_COUNT && numbers.size() >= NUMBER_COUNT; ++i)
            element(i) = numbers[numbers.size() - NUMBER_COUNT + i];
    } else {
        for (std::size_t i = 0; i < NUMBER_COUNT; ++i)
            io.field(40, element(i));
    }
}

template <typename Io>
void describeObject(Io& io, Of<Io, SpatialFilterBody>& filter) {
    io.subclass("AcDbFilter");
    io.subclass("AcDbSpatialFilter");
    io.constant(70, filter.boundary.size());
    io.list(10, filter.boundary);
    io.field(210, filter.normal);
    io.field(11, filter.origin);
    io.field(71, filter.clippingEnabled);
    io.field(72, filter.frontClipOn);
    // Without this test a filter with no front clip would take the first number of its matrices
    // for the distance.
    if (filter.frontClipOn)
        io.field(40, filter.frontClip);
    io.field(73, filter.backClipOn);
    if (filter.backClipOn)
        io.field(41, filter.backClip);
    describeFilterMatrices(io, filter);
}

template <typename Io>
void describeObject(Io& io, Of<Io, ImageDefBody>& image) {
    io.subclass("AcDbRasterImageDef");
    io.field(90, image.classVersion);
    io.field(1, image.fileName);
    io.field(10, image.size);
    io.field(11, image.pixelSize);
    io.field(280, image.loaded);
    io.field(281, image.units);
}

template <typename Io>
void describeObject(Io& io, Of<Io, ImageDefReactorBody>& reactor) {
    io.subclass("AcDbRasterImageDefReactor");
    io.field(90, reactor.classVersion);
}

template <typename Io>
void describeObject(Io& io, Of<Io, RasterVariablesBody>& variables) {
    io.subclass("AcDbRasterVariables");
    io.field(90, variables.classVersion);
    io.field(70, variables.imageFrame);
    io.field(71, variables.imageQuality);
    io.field(72, variables.units);
}

template <typename Io>
void describeObject(Io& io, Of<Io, WipeoutVariablesBody>& variables) {
    io.subclass("AcDbWipeoutVariables");
    io.field(70, variables.displayFrame);
}

template <typename Io>
void describeObject(Io& io, Of<Io, IdBufferBody>& buffer) {
    // Limited to the subclass, or the owner's 330 ahead of it could count as one of the ids.
    io.ownSubclass("AcDbIdBuffer").list(330, buffer.ids);
}

template <typename Io>
void describeObject(Io& io, Of<Io, ScaleBody>& scale) {
    io.subclass("AcDbScale");
    // ScaleBody has no member for this group, so it is written as 0 whatever was read.
    io.constant(70, 0);
    io.field(300, scale.name);
    io.field(140, scale.paperUnits);
    io.field(141, scale.drawingUnits);
    io.field(290, scale.isUnitScale);
}

template <typename Io>
void describeObjectBody(Io& io, Of<Io, Object>& object) {
    object.body.visit([&](auto& body) { describeObject(io, body); });
    // An image's reactor says a second time whose it is.
    if (object.template is<ImageDefReactorBody>())
        io.from(90).field(330, object.header.owner);
}

}  // namespace vexal::dxf
