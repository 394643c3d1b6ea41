/*
 * Drives two popups that take their content from player state and the server. The shield popup
 * keeps nothing itself: its bound properties read the managers afresh, change notices trigger a
 * rebind, and its one action sends a request whose reply closes the popup or shows an error. The
 * chest popup sends its request while it is being shown, stays in a loading state until OnOpened
 * runs, and then builds one view per item received.
 */
#include "screens/shop/free_shield_popup.h"

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "services/analytics/analytics.h"
#include "state/client_boosters_manager.h"
#include "state/client_free_shield_manager.h"
#include "state/player_state.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The term's text with the span in whole hours, cut toward zero.
std::string WholeHours(std::string_view term, TimeSpan span) {
  // Dividing ticks as integers drops the remainder: 90 minutes gives "1", 45 minutes gives "0".
  const std::string hours[] = {std::to_string(span.Ticks() / TimeSpan::FromHours(1).Ticks())};
  return FormatComposite(LocalizationTerms::Get(term), hours);
}

}  // namespace

// ---- The free shield.

using Shield = FreeShieldPopupContent;

void Shield::Describe(engine::Members<Shield>& members) {
  members.Base<PopupContent>()
      .Property("CanApplyShield", &Shield::CanApplyShield)
      .Property("TextDescription1", &Shield::TextDescription1)
      .Property("TextDescription2", &Shield::TextDescription2)
      .Property("ShieldTimer", &Shield::ShieldTimer)
      .Property("CooldownRuns", &Shield::CooldownRuns)
      .Property("HaveActiveShield", &Shield::HaveActiveShield)
      .Property("ActiveShieldTimer", &Shield::ActiveShieldTimer)
      .Action("ApplyShield", &Shield::ApplyShield);
}

void Shield::Show(const std::any& data) {
  // Captures a handle instead of the bare pointer, so a notice that arrives after the popup is
  // gone does nothing.
  const auto rebind = [self = engine::HandleOf(*this)] {
    if (self) self->RebindAll();
  };
  // Two sources feed the bound texts: this manager is behind CanApplyShield and ShieldTimer, the
  // boosters behind ActiveShieldTimer. Dropping either subscription would leave its part stale
  // until another rebind.
  State().FreeShieldManager().SubscribeOnFreeChestStateChanged(Showing(), rebind);
  State().Boosters().SubscribeMarkerChanged(Showing(), [rebind](const Ref<ActiveBoosterCardData>&) { rebind(); });
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

bool Shield::CanApplyShield() const { return State().FreeShieldManager().CanApplyFreeShield(); }

std::string Shield::TextDescription1() const {
  return WholeHours("FreeShield_Desc1", Game::Data().GetGameConsts().FreeShieldDuration);
}

std::string Shield::TextDescription2() const {
  return WholeHours("FreeShield_Desc2", Game::Data().GetGameConsts().FreeShieldCooldown);
}

// With no seconds to report the text is empty.
std::string Shield::ShieldTimer() const {
  const auto left = State().FreeShieldManager().SecondsLeft();
  return left ? DataFormatEx::ToTimeString(*left, false) : std::string();
}

// Three outcomes: no immunity booster gives the "no shield" text; a booster whose timer can't be
// found gives the "unavailable" text alone; otherwise the time to the timer's finish, measured
// from the game's time source, follows it.
std::string Shield::ActiveShieldTimer() const {
  const auto shield = State().Boosters().GetActiveBooster(BoostKind::AttackImmuneFlag);
  if (!shield) return LocalizationTerms::FreeShield_NoShield();
  std::string text = LocalizationTerms::FreeShield_Unavailable() + " ";
  // The booster may carry no timer id, so it is tested before it is dereferenced.
  const auto timer = shield->TimerId ? Game::Timers().GetTimerInfo(*shield->TimerId) : nullptr;
  if (timer) text += DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*timer, Game::TimeSource().Now()));
  return text;
}

void Shield::ApplyShield() {
  auto* rpc = AcceptsInput() ? WidgetServices::Rpc() : nullptr;
  if (!rpc) return;
  // On success the activation is logged before the handle is tested, so the log doesn't depend on
  // the popup still existing.
  rpc->ActivateFreeShield(MakeRef<Void>())->Then(Showing(), [self = engine::HandleOf(*this)](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      Analytics::LogActivatedShield(std::nullopt);
      if (self) self->CloseSelf();
      return;
    }
    // A null reply has no error id to pass on, so a default one stands in and the player still
    // gets an error message.
    WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
  });
}

// ---- The maintenance chest.

using Chest = MaintenanceChestContent;

void Chest::Describe(engine::Members<Chest>& members) {
  members.Base<PopupContent>()
      .Field("_itemTemplate", &Chest::_itemTemplate)
      .Field("_itemsContainer", &Chest::_itemsContainer)
      .Property("IsLoading", &Chest::IsLoading)
      .Action("ClosePopup", &Chest::ClosePopup);
}

void Chest::Show(const std::any& data) {
  reward.clear();
  // Set, and the old items cleared, before the request goes out, so that OnOpened is the last to
  // write both.
  _loading = true;
  if (_itemsContainer) AnItemsPanel::ClearContainer(_itemsContainer);
  if (auto* rpc = WidgetServices::Rpc()) {
    rpc->OpenMaintenancePrizeChest(MakeRef<Void>())
        ->Then(Showing(), [self = engine::HandleOf(*this)](const Ref<LootAck>& reply) {
          if (self) self->OnOpened(reply);
        });
  }
  PopupContent::Show(data);
  MakeBindReadyAndRebindAll();
}

// A null reply or one without a Result closes the popup. A Result with an empty Items list keeps
// it open with no cards.
void Chest::OnOpened(const Ref<LootAck>& reply) {
  _loading = false;
  // Cleared again right before filling, so the container holds the views of this reply alone.
  if (_itemsContainer) AnItemsPanel::ClearContainer(_itemsContainer);
  if (!reply || !reply->Result) {
    reward.clear();
    CloseSelf();
    return;
  }
  reward = reply->Result->Items;
  for (const auto& item : reward) {
    // A null item is skipped without ending the loop; the items after it still get their views.
    if (!item || !_itemTemplate || !_itemsContainer) continue;
    auto view = engine::SceneCloner::Clone(_itemTemplate->Object(), _itemsContainer);
    if (auto card = view->GetComponent<GenericItemWidget>()) {
      card->Init(*item, false);
      card->MakeBindReadyAndRebindAll();
    }
    // Switched on after Init and the rebind, so the card is already filled when its view becomes
    // active.
    view->SetActive(true);
  }
  RebindAll();
}

void Chest::ClosePopup() {
  reward.clear();
  CloseSelf();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::FreeShieldPopupContent)
ORBISK_REGISTER_COMPONENT(orbisk::MaintenanceChestContent)
