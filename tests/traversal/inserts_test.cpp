// Blocks: where their copies land, what they inherit, what clips them, and where expansion stops.
#include "traversal/draft.h"

#include "engine/scoped_value.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Inserts : public TraversalTest {
protected:
    /// A block of one stroke from its base point, 2 to the right and 1 up.
    Handle tick() {
        // The base point lies far from the origin, so a copy that forgot to subtract it would land
        // 100 units off.
        const Handle handle = block({100, 100});
        line(handle, {100, 100}, {102, 101});
        return handle;
    }

    /// An "I", whose stem is one stroke.
    Handle letter(Handle owner, EntityKind kind, const Look& look,
                  Flags<AttributeFlag> flags = {}) {
        // Text and tag differ in their number of stems: one stroke means the value was drawn, two
        // mean the tag.
        const TextBody body{
            .params = {.height = 10}, .text = "I", .attributeFlags = flags, .tag = "II"};
        return add(owner, kind, body, look);
    }

    // Attributes belong to the insert they come after, so callers must add them to the model right
    // behind this call. The block is empty, so all strokes seen come from the attributes.
    void insertWithAttributes(const Look& look) {
        add(model, EntityKind::Insert, InsertBody{.block = block(), .attributesFollow = true},
            look);
    }
};

TEST_F(Inserts, CopiesAreScaledTurnedMirroredAndNested) {
    const Handle inner = tick(), outer = block({1, 0});
    // In the outer block the tick runs from (11, 0) to (7, 3), or (10, 0) to (6, 3) from its base
    // point. The quarter turn maps (x, y) to (-y, x), and adding (5, 5) gives (5, 15) to (2, 11).
    add(outer, EntityKind::Insert,
        InsertBody{.insertion = {11, 0, 0}, .scale = {-2, 3, 0}, .block = inner});
    add(model, EntityKind::Insert,
        InsertBody{.insertion = {5, 5, 0}, .rotation = HALF_PI, .block = outer});
    insert(model, inner, {20, 0}, {.extrusion = -Z_AXIS});
    // A line after the inserts shows that their transforms are undone.
    line(model, {0, 0}, {1, 0});
    EXPECT_THAT(draw().strokes, ElementsAre(RunsFromTo(5, 15, 2, 11), RunsFromTo(-20, 0, -22, 1),
                                            RunsFromTo(0, 0, 1, 0)));
}

TEST_F(Inserts, AnArrayTurnsAsAWholeAndKeepsItsSpacing) {
    add(model, EntityKind::Insert,
        InsertBody{.scale = {2, 2, 2},
                   .rotation = HALF_PI,
                   .rowSpacing = 30,
                   .columnSpacing = 10,
                   .block = tick(),
                   .rowCount = 2,
                   .columnCount = 3});
    ASSERT_THAT(draw().strokes, SizeIs(6));
    // Columns run fastest. The second copy is offset by (10, 0), turned to (0, 10): the spacing
    // turns with the array but is not doubled by the scale, while the tick grows to (4, 2) and
    // turns to (-2, 4).
    EXPECT_THAT(canvas().strokes[1], RunsFromTo(0, 10, -2, 14));
    // The last copy, in row 1 and column 2, is offset by (20, 30), which turns to (-30, 20).
    EXPECT_THAT(canvas().strokes[5], RunsFromTo(-30, 20, -32, 24));
}

// Of the three lines, the first takes the colour 3 through both inserts, the second the layer RED
// through layer zero, and the third keeps BLUE. An off layer hides the two lines that inherit it
// but not the one on BLUE; a frozen layer hides the whole insert.
TEST_F(Inserts, ByBlockAndLayerZeroReachThroughNestedBlocks) {
    const Handle inner = block(), outer = block();
    for (const Look& look :
         {Look{.color = COLOR_BY_BLOCK}, Look{}, Look{.layer = layer("BLUE", 5)}})
        line(inner, {0, 0}, {1, 0}, look);
    insert(outer, inner, {}, {.color = COLOR_BY_BLOCK});
    insert(model, outer, {}, {.color = 3, .layer = layer("RED", 1)});
    insert(model, outer, {}, {.layer = layer("OFF", -2)});
    insert(model, outer, {}, {.layer = layer("FROZEN", 4, LayerFlag::Frozen)});
    line(model, {0, 0}, {1, 0});
    EXPECT_THAT(colorsDrawn(), ElementsAre(3, 1, 5, 5, 7));
}

