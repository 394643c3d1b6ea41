// PVPRankingInfinityPagerTab<TItem, TLoader, TLeague>: the base of the PvP ranking tab, a list paged in both
// directions from the player's own place, with a loader row at the top and at the bottom and league header rows
// between the entries. Row types: 0 entry, 1 bottom loader, 2 top loader, 3 league header.
//
// The loader and header rows belong to the ranking screens; this base needs of them:
//   TLoader: a view-model with `isCurrentShowMyTab` (std::function<bool()>), `type` (an enum with Down and Top),
//            `OnClick`, `SetLoadingState(bool)` and the entry record `TLoader::PageLoaderData` with its `type`;
//   TLeague: `Init(int league)` and the entry record `TLeague::PVPLeagueInfoData` with its `league`.
//
// Requests go by ranking positions: the first load from -1, a bottom load from the bottom position minus 1, a top
// load from the top position minus a page (a negative start becomes 0 and the page shrinks by as much). A reply is
// taken only for the latest request of its direction in the current paging.
#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/templates/scene_cloner.h"
#include "ui/lists/content_filler.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/list_entries.h"
#include "ui/tab.h"

namespace orbisk {

struct RankingRequest {
  int start = -1;
  int limit = 20;
  bool isDown = true;
  bool isFirstLoad = true;
  uint64_t paging = 0;
  uint64_t serial = 0;
};

template <class TItem, class TLoader, class TLeague>
class PVPRankingInfinityPagerTab : public Tab, public IContentFiller {
 public:
  enum RowType { kEntry = 0, kLoaderDown = 1, kLoaderTop = 2, kLeague = 3 };
  using LoaderData = typename TLoader::PageLoaderData;
  using LeagueData = typename TLeague::PVPLeagueInfoData;

  static void Describe(engine::Members<PVPRankingInfinityPagerTab>& members) {
    members.template Base<Tab>()
        .Field("_itemsContainer", &PVPRankingInfinityPagerTab::_itemsContainer)
        .Field("_infiniteScroll", &PVPRankingInfinityPagerTab::_infiniteScroll)
        .Field("_pageLoader", &PVPRankingInfinityPagerTab::_pageLoader)
        .Field("_legueInfo", &PVPRankingInfinityPagerTab::_legueInfo)
        .Field("_itemTemplate", &PVPRankingInfinityPagerTab::_itemTemplate);
  }

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<TLoader> _pageLoader;
  engine::Handle<TLeague> _legueInfo;
  engine::Handle<TItem> _itemTemplate;

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& obj) override {
    switch (itemType) {
      case kLoaderDown:
      case kLoaderTop: {
        auto view = obj ? obj : Copy(_pageLoader->Object());
        auto& loader = *view->template GetComponent<TLoader>();
        if (itemType == kLoaderDown)
          InitLoaderDown(loader);
        else
          InitLoaderTop(loader);
        return view;
      }
      case kLeague: {
        auto view = obj ? obj : Copy(_legueInfo->Object());
        InitLeagueInfoItem(*view->template GetComponent<TLeague>(), index);
        return view;
      }
      case kEntry: {
        auto view = obj ? obj : Copy(_itemTemplate->Object());
        InitItem(*view->template GetComponent<TItem>(), index);
        return view;
      }
      default: return obj;
    }
  }
  int GetItemCount() override { return static_cast<int>(_items.size()); }
  int GetItemType(int index) override {
    const std::any& entry = EntryAt(index);
    if (const auto* loader = std::any_cast<LoaderData>(&entry))
      return loader->type == decltype(loader->type)::Top ? kLoaderTop : kLoaderDown;
    if (entry.type() == typeid(LeagueData)) return kLeague;
    return kEntry;
  }

