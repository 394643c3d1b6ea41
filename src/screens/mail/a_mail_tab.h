// AMailTab<TKey>: the base of the mail's lists whose rows a collection binder makes from `Items` (one row per
// record, kept across rebinds), keyed by TKey: the other player's id in the conversation lists, the report id in the
// report lists that load every page into rows. It keeps the rows bound now by key and gives check all, the check
// mode's panel (shown once a row is checked, left by Cancel), bulk delete and bulk mark-as-read through the
// per-key requests of the list, and an optional load-more row.
//
// The rows' check handlers rebuild the map through a rebind; while the tab itself walks the map (check all, bulk
// steps) the locker makes them return at once.
#pragma once

#include <algorithm>
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/templates/scene_cloner.h"
#include "screens/mail/mail_items.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/fades/locker.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/page_loader.h"
#include "ui/tab.h"

namespace orbisk {

template <class TKey>
class AMailTab : public Tab {
 public:
  static void Describe(engine::Members<AMailTab>& members) {
    using Self = AMailTab;
    members.template Base<Tab>()
        .Field("_itemsContainer", &Self::_itemsContainer)
        .Field("_loaderTemplate", &Self::_loaderTemplate)
        .Property("Items", [](const Self& self) { return self.Items(); })
        .Property("CheckedAll", &Self::CheckedAll, &Self::SetCheckedAll)
        .Property("CheckedAny", &Self::CheckedAny)
        .ForCode()
        .Property("CheckedCount", &Self::CheckedCount)
        .Property("CanMarkAsRead", &Self::CanMarkAsRead)
        .Property("ShowControlPanel", &Self::ShowControlPanel)
        .Action("SetupItem", &Self::SetupRow)
        .Action("Remove", static_cast<void (Self::*)()>(&Self::Remove))
        .Action("MarkAsRead", static_cast<void (Self::*)()>(&Self::MarkAsRead))
        .Action("Cancel", &Self::Cancel);
  }

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<PageLoader> _loaderTemplate;

  virtual Collection Items() const = 0;
  virtual int ItemsPerPage() const { return 20; }
  int CurrentPage() const noexcept { return _currentPage; }
  const PageLoader* Loader() const { return _loader.Get(); }

  bool ShowControlPanel() const noexcept { return _showControlPanel; }
  bool CheckedAll() const {
    return !_items.empty() &&
           std::ranges::all_of(_items, [](const auto& row) { return row.second && row.second->Checked(); });
  }
  // Every row takes the value; the rows are then set up again.
  void SetCheckedAll(const bool& value) {
    if (_locker.Locked()) return;
    {
      auto guard = _locker.Setup();
      for (const auto& [key, row] : _items)
        if (row) row->SetChecked(value);
    }
    ClearItemsAndRebindAll();
  }
  bool CheckedAny() const {
    return std::ranges::any_of(_items, [](const auto& row) { return row.second && row.second->Checked(); });
  }
  std::string CheckedCount() const {
    return std::to_string(
        std::ranges::count_if(_items, [](const auto& row) { return row.second && row.second->Checked(); }));
  }
  bool CanMarkAsRead() const {
    return std::ranges::any_of(
        _items, [](const auto& row) { return row.second && row.second->Checked() && !row.second->IsRead(); });
  }
  std::vector<TKey> CheckedIds() const {
    std::vector<TKey> ids;
    for (const auto& [key, row] : _items)
      if (row && row->Checked()) ids.push_back(key);
    return ids;
  }

  // Deletes the checked records, one request each, without asking first.
  virtual void Remove() {
    if (_locker.Locked()) return;
    bool removed = false;
    {
      auto guard = _locker.Setup();
      for (const auto& [key, row] : Snapshot()) {
        if (!row || !row->Checked()) continue;
        row->SetChecked(false);
        RemoveItem(key);
        removed = true;
      }
    }
    if (removed) ClearItemsAndRebindAll();
  }
  // Marks the checked unread records read; checked read ones are only unchecked.
  virtual void MarkAsRead() {
    if (_locker.Locked()) return;
    bool asked = false;
    {
      auto guard = _locker.Setup();
      for (const auto& [key, row] : Snapshot()) {
        if (!row || !row->Checked()) continue;
        row->SetChecked(false);
        if (row->IsRead()) continue;
        MarkAsRead(key);
        asked = true;
      }
    }
    if (asked) ClearItemsAndRebindAll();
  }
  void Cancel() {
    SetCheckedAll(false);
    _showControlPanel = false;
    RaisePropertyChanged("ShowControlPanel");
  }

