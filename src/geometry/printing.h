// The text that the library writes: shapes in their printed form, in numbers that no locale can
// change, and the switches of its trace.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace vexal::geometry {

/// As a stream would write it, with so many significant digits.
std::string toText(double number, int digits = 6);
/// With six decimals.
std::string toFixedText(double number);

/// Writes `name( first , second )`.
template <class First, class... Rest>
std::ostream& printFields(std::ostream& out, std::string_view name, const First& first,
                          const Rest&... rest) {
    out << name << "( " << first;
    ((out << " , " << rest), ...);
    return out << " )";
}

/// Writes each number with a blank after it.
template <class Numbers>
void printNumbers(std::ostream& out, const Numbers& numbers, int digits = 6) {
    for (const double number : numbers)
        out << toText(number, digits) << ' ';
}

/// For whoever is debugging a model; the library never sets them.
struct TraceSwitches {
    bool surface = false;
    bool plane = false;
    bool torus = false;
};

inline TraceSwitches trace;

}  // namespace vexal::geometry
