// What the shared rules ask of the player's state. The client managers implement these; the rules never see more.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/ref.h"
#include "gamedata/local_ticks.h"
#include "protocol/messages.h"

namespace orbisk {

class IInventory {
 public:
  virtual ~IInventory() = default;
  // The amount of the item held at that time.
  virtual std::uint64_t Get(std::string_view itemId, LocalTicks currentTicks) const = 0;
};

class IResearchManager {
 public:
  virtual ~IResearchManager() = default;
  // True when no research runs.
  virtual bool CheckQueueIsEmpty() const = 0;
  // None when the player has no record of the research.
  virtual std::optional<ResearchState> GetCurrentResearchState(std::string_view researchId) const = 0;
  // True when the research is at that level or above.
  virtual bool IsResearchFinished(std::string_view researchId, std::int32_t level) const = 0;
};

class IHeroTalentsManager {
 public:
  virtual ~IHeroTalentsManager() = default;
  // 0 for a talent never learnt.
  virtual std::int32_t GetCurrentTalentLevel(std::string_view talentId) const = 0;
};

class IUserArmyManager {
 public:
  virtual ~IUserArmyManager() = default;
  virtual const UserArmyState& UserArmy() const = 0;
  virtual bool IsTrainQueueEmpty() const = 0;
  virtual bool IsBeastsTrainQueueEmpty() const = 0;
  virtual bool IsHealQueueEmpty() const = 0;
};

class IHeroManager {
 public:
  virtual ~IHeroManager() = default;
  // The hero as the rules see it (its look and its march, IHeroInfo); null before the hero record arrives. The
  // hero is away while its InMarch is set.
  virtual const Ref<orbisk::HeroInfo>& HeroInfo() const = 0;
};

// A map object as the rules see it: its level and, for a deposit, its generator kind.
class IEssentialKingdomCellObject {
 public:
  virtual ~IEssentialKingdomCellObject() = default;
  virtual std::int32_t ObjectLevel() const = 0;
  virtual std::int32_t GeneratorKind() const = 0;
};

}  // namespace orbisk
