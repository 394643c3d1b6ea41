/*
 * Shows the player's gems and relic fragments as lists that are rebuilt whole when a matching
 * inventory change arrives. ActivateCore subscribes and calls Renew, which clears the container,
 * reads the inventory, sorts, fills the rows and rebinds. The gem tab works in two modes, chosen
 * by the data it is opened with: plain viewing, or picking a gem to insert. The fragments tab adds
 * a selection, kept in currentfullId, from which the fuse button, the pictures and the result are
 * derived. Its row subscriptions live in _rows, which has to be renewed together with the rows.
 */
#include "screens/hero/workshop_cache_tabs.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/inventory_item_texts.h"
#include "net/action_service_client.h"
#include "protocol/city/item_id.h"
#include "state/client_inventory.h"
#include "state/inventory_goods.h"
#include "state/player_state.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/scroll_to_top.h"
#include "ui/widgets/game/generic_item_fragment_relic.h"
#include "ui/widgets/game/generic_item_gem_widget.h"
#include "ui/widgets/game/generic_item_list_widget.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// A null change, null items and empty ids count as no gem, so such changes do not rebuild the
// list.
bool AnyGem(const Ref<InventoryItems>& changed) {
  return changed && std::ranges::any_of(changed->Items, [](const Ref<InventoryItem>& item) {
           return item && !item->Itemid.Value().empty() && ItemId(item->Itemid.Value()).Kind() == ItemKind::Gem;
         });
}

bool RarerFirstThenById(const Ref<InventoryItem>& a, const Ref<InventoryItem>& b) {
  const ItemId x(a->Itemid.Value());
  const ItemId y(b->Itemid.Value());
  if (x.Rarity() != y.Rarity()) return x.Rarity() > y.Rarity();
  return x.CroppedId() < y.CroppedId();
}

}  // namespace

using Cache = Workshop_CacheTab;

void Cache::Describe(engine::Members<Cache>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Cache::_itemTemplate)
      .Property("HaveItems", &Cache::HaveItems)
      .Property("ShowMaxGemWarning", &Cache::ShowMaxGemWarning)
      .Property("ShowDuplicatesWarning", &Cache::ShowDuplicatesWarning);
}

bool Cache::OpenForInsert(const Data& openData) { return WidgetServices::OpenTab(WindowId::GemsCache, 0, openData); }

// Rarer gems come first, then larger stacks, then the lower CroppedId. Two gems of one rarity with
// counts 2 and 7 are shown 7 first, whatever their ids.
void Cache::SortForInfo(std::vector<Ref<InventoryItem>>& gems) {
  std::ranges::stable_sort(gems, [](const Ref<InventoryItem>& a, const Ref<InventoryItem>& b) {
    const ItemId x(a->Itemid.Value());
    const ItemId y(b->Itemid.Value());
    if (x.Rarity() != y.Rarity()) return x.Rarity() > y.Rarity();
    if (a->Count != b->Count) return a->Count > b->Count;
    return x.CroppedId() < y.CroppedId();
  });
}

// Leaves out gems above the allowed rarity and those whose CroppedId already sits in the target
// item; with no target item only the rarity counts. The list is taken by value, so the caller's
// own is changed only if it is assigned back.
std::vector<Ref<InventoryItem>> Cache::ForInsertion(std::vector<Ref<InventoryItem>> gems, const Data& data) {
  std::erase_if(gems, [&](const Ref<InventoryItem>& gem) {
    const ItemId id(gem->Itemid.Value());
    if (static_cast<std::int32_t>(id.Rarity()) > static_cast<std::int32_t>(data.MaxGemRarity)) return true;
    return data.InsertionTargetItem &&
           std::ranges::any_of(data.InsertionTargetItem->InsertedGems, [&](const Ref<GemSlot>& slot) {
             // A slot without a GemId is empty and rules nothing out.
             return slot && slot->GemId && ItemId(slot->GemId->Id).CroppedId() == id.CroppedId();
           });
  });
  std::ranges::stable_sort(gems, RarerFirstThenById);
  return gems;
}