 protected:
  AMailTab() = default;
  AMailTab(const AMailTab& other)
      : Tab(other), _itemsContainer(other._itemsContainer), _loaderTemplate(other._loaderTemplate) {}

  virtual TKey GetKey(const std::any& data) const = 0;
  virtual void RemoveItem(const TKey& key) = 0;
  virtual void MarkAsRead(const TKey& key) = 0;
  virtual void LoadNextPage() {}

  void ActivateCore(const std::any& data) override {
    (void)data;
    _locker = Locker();
    _showControlPanel = false;
    _items.clear();
    // The rows start at the top of their scroll view, however few.
    AnItemsPanel::PinToTop(_itemsContainer);
    MakeBindReadyAndRebindAll();
  }
  void DeactivateCore() override {
    if (!_items.empty()) SetCheckedAll(false);
    Tab::DeactivateCore();
  }

  // The collection binder's setup of one row.
  void SetupRow(const CollectionRow& row) { SetupItem(row.row, row.element, row.isNew); }
  virtual void SetupItem(const engine::Handle<engine::SceneObject>& obj, const std::any& data, bool isNew) {
    auto item = obj ? obj->GetComponent<AMailItem>() : engine::Handle<AMailItem>();
    if (!item) return;
    if (isNew) {
      AppendCheckHandler(*item);
      item->Init(data, false, false);
    } else {
      item->Setup(data);
    }
    _items[GetKey(data)] = item;
  }
  void AppendCheckHandler(AMailItem& item) {
    item.OnCheckedChanged = [previous = std::move(item.OnCheckedChanged), self = engine::HandleOf(*this)](bool state) {
      previous(state);
      if (self) self->OnCheckChanged_UpdateControlPanel(state);
    };
  }
  void OnCheckChanged_UpdateControlPanel(bool state) {
    (void)state;
    if (_locker.Locked()) return;
    auto guard = _locker.Setup();
    if (CheckedAny()) _showControlPanel = true;
    _items.clear();
    RebindAll();
    RaiseCheckState();
  }
  void ClearItemsAndRebindAll() {
    if (_locker.Locked()) return;
    _items.clear();
    RebindAll();
    RaiseCheckState();
  }
  // The check mode's panel reads the rows, which the rebind has only now set up again.
  void RaiseCheckState() {
    for (const char* name : {"CheckedAll", "CheckedAny", "CheckedCount", "CanMarkAsRead", "ShowControlPanel"})
      RaisePropertyChanged(name);
  }

  // One loader row under the container, loading and asking for LoadNextPage when tapped.
  void InitLoader() {
    if (!_loaderTemplate || _loader || !_itemsContainer) return;
    engine::Handle<engine::SceneObject> view = engine::SceneCloner::Clone(_loaderTemplate->Object(), _itemsContainer);
    _loader = view ? view->template GetComponent<PageLoader>() : engine::Handle<PageLoader>();
    if (!_loader) return;
    _loader->Init(_itemsContainer);
    _loader->OnClick = [self = engine::HandleOf(*this)] {
      if (self) self->LoadNextPage();
    };
    _loader->SetLoadingState(true);
  }
  void SetLoaderState(bool state) {
    if (!_loader) return;
    _loader->SetLoadingState(false);
    _loader->Object().SetActive(state);
  }

  std::map<TKey, engine::Handle<AMailItem>> _items;
  Locker _locker;
  engine::Handle<PageLoader> _loader;
  int _currentPage = 1;
  bool _showControlPanel = false;

 private:
  // The map as it stands: a request's handler may rebuild it while the walk goes on.
  std::vector<std::pair<TKey, engine::Handle<AMailItem>>> Snapshot() const { return {_items.begin(), _items.end()}; }
};

}  // namespace orbisk
