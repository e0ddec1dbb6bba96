// Saving as DXF, and with it the preparation that every format shares.
#include "filelayer/database/prepare.h"
#include "filelayer/database/standard_objects.h"
#include "filelayer/dxf_text.h"
#include "support/drawing_comparison.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Kind = EntityKind;
using enum FileVersion;

class DxfWriter : public DxfTest {
protected:
    std::unique_ptr<DrawingRecord> reopen(DrawingRecord& drawing, FileVersion version,
                                          FileFormat format = FileFormat::AsciiDxf) const {
        // A failed save is recorded but doesn't stop the test, and the result may be null. Each
        // call writes to the same output path.
        EXPECT_TRUE(saveDrawingAs(drawing, output, {format, version}));
        return openDrawing(output);
    }

    /// The file, as "code value|code value|...".
    std::string savedGroups(const std::string& sections, FileVersion version,
                            DxfOptions options = {}) const {
        EXPECT_TRUE(
            saveDrawingAs(*open(sections), output, {FileFormat::AsciiDxf, version, options}));
        std::string groups;
        bool inCode = true;
        // A line end after a code becomes a space and one after a value a bar, so " 10\r\n1.5\r\n"
        // gives "10 1.5|". Dropping spaces removes the padding of codes, but also spaces inside
        // values, which expected strings must allow for.
        for (const char c : readFile(output)) {
            if (c == '\n')
                groups += std::exchange(inCode, !inCode) ? ' ' : '|';
            else if (c != '\r' && c != ' ')
                groups += c;
        }
        return groups;
    }

    std::string output = folder.path("out.dxf");
};

TEST_F(DxfWriter, KeepsEveryFieldOfTheSamples) {
    SKIP_WITHOUT_SAMPLES();
    for (const char* sample : {"dwg/ac1015-example.dxf", "dxf/images.dxf", "dxf/xclip.dxf",
                               "dxf/hatches-1.dxf", "dxf/viewport-frozen-layers.dxf"}) {
        for (const FileFormat format : {FileFormat::AsciiDxf, FileFormat::BinaryDxf}) {
            SCOPED_TRACE(sample);
            const auto source = openDrawing(samplePath(sample));
            const auto copy = reopen(*source, AC1015, format);
            ASSERT_TRUE(copy);
            // Text holds six decimals by default, so values come back rounded; the binary form
            // stores whole doubles and gets a far tighter leeway.
            const Leeway leeway{format == FileFormat::AsciiDxf ? 1e-6 : 1e-12};
            EXPECT_THAT(entityDifferences(*source, *copy, leeway), IsEmpty());
            EXPECT_THAT(recordDifferences(*source, *copy, leeway), IsEmpty());
        }
    }
}

TEST_F(DxfWriter, EveryVersionReopensAndIsStable) {
    SKIP_WITHOUT_SAMPLES();
    for (std::size_t number = 0; number < VERSION_NAMES.size(); ++number) {
        const auto version = static_cast<FileVersion>(number);
        SCOPED_TRACE(versionName(version));
        const auto source = openDrawing(samplePath("dwg/ac1014-example.dxf"));
        const auto first = reopen(*source, version);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->version, version);
        // Old versions may change what an entity holds, so only the number of entities is compared
        // with the source. Contents are compared between the two saved generations.
        EXPECT_EQ(kindsOf(modelOf(*first)).size(), kindsOf(modelOf(*source)).size());
        const auto second = reopen(*openDrawing(output), version, FileFormat::BinaryDxf);
        ASSERT_TRUE(second);
        EXPECT_THAT(entityDifferences(*first, *second), IsEmpty());
    }
}

