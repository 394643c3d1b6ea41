// The troops window's tabs, each of which hosts, inside itself, a tab of another window: the barracks' troop list
// or training, the hospital's resurrection or healing, the staff's troops, marches or garrison. The sub tab chosen
// is kept while the window stays open; a window opened afresh starts on the first.
#pragma once

#include <cstdint>

#include "ui/union_tab.h"

namespace orbisk {

class BarracksUnionTab : public UnionTab {
 public:
  enum class TabType : int32_t { TroopsTab = 0, TrainingTab = 1 };
  static void Describe(engine::Members<BarracksUnionTab>& members) { members.Base<UnionTab>(); }
  BarracksUnionTab() : UnionTab({WindowId::Barracks, {1, 2}}, true) {}
  BarracksUnionTab(const BarracksUnionTab& other) = default;
};

class HospitalUnionTab : public UnionTab {
 public:
  enum class TabType : int32_t { HospitalResurrectionTab = 0, HospitalHealingTab = 1 };
  static void Describe(engine::Members<HospitalUnionTab>& members) { members.Base<UnionTab>(); }
  HospitalUnionTab() : UnionTab({WindowId::Hospital, {2, 1}}, false) {}
  HospitalUnionTab(const HospitalUnionTab& other) = default;
};

class StaffUnionTab : public UnionTab {
 public:
  enum class TabType : int32_t { StaffTroopsInfoTab = 0, StaffMarchesTab = 1, StaffGarrisonTab = 2 };
  static void Describe(engine::Members<StaffUnionTab>& members) { members.Base<UnionTab>(); }
  StaffUnionTab() : UnionTab({WindowId::Staff, {1, 2, 3}}, false) {}
  StaffUnionTab(const StaffUnionTab& other) = default;
};

}  // namespace orbisk
