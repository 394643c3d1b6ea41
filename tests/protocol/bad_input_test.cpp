// Bytes from outside that do not read as the type they claim to be fail with DataError, whatever is wrong with
// them, and nothing is made on the word of a length that the bytes do not back.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "protocol/wire_reader.h"
#include "wire_test/messages.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// The reason in why is printed when a case fails. EXPECT_THROW does not end the test, so the cases
// after a failing one still run. T appears in no parameter and has to be named at the call.
template <class T>
void ExpectDataError(const char* hex, const char* why) {
  EXPECT_THROW(OurSerializer::Deserialize<T>(Hex(hex)), DataError) << why;
}

TEST(BadInput, MalformedBytesFailTheReadWithDataError) {
  ExpectDataError<BoolAck>("08", "a header without its value");
  ExpectDataError<BoolAck>("08 80", "a varint cut short");
  // Seven bits per byte fill 64 bits in at most ten bytes, so an eleventh has no place whatever it
  // holds.
  ExpectDataError<BoolAck>("08 FF FF FF FF FF FF FF FF FF FF 01", "a varint of eleven bytes");
  ExpectDataError<RpcFrame>("1A 05 41", "a length beyond the bytes left");
  // The five length bytes decode to 0xFFFFFFFF. The read has to compare that with what is left,
  // which is nothing, before it makes room for the string.
  ExpectDataError<RpcFrame>("22 FF FF FF FF 0F", "a length of 4 GiB with nothing behind it");
  ExpectDataError<BoolAck>("0A 00", "a known varint field that arrives length-delimited");
  ExpectDataError<RpcFrame>("18 01", "a known string field that arrives as a varint");
  ExpectDataError<wire_test::Scalars>("3D 01 00", "a 32-bit field cut short");
  ExpectDataError<BoolAck>("08 00 10 10", "an enum number the enum does not declare");
  ExpectDataError<RpcFrame>("08 00", "0 for an enum without 0");
  ExpectDataError<UserIds>("08 01 0A 02 01", "a packed list cut short");
  ExpectDataError<wire_test::Lists>("5A 03 01 02 03", "a packed 32-bit list whose length is no multiple of 4");
  ExpectDataError<wire_test::Lists>("42 04 00 00 F8 3F", "a packed 64-bit list whose length is no multiple of 8");
  ExpectDataError<wire_test::Lists>("52 02 01 80", "a packed zigzag list whose last element is cut short");
  ExpectDataError<wire_test::Lists>("58 01", "a fixed 32-bit list element that arrives as a varint");
  ExpectDataError<wire_test::Lists>("41 00 00 F8 3F", "a 64-bit list element cut short");
  ExpectDataError<wire_test::Lists>("22 01 05", "a packed enum element that is not declared");
  ExpectDataError<UserId>("0B 0C", "a group, which the schema never uses");
  ExpectDataError<UserId>("00", "field number 0");
  // C0 A3 09 decodes to 152000, which is 19000 * 8 + 0: field 19000 with wire type 0.
  ExpectDataError<UserId>("C0 A3 09 00", "a field number of the reserved range 19000 to 19999");
  ExpectDataError<UserId>("0F", "wire type 7");
  ExpectDataError<UserId>("80", "a field header cut short");
  // The reader has to find the end of a value even for field 15, which UserId does not declare, so
  // the next three cases fail as a declared field would.
  ExpectDataError<UserId>("78 80", "an undeclared varint field cut short");
  ExpectDataError<UserId>("79 01 02", "an undeclared 64-bit field cut short");
  ExpectDataError<UserId>("7A 05 01", "an undeclared field whose length runs beyond the bytes left");
  ExpectDataError<wire_test::Holder>("0A 05 08 01 12 00", "a nested record cut short by its parent");
}

TEST(BadInput, NestingBeyondTheLimitFails) {
  // Every pass wraps the bytes so far as field 1 of a new outer record: depth 2 gives 0A 02 0A 00.
  const auto nested = [](int depth) {
    Bytes bytes;
    for (int i = 0; i < depth; ++i) {
      Bytes outer = {0x0A, static_cast<std::uint8_t>(bytes.size())};
      // One byte holds a length up to 127. From 128 on the low seven bits go first with the top
      // bit set, so 130 becomes 82 01.
      if (bytes.size() >= 0x80) {
        outer = {0x0A, static_cast<std::uint8_t>(bytes.size() | 0x80), static_cast<std::uint8_t>(bytes.size() >> 7)};
      }
      outer.insert(outer.end(), bytes.begin(), bytes.end());
      bytes = outer;
    }
    return bytes;
  };
  EXPECT_NO_THROW(OurSerializer::Deserialize<wire_test::Chain0>(nested(WireReader::kMaxDepth - 1)));
  EXPECT_THROW(OurSerializer::Deserialize<wire_test::Chain0>(nested(WireReader::kMaxDepth + 1)), DataError);
}

TEST(BadInput, LengthPrefixesAreCheckedAgainstTheBytesAtHand) {
  BoolAck ack;
  ack.Result = true;
  Bytes stream;
  OurSerializer::SerializeWithLengthPrefix(stream, ack, PrefixStyle::Fixed32);
  OurSerializer::SerializeWithLengthPrefix(stream, ack, PrefixStyle::Fixed32);
  // A read moves rest past the record it took, so the same view gives both acks and then an empty
  // result. Running out between records is the end of the stream and no error.
  ByteView rest = stream;
  EXPECT_TRUE(OurSerializer::DeserializeWithLengthPrefix<BoolAck>(rest, PrefixStyle::Fixed32)->Result);
  EXPECT_TRUE(OurSerializer::DeserializeWithLengthPrefix<BoolAck>(rest, PrefixStyle::Fixed32)->Result);
  EXPECT_FALSE(OurSerializer::DeserializeWithLengthPrefix<BoolAck>(rest, PrefixStyle::Fixed32));

  // In turn: a four-byte prefix cut after two, a little-endian prefix of 16 with two bytes behind
  // it, and a Base128 length of 10 with none.
  for (const char* hex : {"02 00", "10 00 00 00 08 01", "0A"}) {
    const auto bytes = Hex(hex);
    ByteView view = bytes;
    const auto style = std::string(hex) == "0A" ? PrefixStyle::Base128 : PrefixStyle::Fixed32;
    EXPECT_THROW(OurSerializer::DeserializeWithLengthPrefix<BoolAck>(view, style), DataError) << hex;
  }
  // Read as a signed number this prefix is -1. It gives no record instead of a DataError, although
  // two bytes follow.
  const auto negative = Hex("FF FF FF FF 08 01");
  ByteView view = negative;
  EXPECT_FALSE(OurSerializer::DeserializeWithLengthPrefix<BoolAck>(view, PrefixStyle::Fixed32));
}

}  // namespace
}  // namespace orbisk