TEST_F(Inserts, WhatShowsOfAnInsertOnAnOffLayerHasItsColour) {
    const Handle inner = block();
    line(inner, {0, 0}, {1, 0}, {.color = COLOR_BY_BLOCK, .layer = layer("ON", 5)});
    // A negative colour marks a layer as off, and its magnitude is still the colour handed to
    // entities drawn by block.
    insert(model, inner, {}, {.layer = layer("OFF", -2)});
    EXPECT_THAT(colorsDrawn(), ElementsAre(2));
}

TEST_F(Inserts, DashesKeepTheirSizeInAScaledBlock) {
    header().ltscale = 2;
    const Handle inner = block();
    line(inner, {0, 0}, {4, 0}, {.linetype = drawing().byBlockLinetype.handle});
    // The line becomes 40 long in the world, yet its dashes stay 2 long, not 20, and the header's
    // scale reads the same after the pass.
    add(model, EntityKind::Insert, InsertBody{.scale = {10, 10, 10}, .block = inner},
        {.linetype = dashed()});
    ASSERT_GT(draw().strokes.size(), 5U);
    EXPECT_NEAR(canvas().strokes[3].length(), 2, 0.01);
    EXPECT_EQ(header().ltscale, 2);
}

TEST_F(Inserts, ADimensionIsItsBlockWithoutPointSymbols) {
    header().pdmode = 2;
    header().pdsize = 5;
    const Handle picture = block();
    line(picture, {0, 0}, {10, 0});
    add(picture, EntityKind::Point, PointBody{});
    add(model, EntityKind::Dimension, DimensionBody{picture, {0, 20, 0}});
    // This one must not be drawn: at y = 40 it would stretch the bounds. They would grow as well
    // if the point showed its plus, whose arms reach 5 from the origin.
    add(model, EntityKind::Dimension, DimensionBody{picture, {0, 40, 0}, 1e99});
    EXPECT_THAT(draw().bounds(), Spans(0, 20, 10, 20));
    EXPECT_EQ(header().pdmode, 2);
}

TEST_F(Inserts, AttributesFollowTheirInsertAndTheMode) {
    const Handle green = layer("GREEN", 3);
    // Behind this insert a default attribute takes RED from the insert's layer, one drawn by block
    // takes 2, and the invisible one waits for mode 2.
    insertWithAttributes({.color = 2, .layer = layer("RED", 1)});
    letter(model, EntityKind::Attrib, {});
    letter(model, EntityKind::Attrib, {.color = COLOR_BY_BLOCK, .layer = green});
    letter(model, EntityKind::Attrib, {.layer = green}, AttributeFlag::Invisible);
    insertWithAttributes({.color = 4});
    letter(model, EntityKind::Attrib, {});
    // A frozen insert takes its attributes with it, even those on a visible layer and even in mode
    // 2; otherwise a second 3 would end the list.
    insertWithAttributes({.layer = layer("FROZEN", 5, LayerFlag::Frozen)});
    letter(model, EntityKind::Attrib, {.layer = green});

    EXPECT_THAT(colorsDrawn(), ElementsAre(1, 2, 4));
    header().attmode = 2;
    EXPECT_THAT(colorsDrawn(), ElementsAre(1, 2, 3, 4));
    header().attmode = 0;
    EXPECT_THAT(colorsDrawn(), IsEmpty());
}

