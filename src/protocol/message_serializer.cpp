#include "protocol/message_serializer.h"

#include "protocol/descriptor/forward.h"
#include "protocol/forward.h"

namespace orbisk {
namespace {

// The descriptor schema's types hold keys that the game's leave free (0 to 16 and the seven after the game's).
const TypeRegistry& DescriptorTypes() { return descriptor::ProtocolTypes(); }

const TypeRegistry& RegistryOf(int key) { return DescriptorTypes().Find(key) ? DescriptorTypes() : ProtocolTypes(); }

}  // namespace

const TypeRegistry& MessageSerializer::Types() { return ProtocolTypes(); }

int MessageSerializer::GetKeyImpl(const std::type_info& type) noexcept {
  const int key = Types().KeyOf(type);
  return key >= 0 ? key : DescriptorTypes().KeyOf(type);
}

void MessageSerializer::Serialize(int key, const ProtocolValue& value, Bytes& out) {
  RegistryOf(key).Serialize(key, value, out);
}

ProtocolValue MessageSerializer::Deserialize(int key, ByteView bytes, ProtocolValue value) {
  return RegistryOf(key).Deserialize(key, bytes, std::move(value));
}

}  // namespace orbisk
