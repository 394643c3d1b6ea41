/*
 * Holds the throwing paths behind ProtocolValue's typed reads: a wrong type, and an enum read from
 * an empty value.
 */
#include "protocol/protocol_value.h"

#include <string>

namespace orbisk {

void ProtocolValue::CheckType(const std::type_info& type) const {
  // An empty value passes: its _type may be null and must not be dereferenced.
  if (_value && *_type != type) {
    throw InvalidCastError(std::string("A protocol value of type ") + _type->name() + " is not a " + type.name());
  }
}

void ProtocolValue::ThrowEmpty() { throw NullReferenceError("The protocol value is empty"); }

}  // namespace orbisk
