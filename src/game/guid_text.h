// A new random GUID as text: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by hyphens.
#pragma once

#include <string>

namespace orbisk {

std::string NewGuidText();

}  // namespace orbisk
