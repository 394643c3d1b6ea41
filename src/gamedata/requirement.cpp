/*
 * Renders the requirements that carry data as one line of text each, through a helper that hands
 * their values to the composite formatter as strings.
 */
#include "gamedata/requirement.h"

#include "core/log.h"

namespace orbisk {
namespace {

// The span borrows the list's array, which outlives this call, so callers can pass braced
// temporaries.
std::string Compose(std::string_view format, std::initializer_list<std::string> args) {
  return FormatComposite(format, std::span<const std::string>(args.begin(), args.size()));
}

}  // namespace

std::string InventoryItemRequirement::ToString() const {
  return Compose("InventoryItemId: {0}, Amount: {1}", {InventoryItemId, std::to_string(Amount)});
}

std::string BuildingRequirement::ToString() const {
  return Compose("BuildingType: {0}, Level: {1}", {std::string(EnumName(Type)), std::to_string(Level)});
}

std::string ResearchRequirement::ToString() const {
  return Compose("ResearchType: {0}, Level: {1}", {ResearchId, std::to_string(Level)});
}

std::string TalentRequirement::ToString() const {
  // The labels are arguments too: talent "T5" at level 2 gives "TalentId: T5, Level: 2".
  return Compose("{0}: {1}, {2}: {3}", {"TalentId", TalentId, "Level", std::to_string(Level)});
}

}  // namespace orbisk
