// External references: drawn in place, with their host's settings, and left as they were.
#include "traversal/draft.h"

#include "engine/plotstyles/plot_style_table.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/plot_styles.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Draws a host drawing whose inserts point at other drawings and checks the strokes, colours and
// callbacks that result. The tests fill the drafts first and second, then publish them, which
// lists them in the host's xrefs under the path of a dummy file. That path goes into an xrefBlock,
// and an insert of the block brings the draft into the picture. In a chain the inner draft is
// published before the outer one, since the outer one needs its path.
class Xrefs : public TraversalTest {
protected:
    /// Makes the host find `xref` open already, under a file of that name.
    std::string publish(Draft& xref, std::string_view name) {
        // The file has to exist for the search to turn its name into a path, but its text is no
        // drawing. What is drawn must therefore come from the record listed below.
        xref.drawing().path = defaultFindFile(folder.write(name, "never read"), nullptr);
        drawing().xrefs.push_back(xref.finish());
        return xref.drawing().path;
    }

    TempFolder folder;
    Draft first, second;
};

// Trace of the inner line: its start (1,1) less the base point (1,1) is (0,0), the insert in the
// middle drawing moves it to (5,10), less that drawing's base (5,0) it is (0,10), and scaled by 2
// and moved by 20 it lands on (20,20). The line in paper space must not show.
TEST_F(Xrefs, AChainIsDrawnInPlaceAfterTheHost) {
    second.header().insbase = {1, 1, 0};
    second.line(second.model, {1, 1}, {2, 1});
    second.line(second.paper, {0, 0}, {9, 9});
    first.header().insbase = {5, 0, 0};
    first.insert(first.model, first.xrefBlock("A", publish(second, "a.dwg")), {5, 10});
    first.line(first.model, {5, 0}, {6, 0});
    const Handle reference = xrefBlock("DATA", publish(first, "data.dwg"));
    add(model, EntityKind::Insert,
        InsertBody{.insertion = {20, 0, 0}, .scale = {2, 2, 2}, .block = reference});
    line(model, {0, 0}, {1, 0});

    // The host's own line comes first although it was added after the insert.
    EXPECT_THAT(draw().strokes, ElementsAre(RunsFromTo(0, 0, 1, 0), RunsFromTo(20, 0, 22, 0),
                                            RunsFromTo(20, 20, 22, 20)));
    EXPECT_NEAR(getExtentsSize(drawing()).height, 20, 1e-6);
    // The draw must not leave its context behind on a drawing that it only visited.
    EXPECT_EQ(first.drawing().drawContext, nullptr);
}

// Four lines tell the cases apart: layer 0 takes the insert's layer (1), by-block takes the
// insert's colour (2), and WALL and DOOR look for a host layer named after the block, a bar and
// their own name, whatever the case.
TEST_F(Xrefs, TheHostsLayersHoldWhileItRetainsThem) {
    for (const Look& look :
         {Look{}, Look{.color = COLOR_BY_BLOCK}, Look{.layer = first.layer("WALL", 3)},
          Look{.layer = first.layer("DOOR", 4)}})
        first.line(first.model, {0, 0}, {1, 0}, look);
    layer("Plan|Wall", 5);
    layer("PLAN|DOOR", 6, LayerFlag::Frozen);
    insert(model, xrefBlock("PLAN", publish(first, "plan.dwg")), {},
           {.color = 2, .layer = layer("RED", 1)});

    // WALL shows the host's 5 instead of its own 3, and DOOR is missing because the host froze it.
    // With visretain at 0 the file's own 3 and 4 count again, and the freeze no longer does.
    EXPECT_THAT(colorsDrawn(), ElementsAre(1, 2, 5));
    header().visretain = 0;
    EXPECT_THAT(colorsDrawn(), ElementsAre(1, 2, 3, 4));
    // The host's settings may only hold during the draw: the referenced layers keep their plain
    // names.
    EXPECT_EQ(first.drawing().layers[0].name, "0");
    EXPECT_NE(findLayerByName(first.drawing(), "WALL"), nullptr);
}

