// ValidationResult: what a requirement check found: the time and resources an action takes, its gold price, the
// requirements not met, and which paid variants are open. Immutable once made.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ref.h"
#include "gamedata/requirement.h"
#include "protocol/messages.h"

namespace orbisk {

using RequirementPtr = std::shared_ptr<const IRequirement>;

class ValidationResult final {
 public:
  struct Fields {
    std::uint64_t TimeInSecs = 0;
    Ref<LootBag> ResourcePrice;
    std::vector<RequirementPtr> FailedRequirements;
    // Held, not shown: the queue and beast-limit failures alone.
    std::vector<RequirementPtr> AllRequirements;
    std::uint64_t GoldPrice = 0;
    // Held, not shown: the items that gold cannot replace, and the gold.
    Ref<LootBag> GoldWithResourcesPrice;
    bool AreGoldRequirementsSatisfied = false;
    bool AreGoldWithResourcesRequirementsSatisfied = false;
  };

  explicit ValidationResult(Fields fields) : _fields(std::move(fields)) {}

  std::uint64_t TimeInSecs() const noexcept { return _fields.TimeInSecs; }
  const LootBag& ResourcePrice() const noexcept { return *_fields.ResourcePrice; }
  const std::vector<RequirementPtr>& FailedRequirements() const noexcept { return _fields.FailedRequirements; }
  bool AreRequirementsSatisfied() const noexcept { return _fields.FailedRequirements.empty(); }
  std::uint64_t GoldPrice() const noexcept { return _fields.GoldPrice; }
  // The action may be bought with gold alone.
  bool AreGoldRequirementsSatisfied() const noexcept { return _fields.AreGoldRequirementsSatisfied; }
  // The player holds everything that paying with gold still needs.
  bool AreGoldWithResourcesRequirementsSatisfied() const noexcept {
    return _fields.AreGoldWithResourcesRequirementsSatisfied;
  }

 private:
  Fields _fields;
};

}  // namespace orbisk
