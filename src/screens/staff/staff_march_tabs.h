// The staff's two lists of the player's marches: those on their way out or back (Staff_MarchesTab), and those that
// stay somewhere on the map, gathering, reinforcing or besieging a satellite city (Staff_GarrisonTab). Each shows
// the marches of its states in the order the player's march list keeps, and the total of their troops, which the
// server tells march by march and which grows as its answers come. The tabs only read; they send no orders.
//
// The marches tab asks for every listed march's army at each refresh and takes only the answers of the latest one,
// so each listed march counts once. The garrison tab asks once per new row and keeps the answer in the row; a kept
// row adds what it holds. Both totals are the sums over the marches listed now.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

// What both lists share: the states they list, their badge, the staff building they open on, and the refresh on
// every change of the player's marches while they are shown.
class StaffMarchListTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<StaffMarchListTab>& members);

  // Opens the staff window on this tab, for the player's first staff building that stands or is being upgraded;
  // nothing when the city has none.
  void Open();
  // Shown in the staff building's own window rather than in the troops window.
  bool IsBuilding() const;
  // The player's marches in this tab's states, counted afresh.
  uint32_t GetCompletedNotificationsCount() const override;

 protected:
  StaffMarchListTab(std::vector<MarchState> states, std::size_t position)
      : _states(std::move(states)), _position(position) {}
  StaffMarchListTab(const StaffMarchListTab& other) = default;

  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  virtual void Refresh() = 0;
  // The player's marches in this tab's states, in the order of the player's march list.
  std::vector<Ref<MarchInfo>> Listed() const;

 private:
  std::vector<MarchState> _states;
  std::size_t _position;
};

class Staff_MarchesTab final : public StaffMarchListTab {
 public:
  static void Describe(engine::Members<Staff_MarchesTab>& members);

  Staff_MarchesTab() : StaffMarchListTab({MarchState::MovingForward, MarchState::MovingBackward}, 2) {}
  Staff_MarchesTab(const Staff_MarchesTab& other) : StaffMarchListTab(other) {}

  Collection Marches() const { return Collection::Of(_marches); }
  std::string TotalTroopsCount() const;
  std::uint64_t TotalTroops() const noexcept { return _totalTroopsCount; }
  bool IsMarchesAvailable = false;

  void SetupMarchItem(const CollectionRow& row);

 protected:
  void Refresh() override;

 private:
  std::vector<Ref<MarchInfo>> _marches;
  std::uint64_t _totalTroopsCount = 0;
  // Counts the refreshes, so that an answer to an earlier one adds nothing.
  std::uint64_t _refresh = 0;
};

class Staff_GarrisonTab final : public StaffMarchListTab {
 public:
  static void Describe(engine::Members<Staff_GarrisonTab>& members);

  Staff_GarrisonTab()
      : StaffMarchListTab({MarchState::Gathering, MarchState::Reinforcing, MarchState::SiegingSatelliteCity}, 3) {}
  Staff_GarrisonTab(const Staff_GarrisonTab& other) : StaffMarchListTab(other) {}

  Collection Garrisons() const { return Collection::Of(_garrisons); }
  std::string TotalTroopsInGarrisonsCount() const;
  std::uint64_t TotalTroops() const noexcept { return _totalTroopsInGarrisonsCount; }
  bool IsGarrisonsAvailable = false;

  void SetupGarrisonItem(const CollectionRow& row);

 protected:
  void Refresh() override;

 private:
  // The sum of what the rows of the listed marches hold.
  void Recount();

  std::vector<Ref<MarchInfo>> _garrisons;
  std::uint64_t _totalTroopsInGarrisonsCount = 0;
};

}  // namespace orbisk
