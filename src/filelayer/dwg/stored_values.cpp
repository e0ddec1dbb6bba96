/*
 * Helpers for stored markers, code page numbers and dates, each working on its arguments alone.
 */
#include "filelayer/dwg/stored_values.h"

#include "math/numbers.h"

namespace vexal::dwg {
namespace {

constexpr int LAST_CODE_PAGE = 44;
constexpr double MILLISECONDS_PER_DAY = 86'400'000;

}  // namespace

Sentinel endOf(Sentinel start) {
    for (std::uint8_t& byte : start)
        byte = static_cast<std::uint8_t>(~byte);
    return start;
}

std::optional<CodePage> knownCodePage(int number) {
    if (number <= 0 || number > LAST_CODE_PAGE)
        return std::nullopt;
    return static_cast<CodePage>(number);
}

// Rounding the day down keeps the milliseconds from going negative: -0.25 days gives day -1 and
// 64,800,000 milliseconds, which days() adds back to -0.25.
Timestamp Timestamp::fromDays(double days) {
    const double whole = std::floor(days);
    return {saturate<std::int32_t>(whole),
            saturate<std::int32_t>(std::round((days - whole) * MILLISECONDS_PER_DAY))};
}

double Timestamp::days() const {
    return day + milliseconds / MILLISECONDS_PER_DAY;
}

}  // namespace vexal::dwg
