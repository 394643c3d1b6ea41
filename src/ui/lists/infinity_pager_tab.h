// AInfinityPagerTab<TItem>: the base of tabs that show a server-paged list in a recycling list. The tab is the list's
// filler: it keeps every loaded entry (and, where the next page can be asked for, a loader row at the end) and shows
// them through the list, so only a screenful of rows exists.
//
// Paging: StartPaging asks for page 1 afresh; RequestData (the screen's) asks for PageToRequest(), pages of
// `_itemsPerPage` entries from 0, 20, 40 and so on; the screen hands the reply to ApplyPage with the request it
// answers. A reply is taken only for the page last asked for in the current paging: a late reply for an older
// page, or one from before the tab was opened anew, is dropped. The tab's activation ends when a popup covers it, and
// the reply with it; activated again, the tab asks again for the page that got no reply.
#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/templates/scene_cloner.h"
#include "protocol/record_interfaces.h"
#include "ui/lists/content_filler.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/list_entries.h"
#include "ui/lists/page_loader.h"
#include "ui/tab.h"

namespace orbisk {

// A page asked for: where it starts, how many entries, and the paging it belongs to.
struct PageRequest {
  int page = 1;
  int start = 0;
  int limit = 20;
  uint64_t paging = 0;
};

template <class TItem>
  requires std::derived_from<TItem, engine::Component>
class AInfinityPagerTab : public Tab, public IContentFiller {
 public:
  static constexpr int kEntryType = 0;
  static constexpr int kLoaderType = 1;

  static void Describe(engine::Members<AInfinityPagerTab>& members) {
    members.template Base<Tab>()
        .Field("_itemsContainer", &AInfinityPagerTab::_itemsContainer)
        .Field("_infiniteScroll", &AInfinityPagerTab::_infiniteScroll)
        .Field("_pageLoader", &AInfinityPagerTab::_pageLoader)
        .Field("_itemTemplate", &AInfinityPagerTab::_itemTemplate);
  }

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<PageLoader> _pageLoader;
  engine::Handle<TItem> _itemTemplate;

  // ---- The list's filler.
  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& obj) override {
    if (itemType == kLoaderType) {
      engine::Handle<engine::SceneObject> view =
          obj ? obj : engine::SceneCloner::Clone(_pageLoader->Object(), _itemsContainer);
      InitLoader(*view->template GetComponent<PageLoader>());
      return view;
    }
    if (itemType == kEntryType) {
      engine::Handle<engine::SceneObject> view =
          obj ? obj : engine::SceneCloner::Clone(_itemTemplate->Object(), _itemsContainer);
      InitItem(*view->template GetComponent<TItem>(), index);
      return view;
    }
    return obj;
  }
  int GetItemCount() override { return static_cast<int>(_items.size()); }
  // The loader entry is the base's own; screens with more kinds of rows extend this.
  int GetItemType(int index) override {
    return IsLoaderEntry(_items.at(static_cast<size_t>(index))) ? kLoaderType : kEntryType;
  }

  // ---- Paging.
  void RemoveLoaderFromList() {
    std::erase_if(_items, [](const std::any& entry) { return IsLoaderEntry(entry); });
  }
  const std::vector<std::any>& Items() const noexcept { return _items; }
  const std::any& EntryAt(int index) const { return orbisk::EntryAt(_items, index); }
  int CurrentPage() const noexcept { return _currentPage; }
  bool IsLoading() const noexcept { return _isLoading; }

  // Page 1 afresh: no entries, the list rebuilt, the first page asked for.
  void StartPaging() {
    ++_paging;
    _currentPage = 1;
    _answeredPage = 0;
    _items.clear();
    _isLoading = true;
    if (_infiniteScroll) _infiniteScroll->RebuildContent();
    RequestData();
  }
  PageRequest PageToRequest() const {
    return {
        .page = _currentPage, .start = (_currentPage - 1) * _itemsPerPage, .limit = _itemsPerPage, .paging = _paging};
  }
  // Takes the reply to `request`: its entries go after those loaded so far, with a loader row when more exist, and
  // the list refills at its place. False, and nothing changes, for a reply that is no longer wanted.
  bool ApplyPage(const PageRequest& request, const std::vector<std::any>& entries, bool hasMore) {
    if (request.paging != _paging || request.page != _currentPage || request.page <= _answeredPage) return false;
    _answeredPage = request.page;
    _isLoading = false;
    RemoveLoaderFromList();
    _items.insert(_items.end(), entries.begin(), entries.end());
    if (hasMore) _items.emplace_back(PageLoader::PageLoaderData{});
    if (_loader) _loader->SetLoadingState(false);
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
    return true;
  }
  // The same for a paged reply, which says itself whether more follows.
  template <ISupportsPaging Page>
  bool ApplyPage(const PageRequest& request, const std::vector<std::any>& entries, const Page& reply) {
    return ApplyPage(request, entries, static_cast<bool>(reply.HasMore));
  }

  static bool IsLoaderEntry(const std::any& entry) { return entry.type() == typeid(PageLoader::PageLoaderData); }

 protected:
  AInfinityPagerTab() = default;
  AInfinityPagerTab(const AInfinityPagerTab& other)
      : Tab(other),
        _itemsContainer(other._itemsContainer),
        _infiniteScroll(other._infiniteScroll),
        _pageLoader(other._pageLoader),
        _itemTemplate(other._itemTemplate) {}

  // Asks for PageToRequest(); the screen's.
  virtual void RequestData() {}
  virtual void InitItem(TItem& item, int index) {
    (void)item;
    (void)index;
  }
  virtual void InitLoader(PageLoader& loader) {
    _loader = engine::HandleOf(loader);
    loader.OnClick = [this] {
      ++_currentPage;
      _isLoading = true;
      RequestData();
    };
    loader.Object().SetActive(true);
    loader.SetLoadingState(_isLoading);
    loader.MakeBindReadyAndRebindAll();
  }

  void ActivateCore(const std::any& data) override {
    (void)data;
    MakeBindReadyAndRebindAll();
    if (_paging > 0 && _answeredPage < _currentPage) RequestData();
  }

  engine::Handle<PageLoader> _loader;
  int _currentPage = 1;
  int _itemsPerPage = 20;
  bool _isLoading = false;
  std::vector<std::any> _items;

 private:
  uint64_t _paging = 0;
  int _answeredPage = 0;
};

}  // namespace orbisk
