#include "geometry/printing.h"

#include <array>
#include <charconv>
#include <limits>

namespace vexal::geometry {
namespace {

std::string format(double number, std::chars_format style, int precision) {
    // The largest double, written out with its sign and its decimals.
    std::array<char, std::numeric_limits<double>::max_exponent10 + 32> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), number, style, precision);
    return {text.data(), result.ptr};
}

}  // namespace

std::string toText(double number, int digits) {
    // Adding zero takes the sign off a negative zero.
    return format(number + 0.0, std::chars_format::general, digits);
}

std::string toFixedText(double number) {
    return format(number, std::chars_format::fixed, 6);
}

}  // namespace vexal::geometry
