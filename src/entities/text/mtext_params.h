// A block of multiline text, as MTEXT, remote text and the cells of a tolerance describe it.
#pragma once

#include "filelayer/database/text_bodies.h"

#include <string_view>

namespace vexal {

struct MtextParams {
    std::string_view text;
    Handle style;       ///< The drawing's first style stands in for one that it lacks.
    Point2d insertion;  ///< In the plane that the block is laid out in.
    double height = 1;
    double referenceWidth = 0;  ///< Up to a tenth of the height, lines do not wrap.
    MtextAttachment attachment = MtextAttachment::TopLeft;
    MtextDirection drawingDirection = MtextDirection::LeftToRight;
    LineSpacingStyle lineSpacingStyle = LineSpacingStyle::AtLeast;
    double lineSpacingFactor = 1;
    bool interpretFormatCodes = true;
    /// Tall glyphs do not push a line down, and there is no frame.
    bool toleranceTextMode = false;

    /// Refers to the body's text. Its insertion point is left to the placement matrix.
    static MtextParams of(const MtextBody& body) {
        return {.text = body.text,
                .style = body.style,
                .height = body.height,
                .referenceWidth = body.referenceWidth,
                .attachment = body.attachment,
                .drawingDirection = body.drawingDirection,
                .lineSpacingStyle = body.lineSpacingStyle,
                .lineSpacingFactor = body.lineSpacingFactor};
    }
};

}  // namespace vexal
