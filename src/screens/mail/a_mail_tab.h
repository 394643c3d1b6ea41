// AMailTab<TKey>: the base of the mail's lists of records (`Items`), shown in a recycling list: only the rows in view
// exist, each set up for its record as it comes into view. Keyed by TKey: the other player's id in the conversation
// lists, the report id in the report lists that load every page. It keeps the checked records by key and gives check
// all, the check mode's panel (shown once a row is checked, left by Cancel), bulk delete and bulk mark-as-read
// through the per-key requests of the list, and an optional load-more row after the records.
//
// The records are taken again at each refill; a checked record that left them is no longer checked. While the tab
// itself walks the checks (check all, bulk steps) the locker makes the rows' check handlers return at once.
#pragma once

#include <algorithm>
#include <any>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/templates/scene_cloner.h"
#include "screens/mail/mail_items.h"
#include "ui/binding/collection.h"
#include "ui/fades/locker.h"
#include "ui/lists/content_filler.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/list_entries.h"
#include "ui/lists/page_loader.h"
#include "ui/tab.h"

namespace orbisk {

template <class TKey>
class AMailTab : public Tab, public IContentFiller {
 public:
  static constexpr int kRowType = 0;
  static constexpr int kLoaderType = 1;

  static void Describe(engine::Members<AMailTab>& members) {
    using Self = AMailTab;
    members.template Base<Tab>()
        .Field("_itemsContainer", &Self::_itemsContainer)
        .Field("_infiniteScroll", &Self::_infiniteScroll)
        .Field("_itemTemplate", &Self::_itemTemplate)
        .Field("_loaderTemplate", &Self::_loaderTemplate)
        .Property("CheckedAll", &Self::CheckedAll, &Self::SetCheckedAll)
        .Property("CheckedAny", &Self::CheckedAny)
        .ForCode()
        .Property("CheckedCount", &Self::CheckedCount)
        .Property("CanMarkAsRead", &Self::CanMarkAsRead)
        .Property("ShowControlPanel", &Self::ShowControlPanel)
        .Action("Remove", static_cast<void (Self::*)()>(&Self::Remove))
        .Action("MarkAsRead", static_cast<void (Self::*)()>(&Self::MarkAsRead))
        .Action("Cancel", &Self::Cancel);
  }

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<AMailItem> _itemTemplate;
  engine::Handle<PageLoader> _loaderTemplate;

  virtual Collection Items() const = 0;
  virtual int ItemsPerPage() const { return 20; }
  int CurrentPage() const noexcept { return _currentPage; }
  const PageLoader* Loader() const { return _loader.Get(); }
  // The records as last refilled, in their order.
  const std::vector<std::any>& Records() const noexcept { return _records; }
  // Whether the load-more row follows the records.
  bool LoaderShown() const noexcept { return _loaderShown; }

  // ---- The list's filler.
  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override {
    if (itemType == kLoaderType) return LoaderRow(view);
    if (itemType != kRowType || !_itemTemplate) return view;
    const std::any& record = EntryAt(_records, index);
    engine::Handle<engine::SceneObject> row = view;
    const bool isNew = !row;
    if (isNew) row = NewRow(_itemTemplate->Object());
    row->SetActive(true);
    auto item = row->GetComponent<AMailItem>();
    if (!item) return row;
    const TKey key = GetKey(record);
    PrepareRow(*item, record, isNew);
    item->Init(record, IsChecked(key), IsActiveKey(key));
    item->OnCheckedChanged = [self = engine::HandleOf(*this), key](bool state) {
      if (self) self->OnRowChecked(key, state);
    };
    RowShown(*item, record);
    return row;
  }
  int GetItemCount() override { return static_cast<int>(_records.size()) + (_loaderShown ? 1 : 0); }
  int GetItemType(int index) override {
    return static_cast<std::size_t>(index) < _records.size() ? kRowType : kLoaderType;
  }

  // ---- Check mode.
  bool ShowControlPanel() const noexcept { return _showControlPanel; }
  bool CheckedAll() const {
    return !_records.empty() &&
           std::ranges::all_of(_records, [this](const std::any& record) { return IsChecked(GetKey(record)); });
  }
  // Every record takes the value; the rows in view show it.
  void SetCheckedAll(const bool& value) {
    if (_locker.Locked()) return;
    _checked.clear();
    if (value)
      for (const auto& record : _records) _checked.insert(GetKey(record));
    ShowRowsAgain();
    RaiseCheckState();
  }
  bool CheckedAny() const noexcept { return !_checked.empty(); }
  std::string CheckedCount() const { return std::to_string(_checked.size()); }
  bool CanMarkAsRead() const {
    return std::ranges::any_of(_records,
                               [this](const std::any& record) { return IsChecked(GetKey(record)) && !IsRead(record); });
  }
  // In the keys' order.
  std::vector<TKey> CheckedIds() const { return {_checked.begin(), _checked.end()}; }
  bool IsChecked(const TKey& key) const { return _checked.contains(key); }

  // Deletes the checked records, one request each, without asking first.
  virtual void Remove() {
    if (_locker.Locked()) return;
    const auto ids = CheckedIds();
    _checked.clear();
    {
      auto guard = _locker.Setup();
      for (const TKey& key : ids) RemoveItem(key);
    }
    if (!ids.empty()) Refill();
  }
  // Marks the checked unread records read; checked read ones are only unchecked.
  virtual void MarkAsRead() {
    if (_locker.Locked()) return;
    std::vector<TKey> unread;
    for (const auto& record : _records)
      if (IsChecked(GetKey(record)) && !IsRead(record)) unread.push_back(GetKey(record));
    std::ranges::sort(unread);
    const bool unchecked = !_checked.empty();
    _checked.clear();
    {
      auto guard = _locker.Setup();
      for (const TKey& key : unread) MarkAsRead(key);
    }
    if (!unread.empty()) {
      Refill();
    } else if (unchecked) {
      ShowRowsAgain();
      RaiseCheckState();
    }
  }
  void Cancel() {
    SetCheckedAll(false);
    _showControlPanel = false;
    RaisePropertyChanged("ShowControlPanel");
  }

