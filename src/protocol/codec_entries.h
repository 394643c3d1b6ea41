// The registry entry of one message or enum: its names and the codecs behind its key. Private to the generated
// registry, which instantiates these next to the codecs it names.
#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

#include "protocol/type_registry.h"
#include "protocol/wire_reader.h"
#include "protocol/wire_writer.h"

namespace orbisk {

template <class T>
constexpr TypeEntry MessageEntry(std::string_view fullName, std::string_view name) {
  return TypeEntry{
      ProtocolType<T>::Key,
      fullName,
      name,
      &typeid(T),
      false,
      []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
      [](const void* value, WireWriter& writer) { Write(*static_cast<const T*>(value), writer); },
      [](void* value, WireReader& reader) { Read(*static_cast<T*>(value), reader); },
  };
}

// An enum value on its own is one field: number 1, varint, the declared number.
template <ProtocolEnum E>
constexpr TypeEntry EnumEntry(std::string_view fullName, std::string_view name) {
  return TypeEntry{
      ProtocolType<E>::Key,
      fullName,
      name,
      &typeid(E),
      true,
      []() -> std::shared_ptr<void> { return std::make_shared<E>(); },
      [](const void* value, WireWriter& writer) { writer.Enum(1, *static_cast<const E*>(value)); },
      [](void* value, WireReader& reader) {
        while (reader.Next()) {
          if (reader.Tag() == 1) {
            *static_cast<E*>(value) = reader.Enum<E>();
          } else {
            reader.Skip();
          }
        }
      },
  };
}

}  // namespace orbisk
