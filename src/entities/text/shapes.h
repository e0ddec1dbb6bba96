// Shapes outside a text: the SHAPE entity, and what a complex linetype strews along its lines.
#pragma once

#include "engine/entity_context.h"
#include "engine/line_drawer.h"

namespace vexal {

bool drawShape(const EntityContext& entity, const ShapeBody& shape);

/// False when the element's style or one of its glyphs is missing.
bool drawLinetypeElement(const LineContext& line, const LinetypeElement& element);

/// The shapes in the file that a style names; none when it is missing.
std::vector<ShapeName> listShapes(DrawingRecord& drawing, const TextStyleRecord& style);

}  // namespace vexal
