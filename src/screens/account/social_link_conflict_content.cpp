/*
 * Fills the two account cards from the server's answer and carries out the player's choice. Show
 * checks the data, keeps the answer and the kind, and starts with the local account selected.
 * Select moves that choice between the sides, and ApplySelection turns it into RewriteLinkedData
 * or RestoreLinkedData. Both of these work with the _kind and _response that Show stored, and do
 * nothing while there is no answer.
 */
#include "screens/account/social_link_conflict_content.h"

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "screens/account/linked_user_widget.h"
#include "screens/account/own_account.h"
#include "state/player_state.h"
#include "state/social_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void SocialLinkConflictContent::Describe(engine::Members<SocialLinkConflictContent>& members) {
  members.Base<PopupContent>()
      .Field("_fbData", &SocialLinkConflictContent::_fbData)
      .Field("_localData", &SocialLinkConflictContent::_localData)
      .Property("SocialPrivider", &SocialLinkConflictContent::SocialPrivider)
      .ForCode()
      .Property("SocialIcon",
                [](const SocialLinkConflictContent& self) { return SocialLinkKindEx::GetIconName(self._kind); })
      .Property("LocalDataIsSelected", &SocialLinkConflictContent::LocalDataIsSelected)
      .Property("LinkedDataIsSelected",
                [](const SocialLinkConflictContent& self) { return !self._localDataIsSelected; })
      .Action("SetLocalSelected", &SocialLinkConflictContent::SetLocalSelected)
      .Action("SetFbSelected", &SocialLinkConflictContent::SetFbSelected)
      .Action("RewriteLinkedData", &SocialLinkConflictContent::RewriteLinkedData)
      .ForCode()
      .Action("RestoreLinkedData", &SocialLinkConflictContent::RestoreLinkedData)
      .ForCode()
      .Action("ApplySelection", &SocialLinkConflictContent::ApplySelection);
}

void SocialLinkConflictContent::Show(const std::any& data) {
  const auto* record = std::any_cast<Data>(&data);
  // The pointer form of any_cast gives null for data of another type, so wrong data and a null
  // answer both end in the branch below.
  _response = record ? record->second : nullptr;
  if (!_response) {
    Log::Warning("The link conflict popup was opened without the linked account");
    // The base Show still runs, so that CloseSelf closes a popup that was shown.
    PopupContent::Show(data);
    CloseSelf();
    return;
  }
  _kind = static_cast<SocialLinkKind>(record->first);
  // An answer without the linked user gets an empty one, so the comparison and the card below have
  // a record to read.
  const Ref<LinkedUser> linked = _response->LinkedUser ? _response->LinkedUser : MakeRef<LinkedUser>();
  auto local = OwnLinkedUser(State());
  // Both dates of the local account come from the answer and must be set before Init passes the
  // record to its card.
  local->DateUserCreated = _response->MyDateUserCreated;
  local->DateUserLinked = _response->MyDateUserLinked;
  // Equal influences count as the current account's advantage.
  const bool linkedIsGreater = local->Influence < linked->Influence;
  // With 500 here and 800 on the linked account, the linked card is green and the local one red;
  // with 500 on both it is the other way round.
  if (_fbData) {
    _fbData->SetColorTag(linkedIsGreater ? "green" : "red");
    _fbData->Init(linked);
  }
  if (_localData) {
    _localData->SetColorTag(linkedIsGreater ? "red" : "green");
    _localData->Init(local);
  }
  // A choice left from an earlier showing is dropped before the rebind.
  _localDataIsSelected = true;
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

// The two bound properties are opposite views of one flag, so both are raised; with one alone, the
// other side would keep its old mark.
void SocialLinkConflictContent::Select(bool local) {
  _localDataIsSelected = local;
  RaisePropertyChanged("LocalDataIsSelected");
  RaisePropertyChanged("LinkedDataIsSelected");
}

void SocialLinkConflictContent::SetLocalSelected() { Select(true); }

void SocialLinkConflictContent::SetFbSelected() { Select(false); }

void SocialLinkConflictContent::ApplySelection() {
  if (_localDataIsSelected)
    RewriteLinkedData();
  else
    RestoreLinkedData();
}

void SocialLinkConflictContent::RewriteLinkedData() {
  if (!AcceptsInput() || !_response) return;
  auto link = State().SocialManager().LinkService(_kind);
  if (!link) return;
  link->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    // The popup closes when the server confirms the link. On a refusal it stays open with the
    // error, so the player can choose again; a missing ack is shown with a default error id.
    if (ack && ack->Result) return CloseSelf();
    WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
  });
}

// Unlike RewriteLinkedData this waits for no answer and does not close the popup; the social
// manager carries on from here.
void SocialLinkConflictContent::RestoreLinkedData() {
  if (!AcceptsInput() || !_response) return;
  State().SocialManager().StartRestoringProcess(_kind);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SocialLinkConflictContent)
