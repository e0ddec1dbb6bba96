// From AC1012 on a file's objects form a tree: the root dictionary and the extension dictionaries
// own all the others, and programs expect certain branches to be there.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

// Entries of the root dictionary.
inline constexpr std::string_view GROUP_DICTIONARY = "ACAD_GROUP";
inline constexpr std::string_view MLINE_STYLE_DICTIONARY = "ACAD_MLINESTYLE";
inline constexpr std::string_view LAYOUT_DICTIONARY = "ACAD_LAYOUT";
inline constexpr std::string_view PLOT_SETTINGS_DICTIONARY = "ACAD_PLOTSETTINGS";
inline constexpr std::string_view PLOT_STYLE_DICTIONARY = "ACAD_PLOTSTYLENAME";
inline constexpr std::string_view IMAGE_DICTIONARY = "ACAD_IMAGE_DICT";

inline constexpr std::string_view NORMAL_PLOT_STYLE_NAME = "Normal";

/// The entry `name` of the dictionary that the root dictionary lists as `dictionary`, or none.
Handle findNamedObject(const DrawingRecord& drawing, std::string_view dictionary,
                       std::string_view name);

/// Supplies the branches that `version` needs, files the objects that no dictionary lists, gives
/// each object its owner and drops those that nothing owns.
void completeObjectTree(DrawingRecord& drawing, FileVersion version);

}  // namespace vexal
