// A surface of revolution: a profile swept about an axis. The geometry library has no such surface,
// and old SAT text stores no approximation of it, so its curves and normals are worked out here.
#pragma once

#include "solids/model/curves.h"

namespace vexal::solids {

class Revolution {
public:
    /// The profile may be null.
    Revolution(std::unique_ptr<acis_Curve> profile, const c_Line& axis);

    /// `count` meridians, then as many parallels.
    CurveList generateRotSurIsoCurves(int count) const;
    /// Null without a profile.
    std::unique_ptr<c_Curve> circleThroughPoint(const aPoint& p) const;
    /// Null for a profile that cannot be copied.
    std::unique_ptr<c_Curve> rotatedProfile(double angle) const;
    /// Points towards the axis.
    aVector rotSurNormal(const aPoint& p) const;

private:
    aMatrix4x4 rotation(double angle) const;

    std::unique_ptr<acis_Curve> profile_;
    c_Line axis_;
    /// Its u points from the axis to the middle of the profile.
    Frame frame_;
};

}  // namespace vexal::solids
