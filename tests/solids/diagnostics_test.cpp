// The aids to debugging a model: each is silent until its switch is set.
#include "parsed_sat.h"
#include "sat_builder.h"
#include "solids/render.h"
#include "solids/wireframe/renderer.h"

#include <gmock/gmock.h>

namespace vexal::test {
namespace {

using namespace solids;
using testing::HasSubstr;

// The switches are global to the process, so they are put back after each test; otherwise one
// test's warnings would turn up in the next.
class SatDiagnosticsTest : public testing::Test {
protected:
    void TearDown() override { diagnostics = {}; }

    // Returns the number of polylines drawn and leaves in errors what was written meanwhile. Each
    // call replaces the errors of the call before.
    std::size_t countLines(const SatBuilder& sat) {
        testing::internal::CaptureStderr();
        const std::size_t count = collectSatPolylines(satTextSource(sat.text())).size();
        errors = testing::internal::GetCapturedStderr();
        return count;
    }

    std::string errors;
};

TEST_F(SatDiagnosticsTest, WarnsOfWhatIsPassedOverOrMissing) {
    // One model gathers the oddities: a cone whose apex edge has no curve, a record and a subtype
    // of unknown kinds, an intcurve referring to a subtype that is not there, and a face with a
    // vertex for its surface.
    SatBuilder sat = shapes::frustum(1, 0);
    sat.add("novelty", " { oddsur }");
    const int vertex = sat.vertex({});
    const int lost = sat.add("intcurve-curve", " forward { ref 9 } I I");
    sat.face(vertex, {{{sat.edge(vertex, sat.vertex(X_AXIS), lost)}}});
    const std::size_t lines = countLines(sat);
    EXPECT_EQ(errors, "");

    diagnostics = {.warnings = true, .tolerances = true, .straightForMissingIntcurve = true};
    // The extra line is the straight that stands in for the lost intcurve. Without the switch that
    // edge draws nothing.
    EXPECT_EQ(countLines(sat), lines + 1);
    for (const char* text : {"record novelty\n", "subtype oddsur\n", "face cannot name a vertex\n",
                             "An edge has no curve", "Tolerances set to: 0.001 ",
                             "Drawing a straight for a missing intcurve\n"})
        EXPECT_THAT(errors, HasSubstr(text));

    testing::internal::CaptureStderr();
    // A curve made without a record has no NURBS curve behind it, so it contains no point and says
    // why. The warnings switched on above are still in force.
    EXPECT_FALSE(acis_Intcurve().contains(originPoint));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "acis_Intcurve::contains has no mIntCurve\n");
}

TEST_F(SatDiagnosticsTest, DumpsBothTables) {
    std::map<std::string, std::string> files;
    diagnostics.dumpTable = [&](std::string_view name, std::string_view text) {
        files[std::string(name)] = text;
    };
    // The record of unknown type does not appear in Tables.txt, yet the subtype inside it is
    // counted and listed in RefMgr.txt as number 1. The straight's direction 2 0 0 is printed at
    // unit length.
    const ParsedSat sat(400, "straight-curve $1 0 0 0 2 0 0 F 0.5 I # "
                             "color-adesk-attrib $-1 $-1 $-1 $0 1 # "
                             "sphere-surface $-1 0 0 0 2 1 0 0 0 0 1 forward_v I I I I # "
                             "pcurve $-1 0 forward { exppc nullbs 0 null_surface } 3 4 # "
                             "thing { pipesur } #");
    EXPECT_EQ(files["RefMgr.txt"], "0 int_cur <a NURBS curve> \n1 spl_sur\n");
    EXPECT_EQ(
        files["Tables.txt"],
        "400 0 0 \n"
        "-0 straight $1 c_Line( (0,0,0) , (1,0,0) ) F 0.5 I\n"
        "-1 color-adesk-attrib ---NULL--- ---NULL--- ---NULL--- $0 (r,g,b) = (1, 0, 0) mIndex = 1\n"
        "-2 sphere ---NULL--- c_Sphere( (0,0,0) , 2 ) I I I I\n"
        "-3 pcurve ---NULL--- int_cur <a NURBS curve>  3 4 \n");
}

TEST_F(SatDiagnosticsTest, DrawsOnlyTheSelectedFaces) {
    SatBuilder sat = shapes::frustum(1, 1);
    sat.face(sat.plane({}, Z_AXIS), {{{sat.circleEdge({}, Z_AXIS, X_AXIS)}}});
    // The builder puts a new face at the head of the shell's chain, so the first face is the disc
    // just added. Its one circle is all that may be drawn.
    diagnostics.selectedFaces = {ParsedSat(sat.text()).firstFace().recordNumber()};
    EXPECT_EQ(countLines(sat), 1u);
}

TEST_F(SatDiagnosticsTest, DecoratesFacesWithTheirWholeSurfaces) {
    // Each of these shapes has a single face, so the decorations add the same 16 lines to all
    // three.
    for (const SatBuilder& sat : {shapes::saddle(), shapes::barrel(), shapes::quarterTorus()}) {
        diagnostics.decorations = false;
        const std::size_t plain = countLines(sat);
        diagnostics.decorations = true;
        EXPECT_EQ(countLines(sat), plain + 2 * 8);
    }

    // Stands in for the drawing device and keeps the radius of the last sphere asked for.
    struct : aGLDevice {
        void sphere(double r, int, int) override { radius = r; }
        double radius = 0;
    } device;
    // Decorations are still on from the loop above. The face is half a sphere, but the device must
    // be asked for the whole one with its radius of 3.
    const ParsedSat sat(shapes::hemisphere(3).text());
    GL_Renderer(*sat.parser.bodies().at(0), {}, device, {}).renderBody(0);
    EXPECT_EQ(device.radius, 3);
}

}  // namespace
}  // namespace vexal::test
