/*
 * Holds two separate bindable components. BankItem reads the price once in Init and computes its
 * other texts and pictures from the offer when they are asked for. BankUpdateOffersItem is a small
 * state machine driven by OnUpdate: while the shared flag is on it waits for the next automatic
 * refresh, and while it is off it waits for the pause to end. UpdateOffers moves it into the
 * pause, whether called by the button or by the timer, and it does nothing by itself until Init
 * has run.
 */
#include "screens/shop/bank/bank_item.h"

#include "core/enum_names.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/messages.h"
#include "screens/shop/bank/bank_refresh_pause.h"
#include "services/purchases/purchase_service.h"
#include "state/bank_offers_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// ---- The gold pack.

void BankItem::Describe(engine::Members<BankItem>& members) {
  members.Property("GoldAmount", &BankItem::GoldAmount)
      .Property("FreeGoldAmount", &BankItem::FreeGoldAmount)
      .Property("Price", &BankItem::Price)
      .ForCode()
      .Property("IsPriceAvailable", &BankItem::IsPriceAvailable)
      .ForCode()
      .Property("GoldPackImagePath", &BankItem::GoldPackImagePath)
      .Property("Description", &BankItem::Description);
}

void BankItem::Init(const Ref<BankOffer>& item) {
  _item = item;
  const auto* store = PurchaseService::Current();
  // The price stays null without a store, an offer or a price text, and both Price and
  // IsPriceAvailable read this one value. It is not asked for again until the next Init.
  _price = store && _item ? store->PriceText(*_item) : std::nullopt;
  MakeBindReadyAndRebindAll();
}

std::string BankItem::GetFreeGoldAmount(const std::string& localizationKey) const {
  return Format(LocalizationTerms::Get(localizationKey), _item ? _item->FreeGold : 0);
}

std::string BankItem::GoldAmount() const { return _item ? Format("{0:N0}", _item->GoldPackGold) : std::string(); }

std::string BankItem::FreeGoldAmount() const {
  // No free gold gives an empty text rather than a zero with its label.
  if (!_item || _item->FreeGold == 0) return {};
  return Format("{0} {1}", _item->FreeGold, LocalizationTerms::Get("Free"));
}

IconPreloader::Sprite BankItem::GoldPackImagePath() const {
  return _item ? WidgetServices::Icons().LoadGoldPackIcon(*_item) : nullptr;
}

std::string BankItem::Description() const {
  if (!_item) return {};
  // The enumerator's name is part of the localization key, so renaming one changes the term that
  // is looked up.
  return LocalizationTerms::Get(Format("Product{0}_Desc", EnumName(_item->BundleType2)));
}

// ---- The refresh strip.

void BankUpdateOffersItem::Describe(engine::Members<BankUpdateOffersItem>& members) {
  members.Property("IsUpdateEnabled", &BankUpdateOffersItem::IsUpdateEnabled)
      .Property("RefreshDisabledText", &BankUpdateOffersItem::RefreshDisabledText)
      .Property("RefreshEnabledText", &BankUpdateOffersItem::RefreshEnabledText)
      .Action("UpdateOffers", &BankUpdateOffersItem::UpdateOffers);
}

LocalTicks BankUpdateOffersItem::Now() { return Game::TimeSource().Now(); }

void BankUpdateOffersItem::Init(std::int64_t nextUpdateTime, std::function<void()> onUpdateOffers,
                                std::function<void()> onRefreshEnabled) {
  // Given in ticks on the same clock as Now(), since OnUpdate compares the two directly.
  _refreshingDisabledTime = LocalTicks(nextUpdateTime);
  // Counted from this call, so that each new Init starts the wait over.
  _nextAutoRefreshTime = Now().AddSeconds(kAutoRefreshSeconds);
  _action = std::move(onUpdateOffers);
  _enabled = std::move(onRefreshEnabled);
  _initialized = true;
  MakeBindReadyAndRebindAll();
}

void BankUpdateOffersItem::OnUpdate() {
  // Comes before State() and Now(), as frames can arrive before Init or while the game has no
  // state or time source.
  if (!_initialized || !Game::HasState() || !Game::HasTimeSource()) return;
  auto& bank = State().BankOffersManager();
  const LocalTicks now = Now();
  // Traced from an Init at second 0 with the flag on and no tap: UpdateOffers runs at 180 and sets
  // the pause to end at 190. The first frame past 190 turns the flag on again and sets the next
  // refresh 180 seconds later, at about 370.
  if (bank.IsOffersRefreshEnabled() && now >= _nextAutoRefreshTime) {
    UpdateOffers();
    return;
  }
  // The flag may have been turned off elsewhere; the pause then ends by the time given to Init or
  // set by the last UpdateOffers.
  if (!bank.IsOffersRefreshEnabled() && _refreshingDisabledTime < now) {
    bank.SetIsOffersRefreshEnabled(true);
    // Set anew here because the old time has passed after an automatic refresh, and the next frame
    // would otherwise refresh again at once.
    _nextAutoRefreshTime = now.AddSeconds(kAutoRefreshSeconds);
    RebindAll();
    if (_enabled) _enabled();
  }
}

void BankUpdateOffersItem::UpdateOffers() {
  // The end time and the flag are both set before _action runs, so whatever the callback rebinds
  // already sees the pause.
  _refreshingDisabledTime = Now().AddSeconds(kRefreshPauseSeconds);
  State().BankOffersManager().SetIsOffersRefreshEnabled(false);
  if (_action) _action();
  RebindAll();
}

bool BankUpdateOffersItem::IsUpdateEnabled() const { return State().BankOffersManager().IsOffersRefreshEnabled(); }

std::string BankUpdateOffersItem::RefreshDisabledText() const {
  return BankRefreshPause::TimeLeft(_refreshingDisabledTime, Now());
}

std::string BankUpdateOffersItem::RefreshEnabledText() const {
  return Format(LocalizationTerms::Get("OffersRefresh_Hint2"),
                DataFormatEx::ToLocalTimeString(_nextAutoRefreshTime, Now()));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BankItem)
ORBISK_REGISTER_COMPONENT(orbisk::BankUpdateOffersItem)
