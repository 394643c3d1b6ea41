/*
 * Turns the text of single XML elements into bools, doubles and bytes, and opens the document they
 * come from. A value reader either accepts the element's whole text or ends in Fail, whose
 * DataError quotes the element's name and text.
 */
#include "gamedata/xml_record_reader.h"

#include <array>
#include <cctype>
#include <cmath>

namespace orbisk::xml_record {

void Fail(const pugi::xml_node& node, std::string_view what) {
  throw DataError("The XML element <" + std::string(node.name()) + "> with \"" + node.text().get() + "\" " +
                  std::string(what));
}

bool ReadBool(const pugi::xml_node& node) {
  const std::string_view text = node.text().get();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  Fail(node, "is neither true nor false");
}

double ReadDouble(const pugi::xml_node& node) {
  const std::string text = node.text().get();
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod skips leading white space and stops at the first character it cannot use, so both ends
  // are checked: " 1", "1x" and empty text all fail.
  if (text.empty() || end != text.c_str() + text.size() || std::isspace(static_cast<unsigned char>(text.front())))
    Fail(node, "is not a number");
  return value;
}

Bytes ReadBase64(const pugi::xml_node& node) {
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  Bytes bytes;
  std::uint32_t bits = 0;
  int held = 0;
  bool padded = false;
  for (const char c : std::string_view(node.text().get())) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    const auto digit = alphabet.find(c);
    if (digit == std::string_view::npos || padded) Fail(node, "is not base64");
    bits = (bits << 6) | static_cast<std::uint32_t>(digit);
    held += 6;
    // A byte goes out as soon as 8 bits are held, and the rest waits. For "TQ==", T (19) and Q
    // (16) make 1232 in 12 bits; 1232 >> 4 gives the byte 77, and 4 bits stay.
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> held));
      bits &= (1u << held) - 1;
    }
  }
  // A lone last digit leaves 6 bits, too few for a byte. Two or three last digits leave 4 or 2
  // bits, which are dropped.
  if (held >= 6) Fail(node, "is not base64");
  return bytes;
}

// The returned node points into `document`, which must outlive it.
pugi::xml_node ParseRoot(pugi::xml_document& document, std::string_view text) {
  const auto parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    throw DataError(std::string("The XML does not read: ") + parsed.description() + " at offset " +
                    std::to_string(parsed.offset));
  }
  const auto root = document.document_element();
  if (!root) throw DataError("The XML holds no element");
  return root;
}

}  // namespace orbisk::xml_record
