// A drawing for the tests of saving: one of each kind of entity and record, with its fields away
// from their defaults, among them those that no sample file exercises.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal::test {

std::unique_ptr<DrawingRecord> drawingOfEveryKind();

}  // namespace vexal::test