TEST_F(DxfWriter, HeedsItsFourOptions) {
    // At six decimals -0.0000001 rounds to zero and loses its sign, and 1.23456789 becomes
    // 1.234568. With two decimals and signedZero the same x is written -0.00, and without
    // writeZeroZ the zero group 30 is left out.
    const std::string point = section("ENTITIES", "0 POINT|10 -0.0000001|20 1.23456789|30 0|");
    EXPECT_THAT(savedGroups(point, AC1009),
                HasSubstr("|10 0.000000|20 1.234568|30 0.000000|0 ENDSEC"));
    EXPECT_THAT(
        savedGroups(point, AC1009, {.signedZero = true, .decimalPlaces = 2, .writeZeroZ = false}),
        HasSubstr("|10 -0.00|20 1.23|0 ENDSEC"));
    for (const char* variable : {"$AXISMODE", "$PLINEGEN", "$PSLTSCALE", "$TREEDEPTH"}) {
        EXPECT_THAT(savedGroups(point, AC1009), HasSubstr(variable));
        EXPECT_THAT(savedGroups(point, AC1009, {.fullHeader = false}), Not(HasSubstr(variable)));
    }
}

TEST_F(DxfWriter, GivesOldVersionsAnElevationInPlaceOfZ) {
    // The first line has both ends at z 5, which becomes one elevation in group 38. The second
    // runs from z 5 to 6, which one elevation can't express, so it is written as a 3DLINE with
    // both z values.
    const std::string lines = section("ENTITIES", "0 LINE|10 1|20 2|30 5|11 3|21 4|31 5|"
                                                  "0 LINE|10 1|20 2|30 5|11 3|21 4|31 6|");
    EXPECT_THAT(savedGroups(lines, AC1004, {.decimalPlaces = 0}),
                HasSubstr("0 LINE|8 0|10 1|20 2|38 5|11 3|21 4|"
                          "0 3DLINE|8 0|10 1|20 2|30 5|11 3|21 4|31 6|"));
}

TEST_F(DxfWriter, CarriesLongAndAwkwardTextThroughBothForms) {
    // The first caret is character 250, at the length where DXF splits the text of an MTEXT into
    // chunks, so its escape meets the boundary. The 300 carets after it double in length when
    // escaped, forcing further chunks.
    const std::string text = std::string(249, 'a') + "^\n" + std::string(300, '^');
    // The run of 700 letters is longer than one DXF string group, so it must be split and joined
    // again without loss.
    const std::string sat = "400 0 1 0\n" + std::string(700, 'A') + " #\n";
    auto drawing = createDrawing();
    appendEntity(*drawing, drawing->modelSpaceBlock,
                 makeEntity(Kind::Mtext, MtextBody{.text = text + "\\SA^B;"}));
    appendEntity(*drawing, drawing->modelSpaceBlock,
                 makeEntity(Kind::Body, AcisBody{createVmBlob(sat)}));

    drawing = reopen(*drawing, AC1015);
    // In the ASCII trip the caret inside the \S stack comes back with a space after it. The binary
    // trip starts from that result and returns the plain caret, so the two expectations depend on
    // the order of the trips.
    EXPECT_EQ(modelOf(*drawing).at(0).as<MtextBody>()->text, text + "\\SA^ B;");
    drawing = reopen(*drawing, AC1015, FileFormat::BinaryDxf);
    EXPECT_EQ(modelOf(*drawing).at(0).as<MtextBody>()->text, text + "\\SA^B;");
    EXPECT_EQ(asText(modelOf(*drawing).at(1).as<AcisBody>()->satData), sat);
}

TEST_F(DxfWriter, MakesNamesLegalAndKeepsThemDistinct) {
    const std::string stem(31, 'x');
    std::string entities;
    for (const std::string& layer :
         {std::string("a b"), std::string("a_b"), std::string("a?b"), stem + "1", stem + "2"})
        entities += "0 POINT|8 " + layer + '|';
    // The drawing is opened afresh for each version, so names changed by one save can't reach the
    // next.
    const auto layersIn = [&](FileVersion version) {
        const auto copy = reopen(*open(section("ENTITIES", entities)), version);
        std::vector<std::string> names;
        for (const Entity& entity : modelOf(*copy))
            names.emplace_back(copy->layers.nameOf(entity.header.layer));
        return names;
    };
    // A space is legal here but '?' isn't: "a?b" would become "a_b", which is taken, so it gets
    // the suffix _1.
    EXPECT_THAT(layersIn(AC1015), ElementsAre("a b", "a_b", "a_b_1", stem + "1", stem + "2"));
    // Names become upper case, without spaces and at most 31 characters long. The layer already
    // named "a_b" keeps A_B, so "a b" and "a?b" take suffixes. The two long names collide once
    // cut; the second gives up two more letters to fit _3, as the number counts on across names.
    EXPECT_THAT(layersIn(AC1009), ElementsAre("A_B_1", "A_B", "A_B_2", std::string(31, 'X'),
                                              std::string(29, 'X') + "_3"));
}