void Cache::ActivateCore(const std::any& data) {
  // The pointer form of any_cast gives null for any other content, so opening without data, or
  // with data of another type, falls back to viewing and does not throw.
  const auto* record = std::any_cast<Data>(&data);
  _tabData = record ? std::optional<Data>(*record) : std::nullopt;
  _state = _tabData ? CacheTabState::InsertingGem : CacheTabState::Info;
  State().Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& changed) {
    if (AnyGem(changed)) Renew();
  });
  Renew();
}

// The rows are cleared before the base class closes the tab, so the next opening starts from an
// empty container.
void Cache::OnClose() {
  AnItemsPanel::ClearContainer(ItemsContainer());
  AnItemsTab::OnClose();
}

void Cache::Renew() {
  AnItemsPanel::ClearContainer(ItemsContainer());
  auto gems = _tabData ? InventoryGoods::GetGems(State().Inventory(), Game::Data(), _tabData->gemType)
                       : InventoryGoods::GetGems(State().Inventory());
  // Set before the insertion filter runs: it tells whether there are gems of the wanted type, so
  // it can be true while the filtered list is empty.
  HaveItems = !gems.empty();
  if (_tabData) {
    gems = ForInsertion(std::move(gems), *_tabData);
  } else {
    SortForInfo(gems);
  }
  // The rows are filled from the member and not from the local list, which ends with this call.
  _listed = gems;
  if (_itemTemplate) {
    FillItems<GenericItemWidget, Ref<InventoryItem>>(
        _itemTemplate, _listed,
        [this](GenericItemWidget& widget, const Ref<InventoryItem>& item) { SetupItem(widget, item); });
  }
  ScrollToTopOnceLaidOut(*this);
  MakeBindReadyAndRebindAll();
}

void Cache::SetupItem(GenericItemWidget& widget, const Ref<InventoryItem>& item) {
  widget.Init(*item, false);
  widget.MakeBindReadyAndRebindAll();
  // The two taps differ in what they capture. Inserting takes a copy of the action and does not
  // need the tab; viewing goes through the tab and checks its handle. Both last as long as the
  // widget exists.
  const auto self = engine::HandleOf(*this);
  if (_state == CacheTabState::InsertingGem && _tabData) {
    const auto insert = _tabData->InsertAction;
    widget.AddClick(widget.Existence(), [item, insert] {
      WidgetServices::OpenPopup(PopupId::GemInfoPopUp, GemInfoData{.Gem = item, .InsertAction = insert});
    });
  } else {
    widget.AddClick(widget.Existence(), [self, item] {
      if (self) self->ShowGemInfo(item);
    });
  }
}

void Cache::ShowGemInfo(const Ref<InventoryItem>& item) {
  WidgetServices::OpenPopup(PopupId::GemInfoPopUp, GemInfoData{.Gem = item});
}

// The PC stash.

void Workshop_CacheStandaloneTab::Describe(engine::Members<Workshop_CacheStandaloneTab>& members) {
  members.Base<Workshop_CacheTab>().Field("_gemItemTemplate", &Workshop_CacheStandaloneTab::_gemItemTemplate);
}

// Replaces the base Renew for the gem cards of this page: it lists gems of all types in viewing
// order, ignores any insertion data and gives the cards no tap here. The subscription in the base
// ActivateCore is meant to reach it through the same call.
void Workshop_CacheStandaloneTab::Renew() {
  AnItemsPanel::ClearContainer(ItemsContainer());
  auto gems = InventoryGoods::GetGems(State().Inventory());
  HaveItems = !gems.empty();
  SortForInfo(gems);
  _listed = gems;
  if (_gemItemTemplate) {
    FillItems<GenericItemGemWidget, Ref<InventoryItem>>(_gemItemTemplate, _listed,
                                                        [](GenericItemGemWidget& card, const Ref<InventoryItem>& gem) {
                                                          card.Init(gem);
                                                          card.MakeBindReadyAndRebindAll();
                                                        });
  }
  ScrollToTopOnceLaidOut(*this);
  MakeBindReadyAndRebindAll();
}

