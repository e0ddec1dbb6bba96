// Each kind of record is described once, by a function that names its fields to an `io`: a
// `FieldReader`, which fills them, or a `FieldWriter`, which writes them in that order. The numbers
// are group codes. Here is what several kinds have in common.
#pragma once

#include "filelayer/database/target.h"

namespace vexal::dxf {

/// `Value`, constant when it is being written.
template <typename Io, typename Value>
using Of = typename Io::template Of<Value>;

using enum FileVersion;

/// A field that is held in another form than the file's: `value` is written, `store` gets what is
/// read.
template <typename Io, typename Value, typename Store>
void converted(Io& io, int code, Value value, [[maybe_unused]] Store store) {
    io.field(code, value);
    if constexpr (Io::READING)
        store(value);
}

/// A point whose x and y mean nothing.
template <typename Io>
void elevationPoint(Io& io, Of<Io, double>& elevation) {
    if constexpr (Io::READING)
        io.field(38, elevation);
    converted(io, 10, Point3d{0, 0, elevation}, [&](auto point) { elevation = point.z; });
}

/// A point that the file gives as two numbers with unrelated codes.
template <typename Io>
void splitPoint(Io& io, int xCode, int yCode, Of<Io, Point2d>& point) {
    io.field(xCode, point.x);
    io.field(yCode, point.y);
}

template <typename Io>
void describeSnap(Io& io, Of<Io, SnapAndGrid>& snap) {
    io.field(13, snap.snapBase);
    io.field(14, snap.snapSpacing);
    io.field(15, snap.gridSpacing);
}

template <typename Io>
void describeLens(Io& io, Of<Io, ViewParameters>& view) {
    io.field(42, view.lensLength);
    io.field(43, view.frontClip);
    io.field(44, view.backClip);
}

template <typename Io>
void describeUcsReferences(Io& io, Of<Io, UcsParameters>& ucs) {
    io.optional(345, ucs.namedUcs);
    io.optional(346, ucs.baseUcs);
}

/// The coordinate system of a viewport or a view.
template <typename Io>
void describeViewUcs(Io& io, Of<Io, UcsParameters>& ucs) {
    io.field(110, ucs.origin);
    io.field(111, ucs.xAxis);
    io.field(112, ucs.yAxis);
    describeUcsReferences(io, ucs);
    io.field(79, ucs.orthoView);
    io.field(146, ucs.elevation);
}

}  // namespace vexal::dxf
