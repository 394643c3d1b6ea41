/*
 * Runs the watchtower's search for places on the kingdom map and the list of its level bonuses. An
 * opener stores the filter and the city's place in the shared search state; the search tab reads
 * that state when activated, asks the server for one page at a time and appends each page to its
 * list. The list then asks the tab for rows, which are cloned from one of three templates, and
 * making a row near the end asks for the next page. Filters and page counters live in the shared
 * state rather than in the tab, so the page counters must be reset before a search with new terms.
 * Answers are matched to the newest request by number, so a late one can't mix into another
 * search.
 */
#include "screens/watchtower/watchtower_tabs.h"

#include <algorithm>
#include <limits>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/city_manager.h"
#include "model/localization/localization_terms.h"
#include "protocol/map/kingdom_geometry.h"
#include "screens/watchtower/watchtower_items.h"
#include "state/client_boosts_bag.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/list_selector_navigation.h"
#include "ui/navigation/quest_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

constexpr int kBonusBands = 11;
constexpr const char* kRangeColour = "<color=#F1E2B4FF>{0}</color>";

WatchtowerSearchState& Search() { return WatchtowerSearchState::Current(); }

// A stored index outside the enum is read as Town, so callers can cast and index with the result
// without checking it again.
ELocationType SelectedType() {
  const int index = Search().selectedTypeIndex;
  return index >= 0 && index < kLocationTypeCount ? static_cast<ELocationType>(index) : ELocationType::Town;
}

// The name texts may carry a "{0}" for a level, which a bare type name has no value for. Every
// placeholder is cut out, so "Mine {0}" would become "Mine " with its space kept.
std::string NameOf(ELocationType type) {
  const std::string key = type == ELocationType::Ruins ? "RuinsList_Name" : std::string(EnumName(type)) + "_Name";
  std::string name = LocalizationTerms::Get(key);
  for (auto at = name.find("{0}"); at != std::string::npos; at = name.find("{0}")) name.erase(at, 3);
  return name;
}

// The search's opener (see WatchtowerNavigation::Open).
bool OpenSearch(std::optional<ELocationType> filter) {
  if (!Game::HasState()) return false;
  auto& search = WatchtowerSearchState::Current();
  auto& state = Game::State();
  // Both comparisons need the values of the last opening, so they are made before the search state
  // is overwritten below.
  const bool newFilter = filter && static_cast<int>(*filter) != search.selectedTypeIndex;
  const auto& city = state.MapManager().Context().User().Location();
  // Without remembered coordinates nothing counts as a move. With (10, 20) remembered, a city now
  // at (10, 21) or a city without a place does.
  const bool moved =
      search.myCoordinates && (!city || search.myCoordinates->X != city->X || search.myCoordinates->Y != city->Y);
  if (filter) search.selectedTypeIndex = static_cast<int>(*filter);
  search.myCoordinates = city ? std::optional<KingdomLocation>(*city) : std::nullopt;
  // The chosen level survives a reopening with the same type and an unmoved city; otherwise it
  // goes back to index 0, all levels.
  if (newFilter || moved) {
    search.pageCount = 0;
    search.pageLoadedCount = 0;
    search.selectedLevelIndex = 0;
  }
  search.totalFoundCount = 0;
  // The search state has been updated by this point, so the filter is kept even when the city has
  // no tower and false is returned.
  auto tower = state.City().GetCellIdOfMaxLevelBuilding(BuildingType::WatchTower);
  if (!tower) {
    // A city without a watchtower is shown the quest that builds one, as the other buildings' buttons do.
    OpenQuestThatBuilds(BuildingType::WatchTower);
    return false;
  }
  return WidgetServices::OpenTab(WindowId::Watchtower, 1, tower);
}

