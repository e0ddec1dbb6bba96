/*
 * Finds the layout of the space on show and loads the plot-style table that it names.
 * `loadLayoutRecord` must run first, because `loadPlotStyleTable` reads only the copy in
 * `context.layout`.
 */
#include "engine/plotstyles/layout_styles.h"

#include "filelayer/database/standard_objects.h"

namespace vexal {
namespace {

const LayoutBody* shownLayout(const DrawContext& context) {
    const DrawingRecord& drawing = context.drawing;
    if (getDrawingVersion(drawing) < FileVersion::AC1015)
        return nullptr;
    // A block chosen in the drawing takes precedence over the model or paper space of the pass.
    const Handle space =
        drawing.chosenLayoutBlock
            ? drawing.chosenLayoutBlock
            : getSpaceBlockHandle(drawing, context.layoutMode ? Space::Paper : Space::Model);
    const BlockHeader* block = getBlockByHandle(drawing, space);
    return block ? getObjectBody<LayoutBody>(drawing, block->layout) : nullptr;
}

/// The entries of a dictionary that the root dictionary names; none when there is no such one.
std::span<const DictionaryEntry> openNamedDictionary(const DrawingRecord& drawing,
                                                     std::string_view name) {
    const Handle handle = findDictionaryEntry(drawing, rootDictionary(drawing), name);
    const DictionaryBody* dictionary = asDictionary(getObjectByHandle(drawing, handle));
    return dictionary ? std::span(dictionary->entries) : std::span<const DictionaryEntry>();
}

}  // namespace

bool loadLayoutRecord(DrawContext& context) {
    const LayoutBody* layout = shownLayout(context);
    context.layout = layout ? *layout : LayoutBody{};
    if (!layout)
        context.layout.plotFlags = {};
    return layout != nullptr;
}

// A failure leaves `context.plotStyleTable` as it was. True means that the file was parsed, not
// that its table was taken: a drawing that plots by colour takes only a table with colour entries.
bool loadPlotStyleTable(DrawContext& context) {
    const LayoutBody& layout = context.layout;
    if (layout.styleSheet.empty() || !layout.plotFlags.has(PlotFlag::UsePlotStyles))
        return false;
    const FindFileCallback resolve = drawingState().resolvePlotStyleFile;
    // The host's callback, if set, decides the path, and an empty answer means no table.
    const std::string path =
        resolve ? resolve(layout.styleSheet, context.userData()) : layout.styleSheet;
    auto table = path.empty() ? std::nullopt : parsePlotStyleTable(path);
    if (!table)
        return false;

    const bool byColor = context.drawing.header.pstylemode != 0;
    // The handles must be filled in before the table is moved into its shared pointer.
    if (!byColor)
        assignPlotStyleHandles(context.drawing, *table);
    if (!byColor || table->aciTableAvailable)
        context.plotStyleTable = std::make_shared<PlotStyleTable>(std::move(*table));
    return true;
}

void assignPlotStyleHandles(const DrawingRecord& drawing, PlotStyleTable& table) {
    // Dictionary names that the table lacks are passed over. The pointer found is const, so its
    // distance from the start serves as the index for writing.
    for (const DictionaryEntry& entry : openNamedDictionary(drawing, PLOT_STYLE_DICTIONARY))
        if (const PlotStyle* style = findPlotStyleByLocalizedName(entry.name, table))
            table.styles[static_cast<std::size_t>(style - table.styles.data())].handle =
                entry.handle;
}

}  // namespace vexal
