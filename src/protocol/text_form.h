// Helpers for the hand-written text forms of records. Text forms are for logs and developer tools: secrets such as
// login and access tokens never appear in them, only whether one is there.
#pragma once

#include <string>
#include <string_view>

#include "core/ref.h"
#include "protocol/type_registry.h"

namespace orbisk {

// What a text form shows in place of a secret: "***" for a non-empty one, nothing for an empty or absent one.
std::string MaskSecret(std::string_view secret);

// "True" or "False", as the text forms write flags.
inline std::string_view TextOf(bool value) { return value ? "True" : "False"; }

// A nested record in a text form: its own text form where it has one, else its type's name; nothing when empty.
template <ProtocolRecord T>
std::string TextOf(const Ref<T>& record) {
  if (!record) return {};
  if constexpr (requires { ToString(*record); }) {
    return ToString(*record);
  } else {
    return std::string(ProtocolType<T>::Registry().Find(ProtocolType<T>::Key)->Name);
  }
}

}  // namespace orbisk
