/*
 * Asks for a yes or no on dismissing one batch of wounded and sends the yes to the server. Show
 * takes the batch, lists its units and starts listening for army changes, which close the popup
 * once the batch is no longer queued. Confirm locks itself with _sending until the answer comes;
 * while it is set, the listener leaves closing to that answer.
 */
#include "screens/hospital/kill_wounded_content.h"

#include <algorithm>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void KillWoundedContent::Describe(engine::Members<KillWoundedContent>& members) {
  members.Base<PopupContent>()
      .Field("_troopsContainer", &KillWoundedContent::_troopsContainer)
      .Field("_troopItem", &KillWoundedContent::_troopItem)
      .Property("Question", &KillWoundedContent::Question)
      .Property("CanConfirm", &KillWoundedContent::CanConfirm)
      .Action("Confirm", &KillWoundedContent::Confirm)
      .Action("Cancel", &KillWoundedContent::Cancel);
}

std::uint64_t KillWoundedContent::Units() const {
  std::uint64_t units = 0;
  // A missing batch counts as 0 units, which also turns CanConfirm off.
  if (!_batch || !_batch->InProgress) return units;
  for (const auto& troop : _batch->InProgress->Troops) units += troop ? troop->Amount : 0;
  return units;
}

std::string KillWoundedContent::Question() const {
  return Format(LocalizationTerms::Get("KillWoundedContentText"), DataFormatEx::ToCommaString(Units()));
}

bool KillWoundedContent::BatchInQueue() const {
  if (!_batch || !_batch->TimerId) return false;
  const auto& queue = State().UserArmy().HealingQueue();
  return std::ranges::any_of(queue, [&](const Ref<AutoHealArmyData>& batch) {
    // Batches are matched by timer id, not by object, so a queue rebuilt with new objects still
    // finds the same batch. A batch without a timer counts as gone.
    return batch && batch->TimerId && batch->TimerId->Id.Value() == _batch->TimerId->Id.Value();
  });
}

void KillWoundedContent::Show(const std::any& data) {
  const auto* record = std::any_cast<Data>(&data);
  // Data of another type, or without a batch, leaves before anything is changed or shown.
  if (!record || !record->Batch) return;
  _batch = record->Batch;
  // A new question must not start locked by the one before it.
  _sending = false;
  std::vector<Ref<Troop>> troops;
  if (_batch->InProgress) troops = _batch->InProgress->Troops;
  AnItemsPanel::RefillItems<TroopItem, Ref<Troop>>(_troopsContainer, _troopItem, troops,
                                                   [](TroopItem& row, const Ref<Troop>& troop) {
                                                     if (troop) row.Initialize(*troop, true);
                                                   });
  // A batch healed (or dismissed elsewhere) while the question stands leaves nothing to dismiss.
  State().UserArmy().ListenArmyChange(Showing(), [this](const Ref<CityArmyChangedNotification>&) {
    if (!_sending && !BatchInQueue()) CloseSelf();
  });
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void KillWoundedContent::Confirm() {
  // CanConfirm is true only with units to dismiss, so it also proves that _batch and InProgress
  // exist for the loop below.
  if (!AcceptsInput() || !CanConfirm()) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<MultipleTroopsRequest>();
  for (const auto& troop : _batch->InProgress->Troops) {
    // The request gets copies, so it shares no troop object with the batch on display.
    if (troop) request->Troops.push_back(MakeRef<Troop>(*troop));
  }
  // Set before the call goes out: a second tap then finds CanConfirm false, and a push that
  // removes the batch doesn't close the popup ahead of the answer.
  _sending = true;
  RaisePropertyChanged("CanConfirm");
  rpc->KillWoundedUnits(request)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    if (ack && ack->Result) {
      CloseSelf();
      return;
    }
    // The lock is already released, so the button comes back and the player can try again. An
    // answer with no content shows no error text.
    RaisePropertyChanged("CanConfirm");
    if (ack) WidgetServices::ShowError(ack->ErrorMessageId);
  });
}

void KillWoundedContent::Cancel() {
  if (AcceptsInput()) CloseSelf();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::KillWoundedContent)
