// Changing bytes at random seldom makes a count of 32767 or a radius of 1e308, and mostly makes a
// file that is refused at once. These mutations change values, and keep the frame round them.
#pragma once

#include "targets.h"

#include <string>

namespace vexal::fuzz {

std::string mutate(std::string input, Encoding encoding, unsigned seed);

/// The input with a piece of the other in it.
std::string crossOver(std::string input, std::string_view other, Encoding encoding, unsigned seed);

}  // namespace vexal::fuzz
