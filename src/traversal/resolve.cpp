/*
 * Turns what an entity says of itself into the properties it is drawn with. resolveEntity finds
 * the layer first, because linetype, colour, lineweight and plot style can all fall back on it,
 * and takes by-block values from what the enclosing insert handed down. The plot style comes last,
 * since it may be chosen by the finished colour and may in turn change the lineweight. The last
 * layer found stays in the walk, so a run of entities on one layer needs a single lookup.
 */
#include "traversal/resolve.h"

#include "engine/curves.h"
#include "engine/plotstyles/plot_style_table.h"

namespace vexal {
namespace {

// Layer zero is known by its place at the head of the table and not by its name, so that record
// has to stay first.
bool isLayerZero(const Walk& walk, Handle layer) {
    return layer == walk.context.drawing.layers[0].handle;
}

const LayerCache& resolveLayer(Walk& walk, const EntityHeader& header, Handle insertLayer) {
    // Parts of a block that lie on layer zero move to the layer of the insert.
    // drawModelSpaceOfXref hands down no insert layer, as mergeLayers has by then written the
    // looks of that layer into the reference's own layer zero.
    const Handle handle =
        insertLayer && isLayerZero(walk, header.layer) ? insertLayer : header.layer;
    LayerCache& cache = walk.layerCache;
    // The comparison is with the handle of the record that was found. A handle without a record
    // falls back on layer zero below and is therefore looked up again each time.
    if (cache.layer && cache.layer->handle == handle)
        return cache;
    DrawingRecord& drawing = walk.context.drawing;
    const LayerRecord* found = getLayerByHandle(drawing, handle);
    const LayerRecord& layer = found ? *found : drawing.layers[0];
    // takeHostLayer can leave a linetype handle that belongs to the host. A handle means something
    // only within its own drawing, so the owner decides where to look and is kept beside the
    // record.
    DrawingRecord& owner = layer.linetypeDrawing ? *layer.linetypeDrawing : drawing;
    return cache = {&layer, {getLinetypeByHandle(owner, layer.linetype), &owner}};
}

ResolvedLinetype resolveLinetype(DrawingRecord& drawing, Handle own, ResolvedLinetype byLayer,
                                 ResolvedLinetype byBlock) {
    if (own == drawing.byLayerLinetype.handle)
        return byLayer;
    if (own == drawing.byBlockLinetype.handle)
        return byBlock;
    return {getLinetypeByHandle(drawing, own), &drawing};
}

/// On layer 0, an attribute has the colour of its insert even when it asks for that of the layer.
Color resolveColor(const Walk& walk, const EntityHeader& header, const LayerRecord& layer,
                   Color byBlock) {
    if (header.color == COLOR_BY_BLOCK)
        return byBlock;
    if (header.color != COLOR_BY_LAYER)
        return header.color;
    // The test is on the resolved layer: an attribute that moved from layer zero to the layer of
    // its insert no longer passes it, and takes the colour of that layer.
    const bool followsInsert = header.kind == EntityKind::Attrib && isLayerZero(walk, layer.handle);
    return followsInsert ? byBlock : layer.color;
}

Lineweight resolveLineweight(const EntityHeader& header, const LayerRecord& layer,
                             Lineweight byBlock) {
    // A viewport's own lineweight is ignored. By block and by layer are replaced first, and since
    // either may yield the default, that is turned into a real weight only at the end.
    Lineweight weight =
        header.kind == EntityKind::Viewport ? LINEWEIGHT_DEFAULT : header.lineweight;
    if (weight == LINEWEIGHT_BY_BLOCK)
        weight = byBlock;
    else if (weight == LINEWEIGHT_BY_LAYER)
        weight = layer.lineweight;
    return weight == LINEWEIGHT_DEFAULT ? drawingState().defaultLineweight : weight;
}

/// The layer of an external reference may name a style of its host's table.
const PlotStyle* plotStyleOfLayer(const LayerRecord& layer, const PlotStyleTable& ownTable) {
    // The style is looked up where the layer's setting came from. If that drawing has no context
    // or no table at the moment, the table of the current drawing serves.
    const DrawContext* owner =
        layer.plotStyleDrawing ? layer.plotStyleDrawing->drawContext.get() : nullptr;
    return lookupPlotStyle(layer.plotStyle,
                           owner && owner->plotStyleTable ? *owner->plotStyleTable : ownTable);
}

const PlotStyle* resolvePlotStyle(const ResolvedEntity& entity, const PlotStyleTable& table,
                                  const PlotStyle* byBlock) {
    const EntityHeader& header = entity.header;
    // Any mode but zero picks the style by colour, and the header's own plot style is not looked
    // at. The colour of the entity must be resolved before this call.
    if (entity.drawing().header.pstylemode != 0)
        return table.styleOfColor(entity.color);
    if (header.flags.has(EntityFlag::PlotStyleByLayer))
        return plotStyleOfLayer(*entity.layer, table);
    if (header.flags.has(EntityFlag::PlotStyleByBlock))
        return byBlock;
    return lookupPlotStyle(header.plotStyle, table);
}

LineContext lineContextOf(const BlockLevel& level, const EntityHeader& header,
                          ResolvedLinetype linetype) {
    // The result points at the context and the matrices of the level, so the level has to outlive
    // it.
    return {.context = &level.context(),
            .matrices = &level.matrices,
            .linetype = linetype,
            .linetypeScale = header.linetypeScale,
            .thickness = {0, 0, header.thickness},
            .curveResolution = entityCurveResolution(header),
            .paperSpace = header.inPaperSpace()};
}

}  // namespace

ResolvedEntity ResolvedEntity::restyled(const EntityHeader& other,
                                        ResolvedLinetype linetype) const {
    // Thickness, linetype scale, curve resolution and paper space come from the other header
    // through lineContextOf. Its colour, layer, lineweight and plot style are not consulted.
    return {{other, lineContextOf(*level, other, linetype), color, layerColor, blockColor,
             layerLinetype, blockLinetype, level},
            layer,
            lineweight,
            plotStyle,
            viewportOff};
}

ResolvedEntity resolveEntity(const BlockLevel& level, const Inherited& inherited,
                             const EntityHeader& header) {
    // The pair is copied out of the cache, because the next call of resolveLayer may overwrite it.
    const auto [layer, layerLinetype] = resolveLayer(level.walk, header, inherited.insertLayer);
    const ResolvedLinetype linetype =
        resolveLinetype(level.drawing(), header.linetype, layerLinetype, inherited.linetype);

    ResolvedEntity entity{{.header = header,
                           .line = lineContextOf(level, header, linetype),
                           .color = resolveColor(level.walk, header, *layer, inherited.color),
                           .layerColor = layer->color,
                           .blockColor = inherited.color,
                           .layerLinetype = layerLinetype,
                           .blockLinetype = inherited.linetype,
                           .level = &level},
                          layer,
                          resolveLineweight(header, *layer, inherited.lineweight),
                          nullptr,
                          inherited.viewportOff};
    // Viewports add up on the way down: one that an outer insert is hidden in stays off for the
    // parts of its block, whatever their own layers say.
    orViewportBits(entity.viewportOff, {layer->viewportFreezeBits.to_ullong()});

    // On a layer that is off the style stays null, and bequest then hands that null down to the
    // block.
    if (const auto& table = level.context().plotStyleTable; table && !layer->isOff()) {
        entity.plotStyle = resolvePlotStyle(entity, *table, inherited.plotStyle);
        if (entity.plotStyle)
            entity.lineweight = entity.plotStyle->applyTo(entity.lineweight);
    }
    return entity;
}

}  // namespace vexal