TEST_F(Xrefs, LinetypesTakeTheHostsDefinitionAndScale) {
    header().ltscale = 2;
    first.header().ltscale = 5;
    first.line(first.model, {0, 0}, {90, 0}, {.linetype = first.dashed("DASHED", 1)});
    dashed("PLAN|DASHED", 3);
    insert(model, xrefBlock("PLAN", publish(first, "plan.dwg")));
    // Guards the index below, and makes sure that the dash measured is not the last one, which the
    // end of the line could cut short.
    ASSERT_GT(draw().strokes.size(), 3U);
    // The host's dash of 3 times the host's scale of 2 gives 6. The reference's own dash and scale
    // would give 1 times 5.
    EXPECT_NEAR(canvas().strokes[2].length(), 6, 0.01);
    EXPECT_EQ(first.header().ltscale, 5);
}

TEST_F(Xrefs, LayerZeroOfANestedReferenceFindsItsLinetypeInTheMiddleDrawing) {
    second.line(second.model, {0, 0}, {40, 0});
    const Handle fence = first.layer("FENCE", 1, {}, first.dashed());
    first.insert(first.model, first.xrefBlock("B", publish(second, "b.dwg")), {}, {.layer = fence});
    insert(model, xrefBlock("A", publish(first, "a.dwg")));
    // The innermost line is on layer 0, so it takes FENCE from the insert in the middle drawing.
    // Its dashes cover about half of the 40 units; a linetype that was not found would leave all
    // 40.
    EXPECT_NEAR(draw().strokedLength(), 20, 1.01);
}

TEST_F(Xrefs, ClipsOfTheInsertAndOfEnclosingBlocksApply) {
    first.header().insbase = {10, 0, 0};
    first.line(first.model, {-50, 1}, {50, 1});
    const Handle outer = block();
    // This boundary is in the coordinates of the referenced drawing, so its left edge at 12 less
    // the base point at 10 clips at 2. The outer boundary cuts at 9, and the outer insert lifts
    // the line from y 1 to 21.
    clip(insert(outer, xrefBlock("A", publish(first, "a.dwg"))), {.boundary = {{12, 0}, {40, 2}}});
    clip(insert(model, outer, {0, 20}), {.boundary = {{-9, -9}, {9, 9}}});
    EXPECT_THAT(draw().bounds(), Spans(2, 21, 9, 21));
}

TEST_F(Xrefs, CyclesAndNestedOverlaysAreNotFollowed) {
    drawing().path = folder.write("host.dwg", "never read");
    second.line(second.model, {0, 0}, {1, 0});
    const std::string overlay = publish(second, "overlay.dwg");
    first.line(first.model, {0, 0}, {1, 0});
    // Names the file that holds it by another spelling, so comparing the paths as text would not
    // find the cycle.
    first.insert(first.model, first.xrefBlock("SELF", folder.path("./A.DWG")));
    first.insert(first.model, first.xrefBlock("HOST", drawing().path));
    first.insert(first.model, first.xrefBlock("OVERLAY", overlay, BlockFlag::Overlay));
    insert(model, xrefBlock("A", publish(first, "a.dwg")));
    insert(model, xrefBlock("OVERLAY", overlay, BlockFlag::Overlay));
    // Uses a path that does load, so that only the unloaded flag can keep it out of the picture.
    const Handle unloaded = xrefBlock("UNLOADED", overlay);
    drawing().blocks.find(unloaded)->unloaded = true;
    insert(model, unloaded);

    setXrefNotFoundCallback([](std::string_view path, void*) { ADD_FAILURE() << path; });
    // One stroke comes from A and one from the overlay that the host inserts itself. The three
    // references inside A and the unloaded one add none, and none of them counts as not found.
    EXPECT_THAT(draw().strokes, SizeIs(2));
}

