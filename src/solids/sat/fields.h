// The small values that many kinds of SAT record are made of.
#pragma once

#include "geometry/point.h"

#include <optional>
#include <string_view>

namespace vexal::solids {

// Solids are written in the geometry library's terms throughout.
using namespace geometry;

class satParser;

aPoint readPoint(satParser& parser);
aVector readVector(satParser& parser);

/// Old versions write a choice of two as 0 or 1, new ones as a word. Nothing for any other token.
std::optional<bool> parseLogical(std::string_view token, std::string_view no, std::string_view yes);

enum class Sense { Forward = 0, Reversed = 1, Unread = 2, Invalid = 3 };

Sense parseSense(std::string_view token);
Sense readSense(satParser& parser);

/// A range of parameters, either end of which may be infinite.
class acis_Interval {
public:
    static acis_Interval read(satParser& parser);

    std::optional<double> getLow() const { return low_; }
    std::optional<double> getHigh() const { return high_; }
    void print(std::ostream& out) const;

private:
    std::optional<double> low_;
    std::optional<double> high_;
};

void skipIntervals(satParser& parser, int count);

}  // namespace vexal::solids