  void RemoveLoaderFromList() {
    std::erase_if(_items, [](const std::any& e) { return e.type() == typeid(LoaderData); });
  }
  void RemoveInfoLeagueFromList() {
    std::erase_if(_items, [](const std::any& e) { return e.type() == typeid(LeagueData); });
  }
  void InitLeagueInfoItem(TLeague& item, int index) {
    const auto* league = std::any_cast<LeagueData>(&EntryAt(index));
    if (!league) throw InvalidCastError("Entry " + std::to_string(index) + " is no league header");
    item.Init(league->league);
  }
  std::vector<std::any>& Items() noexcept { return _items; }
  const std::vector<std::any>& Items() const noexcept { return _items; }
  const std::any& EntryAt(int index) const { return orbisk::EntryAt(_items, index); }

  // ---- Requests by ranking position.
  RankingRequest FirstRequest() {
    ++_paging;
    return Stamp({.start = -1, .limit = _itemsPerPage, .isDown = true, .isFirstLoad = true});
  }
  RankingRequest DownRequest(int bottomPosition) {
    return Stamp({.start = bottomPosition - 1, .limit = _itemsPerPage, .isDown = true, .isFirstLoad = false});
  }
  RankingRequest TopRequest(int topPosition) {
    int start = topPosition - _itemsPerPage, limit = _itemsPerPage;
    if (start < 0) {
      limit += start;
      start = 0;
    }
    return Stamp({.start = start, .limit = limit, .isDown = false, .isFirstLoad = false});
  }
  // Whether a reply to `request` is still wanted; taking it makes the direction's latest request answered.
  bool Accept(const RankingRequest& request) {
    uint64_t& latest = request.isDown ? _latestDown : _latestTop;
    if (request.paging != _paging || request.serial != latest) return false;
    latest = 0;
    return true;
  }

 protected:
  PVPRankingInfinityPagerTab() = default;
  PVPRankingInfinityPagerTab(const PVPRankingInfinityPagerTab& other)
      : Tab(other),
        _itemsContainer(other._itemsContainer),
        _infiniteScroll(other._infiniteScroll),
        _pageLoader(other._pageLoader),
        _legueInfo(other._legueInfo),
        _itemTemplate(other._itemTemplate) {}

  virtual void RequestData(bool isDown, bool isFirstLoad) {
    (void)isDown;
    (void)isFirstLoad;
  }
  virtual void InitItem(TItem& item, int index) {
    (void)item;
    (void)index;
  }
  virtual void InitLoaderDown(TLoader& loader) {
    _loader = engine::HandleOf(loader);
    loader.isCurrentShowMyTab = [this] { return IsMyTabShow(); };
    loader.type = decltype(loader.type)::Down;
    loader.OnClick = [this] { RequestData(true, false); };
    ShowLoader(loader);
  }
  virtual void InitLoaderTop(TLoader& loader) {
    _loaderTop = engine::HandleOf(loader);
    loader.type = decltype(loader.type)::Top;
    loader.OnClick = [this] { RequestData(false, false); };
    ShowLoader(loader);
  }
  virtual bool IsMyTabShow() { return false; }
  void ActivateCore(const std::any& data) override {
    (void)data;
    MakeBindReadyAndRebindAll();
  }

  engine::Handle<TLoader> _loader, _loaderTop;
  int _itemsPerPage = 20;
  bool _isLoading = false;
  std::vector<std::any> _items;

 private:
  engine::Handle<engine::SceneObject> Copy(engine::SceneObject& pattern) {
    return engine::SceneCloner::Clone(pattern, _itemsContainer);
  }
  void ShowLoader(TLoader& loader) {
    loader.Object().SetActive(true);
    loader.SetLoadingState(_isLoading);
    loader.MakeBindReadyAndRebindAll();
  }
  RankingRequest Stamp(RankingRequest request) {
    request.paging = _paging;
    request.serial = ++_serial;
    (request.isDown ? _latestDown : _latestTop) = request.serial;
    return request;
  }

  uint64_t _paging = 0, _serial = 0, _latestDown = 0, _latestTop = 0;
};

}  // namespace orbisk
