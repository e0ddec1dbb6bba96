// One line of text: a TEXT, or what an attribute or its definition shows.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// Draws `text`, which is one of the body's strings, with the body's place and style.
bool drawText(const EntityContext& entity, const TextBody& body, std::string_view text);

/// `plane` is the object coordinate system of the text; the style need not be the drawing's.
/// A text lower than `minimumHeight` shows as its baseline.
bool drawText(const LineContext& plane, const Point3d& insertion, std::string_view text,
              const TextStyleRecord& style, TextParams params, double minimumHeight);

/// Works out where a justified text starts, or how an aligned or fitted one is stretched. False,
/// with nothing changed, when one of the fonts cannot be opened.
bool placeJustifiedText(DrawingRecord& drawing, std::string_view text, Point3d& insertion,
                        TextParams& params, std::string_view fontFile,
                        std::string_view bigFontFile);

struct TextPlacement {
    Point3d insertion;
    TextParams params;
};

/// Where and how the text stands. A justified TEXT, ATTRIB or ATTDEF stands by its alignment point,
/// of which its insertion point is only derived: many programs leave that at a default, or store
/// the alignment point there too. Nor do all stretch an aligned or fitted text to fill its two
/// points, or turn it towards the second. Such a text is placed here, by the fonts that it is drawn
/// in; a definition as its tag shows.
TextPlacement textPlacement(DrawingRecord& drawing, EntityKind kind, const TextBody& body);

}  // namespace vexal
