// The data of a free-form curve. Of its many kinds we keep what they share: a NURBS approximation,
// and the two surfaces that meet in the curve, each with the curve in its parameter plane.
#pragma once

#include "geometry/curves/nurbs_curve.h"
#include "solids/sat/fields.h"
#include "solids/sat/ref_manager.h"

#include <array>
#include <span>

namespace vexal::solids {

class acis_Surface;

class acis_int_cur final : public acis_SubtypeData {
public:
    struct ParameterCurve {
        const c_NURBSCurve* curve;
        const acis_Surface* surface;
    };

    static constexpr std::string_view TYPE_NAME = "int_cur";

    explicit acis_int_cur(std::string_view kind);
    ~acis_int_cur() override;

    std::string_view getTypeName() const override { return TYPE_NAME; }
    void print(std::ostream& out) const override { out << TYPE_NAME << " <a NURBS curve> "; }
    void readData(satParser& parser);

    /// In space; for the kind "exppc", in a parameter plane. Null when only a summary is stored.
    const c_NURBSCurve* getCurve() const { return curve_ ? &*curve_ : nullptr; }
    /// The first parameter curve whose surface can be evaluated.
    std::optional<ParameterCurve> getParameterCurve() const;
    std::span<const double> getParameterList() const { return parameters_; }

private:
    struct Support {
        std::unique_ptr<acis_Surface> surface;
        std::optional<c_NURBSCurve> parameterCurve;
    };

    void readApproximation(satParser& parser);

    bool inParameterPlane_;
    std::optional<c_NURBSCurve> curve_;
    std::array<Support, 2> supports_;
    std::vector<double> parameters_;
};

std::unique_ptr<acis_int_cur> newIntCur(satParser& parser, std::string_view kind);

}  // namespace vexal::solids
