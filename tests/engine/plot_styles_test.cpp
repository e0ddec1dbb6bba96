/*
 * Writes plot style files into a temporary folder, parses them and checks which styles are found
 * by colour or by handle, then checks what the pen sends to the host. A table is either parsed
 * directly or loaded through a DrawContext, where the layout's flags and style sheet and the
 * drawing's pstylemode decide the outcome. Pen cases depend on call order, since scales, modes and
 * the last value sent persist between calls.
 */
#include "engine/pen.h"
#include "engine/plotstyles/layout_styles.h"
#include "support/canvas.h"
#include "support/files.h"
#include "support/plot_styles.h"

namespace vexal::test {
namespace {

TEST(PlotStyles, AreLinkedToColoursByName) {
    const TempFolder folder;
    const auto table = parsePlotStyleTable(folder.write("pens.ctb", tableFile(TWO_STYLES)));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->description, "Two pens");
    EXPECT_EQ(table->styleOfColor(1)->applyTo(5), 211);
    EXPECT_EQ(table->styleOfColor(3)->applyTo(5), 25);
    EXPECT_EQ(table->styleOfColor(3)->color, -1);
    // Colours 2 and 4 lie next to styled ones, so a link that is off by one would show up here.
    for (const int unstyled : {0, 2, 4, 256})
        EXPECT_FALSE(table->styleOfColor(static_cast<Color>(unstyled)));
}

TEST(PlotStyles, DamagedFilesDoNotLoad) {
    const TempFolder folder;
    std::string garbled = tableFile(TWO_STYLES);
    // The index must lie within the generated file, since operator[] does not check it.
    garbled[0x50] ^= 0x55;
    const std::pair<std::string, Error> cases[] = {
        {"", Error::InvalidFile},
        {tableFile(""), Error::InvalidFile},
        {tableFile(TWO_STYLES, 0, 1'000'000'000), Error::ReadFailed},
        {tableFile(TWO_STYLES, 4'000'000'000), Error::General},
        {tableFile(TWO_STYLES, -1), Error::General},
        {tableFile(std::string(20'000'000, '\n')), Error::General},
        {garbled, Error::General}};
    for (const auto& [content, error] : cases) {
        EXPECT_FALSE(parsePlotStyleTable(folder.write("bad.ctb", content)));
        // A failed parse returns no table and leaves its reason in the error number, which is read
        // before the next parse can replace it.
        EXPECT_EQ(getErrorNumber(), error);
    }
    // The text stops inside an open style entry. This still loads, as value() requires, but yields
    // no style for colour 1.
    const auto cut = parsePlotStyleTable(folder.write("cut.ctb", tableFile("plot_style{\n 0{")));
    EXPECT_FALSE(cut.value().styleOfColor(1));
}

TEST(PlotStyles, RealTablesOfBothKindsLoad) {
    SKIP_WITHOUT_SAMPLES();
    const auto byColor = parsePlotStyleTable(samplePath("support/ctbtest.ctb"));
    ASSERT_TRUE(byColor);
    EXPECT_EQ(byColor->styleOfColor(255)->name, "Color_255");
    const auto byName = parsePlotStyleTable(samplePath("support/stbtest.stb"));
    ASSERT_TRUE(byName);
    EXPECT_TRUE(findPlotStyleByName("Normal", *byName));
    EXPECT_FALSE(byName->aciTableAvailable);
}

TEST(PlotStyles, AreLoadedWhenTheLayoutWantsThemAndKnownByTheDrawingsHandles) {
    const TempFolder folder;
    Canvas canvas;
    DrawingRecord& drawing = canvas.drawing();
    DrawContext& context = canvas.context();
    // A style handle is resolved through two dictionaries: the drawing's first object leads to the
    // style names, and these lead to the placeholder. The key there is "Fin", although the style
    // found is named "Thin".
    const Handle thin = addObject(drawing, PlaceholderBody{});
    const Handle names = addObject(drawing, DictionaryBody{.entries = {{"Fin", thin}}});
    asDictionary(&drawing.objects[0])->entries = {{"ACAD_PLOTSTYLENAME", names}};
    drawing.header.pstylemode = 0;
    context.layout.styleSheet = folder.write("pens.stb", tableFile(TWO_STYLES));

    // The style sheet is already set, but without UsePlotStyles it is not loaded.
    context.layout.plotFlags = {};
    EXPECT_FALSE(loadPlotStyleTable(context));
    context.layout.plotFlags = PlotFlag::UsePlotStyles;
    ASSERT_TRUE(loadPlotStyleTable(context));
    EXPECT_EQ(lookupPlotStyle(thin, *context.plotStyleTable)->name, "Thin");
    EXPECT_DOUBLE_EQ(mapLineweight(context, 25), 0.3);
    // This handle belongs to the dictionary itself and not to one of its entries, so the lookup
    // fails and sets an error.
    EXPECT_FALSE(lookupPlotStyle(names, *context.plotStyleTable));
    EXPECT_EQ(getErrorNumber(), Error::General);

    freePlotStyleTable(context);
    drawing.header.pstylemode = 1;
    context.layout.styleSheet = folder.write("bare.stb", tableFile("plot_style{\n}\n"));
    // True does not promise a table: plotStyleTable can still be null and must be checked before
    // use.
    EXPECT_TRUE(loadPlotStyleTable(context));
    EXPECT_FALSE(context.plotStyleTable) << "it has no styles for colours";
}

TEST(Pen, LineweightsAreScaledToTheSheet) {
    Canvas canvas;  // of 1000 device units to the unit
    DrawContext& context = canvas.context();
    EXPECT_EQ(scaleLineweight(context, 26), 0);
    // Lineweights are in hundredths of a millimetre, so 50 is 0.5 mm, and times 8 gives 4.
    setModelLineweightScale(8);
    EXPECT_DOUBLE_EQ(scaleLineweight(context, 50), 4);
    setPaperSpaceMode(canvas.drawing(), true);
    // On an inch sheet 0.5 mm is 0.5 / 25.4 units of 1000 device units each; on a millimetre sheet
    // it is 0.5 * 1000 = 500. For other paper units the paper scale applies, 0.5 * 6 = 3.
    EXPECT_NEAR(scaleLineweight(context, 50), 500 / 25.4, 1e-9);
    context.layout.paperUnits = PaperUnits::Millimetres;
    EXPECT_NEAR(scaleLineweight(context, 50), 500, 1e-9);
    context.layout.paperUnits = PaperUnits{2};
    setPaperLineweightScale(6);
    EXPECT_DOUBLE_EQ(scaleLineweight(context, 50), 3);
}

TEST(Pen, SendsOnlyChangesAndOnlyRealColours) {
    // Both callbacks append to one list, so the order between colours and lineweights is checked
    // as well.
    static std::vector<int> sent;
    sent.clear();
    Canvas canvas;
    setColorCallback(
        [](Color color, void*) { return static_cast<Color>(sent.emplace_back(color)); });
    setLineweightCallback([](std::int32_t weight, void*) { sent.push_back(weight); });
    setRawLineweights(true);
    // The repeated 3 is held back. FORGET_COLOR is not sent itself but makes the next 3 go out
    // again.
    for (const Color color : {Color{3}, Color{3}, FORGET_COLOR, Color{3}})
        setDrawColor(canvas.context(), color);
    // 300 is no colour index and reaches the host as 7.
    setMappedColor(canvas.context(), 300);
    setDrawLineweight(canvas.context(), 50);
    setDrawLineweight(canvas.context(), 50);
    EXPECT_THAT(sent, testing::ElementsAre(3, 3, 7, 50));
}

}  // namespace
}  // namespace vexal::test
