/*
 * Holds one set of services, default-built on first use; references from Current see what a later
 * Install puts there.
 */
#include "screens/login/login_services.h"

#include <utility>

namespace orbisk {
namespace {

LoginServices& Installed() {
  static LoginServices services;
  return services;
}

}  // namespace

void LoginServices::Install(LoginServices services) { Installed() = std::move(services); }

const LoginServices& LoginServices::Current() noexcept { return Installed(); }

}  // namespace orbisk
