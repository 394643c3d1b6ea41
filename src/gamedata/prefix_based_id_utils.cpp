/*
 * Builds an id by finding the kind's prefix in a small table and appending the number in decimal.
 */
#include "gamedata/prefix_based_id_utils.h"

#include <utility>

#include "core/errors.h"

namespace orbisk {
namespace {

// A new kind needs its row here, or the lookup below finds no match and throws.
constexpr std::pair<PrefixBasedIdKind, std::string_view> KindToPrefix[] = {
    {PrefixBasedIdKind::SuggestedQuest, "Quest"},
    {PrefixBasedIdKind::Booster, "Booster"},
};

}  // namespace

std::string PrefixBasedIdUtils::DecompressPrefixBasedId(std::int32_t prefixBasedId, PrefixBasedIdKind kind) {
  for (const auto& [k, prefix] : KindToPrefix) {
    if (k == kind) return std::string(prefix) + std::to_string(prefixBasedId);
  }
  throw KeyNotFoundError("No prefix for the id kind " + std::to_string(static_cast<int>(kind)));
}

}  // namespace orbisk
