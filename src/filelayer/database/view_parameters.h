// What viewports on a sheet, tiled viewports and named views have in common.
#pragma once

#include "filelayer/database/flags.h"
#include "filelayer/database/handle.h"
#include "math/points.h"

#include <cstdint>

namespace vexal {

struct ViewParameters {
    Point2d centre;  ///< in the view's own plane, from the target
    Point3d target;
    Point3d direction = Z_AXIS;  ///< from the target to the eye
    double height = 1;
    double twist = 0;
    double lensLength = 50;
    double frontClip = 0, backClip = 0;
    std::int16_t renderMode = 0;
};

struct SnapAndGrid {
    double snapAngle = 0;
    Point2d snapBase;
    Point2d snapSpacing{1, 1};
    Point2d gridSpacing;
    std::int16_t circleZoom = 100;
};

struct UcsParameters {
    Point3d origin;
    Point3d xAxis = X_AXIS, yAxis = Y_AXIS;
    double elevation = 0;
    std::int16_t orthoView = 0;
    Handle namedUcs, baseUcs;
};

enum class ViewportFlag : std::uint32_t {
    Perspective = 0x1,
    FrontClip = 0x2,
    BackClip = 0x4,
    UcsFollow = 0x8,
    FrontClipNotAtEye = 0x10,
    UcsIconOn = 0x20,
    UcsIconAtOrigin = 0x40,
    FastZoom = 0x80,
    SnapOn = 0x100,
    GridOn = 0x200,
    IsometricSnap = 0x400,
    HideInPlot = 0x800,
    IsoPlaneTop = 0x1000,
    IsoPlaneRight = 0x2000,
    ZoomLocked = 0x4000,
    AlwaysSet = 0x8000,
    NonRectangularClip = 0x10000,
    Off = 0x20000,
};

/// The first five viewport flags are the view mode.
inline constexpr std::uint32_t VIEW_MODE_MASK = 0x1F;

}  // namespace vexal
