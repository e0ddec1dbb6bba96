/*
 * Queues external references as a walk meets them and draws them later, one after another.
 * queueXref settles the path and stores a request with what the reference inherits from its
 * insert, so that drawing need not go back to the block level. drawXref opens the drawing, and
 * drawInHost lends it the tables and settings of the host while its model space is walked. That
 * walk may queue further references, which the same loop in drawQueuedXrefs goes on to draw.
 */
#include "traversal/xrefs.h"

#include "engine/plotstyles/layout_styles.h"
#include "engine/scoped_value.h"
#include "filelayer/database/drawing_files.h"
#include "traversal/entity_loop.h"
#include "traversal/xref_tables.h"

namespace vexal {
namespace {

/// Calls one of the host's optional notices.
template <typename Callback, typename... Arguments>
void notify(const Pass& pass, Callback callback, Arguments&&... arguments) {
    if (callback)
        callback(std::forward<Arguments>(arguments)..., pass.root.userData());
}

std::string resolveXrefPath(const DrawingRecord& root, std::string path) {
    const std::string upperCase = upperCaseAscii(path);
    // Either extension is recognised in any case: "plan.Dwg" stays as it is, while "plan" becomes
    // "plan.dwg" under a DWG root and "plan.dxf" otherwise.
    if (upperCase.find(".DWG") == std::string::npos && upperCase.find(".DXF") == std::string::npos)
        path += getDrawingFileFormat(root) == FileFormat::Dwg ? ".dwg" : ".dxf";
    // The host's callback has the last word, and is given the path with its extension already
    // added.
    const FindFileCallback resolve = drawingState().resolveXrefPath;
    return resolve ? resolve(path, root.userData) : path;
}

// Linetype, plot style and layer go into the request as copies. For a reference within a reference
// they can come from tables that restoreXrefTables replaces before the request is drawn, so
// pointers to the records would not last.
XrefRequest makeXrefRequest(const BlockLevel& level, std::string path) {
    const Inherited& inherited = level.inherited;
    const LinetypeRecord* linetype = inherited.linetype.record;
    return {.path = std::move(path),
            .blockName = level.block.name,
            .origin = {&level.drawing(), level.xrefInsert},
            .blockMatrix = level.matrices.toWorld(),
            .blockColor = inherited.color,
            .blockLinetype = linetype ? *linetype : LinetypeRecord{},
            .blockLinetypeOwner = inherited.linetype.owner,
            .blockPlotStyle =
                inherited.plotStyle ? std::optional(*inherited.plotStyle) : std::nullopt,
            .blockLineweight = inherited.lineweight,
            .insertLayer = *getLayerByHandle(level.drawing(), inherited.insertLayer),
            .paperSpacePass = level.context().paperSpacePass,
            .viewportOff = inherited.viewportOff,
            .xclipFrames = level.walk.xclipStack,
            .xrefDepth = level.walk.xrefDepth,
            .outerNames = level.walk.names};
}

std::unique_ptr<XrefRequest> popXrefRequest(Pass& pass) {
    if (pass.xrefQueue.empty())
        return nullptr;
    // The request leaves the queue before it is drawn, so whatever its walk adds behind it cannot
    // disturb it. A null result ends the loop in drawQueuedXrefs.
    auto request = std::move(pass.xrefQueue.front());
    pass.xrefQueue.pop_front();
    return request;
}

// Only settings that change how things are shown are taken over; the base point and the rest stay
// those of the reference. The plot style mode is left to choosePlotStyles, since it has to fit the
// table chosen there.
DrawingHeader withDisplaySettingsOf(const DrawingHeader& host, DrawingHeader header) {
    header.attmode = host.attmode;
    header.qtextmode = host.qtextmode;
    header.fillmode = host.fillmode;
    header.pdmode = host.pdmode;
    header.pdsize = host.pdsize;
    header.psltscale = host.psltscale;
    header.splframe = host.splframe;
    header.ltscale = host.ltscale;
    return header;
}

bool loadModelPlotStyles(DrawContext& xref) {
    // Layout mode is off only while this function runs, so that the settings loaded are those of
    // model space. The flag set below asks for plot styles even if those settings do not.
    const ScopedValue modelSpace(xref.layoutMode, false);
    if (!loadLayoutRecord(xref))
        return false;
    xref.layout.plotFlags.set(PlotFlag::UsePlotStyles);
    return loadPlotStyleTable(xref);
}

/// Styles by colour fit any drawing; named ones are best looked up in the reference's own table.
void choosePlotStyles(DrawContext& xref, const DrawContext& host) {
    const std::int16_t hostMode = host.drawing.header.pstylemode;
    // In mode 1 the host's table is taken at once. Otherwise the reference tries to load its own,
    // and only if the host plots with styles at all; the host's table is the fallback when that
    // fails.
    if (hostMode == 1 || (host.plotStyleTable && !loadModelPlotStyles(xref))) {
        xref.plotStyleTable = host.plotStyleTable;
        // The mode must go with the table, because resolvePlotStyle reads it to choose between
        // lookup by colour and by name. drawInHost puts the old header back afterwards.
        xref.drawing.header.pstylemode = hostMode;
    }
}

void drawModelSpaceOfXref(Pass& pass, DrawingRecord& xref, const XrefRequest& request) {
    const BlockHeader& modelSpace = *getBlockByHandle(xref, xref.modelSpaceBlock);
    pass.budget.spend(0, modelSpace.entities.size() + xref.layers.size() + xref.linetypes.size());
    // Moves the base point of the reference to the origin before the placement applies: with a
    // base point of (5, 0, 0), whatever lies there ends up at the insertion point.
    const auto fromBasePoint = [&](Matrix4 placement) {
        matrixPreTranslate(-xref.header.insbase, placement);
        return placement;
    };

    NameList names;
    appendNameList(names, *request.outerNames);
    // The list holds the path of this reference and of those around it, and queueXref refuses a
    // path found in it. A file that contains itself is thus stopped, while the same file inserted
    // twice side by side is drawn twice, as each request builds its own list.
    addNameToList(names, request.path, pass.root.drawing.header.dwgcodepage);
    Walk walk(pass, *xref.drawContext, request.xrefDepth + 1, std::move(names));
    walk.context.paperSpacePass = request.paperSpacePass;
    walk.context.viewportOff = request.viewportOff;
    // The clips around the insert are pushed again in their old order. A deferred one belongs to
    // this reference and now needs its base point; the others already have their full matrices.
    // Leaving out the third member makes each of them take effect.
    for (const Xclip& xclip : request.xclipFrames)
        pushXclip(walk, {xclip.filter,
                         xclip.deferred ? fromBasePoint(xclip.clipMatrix) : xclip.clipMatrix});

    // These pointers lead into the request, which must therefore live until drawEntities returns.
    const Inherited inherited{.color = request.blockColor,
                              .linetype = {&request.blockLinetype, request.blockLinetypeOwner},
                              .plotStyle =
                                  request.blockPlotStyle ? &*request.blockPlotStyle : nullptr,
                              .lineweight = request.blockLineweight,
                              .viewportOff = request.viewportOff};
    drawEntities(BlockLevel(walk, modelSpace, fromBasePoint(request.blockMatrix), inherited));
}

/// For as long as it is drawn, the reference has the tables and the settings of its host.
void drawInHost(Pass& pass, DrawingRecord& xref, const XrefRequest& request) {
    DrawingRecord& host = pass.root.drawing;
    // Declared first in order to run last: the context is dropped only after the header and the
    // tables are back, also when an exception cuts the drawing short.
    const ScopeExit dropContext([&] { endDrawing(xref); });
    // Has to come before mergeXrefTables, which changes the records in place.
    XrefTables ownTables = snapshotXrefTables(xref);
    const ScopeExit restoreTables([&] { restoreXrefTables(xref, std::move(ownTables)); });
    const ScopedValue header(xref.header,
                             withDisplaySettingsOf(getDrawingHeader(host), xref.header));
    const ScopedValue current(drawingState().currentDrawing, &xref);

    mergeXrefTables(xref, host, request);
    setUserData(xref, host.userData);
    choosePlotStyles(*xref.drawContext, pass.root);
    pass.root.yieldCounter = 0;
    pass.progress.report(0);
    drawModelSpaceOfXref(pass, xref, request);
}

void drawXref(Pass& pass, const XrefRequest& request) {
    const DrawingState& state = drawingState();
    notify(pass, state.xrefLoading, request.path, request.origin);
    DrawingRecord* xref = openXrefDrawing(pass.root.drawing, request.path);
    // Nothing was opened, so neither xrefOpened nor xrefDone is sent.
    if (!xref)
        return notify(pass, state.xrefNotFound, request.path);

    pass.work.allowFor(xref->fileSize);
    notify(pass, state.xrefOpened, *xref);
    if (setupDrawContext(*xref, pass.root.drawing))
        drawInHost(pass, *xref, request);
    else
        notify(pass, state.xrefNotFound, request.path);
    // Sent even if the context could not be set up, so an xrefOpened is followed by an xrefDone
    // unless an exception intervenes.
    notify(pass, state.xrefDone, *xref);
}

}  // namespace

bool queueXref(const BlockLevel& level, const BlockBody& block) {
    const Walk& walk = level.walk;
    const DrawingRecord& root = walk.pass.root.drawing;
    spendWork(STEPS_TO_FIND_FILE);

    std::string path = resolveXrefPath(root, block.xrefPath);
    // A missing file is reported as soon as its insert is met. drawXref still has to cope with one
    // that cannot be opened later.
    if (!checkFileAccess(path)) {
        setErrorNumber(Error::XrefNotFound);
        notify(walk.pass, drawingState().xrefNotFound, path);
        return false;
    }
    // Nesting that is too deep and a reference within itself are refused without a notice or an
    // error number.
    if (walk.xrefDepth >= MAX_NESTING_DEPTH ||
        isNameInList(*walk.names, path, root.header.dwgcodepage))
        return false;
    walk.pass.xrefQueue.push_back(
        std::make_unique<XrefRequest>(makeXrefRequest(level, std::move(path))));
    return true;
}

void drawQueuedXrefs(Pass& pass) {
    // The queue is read afresh each time, so nested references wait their turn: with A and B
    // queued and C inside A, the order is A, B, C.
    while (const auto request = popXrefRequest(pass))
        drawXref(pass, *request);
}

}  // namespace vexal
