// One method of a service of the schema: its wire name and the keys of its request and reply types. The schema
// compiler emits a constexpr table of them per service (RpcMethods, PushMethods) and an X-macro over the same list
// with the types themselves, for code that builds typed clients and dispatchers at compile time.
#pragma once

#include <string_view>

namespace orbisk {

struct ServiceMethod {
  std::string_view Name;
  int RequestKey;
  int ReplyKey;
};

}  // namespace orbisk
