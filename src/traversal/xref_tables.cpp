/*
 * Rewrites the layers and linetypes of a reference to carry the names and, in part, the looks they
 * have in the host. Handles stay as they were, so the entities of the reference go on finding
 * their records. drawInHost takes a snapshot first and restores it afterwards; without that, a
 * second merge would put the prefix on twice.
 */
#include "traversal/xref_tables.h"

#include "traversal/xrefs.h"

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
    // Viewports in which the layer of the insert is frozen come down through the viewportOff of
    // the request instead.
    layerZero.viewportFreezeBits.reset();
    // The insert would not be drawn if its layer were frozen.
    layerZero.flags.clear(LayerFlag::Frozen);
}

void takeHostLayer(LayerRecord& layer, const LayerRecord& hostLayer, DrawingRecord& host) {
    // The sign of the colour says whether a layer is off, so that comes across with it. Being
    // frozen is a flag and is copied on its own below.
    layer.color = hostLayer.color;
    layer.flags.set(LayerFlag::Frozen, hostLayer.isFrozen());
    layer.viewportFreezeBits = hostLayer.viewportFreezeBits;
    layer.lineweight = hostLayer.lineweight;
    layer.plotStyle = hostLayer.plotStyle;
    layer.plotStyleDrawing = &host;

    const std::string_view linetypeName = host.linetypes.nameOf(hostLayer.linetype);
    // A separator in the name marks a linetype that the host has from some reference, such as
    // "PLAN|DASHED". The layer then keeps its own handle, whose record mergeLinetypes brings up to
    // date; any other linetype is the host's and is looked up there.
    const bool cameWithReference = linetypeName.find(PREFIX_SEPARATOR) != std::string_view::npos;
    if (!cameWithReference) {
        layer.linetype = hostLayer.linetype;
        layer.linetypeDrawing = &host;
    }
}

void takeHostLinetype(LinetypeRecord& linetype, LinetypeRecord hostLinetype) {
    // The argument is a copy, so the host's record is untouched. It must take on the reference's
    // handle, by which layers and entities refer to it. Dashes beyond those the reference has get
    // a null style.
    hostLinetype.handle = linetype.handle;
    // Shapes and texts go on being looked up among the reference's own styles.
    for (std::size_t i = 0; i < hostLinetype.dashes.size(); ++i)
        hostLinetype.dashes[i].style =
            i < linetype.dashes.size() ? linetype.dashes[i].style : Handle{};
    linetype = std::move(hostLinetype);
}

void mergeLayers(DrawingRecord& xref, DrawingRecord& host, const std::string& xrefNamePrefix,
                 const LayerRecord& insertLayer) {
    auto layers = rewindLayerTable(xref);
    // Layer zero comes first in the table and must exist. Taking it off before the loop keeps it
    // from getting a prefix.
    LayerRecord layerZero = *nextLayer(layers);
    takeInsertLayer(layerZero, insertLayer);
    replaceLayer(xref, layerZero);

    while (const LayerRecord* own = nextLayer(layers)) {
        LayerRecord layer = *own;
        // Layer WALLS of block PLAN becomes PLAN|WALLS, and the host is searched for that name.
        layer.name.insert(0, xrefNamePrefix);
        const LayerRecord* hostLayer = findLayerByName(host, layer.name);
        // With VISRETAIN at zero the layer keeps its own looks and only the name changes.
        if (hostLayer && host.header.visretain != 0)
            takeHostLayer(layer, *hostLayer, host);
        replaceLayer(xref, layer);
    }
}

void mergeLinetypes(DrawingRecord& xref, const DrawingRecord& host,
                    const std::string& xrefNamePrefix) {
    auto linetypes = rewindLinetypeTable(xref);
    while (const LinetypeRecord* own = nextLinetype(linetypes)) {
        LinetypeRecord linetype = *own;
        linetype.name.insert(0, xrefNamePrefix);
        // Linetypes follow the host whenever it has one of that name, whatever VISRETAIN says.
        if (const LinetypeRecord* hostLinetype = findLinetypeByName(host, linetype.name))
            takeHostLinetype(linetype, *hostLinetype);
        replaceLinetype(xref, linetype);
    }
}

}  // namespace

void mergeXrefTables(DrawingRecord& xref, DrawingRecord& host, const XrefRequest& request) {
    const std::string xrefNamePrefix = request.blockName + PREFIX_SEPARATOR;
    mergeLayers(xref, host, xrefNamePrefix, request.insertLayer);
    mergeLinetypes(xref, host, xrefNamePrefix);
}

}  // namespace vexal
