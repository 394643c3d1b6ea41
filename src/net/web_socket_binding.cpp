#include "net/web_socket_binding.h"

#include "core/errors.h"

namespace orbisk {

void CheckWebSocketScheme(std::string_view uri) {
  const auto colon = uri.find(':');
  const auto scheme = colon == std::string_view::npos ? std::string_view() : uri.substr(0, colon);
  if (scheme != "ws" && scheme != "wss") throw ArgumentError("Unsupported protocol: " + std::string(scheme));
}

}  // namespace orbisk
