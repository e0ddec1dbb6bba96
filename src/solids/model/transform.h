// Where a body stands in the model.
#pragma once

#include "geometry/matrix.h"
#include "solids/model/entity.h"

namespace vexal::solids {

class acis_Transform final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "transform";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    /// A direction of the model as the body sees it.
    aVector toBodyDirection(const aVector& direction) const {
        return aMatrix4x4(matrix).transformVector(direction);
    }

    /// Row by row, for row vectors: three rows that turn, then the translation. The last value is
    /// no weight but a factor on the turned point.
    std::array<double, 16> matrix = identityMatrix4x4.elements;
    bool rotate = false;
    bool reflect = false;
    bool shear = false;
};

}  // namespace vexal::solids
