// UTF-8 text by characters. Limits and indexes that a player sees count characters (code points), never bytes.
//
// Text from outside may be malformed. Every helper here reads it the same way: each maximal ill-formed
// subsequence (a stray continuation byte, a truncated sequence, an overlong form, a surrogate, a value past
// U+10FFFF) counts as one character, the one that Repair replaces by U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbisk::Utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

struct Decoded {
  char32_t codePoint;  // kReplacement when the bytes were ill-formed
  size_t length;       // bytes taken, at least 1 unless the text was empty
  bool valid;
};

// Decodes the character at the start of `text`.
Decoded DecodeFirst(std::string_view text) noexcept;
// Appends the encoding of `codePoint`; surrogates and values past U+10FFFF append U+FFFD.
void Append(std::string& out, char32_t codePoint);
std::string Encode(char32_t codePoint);

bool IsValid(std::string_view text) noexcept;
// The text with every ill-formed subsequence replaced by U+FFFD; valid text comes back unchanged.
std::string Repair(std::string_view text);

size_t CharCount(std::string_view text) noexcept;
// The length in UTF-16 code units, for limits agreed with peers that count those (a character past U+FFFF is two).
size_t Utf16Length(std::string_view text) noexcept;

// The byte offset where character `charIndex` starts; the text's size for an index at the end; nullopt past it.
std::optional<size_t> ByteOffset(std::string_view text, size_t charIndex) noexcept;
// The bytes of character `charIndex`; nullopt when the text has no such character.
std::optional<std::string_view> CharAt(std::string_view text, size_t charIndex) noexcept;
// Up to `charCount` characters from `charStart`; empty when the start lies past the end.
std::string_view Substring(std::string_view text, size_t charStart, size_t charCount = std::string_view::npos) noexcept;
// The first `maxChars` characters, never cutting one in half.
std::string_view Truncate(std::string_view text, size_t maxChars) noexcept;

}  // namespace orbisk::Utf8
