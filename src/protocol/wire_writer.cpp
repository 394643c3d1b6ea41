#include "protocol/wire_writer.h"

#include <string>

#include "core/errors.h"

namespace orbisk {

void WireWriter::ThrowUndeclared(std::string_view enumName, std::int32_t value) const {
  throw ArgumentOutOfRangeError("value", std::to_string(value),
                                "No wire-value is mapped to the enum " + std::string(enumName) + "." +
                                    std::to_string(value) + " at position " + std::to_string(_buffer->size()));
}

}  // namespace orbisk
