// AnItemsTab: the base of tabs that show a list of widgets made from a template, with the panel's fill helpers on
// its own container, a fill spread over frames for long lists, and resets of its scroll position.
//
// A frame-stepped fill takes widgets from the caller's pool and shows one in its first frame and three in each
// following one. It runs on the shared fill host, so hiding the tab does not cut it short; a new fill of the same tab
// stops the one still running, so two fills never put their widgets into one container.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "engine/templates/template_pool_factory.h"
#include "engine/ui/scroll_view.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/list_fill_host.h"
#include "ui/tab.h"

namespace orbisk {

class AnItemsTab : public Tab {
 public:
  static void Describe(engine::Members<AnItemsTab>& members);

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<engine::SceneObject> _layoutSeparator;
  // The tab's scroll view; when empty, the first one among the tab's children.
  engine::Handle<engine::ui::ScrollView> _scrollView;
  std::function<void()> OnItemsRefilled;

  const engine::Handle<engine::SceneObject>& ItemsContainer() const noexcept { return _itemsContainer; }

  template <class TC, class TData>
  void FillItems(const engine::Handle<TC>& widget, const std::vector<TData>& itemsData,
                 const AnItemsPanel::SetItemWidget<TC, TData>& setItemWidget) {
    FillItems(_itemsContainer, widget, itemsData, setItemWidget);
  }
  template <class TC, class TData>
  void FillItems(const engine::Handle<engine::SceneObject>& container, const engine::Handle<TC>& widget,
                 const std::vector<TData>& itemsData, const AnItemsPanel::SetItemWidget<TC, TData>& setItemWidget) {
    AnItemsPanel::FillItems(container, widget, itemsData, setItemWidget, _layoutSeparator, -1);
    Refilled();
  }
  template <class TC, class TData>
  void RefillItems(const engine::Handle<TC>& widget, const std::vector<TData>& itemsData,
                   const AnItemsPanel::SetItemWidget<TC, TData>& setItemWidget) {
    RefillItems(_itemsContainer, widget, itemsData, setItemWidget);
  }
  template <class TC, class TData>
  void RefillItems(const engine::Handle<engine::SceneObject>& container, const engine::Handle<TC>& widget,
                   const std::vector<TData>& itemsData, const AnItemsPanel::SetItemWidget<TC, TData>& setItemWidget) {
    AnItemsPanel::RefillItems(container, widget, itemsData, setItemWidget, _layoutSeparator, -1);
    Refilled();
  }
  template <class TC, class TData>
  void ResetItems(const engine::Handle<TC>& widget, const std::vector<TData>& itemsData,
                  const AnItemsPanel::SetItemWidget<TC, TData>& setItemWidget) {
    AnItemsPanel::ResetItems(_itemsContainer, widget, itemsData, setItemWidget);
  }
  template <class TC>
  void PrefillItems(const engine::Handle<TC>& widget, int count) {
    AnItemsPanel::PrefillItems(_itemsContainer, widget, count);
  }

  // Fills the items container from `pool` over frames; the container is not cleared first (the caller gives the
  // old widgets back to the pool). The pool must live as long as the tab.
  template <class TC, class TData>
  void FillItemsAsync(engine::TemplatePoolFactory<TC>& pool, std::vector<TData> itemsData,
                      AnItemsPanel::SetItemWidget<TC, TData> setItemWidget) {
    _fill.Stop();
    auto host = ListFillHost::Instance();
    if (!host) return;
    _fill = host->StartRoutine(
        FillOverFrames(engine::HandleOf(*this), &pool, _itemsContainer, std::move(itemsData), std::move(setItemWidget)),
        Existence());
  }
  bool IsFilling() const noexcept { return _fill.IsRunning(); }

  // Top of a vertical list, right end of a horizontal one.
  void ResetScrollPosition(bool isVerticalScroll);
  engine::Routine WaitEndFrameAndResetScrollPosition(bool isVerticalScroll);
  // Moves the items container so that `item` is at the top.
  void ScrollToItem(const engine::SceneObject& item);

  void SubscribeOnApplyItem(const Lifetime& lifetime, std::function<void()> handler);
  void CallOnApplyItem();

 protected:
  AnItemsTab() = default;
  AnItemsTab(const AnItemsTab& other)
      : Tab(other),
        _itemsContainer(other._itemsContainer),
        _layoutSeparator(other._layoutSeparator),
        _scrollView(other._scrollView) {}

 private:
  template <class TC, class TData>
  static engine::Routine FillOverFrames(engine::Handle<AnItemsTab> tab, engine::TemplatePoolFactory<TC>* pool,
                                        engine::Handle<engine::SceneObject> container, std::vector<TData> items,
                                        AnItemsPanel::SetItemWidget<TC, TData> setItemWidget) {
    // The fill's host outlives the interface: a container on its way out (the interface goes with its game at the
    // end of a restart's frame) takes no more rows, which would read a state that may already be the next game's.
    for (size_t i = 0; i < items.size(); ++i) {
      if (!container || container->IsDestroyPending()) co_return;
      engine::Handle<TC> widget = pool->Instantiate(container);
      setItemWidget(*widget, items[i]);
      widget->Object().SetActive(true);
      if (i % 3 == 0) co_await engine::NextFrame{};
    }
    if (tab && !tab->IsDestroyPending()) tab->Refilled();
  }

  void Refilled() {
    if (OnItemsRefilled) OnItemsRefilled();
  }
  engine::Handle<engine::ui::ScrollView> FindScrollView() const;

  engine::RoutineHandle _fill;
  std::vector<std::pair<int, std::function<void()>>> _onApplyItem;
  int _nextHandler = 0;
};

}  // namespace orbisk
