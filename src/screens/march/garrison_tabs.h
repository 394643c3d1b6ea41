// The garrison window's two lists of the reinforcements other players have stationed in the city: those that only
// reinforce it, and those that wait to join a joint attack from it. Both show the whole garrison's fill against
// the city's troop capacity; each row opens the reinforcement's details.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class Garrison_TabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Garrison_TabItem>& members);

  void Initialize(const Ref<ReinforcementEntry>& entry);
  void ShowDetails();

  IconPreloader::Sprite UserIcon() const;
  std::string UserName() const;
  std::string UserTroops() const;
  std::string UserInfluence() const;

 private:
  Ref<ReinforcementEntry> _item;
};

// The shared list of both tabs; `participants` picks the sub-list.
class GarrisonListTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<GarrisonListTab>& members);

  engine::Handle<Garrison_TabItem> _itemTemplate;
  std::uint64_t Capacity = 0;

  virtual std::string ProgressText() const = 0;
  float ProgressValue() const;
  bool HaveReinforcement() const noexcept { return _totalReinforcement != 0; }
  bool HasRows() const noexcept { return _rows != 0; }

 protected:
  GarrisonListTab() = default;
  GarrisonListTab(const GarrisonListTab& other) : AnItemsTab(other), _itemTemplate(other._itemTemplate) {}

  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  // The stationed reinforcements this tab lists.
  virtual bool Lists(const ReinforcementEntry& entry) const = 0;
  // Whether the totals are taken anew when the tab lists nothing.
  virtual bool TotalsWithoutRows() const = 0;

  std::uint64_t _totalReinforcement = 0;
  std::uint64_t _totalCapacity = 0;

 private:
  void Renew();

  std::size_t _rows = 0;
};

class Garrison_ReinforcementsTab final : public GarrisonListTab {
 public:
  static void Describe(engine::Members<Garrison_ReinforcementsTab>& members);
  // Plain numbers.
  std::string ProgressText() const override;

 protected:
  bool Lists(const ReinforcementEntry& entry) const override { return !entry.IsParticipantOfJointAttack; }
  bool TotalsWithoutRows() const override { return true; }
};

class Garrison_ReadyToJointAttakTab final : public GarrisonListTab {
 public:
  static void Describe(engine::Members<Garrison_ReadyToJointAttakTab>& members);
  // Numbers with group separators.
  std::string ProgressText() const override;

 protected:
  bool Lists(const ReinforcementEntry& entry) const override { return entry.IsParticipantOfJointAttack; }
  bool TotalsWithoutRows() const override { return false; }
};

}  // namespace orbisk
