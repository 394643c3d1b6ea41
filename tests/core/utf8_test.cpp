/*
 * Checks that text is counted, cut, repaired and encoded by character and not by byte. One mixed
 * string covers each encoded length, and a table of broken sequences fixes how ill-formed bytes
 * count. Counting and repair must agree, so that an index means the same before and after a
 * repair.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace orbisk {
namespace {

// "aé€😀": characters of one, two, three and four bytes.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

TEST(Utf8, CountsIndexesAndCutsByCharacter) {
  EXPECT_EQ(Utf8::CharCount(kMixed), 4u);
  // The four-byte character takes two UTF-16 units, hence 5 for four characters.
  EXPECT_EQ(Utf8::Utf16Length(kMixed), 5u);
  EXPECT_EQ(Utf8::ByteOffset(kMixed, 2), 3u);
  // The index just past the last character is a valid offset, the end of the text, but CharAt has
  // no character there.
  EXPECT_EQ(Utf8::ByteOffset(kMixed, 4), kMixed.size());
  EXPECT_EQ(Utf8::ByteOffset(kMixed, 5), std::nullopt);
  EXPECT_EQ(Utf8::CharAt(kMixed, 3), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8::CharAt(kMixed, 4), std::nullopt);
  EXPECT_EQ(Utf8::Substring(kMixed, 1, 2), "\xC3\xA9\xE2\x82\xAC");
  // A start past the end gives empty text, not an absent value.
  EXPECT_EQ(Utf8::Substring(kMixed, 9), "");
  // A limit that falls inside a multibyte character never splits it.
  for (size_t limit = 0; limit <= 5; ++limit) {
    std::string_view cut = Utf8::Truncate(kMixed, limit);
    EXPECT_TRUE(Utf8::IsValid(cut)) << limit;
    EXPECT_EQ(Utf8::CharCount(cut), std::min<size_t>(limit, 4)) << limit;
  }
  EXPECT_EQ(Utf8::Truncate(kMixed, 2), "a\xC3\xA9");
}

TEST(Utf8, IllFormedBytesCountAsOneCharacterEachAndRepairToReplacement) {
  const std::string kFffd = "\xEF\xBF\xBD";
  auto replacements = [&](size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += kFffd;
    return out;
  };
  struct Case {
    std::string input, repaired;
  };
  // A cut-off but so far valid prefix, such as E2 82, is replaced as a whole. Where the second
  // byte can't follow the first, as in ED A0, each byte is replaced alone.
  for (const auto& [input, repaired] : {
           Case{"a\x80z", "a" + kFffd + "z"},          // stray continuation byte
           Case{"\xC3", kFffd},                        // truncated at the end
           Case{"\xE2\x82x", kFffd + "x"},             // truncated in the middle: one replacement
           Case{"\xC0\xAF", replacements(2)},          // overlong form
           Case{"\xED\xA0\x80", replacements(3)},      // surrogate
           Case{"\xF4\x90\x80\x80", replacements(4)},  // past U+10FFFF
           Case{"\xFF", kFffd},
       }) {
    EXPECT_FALSE(Utf8::IsValid(input));
    EXPECT_EQ(Utf8::Repair(input), repaired);
    EXPECT_TRUE(Utf8::IsValid(Utf8::Repair(input)));
    EXPECT_EQ(Utf8::CharCount(input), Utf8::CharCount(repaired));
  }
  EXPECT_TRUE(Utf8::IsValid(kMixed));
  EXPECT_EQ(Utf8::Repair(kMixed), kMixed);
  // Truncate cuts without repairing: the broken pair counts as one character and keeps its raw
  // bytes.
  EXPECT_EQ(Utf8::Truncate("\xE2\x82x", 1), "\xE2\x82");
}

TEST(Utf8, EncodeRefusesSurrogatesAndValuesPastTheRange) {
  EXPECT_EQ(Utf8::Encode(U'\u20AC'), "\xE2\x82\xAC");
  EXPECT_EQ(Utf8::Encode(0x1F600), "\xF0\x9F\x98\x80");
  // The first surrogate and the first value past U+10FFFF both encode as the replacement
  // character.
  EXPECT_EQ(Utf8::Encode(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8::Encode(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orbisk
