// The version of the protocol that this client speaks, sent with every connection's client-version request.
#pragma once

#include <string_view>

namespace orbisk {

struct ApiVersionProvider {
  static constexpr std::string_view ApiVersion = "1";
};

}  // namespace orbisk
