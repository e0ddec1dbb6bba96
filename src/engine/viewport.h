// What is looked at, and where on the device it shows.
//
// A drawing shows either model space, through viewport 0, or a layout: then viewport 0 is the sheet
// and the others are the windows cut into it, each with its own view of model space.
#pragma once

#include "engine/clipper/polygon_set.h"
#include "math/box.h"
#include "math/matrix.h"

#include <bit>
#include <cstdint>

namespace vexal {

inline constexpr std::size_t MAX_VIEWPORTS = 49;

/// The view of viewport 0, as the host reads and sets it.
struct ViewRecord {
    Point4d direction;       ///< Unit vector from the target towards the viewer.
    Point4d target;          ///< The world point at the centre.
    Point4d twistReference;  ///< The world direction that shows straight up.
    double width = 0, height = 0;

    friend bool operator==(const ViewRecord&, const ViewRecord&) = default;
};

struct ViewportRecord {
    Point3d target;
    Point3d direction = Z_AXIS;
    Point3d twistReference = Y_AXIS;
    Point3d paperCentre;
    double paperHeight = 0, paperWidth = 0;
    double viewHeight = 0;
    double lensLength = 50;  ///< Kept for the host: every view is a parallel projection.
    int viewMode = 0;
    Box2d clipRect;  ///< The part of `deviceRect` that lies on the device.
    Box2d deviceRect;
    double deviceScale = 1;            ///< Device units per unit of the block being drawn.
    double paperLineweightFactor = 1;  ///< Device units per world unit.
    Matrix4 viewportMatrix;            ///< From the world to the device.
    Contour clipOutline;               ///< On the sheet; empty for a rectangular viewport.
};

/// Some of a drawing's viewports. Walking the set gives their indices in ascending order.
struct ViewportSet {
    std::uint64_t bits = 0;

    static constexpr ViewportSet all() { return {~std::uint64_t{0}}; }
    static constexpr ViewportSet only(std::size_t index) { return {std::uint64_t{1} << index}; }
    static constexpr ViewportSet below(std::size_t count) { return {only(count).bits - 1}; }

    constexpr bool contains(std::size_t index) const { return (bits & only(index).bits) != 0; }
    constexpr bool empty() const { return bits == 0; }
    constexpr ViewportSet without(ViewportSet other) const { return {bits & ~other.bits}; }
    constexpr ViewportSet operator&(ViewportSet other) const { return {bits & other.bits}; }
    friend bool operator==(const ViewportSet&, const ViewportSet&) = default;

    struct Iterator {
        std::uint64_t rest;

        std::size_t operator*() const { return static_cast<std::size_t>(std::countr_zero(rest)); }
        void operator++() { rest &= rest - 1; }
        friend bool operator==(const Iterator&, const Iterator&) = default;
    };
    constexpr Iterator begin() const { return {bits}; }
    constexpr Iterator end() const { return {0}; }
};

constexpr void orViewportBits(ViewportSet& target, ViewportSet source) {
    target.bits |= source.bits;
}

}  // namespace vexal
