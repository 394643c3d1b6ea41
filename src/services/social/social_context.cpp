#include "services/social/social_provider.h"

namespace orbisk {

std::string SocialContext::IdWithPrefix(std::string_view prefix) const {
  if (!SocialIds) return {};
  for (const auto& id : SocialIds()) {
    if (id.starts_with(prefix)) return id;
  }
  return {};
}

}  // namespace orbisk