// The initialiser runs for its side effect while the program's static objects are set up, before a
// game state need exist; OpenSearch checks for one itself when it is called. The value is not
// read.
[[maybe_unused]] const bool kOpenerInstalled = [] {
  WatchtowerNavigation::InstallOpener(&OpenSearch);
  return true;
}();

}  // namespace

// Turns an index of the level selector into the levels asked for, both ends included. Index 0 or
// less means all levels. For towns an index stands for a band: with a step of 5, index 3 gives 5 *
// 3 - 4 = 11 to 15. The fixed 4 is the step less one, so it has to change along with
// CITY_LEVEL_STEP, and the result must agree with the labels built in InitFilters. For other types
// the index is the level itself.
ObjectLevelRange LevelRangeOf(ELocationType type, int levelIndex) {
  ObjectLevelRange range;
  if (type == ELocationType::Town) {
    range.MinimalLevel = levelIndex <= 0 ? 1 : Watchtower_NavigatorTab::CITY_LEVEL_STEP * levelIndex - 4;
    range.MaximalLevel = levelIndex <= 0 ? Watchtower_NavigatorTab::MAX_CITY_LEVEL
                                         : Watchtower_NavigatorTab::CITY_LEVEL_STEP * levelIndex;
  } else {
    range.MinimalLevel = levelIndex <= 0 ? 1 : levelIndex;
    range.MaximalLevel = levelIndex <= 0 ? Watchtower_NavigatorTab::MAX_MAP_OBJECT_LEVEL : levelIndex;
  }
  return range;
}

// These numbers choose the template in GetListItem, so the two must be changed together.
int RowKindOf(ELocationType type) {
  if (type == ELocationType::Town) return 0;
  if (type == ELocationType::Invader) return 1;
  return 2;
}

