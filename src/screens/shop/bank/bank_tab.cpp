/*
 * Shows the current bank offers as cards and lets the player ask the server for new ones, with a
 * pause between requests. The cards are built from the offers manager in the player's state; a
 * push of changed offers and the answer to a refresh both lead to PopulateItems, which rebuilds
 * all the cards. The marks of the card list remember which cards are unfolded, and their presence
 * tells an activation that the cards can be kept. The pause is shared by the refresh button's
 * state, the hint and the update strip.
 */
#include "screens/shop/bank/bank_tab.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/time_source.h"
#include "protocol/messages.h"
#include "screens/shop/bank/bank_item.h"
#include "screens/shop/bank/bank_purchase.h"
#include "screens/shop/bank/bundle_offer_view.h"
#include "state/bank_offers_manager.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = Bank_Tab;

namespace {

LocalTicks Now() { return Game::TimeSource().Now(); }

}  // namespace

// The availability is found as it is read, and a change of it is raised then.
void Self::RaiseRefreshChanged() const { const_cast<Self*>(this)->RaisePropertyChanged("IsRefreshEnabled"); }

// RaisePropertyChanged refers to properties by these strings, so a renamed one must be changed
// where it is raised as well.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Field("_updateStrip", &Self::_updateStrip)
      .Property("IsRefreshEnabled", &Self::IsRefreshEnabled)
      .ForCode()
      .Property("RefreshWillEnabledText", [](const Self& self) { return self.RefreshWillEnabledText().Markup(); })
      .Property("IsEmpty", &Self::IsEmpty)
      .Property("IsLoading", &Self::IsLoading);
}

void Self::OnStart() {
  AnItemsTab::OnStart();
  // The first showing may have started the pause already, and handed its end to the strip.
  if (Game::HasTimeSource()) _refresh.StartOnce(Now());
  StartRoutine(RepopulateLater(), Existence());
}

// A few frames after the first start the tab fills again, for offers that arrived while it was being made; the cards
// already show the manager's offers when none did, and are kept then.
engine::Routine Self::RepopulateLater() {
  for (int frame = 0; frame < 3; ++frame) co_await engine::NextFrame{};
  if (Game::HasState() && IsActive() && !ShowsCurrentOffers()) PopulateItems();
}

// Compares pair by pair, so the same offers in another order count as a change. Before the first
// fill the answer is no, even when the manager has no offers.
bool Self::ShowsCurrentOffers() const {
  if (!_populated) return false;
  const auto current = State().BankOffersManager().GetCurrentOffers();
  return std::ranges::equal(current, _data,
                            [](const Ref<BankOffer>& a, const Ref<BankOffer>& b) { return Same(a, b); });
}

void Self::ActivateCore(const std::any&) {
  // Comes before the strip's Init below, which is handed the end of the pause.
  _refresh.StartOnce(Now());
  State().BankOffersManager().ListenBankOffersChanged(Activation(), [this](const Ref<BankOffers>&) {
    // A push brings the offers that a running refresh was waiting for, so the loading state ends
    // here without its answer.
    _updating = false;
    PopulateItems();
  });
  if (_infiniteScroll) {
    _infiniteScroll->ListenDrag(
        Activation(), [this](const engine::PointerEvent& event) { _cards.OnStartDrag(event.position.y); },
        [this](const engine::PointerEvent& event) {
          if (_infiniteScroll) _cards.OnEndDrag(event.position.y, *_infiniteScroll);
        });
  }
  if (_updateStrip) {
    _updateStrip->Init(
        _refresh.Next().Ticks(), [this] { UpdateOffers(); },
        [this] { RaisePropertyChanged("RefreshWillEnabledText"); });
  }
  // The cards and their unfolded state have lasted since the previous activation, so a rebind is
  // enough.
  if (_cards.HasMarks()) {
    MakeBindReadyAndRebindAll();
    return;
  }
  // Made before the fill, because PopulateItems reads from the marks whether each card starts
  // unfolded.
  _cards.CreateMarks();
  if (_infiniteScroll) _infiniteScroll->RebuildContent();
  PopulateItems();
}

void Self::OnClose() {
  // Makes the next activation build the cards anew, all of them folded.
  _cards.ClearMarks();
  AnItemsTab::OnClose();
}

void Self::PopulateItems() {
  // Takes the offers before the cards are built, as the card indexes, GetListItem and
  // ShowsCurrentOffers all go by this list.
  _data = State().BankOffersManager().GetCurrentOffers();
  _populated = true;
  // An empty set leaves no card of an earlier one to be tapped: the list is rebuilt empty.
  _cards.DestroyCards();
  const auto self = engine::HandleOf(*this);
  for (std::size_t i = 0; i < _data.size() && _itemTemplate && _infiniteScroll; ++i) {
    auto object = _cards.AddCard(_itemTemplate->ObjectHandle(), _infiniteScroll->content);
    auto card = object ? object->GetComponent<BundleOfferView>() : nullptr;
    if (!card) continue;
    const int index = static_cast<int>(i);
    card->Init(_data[i], _cards.IsMarked(index));
    card->RefreshContent = [self, index] {
      if (self) self->RefreshContent(index);
    };
    // Holds the offer itself and not its index, so a tap buys what the card shows even if the list
    // has been replaced since.
    card->OnClick = [offer = _data[i]] { BankPurchase::Buy(offer); };
  }
  if (_infiniteScroll) _infiniteScroll->RebuildContent();
  MakeBindReadyAndRebindAll();
}

void Self::UpdateOffers() {
  // The pause starts with the request and not with its answer, so a slow or failed request cannot
  // be repeated at once.
  _refresh.Start(Now());
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  _updating = true;
  // Shows the loading state at once; the answer clears it again.
  RebindAll();
  rpc->UpdateOffers({})->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    _updating = false;
    // A refusal is reported, and the list is still rebuilt from what the manager holds, so the
    // player is not left with the loading state.
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
    // Marks go by index, so they are made anew before the cards they belonged to are replaced.
    if (_cards.HasMarks()) _cards.CreateMarks();
    if (_infiniteScroll) _infiniteScroll->RebuildContent();
    PopulateItems();
  });
}

void Self::RefreshContent(int index) { _cards.RefreshContent(index, _infiniteScroll.Get()); }

bool Self::IsRefreshEnabled() const {
  // Reading can itself find that the pause has ended; the change is then raised from within this
  // read.
  return _refresh.IsEnabled(Now(), [this] { RaiseRefreshChanged(); });
}

RichText Self::RefreshWillEnabledText() const {
  return _refresh.Hint(Now(), [this] { RaiseRefreshChanged(); });
}

bool Self::IsEmpty() const { return _populated && !_updating && _data.empty(); }

// The exact opposite of the first two conditions of IsEmpty, so the empty and the loading state
// cannot show together.
bool Self::IsLoading() const { return !_populated || _updating; }

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>&) {
  return _cards.GetListItem(index);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Bank_Tab)
