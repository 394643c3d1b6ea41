// MessageSerializer: the type model of the protocol. Every message and enum of the schema has a key; a value is
// written and read by key, and GetKeyImpl gives the key of a type. Keys never leave the process.
//
// It has no state of its own: the registry behind it is built once, on first use, and then only read, so any
// thread may call it with its own buffers.
#pragma once

#include <typeinfo>

#include "protocol/bytes.h"
#include "protocol/protocol_value.h"
#include "protocol/type_registry.h"

namespace orbisk {

class MessageSerializer final {
 public:
  // The key of exactly that type, or -1 when the schema has no such type.
  static int GetKeyImpl(const std::type_info& type) noexcept;
  // Writes `value` as the type of `key`, appending to `out`; a key outside the registry writes nothing.
  static void Serialize(int key, const ProtocolValue& value, Bytes& out);
  // Reads a value of the type of `key` from all of `bytes`, into `value` when it is a message record. A key
  // outside the registry reads nothing and gives an empty value.
  static ProtocolValue Deserialize(int key, ByteView bytes, ProtocolValue value = {});
  // The game's types. The three operations above also serve the descriptor schema's types (protocol/descriptor),
  // under the keys that the game's leave free: 0 to 16 and 825 to 831.
  static const TypeRegistry& Types();
};

}  // namespace orbisk
