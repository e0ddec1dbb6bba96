/*
 * Reads past a law without keeping any of it. Unless its string is "null_law", a counted list of
 * items follows, each laid out according to its kind word. Each branch has to consume exactly what
 * its item holds, because the next item starts wherever the last read stopped.
 */
#include "solids/sat/law.h"

#include "solids/model/transform.h"
#include "solids/sat/parser.h"

namespace vexal::solids {
namespace {

void skipBoundedCurve(satParser& parser) {
    parser.skipCurve();
    parser.skipDoubles(2);
}

void skipLawItem(satParser& parser) {
    const std::string kind = parser.readCountedString();
    if (kind == "TRANS") {
        acis_Transform().readData(parser);
    } else if (kind == "WIRE") {
        parser.readCounted([&] {
            skipBoundedCurve(parser);
            skipIntervals(parser, 1);
        });
    } else if (kind == "EDGE") {
        skipBoundedCurve(parser);
    } else if (kind == "SURF") {
        parser.skipSurface();
        skipIntervals(parser, 2);
    } else if (kind == "PCURVE") {
        parser.skipPCurve();
        parser.skipDoubles(2);
    }
}

}  // namespace

void acis_Law::readData(satParser& parser) {
    if (parser.readCountedString() != "null_law")
        parser.readCounted([&] { skipLawItem(parser); });
}

}  // namespace vexal::solids
