/*
 * Builds a GUID-shaped text from 32 random hexadecimal digits, with dashes after 8, 12, 16 and 20.
 */
#include "game/guid_text.h"

#include <random>

namespace orbisk {

std::string NewGuidText() {
  std::random_device device;
  std::string text;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
    text += "0123456789abcdef"[device() % 16];
  }
  return text;
}

}  // namespace orbisk
