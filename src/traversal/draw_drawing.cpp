/*
 * Draws both spaces of a drawing, either by replaying a valid display list or by walking the
 * entities while a new list is recorded. In the second case each space is one top-level walk from
 * its block, followed by the external references queued meanwhile. Extents gather over both
 * spaces, so the zoom comes after them. An abandoned pass unwinds by exception to drawDrawing,
 * which turns it into false.
 */
#include "traversal/draw_drawing.h"

#include "engine/displaylist/passes.h"
#include "engine/pen.h"
#include "engine/plotstyles/layout_styles.h"
#include "engine/scoped_value.h"
#include "engine/views.h"
#include "traversal/entity_loop.h"
#include "traversal/xrefs.h"

namespace vexal {
namespace {

void prepareForList(DrawContext& context) {
    setDrawColor(context, FORGET_COLOR);
    drawingState().currentDrawing = &context.drawing;
    context.yieldCounter = 0;
}

/// One top-level list, and after it the external references that it names.
void drawEntityList(Pass& pass, const BlockHeader& block, const SortentsList& sortents) {
    DrawingRecord& drawing = pass.root.drawing;
    prepareForList(pass.root);

    // The root's own path opens the list, so that a reference leading back to this drawing is
    // recognised as one already on the way.
    NameList names;
    addNameToList(names, drawing.path, drawing.header.dwgcodepage);
    Walk walk(pass, pass.root, 0, std::move(names));
    const Inherited defaults{.linetype = {&drawing.linetypes[0], &drawing}};
    drawEntities(BlockLevel(walk, block, matrixIdentity(), defaults), sortents);

    drawQueuedXrefs(pass);
}

void drawSpace(Pass& pass, Space space) {
    const DrawingRecord& drawing = pass.root.drawing;
    const Handle handle =
        space == Space::Model ? drawing.modelSpaceBlock : drawing.currentLayoutBlock;
    const ScopedValue paperSpacePass(pass.root.paperSpacePass, space == Space::Paper);
    // Running out of memory costs this space only; the other one is still drawn.
    catchAllocationFailure(Error::AllocListLinetype, [&] {
        const SortentsList sortents = loadSortents(drawing, handle);
        if (const BlockHeader* block = getBlockByHandle(drawing, handle))
            drawEntityList(pass, *block, sortents);
    });
}

void drawBothSpaces(Pass& pass) {
    DrawContext& context = pass.root;
    // Stands before the loading, so that the table is freed even when an exception ends the
    // drawing early.
    const ScopeExit dropPlotStyles([&] { freePlotStyleTable(context); });
    if (loadLayoutRecord(context))
        loadPlotStyleTable(context);

    // What comes second can cover what came first: with ViewportsFirst set, paper space lies over
    // the model.
    const bool modelFirst = context.layout.plotFlags.has(PlotFlag::ViewportsFirst);
    drawSpace(pass, modelFirst ? Space::Model : Space::Paper);
    drawSpace(pass, modelFirst ? Space::Paper : Space::Model);
}

void drawFromEntities(DrawingRecord& drawing) {
    DrawContext& context = *drawing.drawContext;
    Pass pass(drawing);
    pass.progress.report(0);
    {
        RecordingPass recording(context);
        drawBothSpaces(pass);
        if (context.runningExtents != Box2d{})
            context.extentsValid = true;
        zoomExtents(context);
        // An exception that reaches this function skips the call, so an abandoned pass does not
        // complete its recording.
        recording.complete();
    }
    pass.progress.report(100);
}

}  // namespace

bool drawDrawing(DrawingRecord& drawing) {
    DrawContext& context = *drawing.drawContext;
    drawingState().lastDevicePoint = NOWHERE;
    try {
        return catchAllocationFailure(Error::OutOfMemory, [&] {
            if (context.displayList && context.displayListValid)
                replayDisplayList(context);
            else
                drawFromEntities(drawing);
        });
    } catch (const PassAbandoned&) {
        setErrorNumber(Error::InvalidFile);
        return false;
    }
}

}  // namespace vexal
