// ASCII DXF writes a control character as a caret and a letter, and a caret as a caret and a blank.
// Texts are held without these escapes, but for the stacks of multiline text ("\S1^ 2;"): there the
// caret is syntax, many programs forget the blank, and the text layout deals with both.
#pragma once

#include "filelayer/database/text.h"

namespace vexal {

enum class Stacks { None, Present };

std::string decodeCarets(std::string_view text, CodePage codePage, Stacks stacks = Stacks::None);
std::string encodeCarets(std::string_view text, CodePage codePage, Stacks stacks = Stacks::None);

/// For multiline text that goes to an ASCII DXF file from another format, and the other way.
std::string addBlanksToStacks(std::string_view text, CodePage codePage);
std::string removeBlanksFromStacks(std::string_view text, CodePage codePage);

}  // namespace vexal
