/*
 * Reads the small values that records share: points, vectors, two-way choices, senses and
 * intervals. Choices and senses accept both the digit and the word, and an unknown token gives an
 * empty or invalid result instead of an error.
 */
#include "solids/sat/fields.h"

#include "geometry/printing.h"
#include "solids/sat/parser.h"

#include <array>

namespace vexal::solids {
namespace {

std::optional<double> readIntervalEnd(satParser& parser) {
    const std::string mark = parser.readToken();
    // Only a finite end is followed by a number. After any other mark none may be read, or the
    // next field would be lost.
    if (mark.starts_with('F') || mark == "1")
        return parser.readDouble();
    return std::nullopt;
}

}  // namespace

aPoint readPoint(satParser& parser) {
    return aPoint(readVector(parser));
}

aVector readVector(satParser& parser) {
    std::array<double, 3> components{};
    parser.readDoubles(components);
    return aVector(components);
}

std::optional<bool> parseLogical(std::string_view token, std::string_view no,
                                 std::string_view yes) {
    if (token == "0" || token == no)
        return false;
    if (token == "1" || token == yes)
        return true;
    return std::nullopt;
}

Sense parseSense(std::string_view token) {
    const std::optional<bool> reversed = parseLogical(token, "forward", "reversed");
    if (!reversed)
        return Sense::Invalid;
    return *reversed ? Sense::Reversed : Sense::Forward;
}

Sense readSense(satParser& parser) {
    const std::string token = parser.readToken();
    // The token is already consumed, so the "_v" spellings are tested on the same string before
    // `parseSense` gets it.
    if (token == "forward_v")
        return Sense::Forward;
    return token == "reverse_v" ? Sense::Reversed : parseSense(token);
}

acis_Interval acis_Interval::read(satParser& parser) {
    acis_Interval interval;
    interval.low_ = readIntervalEnd(parser);
    interval.high_ = readIntervalEnd(parser);
    return interval;
}

void acis_Interval::print(std::ostream& out) const {
    // An interval from a finite low end to an infinite high end is printed as " F ", the number
    // and " I".
    for (const std::optional<double>& end : {low_, high_}) {
        if (end)
            out << " F " << toText(*end);
        else
            out << " I";
    }
}

void skipIntervals(satParser& parser, int count) {
    // Intervals have to be read to be skipped, since their length depends on which ends are
    // finite.
    for (; count > 0; --count)
        acis_Interval::read(parser);
}

}  // namespace vexal::solids