// The relic fragments.

using Fragments = Workshop_RelicsFragments;

void Fragments::Describe(engine::Members<Fragments>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Fragments::_itemTemplate)
      .Field("_onChangeEffect", &Fragments::_onChangeEffect)
      .ForCode()
      .Property("IsCanFuse", &Fragments::IsCanFuse)
      .Property("IsHaveFirstFragment", &Fragments::IsHaveFirstFragment)
      .Property("IsHaveSecondFragment", &Fragments::IsHaveSecondFragment)
      .ForCode()
      .Property("HaveFragments", &Fragments::HaveFragments)
      .Property("ResultItemName", &Fragments::ResultItemName)
      .Action("MaterialIcon", &Fragments::MaterialIcon)
      .Action("FuseCurrentFragments", &Fragments::FuseCurrentFragments)
      .Action("ShowResultnfo", &Fragments::ShowResultnfo);
}

// Drops the first eight characters, whatever they are: a ten-character id leaves its last two. An
// id of eight characters or fewer gives an empty string, where substr alone would throw on a
// shorter one.
std::string Fragments::RelicOf(const std::string& fragmentId) {
  return fragmentId.size() > 8 ? fragmentId.substr(8) : std::string();
}

// The handler is tied both to the tab's existence and to the lifetime passed in, so a row can stop
// listening before the tab goes.
void Fragments::SubscribeCurrentSelectItem(const Lifetime& lifetime, std::function<void(const std::string&)> handler) {
  _onChangeCurrentSelectItem.Add(Existence(), lifetime, std::move(handler));
}

void Fragments::RaiseCurrentSelectItem() { _onChangeCurrentSelectItem.Fire(currentfullId); }

void Fragments::ActivateCore(const std::any&) {
  // Cleared before Renew, so each activation starts with nothing selected; the refreshes that
  // follow an inventory change keep the selection.
  currentfullId.clear();
  State().Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& changed) {
    // Both sides of a fusion matter here, so a change in either gems or fragments rebuilds the
    // list.
    const bool fragmentsOrGems = changed && std::ranges::any_of(changed->Items, [](const Ref<InventoryItem>& item) {
                                   if (!item || item->Itemid.Value().empty()) return false;
                                   const ItemKind kind = ItemId(item->Itemid.Value()).Kind();
                                   return kind == ItemKind::Gem || kind == ItemKind::FragmentGem;
                                 });
    if (fragmentsOrGems) Renew();
  });
  Renew();
}

void Fragments::OnClose() {
  // Ends the row subscriptions and taps before their widgets are cleared away.
  _rows.reset();
  AnItemsPanel::ClearContainer(ItemsContainer());
  AnItemsTab::OnClose();
}

// The order matters: the old row lifetime ends and a new one starts before the fill, since
// SetupItem subscribes on it. The selection is announced only after the fill, because rows made by
// it would otherwise miss the event and not show as selected.
void Fragments::Renew() {
  AnItemsPanel::ClearContainer(ItemsContainer());
  IsCanFuse = false;
  _rows.reset();
  _rows.emplace(Lifetimes::Define(Activation()));
  auto fragments = State().Inventory().GetGemFragment();
  // Largest stacks first; the stable sort leaves equal counts in the inventory's order.
  std::ranges::stable_sort(
      fragments, [](const Ref<InventoryItem>& a, const Ref<InventoryItem>& b) { return a->Count > b->Count; });
  _listed = fragments;
  HaveFragments = !_listed.empty();
  if (_itemTemplate) {
    FillItems<GenericItemWidget, Ref<InventoryItem>>(
        _itemTemplate, _listed,
        [this](GenericItemWidget& widget, const Ref<InventoryItem>& item) { SetupItem(widget, item); });
  }
  CheckActivefuseButton(currentfullId);
  RaiseCurrentSelectItem();
  ScrollToTopOnceLaidOut(*this);
  MakeBindReadyAndRebindAll();
}

