/*
 * Begins drawings with various stored views, layouts and variables and checks the resulting view,
 * extents, viewports and frame flags. Helpers build a drawing with one active viewport or with a
 * sheet of several windows, and Begun runs beginDrawing on it. The results are then read from the
 * returned view or from the drawing's drawContext, which outlives the Begun object. Settings are
 * changed before a drawing is begun, so cases that change them later begin it again.
 */
#include "engine/line_drawer.h"
#include "engine/scoped_value.h"
#include "support/canvas.h"

namespace vexal::test {
namespace {

struct Begun {
    explicit Begun(DrawingRecord& drawing, Handle layout = {}) {
        // The display list is off only while the drawing is begun and is switched on again for
        // whatever follows.
        setDisplayListEnabled(false);
        EXPECT_TRUE(beginDrawing(drawing, view, DEFAULT_DEVICE_RECT, engineRect, layout));
        setDisplayListEnabled(true);
    }

    ViewRecord view;
    DeviceRect engineRect;
};

// The viewports that createDrawing supplies are removed first, so that the given view is the only
// one that can be chosen.
std::unique_ptr<DrawingRecord> drawingSeenAs(const ViewParameters& view, double aspect = 1) {
    auto drawing = createDrawing();
    drawing->vports.eraseIf([](const VportRecord&) { return true; });
    VportRecord active{.view = view, .aspectRatio = aspect};
    active.name = "*ACTIVE";
    addRecord(*drawing, drawing->vports, active);
    return drawing;
}

// The device is 4 wide to 3 high, so a height of 9 gives a width of 12. An aspect of 2 at height
// 10 needs a width of 20, and the height then grows to 20 * 3 / 4 = 15 rather than cutting the
// sides.
TEST(Views, ShowAllOfTheStoredView) {
    EXPECT_DOUBLE_EQ(Begun(*drawingSeenAs({.height = 9})).view.width, 12);
    // The view is copied because both temporaries, the drawing and Begun, end with this statement.
    const ViewRecord wide = Begun(*drawingSeenAs({.height = 10}, 2)).view;
    EXPECT_DOUBLE_EQ(wide.width, 20);
    EXPECT_DOUBLE_EQ(wide.height, 15);
}

TEST(Views, ProjectFromAnyDirection) {
    // A view 360 high has one pixel to the unit, with its centre at (240.5, 180.5).
    const double root2 = std::numbers::sqrt2;
    const struct {
        ViewParameters view;
        Point2d seen;  // of the point (1, 2, 3), from the centre
    } cases[] = {
        {{}, {1, 2}},
        {{.centre = {10, 20}, .target = {100, 0, 0}}, {-109, -18}},
        {{.direction = {0, 0, -5}}, {-1, 2}},
        {{.direction = {0, -1, 0}}, {1, 3}},
        {{.direction = {1, 0, 0}}, {2, 3}},
        {{.direction = {1, -1, 0}}, {3 / root2, 3}},
        {{.twist = HALF_PI}, {-2, 1}},
        {{.direction = {0, 0, 0}}, {1, 2}},
    };
    // Taken by value, since the height is changed and the table is const.
    for (auto [view, seen] : cases) {
        view.height = 360;
        const auto drawing = drawingSeenAs(view);
        const Begun begun(*drawing);
        const Point2d device = worldToDevice(*drawing, {1, 2, 3});
        // The extra parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        EXPECT_THAT(device - (Point2d{240.5, 180.5}), IsAt(seen.x, seen.y)) << view.direction;
        // Projection loses the depth, so the world point need not be (1, 2, 3) again; only its
        // device position has to agree.
        EXPECT_THAT(worldToDevice(*drawing, deviceToWorld(*drawing, device)),
                    IsAt(device.x, device.y));
    }
}

TEST(Extents, ComeFromTheHeaderUntilSomethingIsDrawn) {
    // Unset or absurdly large extents fall back on a sheet of 11 by 8.5. If only the minimum is
    // unset it counts as the origin, and a maximum of (4, -3) then gives the positive size 4 by 3.
    const struct {
        Point3d extmin, extmax;
        Point2d size;
    } cases[] = {{{1, 1, 0}, {31, 11, 0}, {30, 10}},
                 {UNSET_EXTMIN, UNSET_EXTMAX, {11, 8.5}},
                 {UNSET_EXTMIN, {4, -3, 0}, {4, 3}},
                 {{-1e20, -1e20, 0}, {1e20, 1e20, 0}, {11, 8.5}}};
    for (const auto& [extmin, extmax, size] : cases) {
        const auto drawing = createDrawing();
        drawing->header.extmin = extmin;
        drawing->header.extmax = extmax;
        const Begun begun(*drawing);
        EXPECT_NEAR(getExtentsSize(*drawing).width, size.x, 1e-9);
        EXPECT_NEAR(getExtentsSize(*drawing).height, size.y, 1e-9);
        // The view is widened to the 4 to 3 shape where needed: 8.5 high takes 11.33 wide, more
        // than the 11 of the sheet.
        EXPECT_NEAR(getView(*drawing).width, std::max(size.x, size.y * 4 / 3), 1e-4);
    }
}

TEST(Extents, AreMeasuredBeforeClippingAndLastUntilTheViewChanges) {
    Canvas canvas;
    // The line lies wholly outside the window, so its height of 100 and its middle at (700, 70)
    // can come only from measuring before the clipping.
    drawLine(canvas.line(), {500, 20}, {900, 120});
    canvas.context().extentsValid = true;
    zoomExtents(canvas.context());
    EXPECT_NEAR(getExtentsSize(canvas.drawing()).height, 100, 1e-6);
    EXPECT_THAT(getView(canvas.drawing()).target.xyz().xy(), IsNear(700, 70));

    // Showing the canvas's default window keeps the extents valid; a different window drops them.
    canvas.show(CanvasOptions{}.window);
    EXPECT_TRUE(getExtentsValid(canvas.drawing()));
    canvas.show({{0, 0}, {1, 1}});
    EXPECT_FALSE(getExtentsValid(canvas.drawing()));
}

/// A sheet with a window at (20, 0) that shows the model twice as large, and one at (-20, 0) that
/// shows it as it is. The sheet's own viewport comes last.
std::unique_ptr<DrawingRecord> twoWindowLayout() {
    auto drawing = createDrawing();
    drawing->header.tilemode = 0;
    // The scale of a window is its height divided by its view height: 10 / 5 = 2 for the one at x
    // = 20, and 10 / 10 = 1 for the one at x = -20.
    const auto add = [&](std::int16_t id, double x, double viewHeight, Flags<ViewportFlag> flags) {
        ViewportBody body{.centre = {x, 0, 0}, .width = 20, .height = 10, .id = id, .flags = flags};
        body.view = {.centre = {1000, 0}, .height = viewHeight};
        appendEntity(*drawing, drawing->paperSpaceBlock, makeEntity(EntityKind::Viewport, body));
    };
    add(2, 20, 5, {});
    add(3, 60, 1, ViewportFlag::Off);
    add(4, -20, 10, {});
    add(SHEET_VIEWPORT_ID, 0, 100, {});
    return drawing;
}

TEST(Layouts, ShowTheModelThroughEachWindowThatIsOn) {
    Canvas canvas(twoWindowLayout());
    // Enlarged, the line would run from x = 20 to 34, but the window ends at 30 and leaves 10
    // units. The other window shows the full 7. The window that is off would otherwise add a third
    // stroke.
    drawLine(canvas.line(), {1000, 1}, {1007, 1});
    ASSERT_EQ(canvas.strokes.size(), 2u);
    EXPECT_TRUE(canvas.isStroked({20, 2}) && canvas.isStroked({30, 2}));
    EXPECT_TRUE(canvas.isStroked({-20, 1}) && canvas.isStroked({-13, 1}));
    EXPECT_NEAR(canvas.strokedLength(), 10 + 7, 0.01);
}

TEST(Layouts, ScaleDashesWithTheModelOrWithTheSheet) {
    LinetypeRecord dashed{.patternLength = 1, .dashes = {{.length = 0.5}, {.length = -0.5}}};
    // With psltscale 0 the line holds 4 repetitions and a remainder in both windows, so 5 strokes
    // each. With 1 the dashes keep their size on the sheet, where the enlarged line is 8.4 long
    // and gets 9 strokes.
    for (const auto& [psltscale, strokes] : {std::pair{0, 5u + 5u}, {1, 9u + 5u}}) {
        Canvas canvas(twoWindowLayout());
        canvas.drawing().header.psltscale = static_cast<std::int16_t>(psltscale);
        drawLine(canvas.line().withLinetype({&dashed}), {1000, 0}, {1004.2, 0});
        EXPECT_EQ(canvas.strokes.size(), strokes);
    }
}

TEST(Layouts, AnotherCanBeChosenAndShowsAtMost49Viewports) {
    const auto drawing = twoWindowLayout();
    const Handle other = addBlock(*drawing, "*Paper_Space0");
    drawing->blocks.find(other)->layout =
        addObject(*drawing, LayoutBody{.extentsMin = {0, 0, 0}, .extentsMax = {42, 30, 0}});
    ViewportBody window{.width = 1, .height = 1, .view = {.height = 77}};
    for (int i = 0; i < 60; ++i) {
        // The first viewport gets the sheet's own id and the others follow it.
        window.id = static_cast<std::int16_t>(SHEET_VIEWPORT_ID + i);
        appendEntity(*drawing, other, makeEntity(EntityKind::Viewport, window));
    }

    // The layout passed to beginDrawing becomes the current one. Beginning again without a layout
    // returns to the drawing's own paper space, whose sheet view is 100 high.
    EXPECT_DOUBLE_EQ(Begun(*drawing, other).view.height, 77);
    EXPECT_EQ(drawing->currentLayoutBlock, other);
    EXPECT_EQ(drawing->drawContext->viewportCount(), 49U);
    EXPECT_NEAR(getExtentsSize(*drawing).width, 42, 1e-9);

    EXPECT_DOUBLE_EQ(Begun(*drawing).view.height, 100);
    EXPECT_EQ(drawing->currentLayoutBlock, drawing->paperSpaceBlock);
}

TEST(Layouts, WithoutASheetOfTheirOwnShowEveryViewportOverADefaultOne) {
    const auto drawing = createDrawing();
    drawing->header.tilemode = 0;
    drawing->header.extmin = {0, 0, 0};
    drawing->header.extmax = {40, 30, 0};
    // Ids start at 2, so no viewport is the sheet's own, and a default one is made from the
    // header's extents with its centre at (20, 15).
    for (int i = 0; i < 60; ++i) {
        const ViewportBody window{.centre = {1.0 * i, 0, 0},
                                  .id = static_cast<std::int16_t>(2 + i),
                                  .view = {.height = 10.0 + i}};
        appendEntity(*drawing, drawing->paperSpaceBlock, makeEntity(EntityKind::Viewport, window));
    }

    EXPECT_DOUBLE_EQ(Begun(*drawing).view.height, 30) << "the default sheet's";
    const auto& viewports = drawing->drawContext->viewports;
    // The default sheet takes one of the 49 places and comes first, so 48 windows remain and the
    // last of them is i = 47.
    ASSERT_EQ(drawing->drawContext->viewportCount(), 49U);
    EXPECT_THAT(viewports.front().paperCentre, IsAt(20, 15, 0));
    EXPECT_DOUBLE_EQ(viewports[1].viewHeight, 10);
    EXPECT_THAT(viewports[1].paperCentre, IsAt(0, 0, 0));
    EXPECT_DOUBLE_EQ(viewports[48].viewHeight, 10 + 47);
}

TEST(Layouts, WithoutAViewportThatIsOnFallBackOnTheDrawingsOwnOrOnADefaultSheet) {
    const auto drawing = createDrawing();
    drawing->header.tilemode = 0;
    // Without extents the default sheet is 8.5 high; with them it takes their height of 30.
    EXPECT_DOUBLE_EQ(Begun(*drawing).view.height, 8.5);
    drawing->header.extmin = {0, 0, 0};
    drawing->header.extmax = {20, 30, 0};
    EXPECT_DOUBLE_EQ(Begun(*drawing).view.height, 30);

    const ViewportBody sheet{
        .id = SHEET_VIEWPORT_ID, .flags = ViewportFlag::Off, .view = {.height = 55}};
    // This viewport is off, so it would not be chosen as a window. Being listed in
    // drawing->viewports makes it the fallback, ahead of a default sheet.
    drawing->viewports = {
        appendEntity(*drawing, drawing->paperSpaceBlock, makeEntity(EntityKind::Viewport, sheet))};
    EXPECT_DOUBLE_EQ(Begun(*drawing).view.height, 55);

    // tilemode is still 0 here, yet the version alone rules out a layout.
    drawing->version = FileVersion::AC1006;
    const Begun old(*drawing);
    EXPECT_FALSE(drawing->drawContext->layoutMode) << "there was no paper space yet";
}

TEST(DrawContexts, ShowFramesUnlessTheDrawingSaysOtherwise) {
    const auto drawing = createDrawing();
    const Begun plain(*drawing);
    // Without the two variables objects both frames are shown. The objects added below take effect
    // when the drawing is begun again.
    EXPECT_TRUE(drawing->drawContext->imageFrame && drawing->drawContext->wipeoutFrame);
    addObject(*drawing, RasterVariablesBody{.imageFrame = 0});
    addObject(*drawing, WipeoutVariablesBody{.displayFrame = 0});
    const Begun frameless(*drawing);
    EXPECT_FALSE(drawing->drawContext->imageFrame || drawing->drawContext->wipeoutFrame);
}

TEST(DrawContexts, FrameClipBoundariesAsTheDictionaryOrElseTheHeaderSays) {
    const struct {
        std::optional<std::string> dictionary;
        std::int16_t header;
        // Without a dictionary entry, a header value other than 0 means framed. An entry overrides
        // the header in both directions: "0" beats 2, and "1" beats 0.
        bool framed;
    } cases[] = {
        {std::nullopt, 0, false}, {std::nullopt, 1, true}, {std::nullopt, 2, true},
        {"0", 2, false},          {"1", 0, true},          {"2", 0, true},
    };
    for (const auto& [dictionary, header, framed] : cases) {
        SCOPED_TRACE(testing::Message() << dictionary.value_or("none") << ", " << header);
        const auto drawing = createDrawing();
        drawing->header.xclipframe = header;
        if (dictionary) {
            const Handle variable = addObject(*drawing, DictionaryVarBody{.value = *dictionary});
            addObject(*drawing, DictionaryBody{{{"XCLIPFRAME", variable}}});
        }
        const Begun begun(*drawing);
        EXPECT_EQ(drawing->drawContext->xclipFrame, framed);
    }
}

TEST(DrawContexts, AreNotLeftHalfMadeWhenMemoryRunsOut) {
    const auto drawing = twoWindowLayout();
    // The clip entity is what makes beginDrawing call the outline hook for this viewport. The
    // handle need not lead to an entity, as the replacement hook throws without looking at it.
    const ViewportBody clipped{.width = 1, .height = 1, .id = 5, .clipEntity = Handle(1)};
    appendEntity(*drawing, drawing->paperSpaceBlock, makeEntity(EntityKind::Viewport, clipped));
    const ScopedValue exhausted(drawingState().layers.viewportClipOutline,
                                [](DrawingRecord&, Handle) -> Contour { throw std::bad_alloc(); });
    ViewRecord view;
    DeviceRect engineRect;
    // The exception must not leave beginDrawing: it becomes a false result with an error number,
    // and no partly built context stays on the drawing.
    EXPECT_FALSE(beginDrawing(*drawing, view, DEFAULT_DEVICE_RECT, engineRect));
    EXPECT_EQ(getErrorNumber(), Error{275});
    EXPECT_FALSE(drawing->drawContext);
}

}  // namespace
}  // namespace vexal::test
