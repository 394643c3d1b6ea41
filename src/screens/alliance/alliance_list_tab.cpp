/*
 * Feeds the paged alliance list. Search or a first activation fixes the keyword and starts paging,
 * RequestData asks for one page with that keyword, and the reply's alliances go to the base class,
 * whose entries InitItem and InitLoader turn into rows. CanSearch is the gate between these steps:
 * it drops when a page is asked for and returns once nothing is loading.
 */
#include "screens/alliance/alliance_list_tab.h"

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/alliance/alliance_windows.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Rows are placed by these heights; their width follows the list.
constexpr float kCardHeight = 240;
constexpr float kLoaderHeight = 120;

}  // namespace

using Self = Alliance_ListTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Base>()
      .Property("CanSearch", &Self::CanSearch)
      .Property("SearchText", &Self::SearchText)
      .Property("ShowLoading", &Self::ShowLoading)
      .Property("ShowEmpty", &Self::ShowEmpty)
      .Action("SearchInfoText", &Self::SearchInfoText)
      .Action("Search", &Self::Search);
}

int Self::LoadedCount() const {
  int count = 0;
  // The load-more row sits among the entries, so it is left out of the count.
  for (const auto& entry : Items()) count += IsLoaderEntry(entry) ? 0 : 1;
  return count;
}

std::string Self::SearchInfoText(const std::string& localeId) const {
  return Format(LocalizationTerms::Get(localeId), LoadedCount());
}

void Self::ActivateCore(const std::any& data) {
  if (const auto* info = std::any_cast<Ref<AllianceInfo>>(&data); info && *info && ParentWindow())
    ParentWindow()->SetLocalizedTitle((*info)->AllianceName.Value());
  auto& alliances = State().AlliancesManager();
  // Once the player is expelled, every window closes, not just this tab.
  alliances.SubscribeOnExpelFromAlliance(Activation(), [this] {
    if (GenericWindow* window = ParentWindow(); window && window->Manager()) window->Manager()->CloseAll();
  });
  // Redraws the rows at the current scroll position, so a request sent from a card shows without
  // losing the place.
  alliances.ListenOnSentSubmissionRequestsChanged(Activation(), [this] {
    if (_infiniteScroll) _infiniteScroll->RefreshContent(_infiniteScroll->GetCurrentScrollPosition());
  });
  CanSearch = !IsLoading();
  // Pages kept from an earlier activation are reused; only an empty, idle list starts paging.
  if (Items().empty() && !IsLoading()) {
    _searchedKeyword = SearchText;
    CanSearch = false;
    StartPaging();
  }
  Base::ActivateCore(data);
}

void Self::Search() {
  if (!CanSearch) return;
  _searchedKeyword = SearchText;
  CanSearch = false;
  StartPaging();
  RebindAll();
}

void Self::RequestData() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  const PageRequest page = PageToRequest();
  CanSearch = false;
  RebindAll();
  auto request = MakeRef<GetAlliancesRequest>();
  request->Start = page.start;
  request->Limit = page.limit;
  request->SearchKeyWord = _searchedKeyword;
  rpc->GetAlliancesListExtended(request)->Then(Activation(), [this, page](const Ref<AllianceList>& reply) {
    // A failed reply ends the loading only if its page is still the current one; a late failure
    // must not stop a newer request.
    if (!reply && page.page == CurrentPage()) _isLoading = false;
    if (reply) {
      std::vector<std::any> entries;
      for (const auto& info : reply->List) {
        if (info) entries.emplace_back(info);
      }
      // Counted before the page is applied. With 20 loaded, 20 more arriving and TotalFound 45, 40
      // differs from 45 and more remain; 5 more make 45 and end the list.
      const int loaded = LoadedCount() + static_cast<int>(entries.size());
      ApplyPage(page, entries, reply->TotalFound != loaded);
    }
    CanSearch = !IsLoading();
    RebindAll();
  });
}

void Self::InitItem(GenericAllianceInfoWidget& item, int index) {
  AllianceWindows::FillWidth(item.Object(), kCardHeight);
  item.Object().SetActive(true);
  const auto* info = std::any_cast<Ref<AllianceInfo>>(&EntryAt(index));
  if (info && *info) item.Initialize(*info, false, false);
}

void Self::InitLoader(PageLoader& loader) {
  Base::InitLoader(loader);
  AllianceWindows::FillWidth(loader.Object(), kLoaderHeight);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Alliance_ListTab)
