/*
 * Fits a reference's layers and linetypes to the drawing that hosts it. Layer zero takes on the
 * properties of the insert's layer, while other names get the block name as a prefix and may then
 * match a host record whose settings replace the reference's. Names change in place, so each table
 * is reindexed once its loop is done.
 */
#include "engine/traversal/xref_tables.h"

#include "engine/traversal/xrefs.h"

namespace vexal {
namespace {

constexpr char PREFIX_SEPARATOR = '|';

void takeInsertLayer(LayerRecord& layerZero, const LayerRecord& insertLayer) {
    layerZero.name = insertLayer.name;
    layerZero.color = insertLayer.color;
    layerZero.lineweight = insertLayer.lineweight;
    layerZero.linetype = insertLayer.linetype;
    layerZero.linetypeDrawing = insertLayer.linetypeDrawing;
    layerZero.plotStyle = insertLayer.plotStyle;
    layerZero.plotStyleDrawing = insertLayer.plotStyleDrawing;
    layerZero.viewportFreezeBits.reset();
    // The insert would not be drawn if its layer were frozen.
    layerZero.flags.clear(LayerFlag::Frozen);
}

void takeHostLayer(LayerRecord& layer, const LayerRecord& hostLayer, DrawingRecord& host) {
    layer.color = hostLayer.color;
    layer.flags.set(LayerFlag::Frozen, hostLayer.isFrozen());
    layer.viewportFreezeBits = hostLayer.viewportFreezeBits;
    layer.lineweight = hostLayer.lineweight;
    layer.plotStyle = hostLayer.plotStyle;
    // A handle means something only within its own drawing, so the two are set together.
    layer.plotStyleDrawing = &host;

    const std::string_view linetypeName = host.linetypes.nameOf(hostLayer.linetype);
    // A host linetype such as `SITE|DASHED` came with a reference; the layer then keeps the
    // linetype it has.
    const bool cameWithReference = linetypeName.find(PREFIX_SEPARATOR) != std::string_view::npos;
    if (!cameWithReference) {
        layer.linetype = hostLayer.linetype;
        layer.linetypeDrawing = &host;
    }
}

void takeHostLinetype(LinetypeRecord& linetype, LinetypeRecord hostLinetype) {
    // The reference's layers and entities know the linetype by this handle, so it must outlive the
    // exchange.
    hostLinetype.handle = linetype.handle;
    // Shapes and texts go on being looked up among the reference's own styles.
    for (std::size_t i = 0; i < hostLinetype.dashes.size(); ++i)
        hostLinetype.dashes[i].style =
            i < linetype.dashes.size() ? linetype.dashes[i].style : Handle{};
    linetype = std::move(hostLinetype);
}

}  // namespace

void mergeXrefTables(DrawingRecord& xref, DrawingRecord& host, const XrefRequest& request) {
    const std::string xrefNamePrefix = request.blockName + PREFIX_SEPARATOR;

    takeInsertLayer(xref.layers[0], request.insertLayer);
    for (std::size_t i = 1; i < xref.layers.size(); ++i) {
        LayerRecord& layer = xref.layers[i];
        // Before the lookup, since the host lists layer `WALLS` of block `SITE` as `SITE|WALLS`.
        layer.name.insert(0, xrefNamePrefix);
        const LayerRecord* hostLayer = findLayerByName(host, layer.name);
        if (hostLayer && host.header.visretain != 0)
            takeHostLayer(layer, *hostLayer, host);
    }
    xref.layers.reindex();

    for (LinetypeRecord& linetype : xref.linetypes) {
        linetype.name.insert(0, xrefNamePrefix);
        if (const LinetypeRecord* hostLinetype = findLinetypeByName(host, linetype.name))
            takeHostLinetype(linetype, *hostLinetype);
    }
    xref.linetypes.reindex();
}

}  // namespace vexal
