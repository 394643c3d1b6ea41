/*
 * Gives tabs with item lists their scrolling and a list of apply handlers. Scrolling works on the
 * assigned view or one found among the children, and does nothing without it. Handlers are kept
 * under growing ids, which lets them come and go while they are being called.
 */
#include "ui/lists/an_items_tab.h"

#include <cmath>

#include "engine/templates/component_members.h"
#include "engine/ui/layout_group.h"

namespace orbisk {

void AnItemsTab::Describe(engine::Members<AnItemsTab>& members) {
  members.Base<Tab>()
      .Field("_itemsContainer", &AnItemsTab::_itemsContainer)
      .Field("_layoutSeparator", &AnItemsTab::_layoutSeparator)
      .Field("_scrollView", &AnItemsTab::_scrollView);
}

engine::Handle<engine::ui::ScrollView> AnItemsTab::FindScrollView() const {
  if (_scrollView) return _scrollView;
  return Object().GetComponentInChildren<engine::ui::ScrollView>(engine::Inactive::Include);
}

void AnItemsTab::ResetScrollPosition(bool isVerticalScroll) {
  auto view = FindScrollView();
  if (!view) return;
  view->SetNormalizedPosition(isVerticalScroll ? Vector2{0, 1} : Vector2{1, 0});
}

engine::Routine AnItemsTab::WaitEndFrameAndResetScrollPosition(bool isVerticalScroll) {
  // Waiting lets the layout changes of this frame settle before the position is set.
  co_await engine::EndOfFrame{};
  ResetScrollPosition(isVerticalScroll);
}

void AnItemsTab::ScrollToItem(const engine::SceneObject& item) {
  if (!FindScrollView() || !_itemsContainer) return;
  float top = 0;
  if (auto group = _itemsContainer->GetComponent<engine::ui::VerticalLayoutGroup>()) top = group->Padding().top;
  auto& t = _itemsContainer->Transform();
  // An item below the top has a negative y: with padding 10 and y -110 the sum is -100, so the
  // container moves to 100.
  t.SetAnchoredPosition({t.AnchoredPosition().x, std::abs(top + item.Transform().AnchoredPosition().y)});
}

void AnItemsTab::SubscribeOnApplyItem(const Lifetime& lifetime, std::function<void()> handler) {
  int id = _nextHandler++;
  _onApplyItem.emplace_back(id, std::move(handler));
  // The subscription ends with the tab or the given lifetime, whichever is first, so the action
  // never uses a tab that is gone.
  LifetimeDefinition both = Lifetimes::CreateIntersection({Existence(), lifetime});
  both.Lifetime().AddAction([this, id] { std::erase_if(_onApplyItem, [id](const auto& h) { return h.first == id; }); });
}

void AnItemsTab::CallOnApplyItem() {
  // Handlers may add or remove others, so ids are collected first: if 0 removes 1, 1 is skipped
  // and 2 still runs. New ones wait for the next call.
  std::vector<int> ids;
  ids.reserve(_onApplyItem.size());
  for (const auto& handler : _onApplyItem) ids.push_back(handler.first);
  for (int id : ids) {
    auto it = std::ranges::find(_onApplyItem, id, [](const auto& h) { return h.first; });
    if (it == _onApplyItem.end()) continue;
    // The copy keeps the function alive if it removes itself while running.
    auto handler = it->second;
    handler();
  }
}

}  // namespace orbisk
