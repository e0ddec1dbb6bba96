/*
 * Reads the record of a free-form surface, keeping a NURBS surface, a revolution or both. readData
 * picks a reader by kind; the skip functions keep nothing and serve only to bring the parser to
 * the approximation, which restore_common_data then reads. Because fields have no names, every
 * count and version test here decides where the next field is found. Dropping one skip shifts
 * everything behind it.
 */
#include "solids/model/spl_sur.h"

#include "solids/sat/nurbs_data.h"
#include "solids/sat/parser.h"

#include <algorithm>

namespace vexal::solids {
namespace {

// How a surface was made stands before its approximation, and has to be read past field by field.

void skipNet(satParser& parser) {
    const auto skipCurveAtParameter = [&] {
        parser.skipDoubles(1);
        parser.skipCurve();
    };
    // A negative count is taken as zero. The counts are widened to long long because the product
    // of two ints can overflow. With 3 curves one way and 4 the other, 2 * 3 * 4 = 24 numbers
    // follow.
    const long long curvesInU = std::max(parser.readCounted(skipCurveAtParameter), 0);
    const long long curvesInV = std::max(parser.readCounted(skipCurveAtParameter), 0);
    parser.skipDoubles(2 * curvesInU * curvesInV);
}

void skipBlendSupport(satParser& parser) {
    const std::string kind = parser.readCountedString();
    if (kind == "blendsupsur") {
        parser.skipSurface();
        parser.skipCurve();
        // Called only to move the parser on; the curve it returns is dropped.
        readBsCurve(parser, Dimension::Two);
        parser.skipDoubles(3);
    } else if (kind == "blendsupcur" || kind == "blendsupzro") {
        parser.skipCurve();
    }
}

void skipRollingBallBlend(satParser& parser) {
    skipBlendSupport(parser);
    skipBlendSupport(parser);
    parser.skipCurve();
    parser.skipDoubles(2);
    // The word is consumed whatever it says, but only these two values are followed by radii and a
    // curve.
    if (const std::string radii = parser.readToken();
        radii == "one_radius" || radii == "two_radii") {
        parser.skipDoubles(radii == "one_radius" ? 1 : 2);
        parser.skipCurve();
    }
    if (parser.version() >= 500) {
        skipIntervals(parser, 1);
    } else {
        skipIntervals(parser, 3);
        parser.skipDoubles(2);
    }
    if (parser.version() > 200) {
        skipIntervals(parser, 1);
        parser.skipDoubles(4);
    }
}

void skipSkin(satParser& parser) {
    if (parser.version() > 201)
        parser.skipTokens(3);
    // The version tests belong inside the loop, since the extra fields follow each section and not
    // the whole list.
    parser.readCounted([&] {
        parser.skipDoubles(5);
        parser.skipCurve();
        parser.skipDoubles(3);
        parser.skipSurface();
        parser.skipDoubles(1);
        if (parser.version() >= 400)
            parser.skipLaw();
        if (parser.version() >= 600)
            parser.skipTokens(1);
    });
    if (parser.version() >= 400)
        parser.readCounted([&] { parser.skipCurve(); });
}

void skipSweep(satParser& parser) {
    parser.skipTokens(1);
    parser.skipCurve();  // profile
    parser.skipCurve();  // path
    parser.skipTokens(1);
    parser.skipDoubles(5 * 3);
    parser.skipDoubles(parser.version() >= 500 ? 2 : 4);
    parser.skipDoubles(2);
    if (parser.version() > 201)
        for (int law = 0; law < 3; ++law)
            parser.skipLaw();
}

}  // namespace

void acis_spl_sur::readData(satParser& parser, std::string_view kind) {
    bool hasCommonData = true;
    if (kind == "netsur") {
        skipNet(parser);
    } else if (kind == "skinsur") {
        skipSkin(parser);
    } else if (kind == "sweepsur") {
        skipSweep(parser);
    } else if (kind == "rbblnsur") {
        skipRollingBallBlend(parser);
        // Before version 500 these two kinds carry no approximation, and looking for one would eat
        // into whatever comes next.
        hasCommonData = parser.version() >= 500;
    } else if (kind == "rotsur") {
        restore_rot_sur(parser);
        hasCommonData = parser.version() >= 500;
    } else {
        // Any other kind is left unread, with both members empty.
        hasCommonData = kind == "exactsur";
    }
    if (hasCommonData)
        restore_common_data(parser);
}

void acis_spl_sur::restore_common_data(satParser& parser) {
    // The order of the test matters: older text has no level word, so readToken must not run for
    // it. From 500 on the word is consumed, and anything but "full" leaves surface_ empty.
    if (parser.version() < 500 || parser.readToken() == "full")
        surface_ = readSurfaceData(parser);
}

void acis_spl_sur::restore_rot_sur(satParser& parser) {
    std::unique_ptr<acis_Curve> profile = parser.restoreCurve();
    // Read into a variable of its own, because C++ does not fix the order in which the arguments
    // of one call are evaluated, and the point comes before the direction.
    const aPoint axisPoint = readPoint(parser);
    revolution_.emplace(std::move(profile), c_Line(axisPoint, readVector(parser)));
    if (parser.version() >= 500)
        return;
    skipIntervals(parser, 2);
    if (parser.version() >= 300) {
        parser.skipPointList();
        parser.skipPointList();
    }
}

aVector acis_spl_sur::normalAt(const aPoint& p) const {
    // The revolution goes first even where an approximation was read as well, so normals come from
    // the profile and axis themselves.
    if (revolution_)
        return revolution_->rotSurNormal(p);
    return surface_ ? surface_->normalAt(p) : zeroVector;
}

std::unique_ptr<acis_spl_sur> newSplSur(satParser& parser, std::string_view kind) {
    auto data = std::make_unique<acis_spl_sur>();
    data->readData(parser, kind);
    return data;
}

}  // namespace vexal::solids