void Fragments::SetupItem(GenericItemWidget& widget, const Ref<InventoryItem>& item) {
  widget.Init(*item, false);
  widget.MakeBindReadyAndRebindAll();
  // Only a fragment card can show the selection. A template with another kind of widget still
  // shows its item, but gets no subscription and no tap.
  auto* card = dynamic_cast<GenericItemFragmentRelic*>(&widget);
  if (!card || !_rows) return;
  const auto row = engine::HandleOf(*card);
  // The handlers use the rows' lifetime and not the tab's, so repeated refreshes do not pile up
  // listeners for rows that have been replaced.
  SubscribeCurrentSelectItem(_rows->Lifetime(), [row](const std::string& id) {
    if (row) row->OnChangeCurrenSelectItem(id);
  });
  const std::string id(item->Itemid.Value());
  widget.AddClick(_rows->Lifetime(), [self = engine::HandleOf(*this), id] {
    if (self) self->SelectItem(id);
  });
}

// Derives all the fuse state from one fragment id; an empty id resets it. It does not rebind, so
// callers do that after it.
void Fragments::CheckActivefuseButton(const std::string& id) {
  if (id.empty()) {
    IsCanFuse = IsHaveFirstFragment = IsHaveSecondFragment = false;
    relicInventoryItem = nullptr;
    resultItem = nullptr;
    return;
  }
  relicInventoryItem = State().Inventory().GetEx(id);
  resultItem = State().Inventory().GetEx(RelicOf(id));
  // One fragment is enough to fill the first place. The second place and the button share one
  // test, the full number needed for a relic, so they switch on together.
  IsHaveFirstFragment = relicInventoryItem->Count != 0;
  IsCanFuse = IsHaveSecondFragment = relicInventoryItem->Count >= kFragmentsPerRelic;
}

void Fragments::SelectItem(const std::string& fragmentId) {
  // State first, then the event to the rows, then the rebind, so that whatever reacts reads the
  // new selection. The list is not rebuilt.
  currentfullId = fragmentId;
  CheckActivefuseButton(currentfullId);
  RaiseCurrentSelectItem();
  RebindAll();
}

std::string Fragments::ResultItemName() const {
  return resultItem && Game::HasData() ? InventoryItemEx::GetLocalizedName(Game::Data(), *resultItem) : std::string();
}

IconPreloader::Sprite Fragments::MaterialIcon(std::int32_t index) const {
  // Index 3 is the result; every other index shows the selected fragment, so the input places
  // share one picture. Nothing selected gives no picture.
  const auto& item = index == 3 ? resultItem : relicInventoryItem;
  return item ? WidgetServices::Icons().LoadIcon(*item) : nullptr;
}

void Fragments::FuseCurrentFragments() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<GemFragmentId>();
  // Sends the fragment's full id, not the relic id cut from it.
  request->Id = currentfullId;
  rpc->FuseFragmentGem(request)->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    // Success only plays the effect. The counts, the rows and the button are not touched here;
    // they follow when the inventory listener calls Renew. The reply is tied to the activation
    // that sent the request.
    if (ack && ack->Result) {
      if (_onChangeEffect) _onChangeEffect->Play();
      return;
    }
    // A missing reply is shown as an error too, with a default message id.
    WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
  });
}

void Fragments::ShowResultnfo() {
  // With no fragment selected there is no result, and the tap does nothing.
  if (!resultItem) return;
  WidgetServices::OpenPopup(PopupId::GemInfoPopUp, GemInfoData{.Gem = resultItem});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Workshop_CacheTab)
ORBISK_REGISTER_COMPONENT(orbisk::Workshop_CacheStandaloneTab)
ORBISK_REGISTER_COMPONENT(orbisk::Workshop_RelicsFragments)