TEST_F(Inserts, ADefinitionShowsItsTagAtTheTopAndAConstantValueInABlock) {
    const Handle inner = block();
    letter(inner, EntityKind::Attdef, {.color = 1});
    letter(inner, EntityKind::Attdef, {.color = 2}, AttributeFlag::Constant);
    insert(model, inner);
    letter(model, EntityKind::Attdef, {.color = 3});
    // In the block only the constant definition counts, by the single stem of its value. The one
    // in the model shows its tag, hence two strokes in colour 3.
    EXPECT_THAT(colorsDrawn(), ElementsAre(2, 3, 3));
}

TEST_F(Inserts, ALeadersArrowIsABlockThatCannotHoldItself) {
    const Handle arrow = block();
    line(arrow, {0, 0}, {0, 1}, {.color = COLOR_BY_BLOCK});
    DimStyleRecord style;
    style.name = "ARROWS";
    style.dimasz = 5;
    style.dimclrd = 3;
    style.dimldrblk = arrow;
    const LeaderBody leader{.vertices = {{0, 0, 0}, {-50, 0, 0}},
                            .dimStyle = addRecord(drawing(), drawing().dimStyles, style)};
    // The arrow now holds a leader that asks for the same arrow. Inside it that arrow is left out,
    // so three strokes remain: the model's leader, the arrow's own line stretched to 5, and the
    // line of the inner leader.
    add(arrow, EntityKind::Leader, leader);
    add(model, EntityKind::Leader, leader);
    EXPECT_THAT(draw().strokes, testing::Contains(RunsFromTo(0, 0, 0, 5)).Times(1));
    EXPECT_THAT(canvas().strokes, SizeIs(3));
}

TEST_F(Inserts, ACycleEndsWhereItCloses) {
    const Handle a = tick(), b = tick();
    insert(a, b, {100, 100});
    insert(b, a, {100, 100});
    // Model space counts as a block being expanded too, so inserting it into its own content is a
    // cycle like the one between the two blocks.
    insert(b, model);
    insert(model, a);
    EXPECT_THAT(draw().strokes, SizeIs(2));
}

TEST_F(Inserts, NestingStopsAt256Levels) {
    Handle outer = model;
    for (int level = 0; level < 300; ++level) {
        const Handle inner = block();
        line(inner, {0, 0}, {1, 0});
        // The exchange yields the block made in the previous round and moves on to the new one, so
        // each block holds a line and the next block. With one stroke per level, the count gives
        // the depth reached.
        insert(std::exchange(outer, inner), inner);
    }
    EXPECT_THAT(draw().strokes, SizeIs(256));
}

TEST_F(Inserts, ADrawingThatMultipliesItselfIsAbandoned) {
    header().ltscale = 3;
    const Handle outer = block();
    // Four million copies, inside four million more below, could never be finished; the pass has
    // to give up by itself.
    add(outer, EntityKind::Insert,
        InsertBody{.block = tick(), .rowCount = 2000, .columnCount = 2000});
    // The scale and the clip give the pass state to undo at the moment it gives up, in the middle
    // of nested inserts.
    clip(add(model, EntityKind::Insert,
             InsertBody{.scale = {2, 2, 2}, .block = outer, .rowCount = 2000, .columnCount = 2000}),
         {.boundary = {{0, 0}, {1, 1}}});
    const DrawContext& context = canvas({.deviceScale = 2, .displayList = true}).context();

    EXPECT_FALSE(drawDrawing(drawing()));
    // A list cut short must not be replayed as if it were the whole picture.
    EXPECT_FALSE(context.displayListValid);
    // One entry is the clip of the canvas itself; the insert's boundary is gone.
    EXPECT_THAT(context.clipStack, SizeIs(1));
    EXPECT_EQ(drawingState().lineTo, drawingState().hostLineTo);
    EXPECT_EQ(header().ltscale, 3);
}

