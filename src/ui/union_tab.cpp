#include "ui/union_tab.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"

namespace orbisk {

void UnionTab::Describe(engine::Members<UnionTab>& members) {
  members.Base<Tab>()
      .Field("_itemsContainer", &UnionTab::_itemsContainer)
      .Property("State", &UnionTab::State)
      .Action("SubTabTone", &UnionTab::SubTabTone)
      .Action("ShowTab", &UnionTab::ShowTab)
      .Action("ShowFirst", &UnionTab::ShowFirst)
      .Action("ShowSecond", &UnionTab::ShowSecond)
      .Action("ShowThird", &UnionTab::ShowThird);
}

void UnionTab::ActivateCore(const std::any& data) {
  int index = _currentState;
  if (_takesIndex)
    if (const auto* asked = std::any_cast<std::int32_t>(&data)) index = *asked;
  MakeBindReadyAndRebindAll();
  ShowTab(index);
}

void UnionTab::ShowTab(int index) {
  _currentState = index;
  GenericWindow* window = ParentWindow();
  UIManager* manager = window ? window->Manager() : nullptr;
  if (!manager || _hosted.positions.empty()) return;
  const size_t slot = std::min(static_cast<size_t>(std::max(index, 0)), _hosted.positions.size() - 1);
  engine::Handle<Tab> tab = manager->GetTab(_hosted.window, _hosted.positions[slot]);
  if (!tab) {
    RebindAll();
    return;
  }
  if (_shown && _shown.Get() != tab.Get()) HandBack();
  // A window's tab leaves room above it for the window's bars; here it fills the place kept for it, and stands
  // where it stood once handed back, as its own window shows it again.
  auto& place = tab->Object().Transform();
  if (_shown.Get() != tab.Get())
    _shownPlacement = {place.AnchorMin(), place.AnchorMax(), place.SizeDelta(), place.AnchoredPosition()};
  place.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  place.SetSizeDelta({0.0f, 0.0f});
  place.SetAnchoredPosition({0.0f, 0.0f});
  tab->Activate(*window, _itemsContainer ? *_itemsContainer : Object());
  _shown = tab;
  RebindAll();
}

// Only as a window's own tab is the union what the window's history returns to: hosted in another tab's panel (the
// PC doll's), that tab is.
void UnionTab::DeactivateCore() {
  if (GenericWindow* window = ParentWindow())
    if (UIManager* manager = window->Manager();
        manager && std::ranges::find(window->GetAllTabs(), engine::HandleOf(*this)) != window->GetAllTabs().end())
      manager->SaveCurrentTabToHistory(*this);
  HandBack();
}

void UnionTab::HandBack() {
  if (!_shown) return;
  _shown->Deactivate();
  auto& place = _shown->Object().Transform();
  place.SetAnchors(_shownPlacement.anchorMin, _shownPlacement.anchorMax);
  place.SetSizeDelta(_shownPlacement.sizeDelta);
  place.SetAnchoredPosition(_shownPlacement.anchoredPosition);
  _shown = {};
}

void UnionTab::PopupWillShown() { DeactivateCore(); }

void UnionTab::OnClose() {
  _currentState = 0;
  Tab::OnClose();
}

}  // namespace orbisk

ORBISK_REGISTER_MEMBERS(orbisk::UnionTab)
