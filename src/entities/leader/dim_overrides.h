// An entity departs from its dimension style through a "DSTYLE" list in its extended data.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// Dimension variables by their group codes. Before AC1015, arrow blocks went by name.
enum class DimCode : std::int64_t {
    ArrowName = 5,
    SecondArrowName = 7,
    Scale = 40,
    ArrowSize = 41,
    TextPosition = 77,
    TextHeight = 140,
    Gap = 147,
    SeparateArrows = 173,
    LineColor = 176,
    TextColor = 178,
    TextStyle = 340,
    LeaderArrow = 341,
    Arrow = 342,
    FirstArrow = 343,
    SecondArrow = 344,
};

struct DimOverride {
    DimCode code;
    const XdataItem& value;

    // Each leaves the variable alone, and is false, when the value is of another type.
    bool assignTo(double& variable) const { return assign(XDATA_REAL, variable, value.real()); }
    bool assignTo(Handle& variable) const { return assign(XDATA_HANDLE, variable, value.handle()); }
    bool assignTo(std::int16_t& variable) const {
        return assign(XDATA_INT16, variable, static_cast<std::int16_t>(value.integer()));
    }

private:
    template <typename Value>
    bool assign(std::int16_t type, Value& variable, Value given) const {
        if (value.code == type)
            variable = given;
        return value.code == type;
    }
};

/// Those of all the entity's lists, in their order.
std::vector<DimOverride> readDimOverrides(const DrawingRecord& drawing, const EntityHeader& header);

/// In a dimension style, BYBLOCK means the colour of the entity that uses the style.
inline Color resolveDimColor(const EntityContext& entity, Color color) {
    return color == COLOR_BY_BLOCK ? entity.color : entity.resolveColor(color);
}

}  // namespace vexal
