// Reading SAT text: versions, records, subtypes, and text that is out to do harm.
#include "parsed_sat.h"

#include <gmock/gmock.h>

namespace vexal::test {
namespace {

using namespace solids;
using testing::ElementsAre;
using testing::HasSubstr;

// Its pointers are all null, but a text needs a body for the parse to succeed. The tests add it to
// a record to see whether reading got past that record.
const std::string BODY = "body $-1 $-1 $-1 $-1 # ";
/// z = x · y over the unit square.
const std::string PATCH =
    "nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1  0 0 0  1 0 0  0 1 0  1 1 1 ";
const std::string LINE = "straight 0 0 0 1 0 0 I I ";
const std::string PLANE = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I ";

std::string spline(const std::string& subtype) {
    return "spline-surface $-1 forward { " + subtype + " } I I I I # ";
}

// As for a spline, but a curve has one parameter and so two open bounds.
std::string intcurve(const std::string& subtype) {
    return "intcurve-curve $-1 forward { " + subtype + " } I I # ";
}

// A distance and not an exact match, since the points are results of evaluating curves and
// surfaces.
MATCHER_P3(IsPoint, x, y, z, "") {
    return arg.distanceTo(aPoint(x, y, z)) < 1e-6;
}

TEST(SatReader, TellsWhyThereIsNoModel) {
    // The accepted versions run from 103 to 600, and a neighbour on either side is refused. A
    // string whose stated length exceeds the text spoils the header. A body that follows the start
    // of the history data does not count, while a huge record count in the header does no harm.
    const std::pair<std::string, ParseResult> cases[] = {
        {"", ParseResult::UnsupportedVersion},
        {"102 0 1 0 " + BODY, ParseResult::UnsupportedVersion},
        {"601 0 1 0 " + BODY, ParseResult::UnsupportedVersion},
        {"400 0 1 0 2147483647 short", ParseResult::BadHeader},
        {"106 0 1 0 point $-1 0 0 0 # End-of-ACIS-data", ParseResult::NoBody},
        {"106 0 1 0 Begin-of-ACIS-History-Data " + BODY, ParseResult::NoBody},
        {"103 2147483647 1 0 " + BODY, ParseResult::Success},
        {"600 0 1 0 7 a # b c 1 x 0 1 1e-06 1e-10 " + BODY, ParseResult::Success},
    };
    for (const auto& [text, result] : cases)
        EXPECT_EQ(ParsedSat(text).result, result) << text;
    // ParsedSat holds a tolerance scope of its own, but the parser below is used without it.
    const ScopedTolerances restore;
    EXPECT_EQ(satParser(nullptr).parse(), ParseResult::BadStream);
}

TEST(SatReader, NumbersRecordsAndConnectsPointersOfTheRightClass) {
    // A negative number before a type sets the record's number, and the records after it count on:
    // the second body becomes 8. The lump takes the highest int, so counting on from it for the
    // point would overflow.
    const ParsedSat sat(400, "-7 body $-1 $2147483647 $9 $8 # " + BODY +
                                 "-2147483647 lump $-1 $-1 $7 $7 # point $-1 1 2 3 #");
    const auto& body = sat.record<acis_Body>(7);
    const auto& lump = sat.record<acis_Lump>(2147483647);
    // Bodies come last read first: record 8 stands before record 7.
    EXPECT_THAT(sat.parser.bodies(), ElementsAre(&sat.record<acis_Body>(8), &body));
    EXPECT_EQ(body.firstLump.get(), &lump);
    EXPECT_EQ(lump.body.get(), &body);
    EXPECT_FALSE(body.firstWire) << "names a record that is not there";
    EXPECT_FALSE(body.transform) << "names a body";
    EXPECT_FALSE(lump.firstShell) << "names a body read before";
    EXPECT_EQ(sat.parser.getModelBoundingBox().diagonalLength(), 0);

    std::ostringstream printed;
    lump.print(printed);
    // The shell pointer named a record of the wrong class and is printed as null, while the
    // pointer to the body keeps its number.
    EXPECT_EQ(printed.str(), "-2147483647 lump ---NULL--- ---NULL--- ---NULL--- $7");
}

TEST(SatReader, EndsChainsThatNeverReturnAndKeepsReplacedRecordsAlive) {
    // The lumps run 0, 1, 2 and back to 1, so the walk never meets its first lump again, and a
    // check against the head alone would not end it. The attribute names itself as the next one.
    // The last record takes number 0 from the first lump.
    const ParsedSat sat(400, "lump $3 $1 $-1 $-1 # lump $-1 $2 $-1 $-1 # lump $-1 $1 $-1 $-1 # "
                             "any-attrib $-1 $3 $-1 $0 # body $-1 $0 $-1 $-1 # "
                             "-0 point $-1 0 0 0 #");
    const auto& lumps = sat.record<acis_Body>(4).lumps;
    // The body still reaches the lump that was replaced, so the chain has all three although
    // number 0 now finds the point.
    ASSERT_EQ(lumps.size(), 3u);
    EXPECT_EQ(lumps[0]->attributes().size(), 1u);
    EXPECT_EQ(sat.parser.getEntity(0)->getTypeName(), "point");
}

TEST(SatReader, ReportsABadRecordAndReadsOn) {
    // A field too many, a number beyond the range of a double and a nan all leave the reader short
    // of the closing mark it expects. The other cases spoil a tag, a brace, a subtype, a flag or
    // the geometry itself.
    const std::pair<std::string, std::string> cases[] = {
        {"point $-1 1 2 3 4 #", "*** ERROR: Syntax error at sequence number 0: Expected '#'\n"},
        {"point $-1 1 1e999 3 #", "Expected '#'"},
        {"point $-1 1 nan 3 #", "Expected '#'"},
        {"-3 $4 point #", "number 3: Bad tag"},
        {"spline-surface $-1 forward exactsur #", "Expected '{'"},
        {intcurve("exactcur nullbs 0 blob"), "Syntax error"},
        {intcurve("exactsur " + PATCH), "expected int_cur; found spl_sur"},
        {"intcurve-curve $-1 up { ref 9 } I I #", "flag in acis_Intcurve::readData (up)"},
        {"coedge $-1 $-1 $-1 $-1 $-1 up $-1 $-1 #", "Bad edge direction enum: up"},
        {"face $-1 $-1 $-1 $-1 $-1 $-1 up single #", "Bad face orientation string: up"},
        {spline("rotsur straight 0 0 0 0 0 1 I I 0 0 0 0 0 1 I I I I 0 0"), "zero U vector"},
    };
    for (const auto& [record, message] : cases) {
        // The body behind the bad record is what makes the result a success, so it proves that
        // reading resumed after the record's end.
        const ParsedSat sat(400, record + ' ' + BODY);
        EXPECT_THAT(sat.errors, HasSubstr(message)) << record;
        EXPECT_EQ(sat.result, ParseResult::Success) << record;
    }
    // Version 104 writes the orientation as a number, so a wrong one is reported as an int and not
    // as a word.
    EXPECT_THAT(ParsedSat(104, "face $-1 $-1 $-1 $-1 $-1 $-1 7 #").errors,
                HasSubstr("Bad face orientation int: 7"));
    // Here the text stops inside a record, with no end mark to go on from.
    EXPECT_THAT(ParsedSat(400, BODY + "unknown 1 2").errors, HasSubstr("Unexpected EOF"));
}

TEST(SatReader, ReadsTheFieldsOfEachVersion) {
    // The layout of a record changes with the version: a face has no word for its sides in 104,
    // shells gain a pointer in 107, and flags are numbers in the older texts and words in the
    // later ones.
    const std::pair<int, std::string> cases[] = {
        {104, "face $-1 $-1 $-1 $-1 $-1 $-1 1"},
        {105, "face $-1 $-1 $-1 $-1 $-1 $-1 reversed double in"},
        {106, "face $-1 $-1 $-1 $-1 $-1 $-1 0 1 0"},
        {106, "shell $-1 $-1 $-1 $-1 $-1"},
        {107, "shell $-1 $-1 $-1 $-1 $-1 $-1"},
        {107, "subshell $-1 $-1 $-1 $-1 $-1 $-1"},
        {106, "wire $-1 $-1 $-1 $-1"},
        {107, "wire $-1 $-1 $-1 $-1 $-1 out"},
        {106, "edge $-1 $-1 $-1 $-1 $-1 1"},
        {500, "edge $-1 $-1 0 $-1 1.5 $-1 $-1 forward 7 unknown"},
        {105, "plane-surface $-1 0 0 0 0 0 1 1 0 0 1"},
        {106, "straight-curve $-1 0 0 0 1 0 0 1 0 1 12.5"},
        {300, "cone-surface $-1 0 0 0 0 0 1 1 0 0 1 I I 0 1 forward I I F 0 F 1"},
        {104, "pcurve $-1 0 0 nubs 1 open 2 0 1 1 1 0 0 1 1 0 plane 0 0 0 0 0 1 1 0 0 0 0 0"},
        {500, "pcurve $-1 0 forward { exppc nubs 1 open 2 0 1 1 1 0 0 1 1 0 " + PLANE + "} 0 0"},
        {400, "pcurve $-1 -1 $4 0 0"},
        {500, "intcurve-curve $-1 forward { surfintcur none I I open " + PLANE + PLANE +
                  "nullbs nullbs I I } I I"},
    };
    for (const auto& [version, record] : cases) {
        const ParsedSat sat(version, record + " # " + BODY);
        // A record read with a field too many or too few would miss its end mark and leave an
        // error. The body after it must be read as well.
        EXPECT_EQ(sat.errors, "") << record;
        EXPECT_NE(sat.parser.getEntity(0), nullptr) << record;
        EXPECT_EQ(sat.parser.bodies().size(), 1u) << record;
    }
}

TEST(SatReader, KeepsTheChoicesOfEachRecord) {
    // Flags come as words or as numbers, and the records mix the two on purpose. The coedge names
    // edge 5, which names the ellipse 6.
    const ParsedSat sat(400,
                        "face $-1 $-1 $-1 $-1 $-1 $-1 reversed double in # "
                        "wire $-1 $-1 $-1 $-1 $-1 in # "
                        "transform $-1 1 0 0 0 1 0 0 0 1 10 20 30 1 rotate no 1 # "
                        "plane-surface $-1 0 0 0 0 0 1 1 0 0 reverse_v F 2 I I F 3 # "
                        "coedge $-1 $-1 $-1 $-1 $5 1 $-1 $-1 # edge $-1 $-1 $-1 $-1 $6 forward # "
                        "ellipse-curve $-1 0 0 5 0 1 0 3 0 0 0.5 I I #");
    EXPECT_EQ(sat.record<acis_Face>(0).sides, acis_Face::Sides::Double);
    EXPECT_EQ(sat.record<acis_Face>(0).containment, acis_Face::Containment::In);
    EXPECT_EQ(sat.record<acis_Wire>(1).side, acis_Wire::Side::In);
    const auto& transform = sat.record<acis_Transform>(2);
    // The three flags are written as a word, another word and a number: rotate and 1 are true, and
    // no is false.
    EXPECT_THAT((std::array{transform.rotate, transform.reflect, transform.shear}),
                ElementsAre(true, false, true));
    const auto& plane = sat.record<acis_Plane>(3);
    EXPECT_EQ(plane.sense(), Sense::Reversed);
    EXPECT_EQ(plane.uRange().getLow(), 2);
    EXPECT_EQ(plane.vRange().getLow(), std::nullopt);
    const auto& coedge = sat.record<acis_CoEdge>(4);
    EXPECT_EQ(coedge.sense, Sense::Reversed);
    // The coedge gets its curve by way of the edge. The ellipse lies in the plane y = 0, whose
    // normal is its own.
    EXPECT_EQ(coedge.fitPlane().value().getNormal(), yAxis);
    EXPECT_FALSE(coedge.getCurve()->isStraight());
}

TEST(SatReader, FindsTheApproximationBehindEveryKindOfSurface) {
    // Strings carry their length in front, as in 3 x+y. Five items follow the formula, one of each
    // kind: a transform, a wire, an edge, a surface and a pcurve.
    const std::string law = "3 x+y 5 5 TRANS 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 4 WIRE 1 " + LINE +
                            "0 1 I I 4 EDGE " + LINE + "0 1 4 SURF " + PLANE +
                            "I I I I 6 PCURVE 1 $0 0 0 0 1 ";
    const std::string sweep = "normal " + LINE + LINE + "angled 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 ";
    // Each lead is what a subtype writes before its approximating NURBS surface. It must be passed
    // over to the exact field, or the patch behind it would be read from the wrong place.
    const std::pair<int, std::string> cases[] = {
        {400, "exactsur "},
        {500, "exactsur full "},
        {400, "netsur 2 0 " + LINE + "1 " + LINE + "1 0 " + LINE + "0 0 1 1 "},
        {500, "rbblnsur 11 blendsupsur " + PLANE + "null_curve nullbs 0 0 0 11 blendsupcur " +
                  LINE + LINE + "1 1 two_radii 1 2 " + LINE + "F 0 F 1 I I 0 .1 .1 0 full "},
        {500, "rotsur straight 1 0 0 0 0 1 I I 0 0 0 0 0 1 full "},
        {200, "skinsur 1 1 2 3 4 5 " + LINE + "0 0 0 null_surface 0 "},
        {600, "skinsur a b c 1 1 2 3 4 5 " + LINE + "0 0 0 " + PLANE + "0 " + law + "w 1 " + LINE +
                  "full "},
        {200, "sweepsur " + sweep + "1 2 3 4 5 6 "},
        {500, "sweepsur " + sweep + "1 2 3 4 8 null_law " + law + "8 null_law full "},
    };
    for (const auto& [version, lead] : cases) {
        // What follows the patch is not part of any layout, and the reader has to skip it up to
        // the closing brace.
        const ParsedSat sat(version, spline(lead + PATCH + "0.001 and more"));
        EXPECT_EQ(sat.errors, "") << lead;
        // On the patch z = x * y, so the parameters 0.25 and 0.5 must give a height of 0.125.
        EXPECT_THAT(sat.record<acis_Spline>(0).getPointAt(0.25, 0.5),
                    testing::Optional(IsPoint(0.25, 0.5, 0.125)))
            << lead;
    }
}

TEST(SatReader, CountsSkippedAndNestedSubtypesForLaterReferences) {
    // Subtypes are numbered as they are met, even inside a record of unknown type: oddsur is 0 and
    // the exactsur within it is 1. The first spline refers to 1 and finds the patch. The others
    // name the unknown subtype, a number not given out and a negative one.
    const ParsedSat sat(400, "unknown-thing 1 { oddsur { exactsur " + PATCH + "} } # " +
                                 spline("ref 1") + spline("ref 0") + spline("ref 2") +
                                 spline("ref -5"));
    EXPECT_EQ(sat.errors, "");
    EXPECT_NE(sat.record<acis_Spline>(1).getNURBSSurface(), nullptr);
    for (const int record : {2, 3, 4})
        EXPECT_EQ(sat.record<acis_Spline>(record).getNURBSSurface(), nullptr);
}

TEST(SatReader, TrustsNoCountAndNoDepth) {
    std::string nested = "thing ";
    // With one nested call per level, a hundred thousand open braces could exhaust the stack. The
    // body stands in front, so the model exists whatever becomes of this record.
    for (int i = 0; i < 100'000; ++i)
        nested += "{ exactcur nullbs 0 spline forward ";
    EXPECT_EQ(ParsedSat(400, BODY + nested).result, ParseResult::Success);

    // The counts and multiplicities go up to the limits of an int, or sum to more than one can
    // hold, and have next to no data behind them. Memory reserved on their word would run to
    // gigabytes. The body behind each record must still be read.
    for (const std::string& record : {
             intcurve("exactcur nubs 1 open 2147483647 0 1"),
             intcurve("exactcur nubs 1 open 2 0 2147483647 1 2147483647 0 0 0"),
             intcurve("exactcur nubs 2147483647 open 1 0 2147483647 0 0 0 0 null_surface"),
             intcurve("exactcur nubs -2147483648 open 1 0 -5"),
             spline("exactsur nubs 1 1 a b c d 1 1 0 2147483647 0 2147483647"),
             spline("netsur 2147483647 0 null_curve"),
             std::string(100'000, 'w') + " # ",
         })
        EXPECT_EQ(ParsedSat(400, record + BODY).result, ParseResult::Success) << record;
}

TEST(SatGeometry, ConesBecomeTheSimplestSurfaceThatFits) {
    // The first number is the ratio of the radii and the last two are the sine and cosine of the
    // slope. A ratio other than 1 makes the surface elliptic, a sine of 0 a cylinder, and a cosine
    // close to 0 a plane.
    const std::pair<std::string, std::string_view> cases[] = {
        {"1 I I 1 0.001", "c_Plane"},      {"1 I I 0 1", "c_Cylinder"},
        {"0.5 I I 0 1", "c_EllCylinder"},  {"1 I I 0.6 0.8", "c_Cone"},
        {"0.5 I I 0.6 -0.8", "c_EllCone"},
    };
    for (const auto& [shape, name] : cases) {
        const ParsedSat sat(400,
                            "cone-surface $-1 0 0 0 0 0 1 2 0 0 " + shape + " 1 forward I I I I #");
        EXPECT_EQ(sat.record<acis_Cone>(0).getGeomSurface()->className(), name);
    }
}

TEST(SatGeometry, AnEllipseKeepsItsDirectionWhicheverRadiusIsGreater) {
    // The middle ratio is the next double above 1, where rounding could decide which radius counts
    // as the greater. Whichever does, the tangent at the end of the given axis must point along
    // positive y.
    for (const std::string ratio : {"0.5", "1.0000000000000002", "2"}) {
        const ParsedSat sat(400, "ellipse-curve $-1 0 0 0 0 0 1 3 0 0 " + ratio + " I I #");
        EXPECT_THAT(aPoint(sat.record<acis_Ellipse>(0).tangentAt({3, 0, 0})), IsPoint(0, 1, 0));
    }
}

TEST(SatGeometry, ASummaryIsWalkedOnItsSurface) {
    // The summary gives three parameters and no curve in space. What is left is the second
    // surface, z = x * y, and a parameter curve on it that runs from (0, 0) to (1, 1) while the
    // parameter goes from 0 to 0.7.
    const ParsedSat sat(500, intcurve("surfintcur summary 3 0 0.35 0.7 0.001 open " + PLANE +
                                      "spline forward { exactsur full " + PATCH +
                                      "} I I I I nullbs nubs 1 open 2 0 1 0.7 1 0 0 1 1 I I"));
    const auto& curve = sat.record<acis_Intcurve>(0);
    EXPECT_EQ(curve.getDrawRange(nullptr, nullptr).kind, acis_Intcurve::DrawRange::Kind::Walk);
    const std::vector<aPoint> points = curve.pointWalk();
    // 23 points make 22 equal steps, so point i stands at t = i / 22 along the diagonal, where the
    // patch has the height t * t.
    ASSERT_EQ(points.size(), 23u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double t = static_cast<double>(i) / 22;
        EXPECT_THAT(points[i], IsPoint(t, t, t * t));
    }
    // The diagonal lies in the plane x = y, though the patch itself is not flat. The normal may
    // point either way.
    EXPECT_TRUE(curve.fitPlane().value().getNormal().isParallelTo({1, -1, 0}));
}

TEST(SatGeometry, AnEdgeIsThePartOfItsCurveBetweenItsVertices) {
    struct Case {
        std::string curve;
        std::string sense;
        aPoint inside;
        aPoint off;
    };
    // Runs anticlockwise seen from above. From (0, 1, 0) to (0, -1, 0) it passes (-1, 0, 0); an
    // edge of reversed sense takes the other half, by way of (1, 0, 0).
    const std::string circle = "ellipse-curve $-1 0 0 0 0 0 1 1 0 0 1 I I #";
    // The edge runs down from y = 1 to y = -1 in all of them. Where the curve itself runs up, the
    // reversed flag that makes up for it stands on the edge, or in the last case on the curve.
    const Case cases[] = {
        {"straight-curve $-1 0 0 0 0 -1 0 I I #", "forward", {0, 0.5, 0}, {0, 2, 0}},
        {"straight-curve $-1 0 0 0 0 1 0 I I #", "reversed", {0, 0.5, 0}, {0, 2, 0}},
        {circle, "forward", {-1, 0, 0}, {1, 0, 0}},
        {circle, "reversed", {1, 0, 0}, {-1, 0, 0}},
        {"intcurve-curve $-1 reversed { exactcur nubs 1 open 2 0 1 1 1 0 -3 0 0 3 0 0 "
         "null_surface null_surface nullbs nullbs I I } I I #",
         "forward",
         {0, 0.5, 0},
         {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve + c.sense);
        // Records count from 0: the edge, its two vertices, their two points and the curve as
        // number 5.
        const ParsedSat sat(400, "edge $-1 $1 $2 $-1 $5 " + c.sense +
                                     " # vertex $-1 $0 $3 # vertex $-1 $0 $4 # "
                                     "point $-1 0 1 0 # point $-1 0 -1 0 # " +
                                     c.curve);
        const auto& edge = sat.record<acis_Edge>(0);
        EXPECT_EQ(edge.classifyPoint({0, 1, 0}), EdgeClass::AtStart);
        EXPECT_EQ(edge.classifyPoint({0, -1, 0}), EdgeClass::AtEnd);
        EXPECT_EQ(edge.classifyPoint(c.inside), EdgeClass::Inside);
        EXPECT_EQ(edge.classifyPoint(c.off), EdgeClass::Off);
        // An edge must find the point it offers as its own interior to lie inside it.
        EXPECT_EQ(edge.classifyPoint(edge.interiorPoint()), EdgeClass::Inside);
    }
}

TEST(SatAttributes, ColoursAreFoundPastAttributesOfOtherKinds) {
    // The attributes form a chain from 1 to 4. The first is of a kind without a colour, but it
    // still has to pass the chain on, and it is counted.
    const ParsedSat sat(400, "body $1 $-1 $-1 $-1 # name-gen-attrib $-1 $2 $-1 $0 4 name # "
                             "color-adesk-attrib $-1 $3 $1 $0 257 # "
                             "colour-tsl-attrib $-1 $4 $2 $0 -5 # "
                             "rgb_color-st-attrib $-1 $-1 $3 $0 0.25 0.5 0.75 #");
    EXPECT_EQ(sat.record<acis_Body>(0).attributes().size(), 4u);
    // Index 257 gives the same red as index 1 does, and the negative index in the next line gives
    // black.
    EXPECT_THAT(sat.record<acis_AdeskColorAttrib>(2).getRgb(), ElementsAre(1, 0, 0));
    EXPECT_THAT(sat.record<acis_TslColourAttrib>(3).getRgb(), ElementsAre(0, 0, 0));
    EXPECT_THAT(sat.record<acis_RgbColorAttrib>(4).getRgb(), ElementsAre(0.25, 0.5, 0.75));
}

}  // namespace
}  // namespace vexal::test
