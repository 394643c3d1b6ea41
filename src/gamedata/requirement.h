// The requirements that a check finds unmet. Each has a text form for logs and developer tools; the screens pick
// their popup by the requirement's class.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/messages.h"

namespace orbisk {

class IRequirement {
 public:
  virtual ~IRequirement() = default;
  virtual std::string ToString() const = 0;
};

// Requirements that gold cannot buy past: a prerequisite building or research.
class IRequiredForGold {
 public:
  virtual ~IRequiredForGold() = default;
};

// The inventory holds less of an item than the price; `Amount` is the whole amount needed.
class InventoryItemRequirement final : public IRequirement {
 public:
  InventoryItemRequirement(std::string itemId, std::uint64_t amount)
      : InventoryItemId(std::move(itemId)), Amount(amount) {}
  std::string ToString() const override;
  std::string InventoryItemId;
  std::uint64_t Amount;
};

class BuildingRequirement final : public IRequirement, public IRequiredForGold {
 public:
  BuildingRequirement(BuildingType type, std::int32_t level) : Type(type), Level(level) {}
  std::string ToString() const override;
  BuildingType Type;
  std::int32_t Level;
};

class ResearchRequirement final : public IRequirement, public IRequiredForGold {
 public:
  ResearchRequirement(std::string researchId, std::int32_t level) : ResearchId(std::move(researchId)), Level(level) {}
  std::string ToString() const override;
  std::string ResearchId;
  std::int32_t Level;
};

class TalentRequirement final : public IRequirement {
 public:
  TalentRequirement(std::string talentId, std::int32_t level) : TalentId(std::move(talentId)), Level(level) {}
  std::string ToString() const override;
  std::string TalentId;
  std::int32_t Level;
};

// A queue or limit that stands in the way; no data of its own.
template <class Tag>
class MarkerRequirement final : public IRequirement {
 public:
  std::string ToString() const override { return Tag::Name; }
};

struct BuildQueueIsEmptyTag {
  static constexpr const char* Name = "BuildQueueIsEmptyRequirement";
};
struct ResearchQueueIsEmptyTag {
  static constexpr const char* Name = "ResearchQueueIsEmptyRequirement";
};
struct TroopTrainQueueIsEmptyTag {
  static constexpr const char* Name = "TroopTrainQueueIsEmptyRequirement";
};
struct BeastsTrainQueueIsEmptyTag {
  static constexpr const char* Name = "BeastsTrainQueueIsEmptyRequirement";
};
struct HeroTrainQueueIsEmptyTag {
  static constexpr const char* Name = "HeroTrainQueueIsEmptyRequirement";
};
struct BeastsMaximumAliveTag {
  static constexpr const char* Name = "BeastsMaximumAliveRequirement";
};

using BuildQueueIsEmptyRequirement = MarkerRequirement<BuildQueueIsEmptyTag>;
using ResearchQueueIsEmptyRequirement = MarkerRequirement<ResearchQueueIsEmptyTag>;
using TroopTrainQueueIsEmptyRequirement = MarkerRequirement<TroopTrainQueueIsEmptyTag>;
using BeastsTrainQueueIsEmptyRequirement = MarkerRequirement<BeastsTrainQueueIsEmptyTag>;
// The healing queue's requirement carries this name.
using HeroTrainQueueIsEmptyRequirement = MarkerRequirement<HeroTrainQueueIsEmptyTag>;
using BeastsMaximumAliveRequirement = MarkerRequirement<BeastsMaximumAliveTag>;

}  // namespace orbisk
