#include "protocol/message_serializer.h"

#include "protocol/forward.h"

namespace orbisk {

const TypeRegistry& MessageSerializer::Types() { return ProtocolTypes(); }

int MessageSerializer::GetKeyImpl(const std::type_info& type) noexcept { return Types().KeyOf(type); }

void MessageSerializer::Serialize(int key, const ProtocolValue& value, Bytes& out) {
  Types().Serialize(key, value, out);
}

ProtocolValue MessageSerializer::Deserialize(int key, ByteView bytes, ProtocolValue value) {
  return Types().Deserialize(key, bytes, std::move(value));
}

}  // namespace orbisk
