// How far a linetype's pattern has got in one viewport. It outlives a segment, so that the pattern
// can run on across the chords of an arc or the vertices of a polyline.
#pragma once

#include "engine/viewport.h"

#include <optional>

namespace vexal {

/// Segments with the same id are one curve. A segment without an id stands alone.
using PrimitiveId = std::uint64_t;
inline constexpr PrimitiveId NO_PRIMITIVE = 0;

/// The two corners at one end of a wide line.
struct WideEdge {
    Point3d left, right;
};

/// A piece of a wide line that is not filled yet, because its end depends on what follows it.
struct HeldWidePiece {
    WideEdge start, end;
    Point2d direction;
    double endWidth = 0;
    ViewportSet viewports;
};

struct DashState {
    PrimitiveId primitiveId = NO_PRIMITIVE;
    std::size_t elementIndex = 0;
    double elementLeft = 0;      ///< Device units still to be laid of the current element.
    double repetitionsLeft = 0;  ///< Before the closing dash; infinite when the pattern runs on.
    std::optional<HeldWidePiece> heldPiece;
};

}  // namespace vexal
