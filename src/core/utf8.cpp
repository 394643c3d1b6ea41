/*
 * Walks UTF-8 text from the front, one character at a time. DecodeFirst alone judges the bytes and
 * says how many to take; the counting, checking, repairing and slicing functions advance by that
 * length, so they agree on where characters start. It takes at least one byte from text that is
 * not empty, which lets their loops end. Nothing is indexed, so finding a character by number
 * costs a walk from the start.
 */
#include "core/utf8.h"

namespace orbisk::Utf8 {

namespace {

constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Follows the well-formed byte table of Unicode (chapter 3, table 3-7): the second byte's range depends on the
// first, which rules out overlong forms, surrogates and values past U+10FFFF without decoding first.
Decoded DecodeFirst(std::string_view text) noexcept {
  if (text.empty()) return {kReplacement, 0, false};
  auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) return {b0, 1, true};
  size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
    // Below A0 the value would fit in fewer bytes: E0 80 80 would be an overlong U+0000.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    // A stray continuation byte, C0, C1 or F5 to FF starts no character, so it is taken alone.
    return {kReplacement, 1, false};
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= text.size()) return {kReplacement, i, false};
    auto b = static_cast<unsigned char>(text[i]);
    bool inRange = i == 1 ? (b >= lo && b <= hi) : IsContinuation(b);
    // The failing byte is left for the next call: E2 82 41 takes two bytes as one bad character,
    // then 41 reads as 'A'.
    if (!inRange) return {kReplacement, i, false};
    // Each continuation byte adds six bits: E2 82 AC goes from 02 to 82 to 20AC, all in hex.
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, length, true};
}

void Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Encode(char32_t codePoint) {
  std::string out;
  Append(out, codePoint);
  return out;
}

bool IsValid(std::string_view text) noexcept {
  while (!text.empty()) {
    Decoded d = DecodeFirst(text);
    if (!d.valid) return false;
    text.remove_prefix(d.length);
  }
  return true;
}

std::string Repair(std::string_view text) {
  std::string out;
  // Enough for valid text; a lone bad byte becomes the three bytes of U+FFFD, and the string then
  // grows as needed.
  out.reserve(text.size());
  while (!text.empty()) {
    Decoded d = DecodeFirst(text);
    if (d.valid)
      out.append(text.substr(0, d.length));
    else
      Append(out, kReplacement);
    text.remove_prefix(d.length);
  }
  return out;
}

size_t CharCount(std::string_view text) noexcept {
  size_t count = 0;
  for (; !text.empty(); ++count) text.remove_prefix(DecodeFirst(text).length);
  return count;
}

size_t Utf16Length(std::string_view text) noexcept {
  size_t count = 0;
  while (!text.empty()) {
    Decoded d = DecodeFirst(text);
    // An ill-formed sequence counts as one unit, as U+FFFD does, so the result equals that of the
    // repaired text.
    count += d.codePoint > 0xFFFF ? 2 : 1;
    text.remove_prefix(d.length);
  }
  return count;
}

std::optional<size_t> ByteOffset(std::string_view text, size_t charIndex) noexcept {
  size_t offset = 0;
  for (size_t i = 0; i < charIndex; ++i) {
    // Tested before each step, so an index equal to the character count still gives the text's
    // size.
    if (offset >= text.size()) return std::nullopt;
    offset += DecodeFirst(text.substr(offset)).length;
  }
  return offset;
}

std::optional<std::string_view> CharAt(std::string_view text, size_t charIndex) noexcept {
  auto offset = ByteOffset(text, charIndex);
  if (!offset || *offset >= text.size()) return std::nullopt;
  std::string_view rest = text.substr(*offset);
  return rest.substr(0, DecodeFirst(rest).length);
}

std::string_view Substring(std::string_view text, size_t charStart, size_t charCount) noexcept {
  auto start = ByteOffset(text, charStart);
  if (!start) return {};
  return Truncate(text.substr(*start), charCount);
}

std::string_view Truncate(std::string_view text, size_t maxChars) noexcept {
  size_t offset = 0;
  // The offset test ends the walk when the count exceeds the text, as with Substring's default
  // npos.
  for (size_t i = 0; i < maxChars && offset < text.size(); ++i) offset += DecodeFirst(text.substr(offset)).length;
  return text.substr(0, offset);
}

}  // namespace orbisk::Utf8
