// Draws the straight pieces of a polyline one after another. A wide piece is a quadrilateral whose
// ends depend on its neighbours, so each is held back until the next is known.
#pragma once

#include "engine/wide_pieces.h"

namespace vexal {

/// A straight segment, or one chord of an arc.
struct PolylinePiece {
    Point3d start, end;
    SegmentWidthInfo width;
    SegmentOptions curve;  ///< Its place in the linetype's pattern.
    double arcRadius = 0;  ///< 0 unless it is a chord.

    bool isThin() const { return width.startWidth == 0 && width.endWidth == 0; }
    bool isChord() const { return arcRadius != 0; }
};

class PolylineStroker {
public:
    PolylineStroker(const LineContext& line, bool closed) : line_(line), deferFirst_(closed) {}

    void add(const PolylinePiece& piece);

    /// Draws what is still held back.
    void finishPolyline();

private:
    struct Band {
        PolylinePiece piece;
        WideEdges own;     ///< As if it stood alone.
        WideEdges joined;  ///< With the ends that its neighbours give it.
        bool deferred = false;
    };

    static void join(Band& before, Band& after);
    void release();
    void drawWideSegment(const Band& band);

    LineContext line_;
    bool deferFirst_;
    std::optional<Band> held_;
    std::optional<Band> firstSegment_;  ///< Of a closed polyline: it waits for the last.
    bool dashesPending_ = false;
};

}  // namespace vexal
