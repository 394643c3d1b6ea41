// The one shared empty record of a type: made on first use and never replaced. Readers always make records of their
// own, so the shared one stays empty; nobody may change it.
#pragma once

#include "protocol/type_registry.h"

namespace orbisk {

template <ProtocolRecord T>
const T& EmptyInstance() {
  static const T instance{};
  return instance;
}

}  // namespace orbisk