 protected:
  AMailTab() = default;
  AMailTab(const AMailTab& other)
      : Tab(other),
        _itemsContainer(other._itemsContainer),
        _infiniteScroll(other._infiniteScroll),
        _itemTemplate(other._itemTemplate),
        _loaderTemplate(other._loaderTemplate) {}

  virtual TKey GetKey(const std::any& data) const = 0;
  virtual bool IsRead(const std::any& data) const = 0;
  virtual void RemoveItem(const TKey& key) = 0;
  virtual void MarkAsRead(const TKey& key) = 0;
  virtual void LoadNextPage() {}
  // Before a row is set up for `record` (`isNew` for a row just made).
  virtual void PrepareRow(AMailItem& item, const std::any& record, bool isNew) {
    (void)item;
    (void)record;
    (void)isNew;
  }
  // After a row is set up for `record`: its click listeners go with each set-up.
  virtual void RowShown(AMailItem& item, const std::any& record) {
    (void)item;
    (void)record;
  }
  // Whether the record of `key` is the one highlighted (the PC's conversation beside the list).
  virtual bool IsActiveKey(const TKey& key) const {
    (void)key;
    return false;
  }
  // Called once the records are taken again, before the rows are set up again.
  virtual void Refilled() {}

  void ActivateCore(const std::any& data) override {
    (void)data;
    _locker = Locker();
    _showControlPanel = false;
    _checked.clear();
    MakeBindReadyAndRebindAll();
    // The rows start at the top of the list, however few.
    Refill(true);
  }
  void DeactivateCore() override {
    _checked.clear();
    Tab::DeactivateCore();
  }

  void OnRowChecked(const TKey& key, bool state) {
    if (_locker.Locked()) return;
    auto guard = _locker.Setup();
    if (state) {
      _checked.insert(key);
    } else {
      _checked.erase(key);
    }
    if (CheckedAny()) _showControlPanel = true;
    RaiseCheckState();
  }
  // The records taken again and the rows in view set up for them, at the list's place or from the top.
  void Refill(bool fromTheTop = false) {
    if (_locker.Locked()) return;
    _records = Items().Items();
    std::set<TKey> kept;
    for (const auto& record : _records)
      if (const TKey key = GetKey(record); _checked.contains(key)) kept.insert(key);
    _checked = std::move(kept);
    Refilled();
    if (_infiniteScroll) {
      if (fromTheTop) {
        _infiniteScroll->RefreshContent(0);
      } else {
        _infiniteScroll->RefreshContent();
      }
    }
    RebindAll();
    RaiseCheckState();
  }
  // The rows in view set up again for the records they show.
  void ShowRowsAgain() {
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
  }
  // The check mode's panel reads the checks.
  void RaiseCheckState() {
    for (const char* name : {"CheckedAll", "CheckedAny", "CheckedCount", "CanMarkAsRead", "ShowControlPanel"})
      RaisePropertyChanged(name);
  }

  // The load-more row after the records, loading until SetLoaderState.
  void InitLoader() {
    _loaderShown = static_cast<bool>(_loaderTemplate);
    _loaderLoading = true;
  }
  void SetLoaderState(bool state) {
    _loaderLoading = false;
    _loaderShown = state && _loaderTemplate;
    if (_loader) _loader->SetLoadingState(false);
  }
  // A page on its way: the load-more row loading, or hidden where the list shows its own loading state.
  void SetLoaderLoading(bool shown) {
    _loaderLoading = true;
    if (_loader) _loader->SetLoadingState(true);
    const bool show = shown && _loaderTemplate;
    if (show == _loaderShown) return;
    _loaderShown = show;
    ShowRowsAgain();
  }

  Locker _locker;
  engine::Handle<PageLoader> _loader;
  int _currentPage = 1;
  bool _showControlPanel = false;

 private:
  engine::Handle<engine::SceneObject> NewRow(engine::SceneObject& source) {
    engine::Handle<engine::SceneObject> row = engine::SceneCloner::Clone(source, _itemsContainer);
    // As wide as the list within its paddings at the sides.
    const float left = _infiniteScroll ? _infiniteScroll->PaddingLeft() : 0;
    const float right = _infiniteScroll ? _infiniteScroll->PaddingRight() : 0;
    auto& rect = row->Transform();
    rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
    rect.SetSizeDelta({-(left + right), rect.SizeDelta().y});
    rect.SetAnchoredPosition({left - rect.Pivot().x * (left + right), rect.AnchoredPosition().y});
    return row;
  }
  engine::Handle<engine::SceneObject> LoaderRow(const engine::Handle<engine::SceneObject>& view) {
    if (!_loaderTemplate) return view;
    engine::Handle<engine::SceneObject> row = view ? view : NewRow(_loaderTemplate->Object());
    _loader = row->template GetComponent<PageLoader>();
    if (!_loader) return row;
    _loader->OnClick = [self = engine::HandleOf(*this)] {
      if (self) self->LoadNextPage();
    };
    row->SetActive(true);
    _loader->SetLoadingState(_loaderLoading);
    _loader->MakeBindReadyAndRebindAll();
    return row;
  }

  std::vector<std::any> _records;
  std::set<TKey> _checked;
  bool _loaderShown = false;
  bool _loaderLoading = false;
};

}  // namespace orbisk