TEST_F(Inserts, WhatIsWithinEachLimitStillAddsUp) {
    const ScopedValue smallBudgets(WorkBudget::slowdown, 1000);
    const Handle note = block();
    // The text is dear to parse and draws little. One hundred copies make 100,000 characters,
    // though neither the text nor the array is large alone.
    add(note, EntityKind::Mtext, MtextBody{.text = std::string(1000, '{')});
    add(model, EntityKind::Insert, InsertBody{.block = note, .rowCount = 10, .columnCount = 10});
    canvas();
    EXPECT_FALSE(drawDrawing(drawing()));

    drawing().fileSize = 1'000'000;
    // Several passes in a row show that each starts with a fresh budget, and does not use up what
    // the last one left.
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_TRUE(drawDrawing(drawing())) << "a larger file may take more, in every pass";
}

class Xclips : public Inserts {
protected:
    /// A square of 100 round the base point.
    Handle sheet() {
        const Handle handle = block({10, 0});
        add(handle, EntityKind::Solid, FaceBody{{{{-40, -50}, {60, -50}, {-40, 50}, {60, 50}}}});
        return handle;
    }
};

TEST_F(Xclips, TheBoundaryMovesWithItsInsertAndStandsForItInTheExtents) {
    // Drawn when the insert stood at (70, 0), on a plane whose origin was at (0, 5).
    SpatialFilterBody filter{.boundary = {{70, -5}, {74, -2}}};
    // The boundary is given on the clip plane. The plane's transform takes its corner (70, -5)
    // back to (70, 0) in the world, and the inverse of the old insert takes that to (10, 0), the
    // base point of the block. The other corner becomes (14, 3).
    matrixPostTranslate({-60, 0, 0}, filter.inverseInsert);
    matrixPostTranslate({0, -5, 0}, filter.clipTransform);
    // Placed anew at twice the size, the boundary of 4 by 3 covers (20, 20) to (28, 26). The sheet
    // behind it is far larger, so the extents show that only the boundary counts.
    clip(add(model, EntityKind::Insert,
             InsertBody{.insertion = {20, 20, 0}, .scale = {2, 2, 2}, .block = sheet()}),
         filter);
    EXPECT_THAT(draw().bounds(), Spans(20, 20, 28, 26));
    EXPECT_NEAR(getExtentsSize(drawing()).width, 8, 1e-6);
    EXPECT_THAT(canvas().strokes, IsEmpty());
}

TEST_F(Xclips, NestedBoundariesIntersectAndEndWithTheirInsert) {
    dictionary("XCLIPFRAME", DictionaryVarBody{.value = "1"});
    const Handle outer = block();
    // Three points make a polygon, two make the opposite corners of a rectangle. From the base
    // point this is a triangle with legs of 20, area 200; the outer boundary cuts it at x = 10 and
    // takes away 50.
    clip(insert(outer, sheet()), {.boundary = {{10, 0}, {30, 0}, {10, 20}}});
    clip(insert(model, outer), {.boundary = {{-5, -5}, {10, 25}}});
    // It lies outside both boundaries, so it shows only if they end with their inserts. The
    // extents run from the outer frame at -5 to its end at 90.
    line(model, {80, 80}, {90, 80});
    EXPECT_NEAR(draw().filledArea(), 150, 0.1);
    EXPECT_TRUE(canvas().isStroked({-5, 0})) << "the frame";
    EXPECT_TRUE(canvas().isStroked({85, 80}));
    EXPECT_NEAR(getExtentsSize(drawing()).width, 95, 1e-6);
}

TEST_F(Xclips, ABoundaryThatIsOffOrSeenEdgeOnClipsNothing) {
    const Handle inner = sheet();
    clip(insert(model, inner), {.boundary = {{0, 0}, {1, 1}}, .clippingEnabled = false});
    // The normal lies in the plane of the view, so the boundary would be seen as a line with no
    // inside.
    clip(insert(model, inner), {.boundary = {{0, 0}, {1, 1}}, .normal = X_AXIS});
    EXPECT_NEAR(draw().filledArea(), 2 * 100 * 100, 1);
}

TEST_F(Xclips, TheBoundaryOfAnEmptyBlockCountsForNothing) {
    clip(insert(model, block()), {.boundary = {{0, 0}, {50, 50}}});
    draw();
    EXPECT_FALSE(getExtentsValid(drawing()));
}

}  // namespace
}  // namespace vexal::test
