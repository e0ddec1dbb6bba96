// The records that every drawing has, whether or not its file gave them.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

inline constexpr std::string_view BY_LAYER_NAME = "ByLayer";
inline constexpr std::string_view BY_BLOCK_NAME = "ByBlock";
inline constexpr std::string_view CONTINUOUS_NAME = "Continuous";
inline constexpr std::string_view LAYER_ZERO_NAME = "0";
inline constexpr std::string_view STANDARD_NAME = "Standard";
inline constexpr std::string_view ACAD_APPLICATION_NAME = "ACAD";
inline constexpr std::string_view ACTIVE_VPORT_NAME = "*Active";
inline constexpr std::string_view MODEL_SPACE_NAME = "*Model_Space";
inline constexpr std::string_view PAPER_SPACE_NAME = "*Paper_Space";

/// Adds, under provisional handles, those that are missing, and puts first those that come first.
void supplyStandardRecords(DrawingRecord& drawing);

/// The space that a block of this name is. AC1009 begins these names with a dollar sign.
std::optional<Space> spaceNamed(std::string_view blockName);

/// Whether the block is the paper space of some layout, the active one or another.
bool isPaperSpace(const DrawingRecord& drawing, const BlockHeader& block);

inline bool isSpace(const DrawingRecord& drawing, const BlockHeader& block) {
    return block.handle == drawing.modelSpaceBlock || isPaperSpace(drawing, block);
}

/// The block of an arrowhead. Files may name a built-in one without its leading underscore.
Handle findArrowBlock(const DrawingRecord& drawing, const std::string& name);

/// Before AC1006 the header held the one view of model space; these go from one form to the other.
VportRecord vportFromHeader(const DrawingHeader& header);
void copyVportToHeader(const VportRecord& vport, DrawingHeader& header);

}  // namespace vexal
