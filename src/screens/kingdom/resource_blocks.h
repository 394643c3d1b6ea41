// The blocks of a resource deposit's popup: what is left in the deposit (each resource counted down from its last
// update), the alliance hall whose territory taxes it, and the player's own gathering march there with its recall.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "screens/kingdom/map_object_popup_content.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"

namespace orbisk {

class PlayerState;

// What is left of a resource: its amount at its last update plus its rate since, never below 0.
std::uint64_t ResourceAmountNow(const ResourceInfo& resource, std::int64_t lastUpdateTicks, std::int64_t nowTicks);

class ResourcesInfo : public IMapObjectContent {
 public:
  static void Describe(engine::Members<ResourcesInfo>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  Collection Resources() const;
  bool IsLoading() const { return !_cellInfo; }
  bool IsEmpty() const { return _cellInfo && Resources().IsEmpty(); }
  void SetupResourceInfo(const CollectionRow& row);

 private:
  Ref<KingdomLocation> _location;
  Ref<KingdomCellInfo> _cellInfo;
  Lifetime _lifetime;
};

class ResourceInfoItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<ResourceInfoItem>& members);

  // Filled by its block over the player's state, which says whose a hall's tax is.
  void Init(PlayerState& state, const Ref<ResourceInfo>& resource, const Ref<KingdomCellInfo>& cellInfo,
            const KingdomLocation& location);

  std::string Name() const;
  std::string CountText() const;
  IconPreloader::Sprite Icon() const;
  std::string ResourceTax() const;
  bool ShowTax() const;

 private:
  Ref<ResourceInfo> _resourceInfo;
  Ref<KingdomCellInfo> _info;
  std::int32_t _tax = 0;
  bool hasTax = false;
  bool _hallIsMine = false;
  Ref<AllianceHallEssentialInfo> _ahInfo;
};

class AllianceHallInfo : public IMapObjectContent {
 public:
  static void Describe(engine::Members<AllianceHallInfo>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  std::string Location() const;
  IconPreloader::Sprite HallIcon() const;
  std::string HallName() const;
  void GoToLocation();

 private:
  Ref<KingdomLocation> _location;
  Ref<AllianceHallEssentialInfo> _ahInfo;
};

class GatheringInfo : public IMapObjectContent {
 public:
  static void Describe(engine::Members<GatheringInfo>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  bool ShowGatheringInfo() const;
  float GatheringProgressValue() const;
  std::string GatheringProgressText() const;
  bool CanRecall() const noexcept { return _canRecall; }
  void SetCanRecall(bool value);
  void Recall();

  // The most the march on the deposit gathers: its capacity (gold's for a gold deposit), at most what the deposit
  // held when the march began.
  static std::uint64_t MaxGathered(std::uint64_t capacity, const ResourceInfo* resource, std::int64_t elapsedSeconds);
  // What the march has gathered after `elapsedSeconds`, no more than `maxValue`.
  static std::uint64_t Gathered(const ResourceInfo& resource, std::int64_t elapsedSeconds, std::uint64_t maxValue);

 private:
  void UpdateState();
  void OnCellInfo(const Ref<KingdomCellInfo>& info);
  Ref<MarchInfo> PlayerMarch() const;
  std::int64_t ElapsedSeconds() const;
  void CalculateMaxValue();

  bool _canRecall = true;
  Ref<KingdomLocation> _location;
  Ref<KingdomCellObjectRpc> _cellObj;
  Ref<KingdomCellInfo> _cellInfo;
  Ref<ResourceInfo> _resourceInfo;
  Lifetime _lifetime;
  Ref<MarchMiningCharacteristics> _marchMiningCharacteristics;
  std::uint64_t _maxValue = 0;
};

}  // namespace orbisk