// The sort is stable, so objects at equal distances, and those without a place, keep the order in
// which the server sent them.
void SortByDistance(std::vector<Ref<WatchTowerObject>>& objects, const KingdomLocation& from) {
  auto distance = [&from](const Ref<WatchTowerObject>& obj) {
    // An object without a place goes last.
    return obj && obj->Location ? KingdomGeometry::DistanceTo(from, *obj->Location)
                                : std::numeric_limits<double>::infinity();
  };
  std::ranges::stable_sort(objects, [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
}

// ---- the search

void Watchtower_NavigatorTab::Describe(engine::Members<Watchtower_NavigatorTab>& members) {
  using Self = Watchtower_NavigatorTab;
  // The names are those that RaisePropertyChanged is called with in this tab; renaming one here
  // means renaming it there and in the templates that bind to it.
  members.Base<Tab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_itemCity", &Self::_itemCity)
      .Field("_itemGenerator", &Self::_itemGenerator)
      .Field("_itemMonster", &Self::_itemMonster)
      .Property("IsLoading", &Self::IsLoading)
      .Property("IsEmpty", &Self::IsEmpty)
      .Property("ShowBonuses", &Self::ShowBonuses)
      .Action("ToggleBonuses", &Self::ToggleBonuses)
      .Property("LocationTypeFilterValue", &Self::LocationTypeFilterValue)
      .Property("LocationLevelFilterValue", &Self::LocationLevelFilterValue)
      .Property("IsCityType", &Self::IsCityType)
      .ForCode()
      .Action("SearchRangeValue", &Self::SearchRangeValue)
      .Action("SearchResultValue", &Self::SearchResultValue)
      .Action("LocationTypeFilterClick", &Self::LocationTypeFilterClick)
      .Action("LocationLevelFilterClick", &Self::LocationLevelFilterClick)
      .Action("CheckForLoadNextPage", &Self::CheckForLoadNextPage)
      .ForCode()
      .Action("OnScrollChanged", &Self::OnScrollChanged)
      .ForCode();
}

// The map's own record comes first. The place remembered at opening stands in while the map has
// none, and a default location when neither is known.
KingdomLocation Watchtower_NavigatorTab::CityLocation() const {
  if (const auto& city = State().MapManager().Context().User().Location()) return *city;
  return Search().myCoordinates.value_or(KingdomLocation{});
}

// The position in each list is the index kept in the search state: types follow the enum's order,
// and entry 0 of both level lists is "all levels". The labels must therefore line up with
// LevelRangeOf.
void Watchtower_NavigatorTab::InitFilters() {
  _locationTypesList.clear();
  for (int i = 0; i < kLocationTypeCount; ++i) _locationTypesList.push_back(NameOf(static_cast<ELocationType>(i)));
  _levels = {LocalizationTerms::Get("AllLevels")};
  for (int level = 1; level <= MAX_MAP_OBJECT_LEVEL; ++level) {
    _levels.push_back(Format(LocalizationTerms::Get("LevelValue"), std::to_string(level)));
  }
  _cityLevels = {LocalizationTerms::Get("AllLevels")};
  for (int top = CITY_LEVEL_STEP; top <= MAX_CITY_LEVEL; top += CITY_LEVEL_STEP) {
    _cityLevels.push_back(
        Format(LocalizationTerms::Get("LevelRange"), std::to_string(top - CITY_LEVEL_STEP + 1), std::to_string(top)));
  }
}

void Watchtower_NavigatorTab::ActivateCore(const std::any&) {
  // A request left unanswered from an earlier activation would otherwise keep IsLoading set, and
  // CheckForLoadNextPage and OnScrollChanged would ask for nothing.
  IsLoading = false;
  InitFilters();
  if (_infiniteScroll) {
    _infiniteScroll->onValueChanged.AddListener(Activation(),
                                                [this](const Vector2& offset) { OnScrollChanged(offset); });
  }
  // The counters may still hold the pages of an earlier visit. At zero, the next answer counts as
  // a first page and replaces whatever is left in _items.
  ResetPaging();
  RequestNextItems();
  MakeBindReadyAndRebindAll();
  auto& state = State();
  state.BoostsBag().ListenBoostChange(Activation(), [this](const Ref<SimpleBoostsList>& boosts) {
    if (!boosts) return;
    // Other boosts don't touch the search range, so a change without this kind leaves the list and
    // its pages alone.
    const bool radius = std::ranges::any_of(boosts->Boosts, [](const Ref<SimpleBoostValue>& boost) {
      return boost && boost->Kind == BoostKind::WatchTowerRangeValue;
    });
    if (!radius) return;
    RaisePropertyChanged("SearchRangeValue");
    // Pages fetched under the old radius can't be continued under the new one, so the search
    // starts over from the first page.
    ResetPaging();
    _items.clear();
    RequestNextItems();
    RebindItems();
  });
  state.MapManager().Context().UserMarches().SubscribeOnChanged(
      Activation(), [this](const Ref<MarchInfo>& march) { OnMarchUpdated(march); });
}

void Watchtower_NavigatorTab::ToggleBonuses() {
  ShowBonuses = !ShowBonuses;
  RaisePropertyChanged("ShowBonuses");
}

// Makes the next answer a first page, which replaces the list in OnReply. The entries and the
// total found stay until then unless the caller clears them.
void Watchtower_NavigatorTab::ResetPaging() {
  Search().pageCount = 0;
  Search().pageLoadedCount = 0;
}

// Gives an empty text while InitFilters has not yet filled the list.
std::string Watchtower_NavigatorTab::LocationTypeFilterValue() const {
  const auto index = static_cast<size_t>(SelectedType());
  return index < _locationTypesList.size() ? _locationTypesList[index] : std::string();
}

const std::vector<std::string>& Watchtower_NavigatorTab::CurrentLevels() const {
  return IsCityType() ? _cityLevels : _levels;
}

// An index outside the current list, or a list not filled yet, gives an empty text.
std::string Watchtower_NavigatorTab::LocationLevelFilterValue() const {
  const auto& levels = CurrentLevels();
  const auto index = Search().selectedLevelIndex;
  return index >= 0 && static_cast<size_t>(index) < levels.size() ? levels[static_cast<size_t>(index)] : std::string();
}

bool Watchtower_NavigatorTab::IsCityType() const { return SelectedType() == ELocationType::Town; }

std::string Watchtower_NavigatorTab::SearchRangeValue(const std::string& localeID) const {
  const auto radius = BoostBagEx::GetWatchRadius(State().BoostsBag());
  return Format(LocalizationTerms::Get(localeID), Format(kRangeColour, std::to_string(radius)));
}

std::string Watchtower_NavigatorTab::SearchResultValue(const std::string& localeID) const {
  return Format(LocalizationTerms::Get(localeID), Format(kRangeColour, std::to_string(Search().totalFoundCount)));
}

// The popup's callback may run after this tab is gone, so it holds a handle and checks it instead
// of capturing this.
void Watchtower_NavigatorTab::LocationTypeFilterClick() {
  WidgetServices::OpenPopup(PopupId::ToggleListSelectorPopup,
                            ToggleListSelectorData{.Title = LocalizationTerms::Get("LocationType"),
                                                   .Values = _locationTypesList,
                                                   .SelectedItem = Search().selectedTypeIndex,
                                                   .OnSelectAction = [self = engine::HandleOf(*this)](int item) {
                                                     if (self) self->OnLocationTypeFilterChange(item);
                                                   }});
}

void Watchtower_NavigatorTab::LocationLevelFilterClick() {
  WidgetServices::OpenPopup(
      PopupId::ToggleListSelectorPopup,
      ToggleListSelectorData{.Title = LocalizationTerms::Get(IsCityType() ? "ChooseTownLevel" : "ChooseLocationLevel"),
                             .Values = CurrentLevels(),
                             .SelectedItem = Search().selectedLevelIndex,
                             .OnSelectAction = [self = engine::HandleOf(*this)](int item) {
                               if (self) self->OnLocationLevelFilterChange(item);
                             }});
}

// Choosing the type already selected is ignored, so the list isn't fetched again.
void Watchtower_NavigatorTab::OnLocationTypeFilterChange(int selectedItem) {
  if (selectedItem == Search().selectedTypeIndex || selectedItem < 0 || selectedItem >= kLocationTypeCount) return;
  _items.clear();
  Search().selectedTypeIndex = selectedItem;
  // An index doesn't carry over between types: with a town step of 5, index 3 is levels 11 to 15
  // for towns but level 3 for anything else.
  Search().selectedLevelIndex = 0;
  ResetPaging();
  RaisePropertyChanged("LocationTypeFilterValue");
  RaisePropertyChanged("IsCityType");
  RebindItems();
  // The entries were cleared above, so rebuilding now takes the old type's rows off the screen
  // while the new search loads.
  if (_infiniteScroll) _infiniteScroll->RebuildContent();
  // The choice closes the selector: the new search starts now.
  CheckForLoadNextPage();
}

// Unlike a change of type, this leaves the old entries in place until the first page of the new
// search replaces them in OnReply. The row template stays the same, so they can still be drawn.
void Watchtower_NavigatorTab::OnLocationLevelFilterChange(int selectedItem) {
  if (selectedItem == Search().selectedLevelIndex || selectedItem < 0 ||
      static_cast<size_t>(selectedItem) >= CurrentLevels().size())
    return;
  Search().selectedLevelIndex = selectedItem;
  ResetPaging();
  RebindItems();
  CheckForLoadNextPage();
}

void Watchtower_NavigatorTab::RebindItems() {
  RaisePropertyChanged("SearchResultValue");
  RaisePropertyChanged("LocationLevelFilterValue");
  RaisePropertyChanged("IsEmpty");
}

void Watchtower_NavigatorTab::OnScrollChanged(Vector2) {
  if (IsLoading || !_infiniteScroll) return;
  // The comparison is exact: a position just short of 1.0f asks for nothing.
  if (Search().pageLoadedCount < Search().pageCount && _infiniteScroll->VerticalNormalizedPosition() == 1.0f) {
    RequestNextItems();
  }
}

void Watchtower_NavigatorTab::CheckForLoadNextPage() {
  // After ResetPaging both counters are 0, and 0 >= 0 lets the first page be asked for; a strict
  // comparison would block every new search.
  if (!IsLoading && Search().pageCount >= Search().pageLoadedCount) RequestNextItems();
}

// Asks for the page after those already loaded. Without a connection object it returns before
// touching any state, so IsLoading isn't left set with no answer to clear it.
void Watchtower_NavigatorTab::RequestNextItems() {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  IsLoading = true;
  RaisePropertyChanged("IsLoading");
  RaisePropertyChanged("IsEmpty");
  // Both callbacks carry this number, and a newer request makes them stale. It has to be raised
  // before the call is sent.
  const auto requestId = ++_requestId;
  // The type is fixed at the time of the request, and GetItemType reads this copy, so the rows'
  // kind follows the search that was sent and not a filter chosen since.
  _selectedLocationType = SelectedType();
  const auto query = QueryOf(_selectedLocationType);
  auto request = MakeRef<WatchTowerRequest>();
  request->ObjectType = static_cast<std::int32_t>(query.objectType);
  request->GeneratorKind = static_cast<std::int32_t>(query.generatorKind);
  request->GeneratorIsMonsterHideout = query.monsterHideout;
  // Pages are counted from 0, so the number of pages loaded is also the number of the next one.
  request->PageNumber = Search().pageLoadedCount;
  request->Range = MakeRef<ObjectLevelRange>(LevelRangeOf(_selectedLocationType, Search().selectedLevelIndex));
  rpc->GetWatchTowerObjects(request)->Then(
      Activation(), [this, requestId](const Ref<WatchTowerObjects>& reply) { OnReply(requestId, reply); },
      [this, requestId](const std::exception_ptr&) {
        // A refused search shows what was found before rather than loading for ever.
        if (requestId != _requestId) return;
        // The page counter is left as it was, so a later request asks for the same page again.
        IsLoading = false;
        RaisePropertyChanged("IsLoading");
        RaisePropertyChanged("IsEmpty");
      });
}

void Watchtower_NavigatorTab::OnReply(std::uint32_t requestId, const Ref<WatchTowerObjects>& reply) {
  // Only the newest request's answer counts; the others leave the list as it is.
  if (requestId != _requestId) return;
  IsLoading = false;
  RaisePropertyChanged("IsLoading");
  auto& search = Search();
  // Taken before the counter is raised below; afterwards the first page could no longer be told
  // from the others.
  const bool firstPage = search.pageLoadedCount == 0;
  if (firstPage) _items.clear();
  // A null answer adds nothing and keeps the old page count and total. On a first page the list is
  // already empty by then.
  if (reply) {
    std::vector<Ref<WatchTowerObject>> page;
    for (const auto& obj : reply->Objects) {
      if (obj) page.push_back(obj);
    }
    // Each page is sorted by itself and appended, so entries already shown don't move when another
    // page arrives. A later page may hold an object nearer than the end of the one before.
    SortByDistance(page, CityLocation());
    _items.insert(_items.end(), page.begin(), page.end());
    search.pageCount = reply->PagesCount;
    search.totalFoundCount = reply->TotalFound;
  }
  // Raised for a null or empty answer too. For a new search with no pages this goes from 0 to 1,
  // and since 0 >= 1 is false, CheckForLoadNextPage and GetListItem don't ask again and again.
  if (search.pageCount >= search.pageLoadedCount) ++search.pageLoadedCount;
  if (_infiniteScroll && firstPage) {
    // A new search starts at its first entry.
    _infiniteScroll->SetScrollIndexOnDelayedRefreshContent(0);
    _infiniteScroll->RebuildContent();
  } else {
    // A further page keeps the player's scroll position.
    Refresh();
  }
  RebindItems();
}

void Watchtower_NavigatorTab::Refresh() {
  // Refilled at the place shown, in the list's next frame.
  if (_infiniteScroll) _infiniteScroll->SetMarkForRefresh(true);
}

int Watchtower_NavigatorTab::GetItemType(int) { return RowKindOf(_selectedLocationType); }

// Called by a row whose object has gone from the map. A null location matches nothing, and the
// list is redrawn just when an entry was really removed. The total found stays as the server gave
// it.
void Watchtower_NavigatorTab::RemoveItemAt(const Ref<KingdomLocation>& location) {
  // By place, not by list index: the list may have changed since the row was made.
  const auto before = _items.size();
  std::erase_if(_items, [&location](const Ref<WatchTowerObject>& obj) {
    return obj && obj->Location && location && obj->Location->X == location->X && obj->Location->Y == location->Y;
  });
  if (_items.size() == before) return;
  Refresh();
  RebindItems();
}

engine::Handle<engine::SceneObject> Watchtower_NavigatorTab::GetListItem(
    int index, int itemType, const engine::Handle<engine::SceneObject>& view) {
  // An empty handle tells the caller there is no row for this index, which can happen when entries
  // were removed after the list was last laid out.
  if (index < 0 || static_cast<size_t>(index) >= _items.size() || !_items[static_cast<size_t>(index)]) return {};
  engine::Handle<WatchtowerItem> templateRow;
  if (itemType == 0) templateRow = engine::Handle<WatchtowerItem>(_itemCity);
  if (itemType == 1) templateRow = engine::Handle<WatchtowerItem>(_itemMonster);
  if (itemType == 2) templateRow = engine::Handle<WatchtowerItem>(_itemGenerator);
  if (!templateRow || !_infiniteScroll) return {};
  // A row is made for one object: the old view goes with whatever it still waits for.
  if (view) view->Destroy();
  auto made = engine::SceneCloner::Clone(templateRow->Object(), _infiniteScroll->content);
  if (made->IsRect()) {
    // Every row is of one height; its width is the list's.
    auto size = made->Transform().SizeDelta();
    size.y = kRowHeight;
    made->Transform().SetSizeDelta(size);
  }
  auto row = made->GetComponent<WatchtowerItem>();
  if (!row) return made;
  // A copy of the reference keeps the object alive through Init even if _items changes meanwhile.
  const auto obj = _items[static_cast<size_t>(index)];
  row->Init(*obj);
  // The callback keeps the place and a handle to the tab, so it still finds the right entry after
  // the list was sorted or shortened, and does nothing once the tab is gone.
  row->OnItemDestroy = [self = engine::HandleOf(*this), location = obj->Location] {
    if (self) self->RemoveItemAt(location);
  };
  const int visible = _infiniteScroll ? static_cast<int>(_infiniteScroll->VisibleObjs().size()) : 0;
  // The next page is asked for as soon as a row of the last screenful is made. With 40 entries and
  // 8 visible, that is index 32 or later. RequestNextItems sets IsLoading, so the other rows made
  // in the same pass don't ask once more.
  if (index >= GetItemCount() - visible && !IsLoading && Search().pageCount >= Search().pageLoadedCount) {
    RequestNextItems();
  }
  return made;
}

// Passes the change to the rows on screen; a view that has been destroyed or has no row component
// is skipped.
void Watchtower_NavigatorTab::OnMarchUpdated(const Ref<MarchInfo>& march) {
  if (!_infiniteScroll) return;
  for (const auto& info : _infiniteScroll->VisibleObjs()) {
    if (!info.obj) continue;
    if (auto row = info.obj->GetComponent<WatchtowerItem>()) row->OnMarchUpdated(march);
  }
}

// ---- the bonus bands

std::vector<WatchtowerBonus> WatchtowerBonuses(std::int32_t level) {
  std::vector<WatchtowerBonus> list;
  for (int band = 0; band < kBonusBands; ++band) {
    // Bands start at odd levels: 1, 3, 5 and so on up to 21 for the eleventh.
    const int a = 2 * band + 1;
    WatchtowerBonus bonus;
    // A band counts as reached from its first level: at level 3 the band "3-4" is reached and
    // "5-6" is not. Level 0 reaches none.
    bonus.isReached = a <= level;
    // The last band has no second level, so it reads "21" and not "21-22".
    bonus.levels = band + 1 < kBonusBands ? std::to_string(a) + "-" + std::to_string(a + 1) : std::to_string(a);
    // The key ends in the band's first level, so each band needs a text under its odd number, from
    // WatchtowerBonusDescription1 to WatchtowerBonusDescription21.
    bonus.localeId = "WatchtowerBonusDescription" + std::to_string(a);
    list.push_back(std::move(bonus));
  }
  return list;
}

void Watchtower_DetailInfoTabItem::Describe(engine::Members<Watchtower_DetailInfoTabItem>& members) {
  using Self = Watchtower_DetailInfoTabItem;
  members.Property("LevelIsReached", &Self::LevelIsReached)
      .Property("Level", &Self::Level)
      .Property("BonusDescription", &Self::BonusDescription);
}

void Watchtower_DetailInfoTabItem::Initialize(bool levelIsReached, std::string levels,
                                              const std::string& localeIdBonusDescription) {
  LevelIsReached = levelIsReached;
  Level = std::move(levels);
  BonusDescription = LocalizationTerms::Get(localeIdBonusDescription);
  // The bindings are made ready after the three fields are set, so the row first shows its real
  // values.
  MakeBindReadyAndRebindAll();
}

void Watchtower_DetailInfoTab::Describe(engine::Members<Watchtower_DetailInfoTab>& members) {
  members.Base<AnItemsTab>().Field("_itemTemplate", &Watchtower_DetailInfoTab::_itemTemplate);
}

void Watchtower_DetailInfoTab::ActivateCore(const std::any&) { PrepareList(); }

// The list is built on enabling as well as on activation, so a tower upgraded while the tab was
// hidden shows its new level.
void Watchtower_DetailInfoTab::OnEnabled() {
  AnItemsTab::OnEnabled();
  PrepareList();
}

void Watchtower_DetailInfoTab::PrepareList() {
  std::int32_t level = 0;
  // Enabled on a stage without a game too: the bonuses of level 0 then.
  if (Game::HasState()) {
    // A city without a watchtower keeps level 0, and every band is then shown as not reached.
    if (auto tower = Game::State().City().GetMaxLevelBuildingByType(BuildingType::WatchTower)) level = tower->Level;
  }
  _list = WatchtowerBonuses(level);
  if (_itemTemplate && _itemsContainer) {
    AnItemsPanel::PinToTop(_itemsContainer);
    // PrepareList can run twice in a row, from ActivateCore and OnEnabled; without clearing, the
    // rows would be added a second time.
    AnItemsPanel::ClearContainer(_itemsContainer);
    FillItems<Watchtower_DetailInfoTabItem, WatchtowerBonus>(
        _itemTemplate, _list, [](Watchtower_DetailInfoTabItem& row, const WatchtowerBonus& bonus) {
          row.Initialize(bonus.isReached, bonus.levels, bonus.localeId);
        });
  }
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

// The three components with a Describe in these sources' tabs are registered here, by their full
// names because the namespace is already closed.
ORBISK_REGISTER_COMPONENT(orbisk::Watchtower_NavigatorTab)
ORBISK_REGISTER_COMPONENT(orbisk::Watchtower_DetailInfoTab)
ORBISK_REGISTER_COMPONENT(orbisk::Watchtower_DetailInfoTabItem)
