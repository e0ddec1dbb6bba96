// What travels with every line and fill: where its coordinates lie, and how its entity looks.
//
// Nothing below this header knows the kinds of entity. A drawer whose points are not in block
// coordinates (an object coordinate system, a glyph, an ellipse's plane) makes a `LocalLineContext`
// for them, and one whose kind takes no linetype asks for `continuous()`.
#pragma once

#include "engine/draw_context.h"

namespace vexal {

/// One coordinate system as the world and each viewport see it.
class ViewportMatrices {
public:
    ViewportMatrices(const DrawContext& context, const Matrix4& toWorld);

    const Matrix4& toWorld() const { return toWorld_; }

    /// To the device.
    const Matrix4& operator[](std::size_t viewport) const {
        return viewport == 0 ? first_ : others_[viewport - 1];
    }

    /// The viewports that look along its Z axis.
    ViewportSet topViewBits() const { return topViewBits_; }

private:
    Matrix4 toWorld_;
    Matrix4 first_;  // apart from the rest, so that model space allocates nothing
    std::vector<Matrix4> others_;
    ViewportSet topViewBits_;
};

inline ViewportMatrices combineViewportMatrices(const DrawContext& context,
                                                const Matrix4& toWorld) {
    return {context, toWorld};
}

constexpr Point2d projectPointToDevice(const Point3d& point, const Matrix4& toDevice) {
    return transformPoint(point, toDevice).xy();
}

/// A linetype, and the drawing in whose text styles its shapes and texts are written.
struct ResolvedLinetype {
    const LinetypeRecord* record = nullptr;  ///< None draws continuous lines.
    DrawingRecord* owner = nullptr;

    bool hasPattern() const {
        return record && !record->dashes.empty() && record->patternLength > 1e-12;
    }
};

/// When a face is filled rather than outlined. Only `Always` overrides FILLMODE.
enum class FillPolicy : std::uint8_t {
    WhenFacing,  ///< In viewports that look straight at it: solids, traces, wide polylines.
    InAnyView,   ///< Arrowheads.
    Always,      ///< Hatches, multilines, text.
};

struct LineContext {
    DrawContext* context = nullptr;
    const ViewportMatrices* matrices = nullptr;
    ResolvedLinetype linetype;
    double linetypeScale = 1;
    Point3d thickness;  ///< From a line to its raised copy.
    int curveResolution = 10;
    FillPolicy fill = FillPolicy::WhenFacing;
    bool paperSpace = false;
    bool ownClipRegion = false;  ///< Only what that region leaves counts for the extents.

    DrawingRecord& drawing() const { return context->drawing; }

    LineContext withLinetype(ResolvedLinetype other) const {
        LineContext copy = *this;
        copy.linetype = other;
        return copy;
    }

    LineContext continuous() const { return withLinetype({}); }
};

/// The context for coordinates that a matrix takes to those of another context.
class LocalLineContext : public LineContext {
public:
    /// With no matrix the coordinates are the outer ones, at no cost.
    LocalLineContext(const LineContext& outer, const std::optional<Matrix4>& localToOuter)
        : LineContext(outer) {
        if (localToOuter)
            matrices = &own_.emplace(*context, *localToOuter * outer.matrices->toWorld());
    }

    LocalLineContext(const LocalLineContext&) = delete;
    LocalLineContext& operator=(const LocalLineContext&) = delete;

private:
    std::optional<ViewportMatrices> own_;
};

/// Whether the entity is model space seen through the windows of a layout.
inline bool isSeenThroughViewports(const LineContext& line) {
    return line.context->layoutMode && !line.paperSpace && !line.context->paperSpacePass;
}

/// The viewports that the entity shows in.
inline ViewportSet drawnViewports(const LineContext& line) {
    const DrawContext& context = *line.context;
    const ViewportSet sheet = ViewportSet::only(0);
    const ViewportSet range = isSeenThroughViewports(line)
                                  ? ViewportSet::below(context.viewportCount()).without(sheet)
                                  : sheet;
    return (range & context.viewportActive).without(context.viewportOff);
}

/// A solid model for the `acisBodyDrawer` slot.
struct AcisDrawRequest {
    ByteSpan satData;
    LineContext lineContext;
    int curveResolution = 0;
};

}  // namespace vexal