TEST_F(DxfWriter, NumbersAnonymousBlocks) {
    const auto drawing = createDrawing();
    std::vector<Handle> blocks;
    for (const char* name : {"*D", "*D0", "*D0", "*"})
        blocks.push_back(addBlock(*drawing, name));
    prepareForVersion(*drawing, FileFormat::Dwg, AC1015);
    std::vector<std::string> names;
    for (const Handle block : blocks)
        names.push_back(getBlockByHandle(*drawing, block)->definition().name);
    // The first *D0 keeps its number. The bare *D takes the next free one, 1, and the duplicate
    // *D0 takes 2. A lone * becomes a U block, whose numbers start at 0 independently of the D
    // blocks.
    EXPECT_THAT(names, ElementsAre("*D1", "*D0", "*D2", "*U0"));
}

TEST_F(DxfWriter, BuildsTheObjectsThatABareFileLacks) {
    // The MLINE names no style and no dictionary lists the image definition, so the save has to
    // supply both. Handles in the text are hexadecimal, hence 0x20 below.
    const auto copy = reopen(*open(section("ENTITIES", "0 MLINE|0 IMAGE|340 20|") +
                                   section("OBJECTS", "0 IMAGEDEF|5 20|1 a.bmp|")),
                             AC1015);
    for (const auto& [name, block] :
         {std::pair("Model", copy->modelSpaceBlock), std::pair("Layout1", copy->paperSpaceBlock)})
        EXPECT_EQ(getBlockByHandle(*copy, block)->layout,
                  findNamedObject(*copy, LAYOUT_DICTIONARY, name));
    EXPECT_EQ(copy->layers[0].plotStyle, findNamedObject(*copy, PLOT_STYLE_DICTIONARY, "Normal"));
    const auto model = modelOf(*copy);
    EXPECT_TRUE(getObjectBody<MlineStyleRecord>(*copy, model.at(0).as<MlineBody>()->style));
    EXPECT_EQ(findNamedObject(*copy, IMAGE_DICTIONARY, "Image1"), Handle(0x20));
    EXPECT_EQ(getObjectByHandle(*copy, model.at(1).as<ImageBody>()->imageDefReactor)->header.owner,
              model[1].header.handle);
    EXPECT_TRUE(findActiveVport(*copy) && copy->dimStyles.findByName("Standard"));
}

TEST_F(DxfWriter, LeavesNoReferenceToWhatItDrops) {
    // WIDGET 31, GIZMO 44 and the INSERT of a missing block with its ATTRIB are dropped. Point 30
    // refers to 44 and 31, group 42 lists 31 as a member, and dictionary 43 belongs to 31, so each
    // of these links has to go too.
    const auto copy = reopen(
        *open(section("ENTITIES", "0 POINT|5 30|102 {ACAD_REACTORS|330 44|102 }|1001 APP|1005 31|"
                                  "0 WIDGET|5 31|102 {ACAD_XDICTIONARY|360 43|102 }|"
                                  "0 INSERT|2 Missing|0 ATTRIB|0 SEQEND|") +
              section("OBJECTS", "0 DICTIONARY|5 40|3 ACAD_GROUP|350 41|3 Loop|350 40|3 X|350 44|"
                                 "0 DICTIONARY|5 41|330 40|3 G|350 42|0 GROUP|5 42|340 31|340 30|"
                                 "0 DICTIONARY|5 43|330 31|0 GIZMO|5 44|")),
        AC1014);
    const auto model = modelOf(*copy);
    ASSERT_THAT(kindsOf(model), ElementsAre(Kind::Point));
    EXPECT_TRUE(model[0].header.reactors().empty());
    // The xdata item itself stays; only its handle becomes null.
    EXPECT_EQ(model[0].header.xdata().back().handle(), Handle{});
    EXPECT_THAT(getObjectBody<GroupBody>(*copy, Handle(0x42))->members, ElementsAre(Handle(0x30)));
    // Group 42 names no owner in the text and gets it from dictionary 41, which lists it.
    EXPECT_EQ(getObjectByHandle(*copy, Handle(0x42))->header.owner, Handle(0x41));
    EXPECT_FALSE(getObjectByHandle(*copy, Handle(0x43)));
    for (const char* entry : {"Loop", "X"})
        EXPECT_FALSE(findDictionaryEntry(*copy, rootDictionary(*copy), entry));
}

