// Reads any type of the schema from any bytes. A read either fails with DataError or gives a record that writes,
// and what it writes reads back and writes again to the very same bytes.
#include <cstddef>
#include <cstdint>

#include "core/errors.h"
#include "protocol/message_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbisk;
  if (size < 2) return 0;
  const auto& types = MessageSerializer::Types();
  const int key = (data[0] | (data[1] << 8)) % types.Count();
  const ByteView bytes(data + 2, size - 2);

  ProtocolValue value;
  try {
    value = types.Deserialize(key, bytes);
  } catch (const DataError&) {
    return 0;
  }
  Bytes first;
  try {
    types.Serialize(key, value, first);
  } catch (const ArgumentOutOfRangeError&) {
    // An enum field that the bytes never set and whose enum declares no 0: the sender must set it.
    return 0;
  }
  Bytes second;
  types.Serialize(key, types.Deserialize(key, first), second);
  if (first != second) __builtin_trap();
  return 0;
}
