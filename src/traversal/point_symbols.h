// A POINT: a dot, and the symbol that the header variables PDMODE and PDSIZE put round it.
#pragma once

#include "traversal/resolve.h"

namespace vexal {

bool drawPoint(const ResolvedEntity& entity, const PointBody& point);

}  // namespace vexal