/// A file cut short is saved as what it held whole, whatever it named that was cut: blocks,
/// styles, dictionaries and their entries, layouts.
TEST_F(DxfWriter, SavesWhatACutFileHeldWhole) {
    SKIP_WITHOUT_SAMPLES();
    const std::string whole = readFile(samplePath("dwg/ac1015-example.dxf"));
    for (const double fraction : {0.2, 0.4, 0.6, 0.9, 0.99}) {
        SCOPED_TRACE(fraction);
        const auto cutAt = static_cast<std::size_t>(fraction * static_cast<double>(whole.size()));
        const auto source = openBytes(whole.substr(0, cutAt));
        ASSERT_TRUE(source);
        EXPECT_FALSE(source->incomplete);
        const auto copy = reopen(*source, AC1015);
        ASSERT_TRUE(copy);
        EXPECT_THAT(entityDifferences(*source, *copy, {1e-6}), IsEmpty());
        EXPECT_TRUE(reopen(*source, AC1009));
    }
}

TEST_F(DxfWriter, KeepsAViewportsViewInOldVersionsAndDropsPaperSpaceBeforeThose) {
    const std::string layout =
        headerOf("AC1015", "9 $TILEMODE|70 0|") + section("TABLES", "0 LAYER|5 20|2 Ice|") +
        section("ENTITIES",
                "0 VIEWPORT|67 1|69 2|45 40|51 30|331 20|90 131072|0 VIEWPORT|67 1|69 1|");
    const auto copy = reopen(*open(layout), AC1009);
    const auto paper = contentsOf(*copy, copy->paperSpaceBlock);
    const ViewportBody& viewport = *paper.at(1).as<ViewportBody>();
    // The sheet viewport moves to the front, although the text lists it second.
    EXPECT_EQ(paper[0].as<ViewportBody>()->id, SHEET_VIEWPORT_ID);
    EXPECT_EQ(viewport.status, 0);
    EXPECT_EQ(viewport.view.height, 40);
    // The file gives the twist in degrees, 30, and the record holds radians, about 0.5236.
    EXPECT_NEAR(viewport.view.twist, PI / 6, 1e-6);
    EXPECT_THAT(viewport.frozenLayers, ElementsAre(copy->layers.handleOf("ICE")));
    EXPECT_FALSE(isTileModeView(*copy));

    const auto older = reopen(*open(layout), AC1006);
    // The viewports are dropped with paper space, not moved into model space.
    EXPECT_EQ(countBlockEntities(*older, older->paperSpaceBlock), 0U);
    EXPECT_EQ(countBlockEntities(*older, older->modelSpaceBlock), 0U);
}

TEST_F(DxfWriter, AFailedSaveLeavesTheTargetAsItWas) {
    folder.write("out.dxf", "precious");
    const SaveOptions options{FileFormat::AsciiDxf};
    EXPECT_FALSE(saveDrawingAs(*open(section("ENTITIES", "0 POINT|10 nan|")), output, options));
    EXPECT_EQ(getErrorNumber(), Error::IncompleteDrawing);
    EXPECT_FALSE(saveDrawingAs(*createDrawing(), folder.path("no/folder.dxf"), options));
    EXPECT_EQ(getErrorNumber(), Error::CannotCreateFile);
    // The replaced writer stays until the fixture restores the kit, so this case comes last. Its
    // exception must end as an error code and not leave saveDrawingAs.
    kit().dxfWriter = [](const DrawingRecord&, const SaveOptions&, VmBlob&) -> Error {
        throw std::bad_alloc();
    };
    EXPECT_FALSE(saveDrawingAs(*createDrawing(), output, options));
    EXPECT_EQ(getErrorNumber(), Error::OutOfMemory);
    EXPECT_EQ(readFile(output), "precious");
}

}  // namespace
}  // namespace vexal::test
