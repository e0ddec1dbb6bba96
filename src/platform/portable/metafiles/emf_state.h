// What the records of a metafile select and set, and what saving the state puts aside.
#pragma once

#include "platform/fonts.h"
#include "platform/portable/metafiles/emf_mapping.h"

namespace vexal::platform::emf {

struct LogicalPen {
    std::optional<Color> color = BLACK;  ///< none: it draws nothing
    double width = 0;
};

struct LogicalBrush {
    std::optional<Color> color = WHITE;  ///< none: it fills nothing
};

struct LogicalFont {
    FontDescription description;
    double escapement = 0;  ///< of the baseline: radians, counter-clockwise
};

struct State {
    Mapping mapping;
    LogicalPen pen;
    LogicalBrush brush;
    LogicalFont font;
    PointF position;
    FillMode fillMode = FillMode::Alternate;
    bool clockwiseArcs = false;
    std::uint32_t textAlignment = 0;
    Color textColor = BLACK, backgroundColor = WHITE;
    bool opaqueBackground = true;
};

}  // namespace vexal::platform::emf
