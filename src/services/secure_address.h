// Whether an address may carry a secret (a token, an account's key): HTTPS anywhere, plain HTTP only to this
// machine (localhost, 127.0.0.0/8, [::1]).
#pragma once

#include <string_view>

namespace orbisk {

bool IsSecureOrLoopback(std::string_view url);

}  // namespace orbisk
