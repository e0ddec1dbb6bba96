// Curves as the pictures show them, read back from plotter text, whose points are whole pixels.
#include "fixture.h"

#include <charconv>
#include <sstream>

namespace vexal::test {
namespace {

struct PlotterLines {
    double unitsPerPixel = 0;
    std::vector<std::vector<Point2d>> runs;  ///< Each from a move through the lines that follow it.
};

PlotterLines readPlotterLines(const std::string& text) {
    PlotterLines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<double> numbers;
        for (std::size_t at = line.find(','); at != std::string::npos; at = line.find(',', at)) {
            double number = 0;
            std::from_chars(line.data() + at + 1, line.data() + line.size(), number);
            numbers.push_back(number);
            ++at;
        }
        if (line.starts_with("S,"))
            lines.unitsPerPixel = numbers.at(0);
        else if (line.starts_with("M,"))
            lines.runs.push_back({{numbers.at(0), numbers.at(1)}});
        else if (line.starts_with("L,") && !lines.runs.empty())
            lines.runs.back().push_back({numbers.at(0), numbers.at(1)});
    }
    std::erase_if(lines.runs, [](const auto& run) { return run.size() < 2; });
    return lines;
}

/// How far the middle of a chord lies from a circle of `radius` through both of its ends. Taken
/// from its length, so that the rounding of its ends to whole pixels hardly counts.
double sagittaOf(Point2d start, Point2d end, double radius) {
    const double half = pointDistance(start, end) / 2;
    return radius - std::sqrt(std::max(radius * radius - half * half, 0.0));
}

/// A circle or arc that fills a picture by itself.
struct CurveCase {
    const char* name;
    std::string entity;  ///< Of the DXF file.
    double radius;
    double sweep;  ///< In radians.
    int width, height;
};

class CurvesInThePicture : public LibraryTest {
protected:
    /// The curve is the first that the picture draws. Gives the number of its chords.
    std::size_t expectWithinHalfAPixel(const char* drawing, const CurveCase& curve) {
        EXPECT_TRUE(renderkvt(drawing, path("curve.kvt"), curve.width, curve.height));
        const PlotterLines lines = readPlotterLines(readFile(path("curve.kvt")));
        if (lines.runs.empty()) {
            ADD_FAILURE() << "nothing drawn";
            return 0;
        }
        const std::vector<Point2d>& chords = lines.runs.front();
        const double radius = curve.radius / lines.unitsPerPixel;
        double stray = 0, reach = 0;
        for (std::size_t i = 1; i < chords.size(); ++i) {
            stray = std::max(stray, sagittaOf(chords[i - 1], chords[i], radius));
            reach += pointDistance(chords[i - 1], chords[i]);
        }
        // Rounding the ends to whole pixels moves the middle by less than a twentieth of one.
        EXPECT_LE(stray, 0.55);
        // And chords that long are about as few as half a pixel allows.
        const double fewest = curve.sweep / (2 * std::acos(1 - 0.5 / radius));
        EXPECT_LE(static_cast<double>(chords.size() - 1), fewest + 4);
        // They run the whole way.
        EXPECT_NEAR(reach / (radius * curve.sweep), 1, 0.02);
        return chords.size() - 1;
    }
};

TEST_F(CurvesInThePicture, StrayNoFurtherThanHalfAPixel) {
    const std::string circle = "0 CIRCLE 8 0 10 3 20 4 40 10 ";
    const CurveCase cases[] = {
        {"a circle that fills 1600 x 1200", circle, 10, TWO_PI, 1600, 1200},
        {"a circle that fills 4800 x 3600", circle, 10, TWO_PI, 4800, 3600},
        {"the arc of 30 degrees that fills 1600 x 1200",
         "0 ARC 8 0 10 -4.098076211353316 20 7.098076211353316 40 8.196152422706632 50 300 51 330 ",
         8.196152422706632, PI / 6, 1600, 1200},
        {"a circle that fills 400 x 300", circle, 10, TWO_PI, 400, 300},
    };
    for (const CurveCase& curve : cases) {
        SCOPED_TRACE(curve.name);
        expectWithinHalfAPixel(write("curve.dxf", dxfOf(curve.entity)), curve);
    }
}

TEST_F(CurvesInThePicture, ASmallCircleTakesFewChords) {
    // Beside a line of 200 units, a circle of radius 1 is some eight pixels across.
    const char* drawing =
        write("small.dxf", dxfOf("0 CIRCLE 8 0 10 0 20 0 40 1 " + dxfLine(0, 0, 200, 0)));
    EXPECT_LE(expectWithinHalfAPixel(drawing, {"", "", 1, TWO_PI, 1600, 1200}), 12U);
}

TEST_F(CurvesInThePicture, TheArcOfTheSampleStraysNoFurtherThanHalfAPixel) {
    SKIP_WITHOUT_SAMPLES();
    // As the independent reader finds the sample's arc.
    expectWithinHalfAPixel(samplePath("dwg/single/ac1003-arc-arc1.dwg").c_str(),
                           {"", "", 8.196152422706632, PI / 6, 1600, 1200});
}

TEST_F(CurvesInThePicture, AFitPointSplineLeavesAndArrivesAlongItsTangents) {
    // Made to leave going straight up and to arrive going straight up, without control points.
    const char* drawing =
        write("spline.dxf", dxfOf("0 SPLINE 8 0 70 0 71 3 72 0 73 0 74 4 12 0 22 1 32 0 13 0 23 1 "
                                  "33 0 11 0 21 0 31 0 11 5 21 8 31 0 11 15 21 12 31 0 11 20 21 20 "
                                  "31 0 "));
    ASSERT_TRUE(renderkvt(drawing, path("spline.kvt"), 1600, 1200));
    const PlotterLines lines = readPlotterLines(readFile(path("spline.kvt")));
    ASSERT_EQ(lines.runs.size(), 1U);
    const std::vector<Point2d>& chords = lines.runs.front();
    const auto degreesFromUp = [](Point2d from, Point2d to) {
        return std::abs(std::atan2(to.x - from.x, to.y - from.y)) * 180 / PI;
    };
    // Its first and last chords turn from the tangents by half their own turn, a few degrees; when
    // the tangents went unheeded the curve left at 17 degrees.
    EXPECT_LT(degreesFromUp(chords[0], chords[1]), 6);
    EXPECT_LT(degreesFromUp(chords[chords.size() - 2], chords.back()), 6);
}

}  // namespace
}  // namespace vexal::test
