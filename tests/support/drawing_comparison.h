// Comparing two drawings field by field, whichever files they came from. A reference counts by the
// name of what it leads to, and a name in any letter case, so that handles may differ.
#pragma once

#include "filelayer/database/drawing.h"

#include <set>

namespace vexal::test {

struct Leeway {
    /// Of a number, relative to it where that is above 1.
    double tolerance = 1e-9;
    /// Fields, as a difference names them: "lineweight" everywhere, or "MTEXT.text". The bare name
    /// of a kind, such as "VIEWPORT", leaves those things out altogether.
    std::set<std::string, std::less<>> ignored;
};

/// One line for each difference, none when they agree. Blocks are paired by name, their entities
/// by order.
std::vector<std::string> entityDifferences(const DrawingRecord& a, const DrawingRecord& b,
                                           const Leeway& leeway = {});

/// The same for the header variables, the table records and the objects that have a name.
std::vector<std::string> recordDifferences(const DrawingRecord& a, const DrawingRecord& b,
                                           const Leeway& leeway = {});

}  // namespace vexal::test
