// The troops window's tabs, each of which hosts, inside itself, a tab of another window: the barracks' troop list
// or training, the hospital's resurrection or healing, the staff's troops, marches or garrison. The sub tab chosen
// is kept while the window stays open; a window opened afresh starts on the first.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "ui/screen_ids.h"
#include "ui/tab.h"

namespace orbisk {

class UnionTab : public Tab {
 public:
  static void Describe(engine::Members<UnionTab>& members);

  engine::Handle<engine::SceneObject> _itemsContainer;

  // Hosts sub tab `index`; nothing more when its window has no tab there.
  void ShowTab(int index);
  void ShowFirst() { ShowTab(0); }
  void ShowSecond() { ShowTab(1); }
  void ShowThird() { ShowTab(2); }
  int State() const noexcept { return _currentState; }
  // The tone of a sub tab's button: the one shown stands out.
  std::string SubTabTone(int index) const { return index == _currentState ? "gold" : "plain"; }
  void PopupWillShown() override;
  void OnClose() override;

 protected:
  struct Hosted {
    WindowId window;
    std::vector<size_t> positions;  // by sub tab index; the last one serves any index beyond
  };
  UnionTab(Hosted hosted, bool takesIndex)  // NOLINT(google-explicit-constructor)
      : _hosted(std::move(hosted)), _takesIndex(takesIndex) {}
  UnionTab(const UnionTab& other)
      : Tab(other), _itemsContainer(other._itemsContainer), _hosted(other._hosted), _takesIndex(other._takesIndex) {}

  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  Hosted _hosted;
  bool _takesIndex;
  int _currentState = 0;
  engine::Handle<Tab> _shown;
};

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