TEST_F(Xrefs, TheHostHearsOfEachAndTheRestIsDrawn) {
    // A path without an extension gets that of the host's format, so "good" finds good.dxf, while
    // damaged.dwg keeps its own.
    drawing().format = FileFormat::AsciiDxf;
    first.line(first.model, {0, 0}, {1, 0});
    publish(first, "good.dxf");
    insert(model, xrefBlock("MISSING", folder.path("missing")));
    insert(model, xrefBlock("DAMAGED", folder.write("damaged.dwg", "rubbish")));
    insert(model, xrefBlock("GOOD", folder.path("good")));

    // The callbacks capture nothing, so what they share has to be static. It is cleared because it
    // outlives a single run of the test.
    static std::string heard;
    heard.clear();
    setXrefNotFoundCallback([](std::string_view path, void*) {
        heard.append("no ").append(platform::fileNameOf(path)).append(", ");
    });
    setXrefLoadCallback([](std::string_view path, const XrefOrigin& origin, void*) {
        EXPECT_TRUE(lookupHandle(*origin.insertingDrawing, origin.insert)->is<InsertBody>());
        heard.append("loading ").append(platform::fileNameOf(path)).append(", ");
    });
    setXrefOpenedCallback([](DrawingRecord&, void*) { heard += "opened, "; });
    setXrefDoneCallback([](DrawingRecord&, void*) { heard += "done"; });
    EXPECT_THAT(draw().strokes, SizeIs(1));
    // A missing file is reported without a loading call, a damaged one only after it. A drawing
    // that is open already still goes through loading, opened and done.
    EXPECT_EQ(heard, "no missing.dxf, loading damaged.dwg, no damaged.dwg, loading good.dxf, "
                     "opened, done");
}

TEST_F(Xrefs, WhatTheirBlockHoldsShowsOnlyInPlaceOfAMissingFile) {
    first.line(first.model, {0, 0}, {1, 0}, {.color = 1});
    const Handle found = xrefBlock("FOUND", publish(first, "a.dwg"));
    const Handle missing = xrefBlock("MISSING", folder.path("b.dwg"));
    line(found, {0, 0}, {1, 0}, {.color = 2});
    line(missing, {0, 0}, {1, 0}, {.color = 3});
    insert(model, found);
    insert(model, missing);
    // FOUND hides its block's own line (2) and shows the file's (1); MISSING falls back to its
    // block's line (3). The 3 comes first because references are drawn after the host.
    EXPECT_THAT(colorsDrawn(), ElementsAre(3, 1));
    EXPECT_EQ(getErrorNumber(), Error{20});
}

TEST_F(Xrefs, ShareTheHostsStylesByColourButBringTheirOwnNamedOnes) {
    const auto useTable = [&](Draft& draft, std::string_view name, std::string_view text) {
        LayoutBody layout{.block = draft.model};
        layout.styleSheet = folder.write(name, tableFile(text));
        draft.drawing().blocks.find(draft.model)->layout = addObject(draft.drawing(), layout);
    };
    useTable(*this, "host.ctb", TWO_STYLES);
    useTable(first, "own.stb", "description=\"Own\naci_table_available=TRUE\n");
    first.line(first.model, {0, 0}, {1, 0});
    insert(model, xrefBlock("A", publish(first, "a.dwg")));

    static std::string table;
    canvas();
    // The table is read while a line is being drawn, since the context is only there during the
    // draw. The one line in either drawing belongs to the reference, so this sees the table used
    // for it.
    setLineToCallback([](int, int, void*) {
        table = getCurrentDrawing()->drawContext->plotStyleTable->description;
    });
    draw();
    EXPECT_EQ(table, "Two pens");
    header().pstylemode = 0;
    draw();
    EXPECT_EQ(table, "Own");
}

TEST_F(Xrefs, ThePassGoesOnWhenMemoryRunsOutBetweenThem) {
    insert(model, xrefBlock("A", publish(first, "a.dwg")));
    line(model, {0, 0}, {3, 4});
    // Throws after the reference was opened, between the host's own pass and that of the
    // reference. The host's line must still count in the extents.
    setXrefOpenedCallback([](DrawingRecord&, void*) { throw std::bad_alloc(); });
    draw();
    EXPECT_EQ(getErrorNumber(), Error{273});
    EXPECT_TRUE(getExtentsValid(drawing()));
}

}  // namespace
}  // namespace vexal::test
