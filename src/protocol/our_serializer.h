// OurSerializer: the one entry through which the client turns records into bytes and back: frames, request,
// reply and push bodies, game-data files and stored values. It adds nothing to a record's wire form but an
// optional length prefix ahead of the body.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/protocol_value.h"
#include "protocol/type_registry.h"

namespace orbisk {

// How a length-prefixed body is framed.
enum class PrefixStyle : std::int32_t {
  None = 0,     // nothing; the body runs to the end of the bytes
  Base128 = 1,  // a length-delimited field header when the field number is above 0, then the length as a varint
  Fixed32 = 2,  // the length as 4 bytes, little-endian
  Fixed32BigEndian = 3,  // the length as 4 bytes, big-endian
};

class OurSerializer final {
 public:
  // Appends the body of `instance` to `destination`, without a prefix.
  template <ProtocolRecord T>
  static void Serialize(Bytes& destination, const T& instance) {
    ProtocolType<T>::Registry().WriteRecord(ProtocolType<T>::Key, &instance, destination);
  }
  // An empty handle writes nothing.
  template <ProtocolRecord T>
  static void Serialize(Bytes& destination, const Ref<T>& instance) {
    if (instance) Serialize(destination, *instance);
  }
  template <ProtocolRecord T>
  static Bytes Serialize(const T& instance) {
    Bytes out;
    Serialize(out, instance);
    return out;
  }
  // A record whose type is known only at run time; an empty value writes nothing. A type outside the schema
  // throws InvalidOperationError.
  static void Serialize(Bytes& destination, const ProtocolValue& instance);

  // Reads all of `source` as one new record; never empty, even for no bytes. Malformed bytes throw DataError.
  template <ProtocolRecord T>
  static Ref<T> Deserialize(ByteView source) {
    auto record = MakeRef<T>();
    DeserializeInto(*record, source);
    return record;
  }
  // Reads all of `source` into `record`, merging with what it holds.
  template <ProtocolRecord T>
  static void DeserializeInto(T& record, ByteView source) {
    ProtocolType<T>::Registry().ReadRecord(ProtocolType<T>::Key, &record, source);
  }
  // The same with the type given at run time.
  static ProtocolValue Deserialize(const std::type_info& type, ByteView source);

  // Appends the prefix of `style` and then the body. The field number counts only for Base128.
  template <ProtocolRecord T>
  static void SerializeWithLengthPrefix(Bytes& destination, const T& instance, PrefixStyle style, int fieldNumber = 0) {
    const auto start = BeginPrefix(destination, style, fieldNumber);
    Serialize<MapType<T>>(destination, instance);
    EndPrefix(destination, style, start);
  }
  // Reads one prefixed body from the front of `source` and moves `source` past it. Gives an empty handle when
  // `source` is empty, or (Fixed32 styles) when the length is negative. A prefix or body cut short throws
  // DataError; the length is checked against the bytes at hand before anything is read.
  template <ProtocolRecord T>
  static Ref<T> DeserializeWithLengthPrefix(ByteView& source, PrefixStyle style, int fieldNumber = 0) {
    ByteView body;
    if (!TakePrefixed(source, style, fieldNumber, body)) return {};
    return Deserialize<MapType<T>>(body);
  }

 private:
  // The type whose codec a prefixed body is written and read with: the declared one, never the object's own.
  template <class T>
  using MapType = T;

  static std::size_t BeginPrefix(Bytes& destination, PrefixStyle style, int fieldNumber);
  static void EndPrefix(Bytes& destination, PrefixStyle style, std::size_t start);
  static bool TakePrefixed(ByteView& source, PrefixStyle style, int fieldNumber, ByteView& body);
};

}  // namespace orbisk
