/*
 * Fills a list with an alliance's posts and sends posts, deletions and alliance messages to the
 * server. The tab owns the list and the chosen ids; a row receives one post through Init and
 * reports a choice through a callback, so it can be filled again with another post. Deleting from
 * a row and deleting the selection meet in one static method, and the shown list changes only when
 * a push makes the tab fetch it again. Both popups use a sending flag that blocks a second request
 * until the answer, and an answer that is no refusal closes them.
 */
#include "screens/alliance/alliance_wall.h"

#include <algorithm>

#include "core/text_format.h"
#include "core/utf8.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/input_field.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/players/user_info_ex.h"
#include "net/action_service_client.h"
#include "net/rpc_client2.h"
#include "screens/alliance/alliance_windows.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/chat/chat_utils.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ok_content.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

// Compares the ids' values, not the references. Without a game state, an author or an id the
// answer is false, so a post with no author never counts as the player's own.
bool IsPlayer(const Ref<UserInfoCropped>& user) {
  if (!Game::HasState() || !user || !user->UserId) return false;
  const auto& own = Game::State().StartUserInfo();
  return own && own->UserId && own->UserId->Id == user->UserId->Id;
}

}  // namespace

// ---- A post.

void AllianceWallMessage::Describe(engine::Members<AllianceWallMessage>& members) {
  // RaisePropertyChanged repeats some of these names as plain strings ("IsSelected", "Text"), so a
  // renamed property has to be renamed there too.
  members.Property("IsOwnMessage", &AllianceWallMessage::IsOwnMessage)
      .Property("IsSelectable", &AllianceWallMessage::IsSelectable)
      .Property("IsSelected", &AllianceWallMessage::IsSelected, &AllianceWallMessage::SetIsSelected)
      .Property("AuthorAvatar", &AllianceWallMessage::AuthorAvatar)
      .Property("AuthorName", &AllianceWallMessage::AuthorName)
      .Property("MessageDate", &AllianceWallMessage::MessageDate)
      .Property("Text", &AllianceWallMessage::Text)
      .Property("Translated", &AllianceWallMessage::Translated, &AllianceWallMessage::SetTranslated)
      .Property("MessageId", &AllianceWallMessage::MessageId)
      .ForCode()
      .Action("ToggleSelected", &AllianceWallMessage::ToggleSelected)
      .ForCode()
      .Action("DeleteMessage", &AllianceWallMessage::DeleteMessage)
      .Action("ShowUserInfo", &AllianceWallMessage::ShowUserInfo);
}

// A row is filled again for another post when the list reuses it, so the fields of the last post
// are all overwritten, the translated state included. A null message leaves an empty row that is
// neither own nor selectable.
void AllianceWallMessage::Init(const Ref<AllianceWallMessageDescriptor>& message, bool selected,
                               std::function<void(bool)> onSelect) {
  _message = message;
  _onSelect = std::move(onSelect);
  _translated = false;
  _text = message ? std::string(message->Text.Value()) : std::string();
  IsOwnMessage = message && IsPlayer(message->Author);
  bool mayDelete = false;
  // Both conditions are needed: a player with the right to delete who reads another alliance's
  // wall gets false here and can select just the own posts.
  if (Game::HasState() && message && message->AllianceMessageId) {
    auto& alliances = Game::State().AlliancesManager();
    mayDelete = alliances.AllianceActionIsAllowed(AllianceManagementActionType::DeleteWallMessage) &&
                alliances.IsMyAlliance(message->AllianceMessageId->AllianceId);
  }
  IsSelectable = mayDelete || IsOwnMessage;
  // Set directly and not through SetIsSelected, so that filling a row does not report a choice
  // back to the wall.
  _isSelected = selected && IsSelectable;
  MakeBindReadyAndRebindAll();
}

void AllianceWallMessage::SetIsSelected(bool selected) {
  // The callback gets the corrected value, not the one asked for: true on a post that is not
  // selectable becomes false, and the wall's Choose then finds nothing to change.
  _isSelected = selected && IsSelectable;
  RaisePropertyChanged("IsSelected");
  if (_onSelect) _onSelect(_isSelected);
}

IconPreloader::Sprite AllianceWallMessage::AuthorAvatar() const {
  return _message && _message->Author ? WidgetServices::Icons().LoadAvatar(*_message->Author, false) : nullptr;
}

std::string AllianceWallMessage::AuthorName() const {
  return _message && _message->Author ? std::string(_message->Author->UserName.Value()) : std::string();
}

std::string AllianceWallMessage::MessageDate() const {
  // The state is needed for the player's time zone, in which the date is written.
  if (!_message || !Game::HasState()) return {};
  return DataFormatEx::ToDateTimeString(_message->Date, Game::State().TimeZone());
}

Ref<AllianceWallMessageId> AllianceWallMessage::MessageId() const {
  return _message ? _message->AllianceMessageId : nullptr;
}

void AllianceWallMessage::DeleteMessage() {
  // The request names posts by id, so a post without one cannot be deleted. The alliance is read
  // from the post's own id, since the row knows nothing of the tab's alliance.
  if (!_message || !_message->AllianceMessageId) return;
  auto ids = MakeRef<AllianceWallMessageIds>();
  ids->AllianceId = _message->AllianceMessageId->AllianceId;
  ids->MessageIds = {_message->AllianceMessageId->Id};
  Alliance_MessageWallTab::Delete(ids);
}

void AllianceWallMessage::SetTranslated(bool translated) {
  // Setting the same value again ends here, so a second switch to the translation sends no second
  // request.
  if (translated == _translated) return;
  Translate(translated);
  _translated = translated;
}

void AllianceWallMessage::Translate(bool translated) {
  if (!_message) return;
  if (!translated) {
    // Taken from the post, because _text may hold a translation by now. An answer still on its way
    // is dropped later by its test of _translated.
    _text = std::string(_message->Text.Value());
    RaisePropertyChanged("Text");
    return;
  }
  if (!Game::HasSettings()) return;
  // The answer is shown only while the row still shows that post translated.
  ChatUtils::Translate(Game::Settings(), std::string(_message->Text.Value()),
                       [self = engine::HandleOf(*this), post = _message](std::string result) {
                         // While the answer was awaited the row may have gone, which the handle
                         // tells, may have been given another post by the list, which the pointers
                         // tell, or may have been switched back to the own text.
                         if (!self || self->_message.Get() != post.Get() || !self->_translated) return;
                         self->_text = std::move(result);
                         self->RaisePropertyChanged("Text");
                       });
}

void AllianceWallMessage::ShowUserInfo() {
  if (_message && _message->Author && !IsOwnMessage) UserInfoEx::ShowInfo(_message->Author);
}

// ---- The wall.

using Self = Alliance_MessageWallTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("MessageTemplate", &Self::MessageTemplate)
      .Property("IsAnyMessagePresent", &Self::IsAnyMessagePresent)
      .ForCode()
      .Property("ShowDeleteButton", &Self::ShowDeleteButton)
      .Property("EnableMessageButton", &Self::EnableMessageButton)
      .Property("ShowLoading", &Self::ShowLoading)
      .Property("ShowEmpty", &Self::ShowEmpty)
      .Action("WriteWallMessage", &Self::WriteWallMessage)
      .Action("DeleteSelectedMessages", &Self::DeleteSelectedMessages);
}

void Self::Open(const Ref<AllianceInfo>& allianceInfo) { AllianceWindows::OpenWall(allianceInfo); }

// The kingdoms are compared, not the alliances: a player of kingdom 7 may write on the wall of an
// alliance of kingdom 7 without being its member, but not on one of kingdom 8.
bool Self::EnableMessageButton() const {
  const auto& own = State().StartUserInfo();
  return _allianceInfo && _allianceInfo->AllianceId && own && _allianceInfo->AllianceId->KingdomId == own->KingdomId;
}

void Self::ActivateCore(const std::any& data) {
  // Reset at each activation, because the same tab can be opened again for another wall.
  _fromTheTop = true;
  _allianceInfo = nullptr;
  // The pointer form of any_cast gives null instead of throwing, so data of another type leaves no
  // alliance and GetAllianceMessages then shows the empty wall.
  if (const auto* given = std::any_cast<Ref<AllianceInfo>>(&data)) _allianceInfo = *given;
  if (GenericWindow* window = ParentWindow(); window && _allianceInfo)
    window->SetLocalizedTitle(_allianceInfo->AllianceName.Value());
  if (Game::HasRpc()) {
    // The notification's content is not read: whatever changed, the whole list is fetched again.
    // Subscribing before the first fetch leaves no gap in which a change could go unheard. The
    // handler holds a bare this and relies on Activation() to end it.
    Game::Rpc().Notifications().SubscribeAllianceWallChanged(
        Activation(), [this](const Ref<AllianceMessageWallChangedNotification>&) { GetAllianceMessages(); });
  }
  GetAllianceMessages();
  MakeBindReadyAndRebindAll();
}

void Self::GetAllianceMessages() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!_allianceInfo || !_allianceInfo->AllianceId || !rpc) {
    // No alliance to show: an empty wall.
    OnWallMessagesChanged(MakeRef<AllianceWallMessagesList>());
    return;
  }
  // Loading shows only while there are no posts, so a push does not hide a filled wall behind it.
  _loading = !IsAnyMessagePresent;
  rpc->GetAllianceWallMessages(_allianceInfo->AllianceId)
      ->Then(Activation(), [this](const Ref<AllianceWallMessagesList>& list) { OnWallMessagesChanged(list); });
}

void Self::OnWallMessagesChanged(const Ref<AllianceWallMessagesList>& list) {
  _loading = false;
  // An empty wall clears the rows of the last one.
  _posts = list ? list->Descriptors : std::vector<Ref<AllianceWallMessageDescriptor>>();
  // Nulls go before anything is counted: GetListItem reads the posts without a test, and a list
  // holding a single null has to count as empty.
  std::erase(_posts, nullptr);
  IsAnyMessagePresent = !_posts.empty();
  // The choice starts over with each list, as its ids may name posts that are gone. Cleared before
  // the refresh, because filling a row asks IsChosen.
  _messageIds.clear();
  RefreshFromTheStartOnce(_infiniteScroll, _fromTheTop);
  MakeBindReadyAndRebindAll();
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>& view) {
  // With a bad index or an unset template the view goes back untouched, and it may be null.
  if (index < 0 || index >= GetItemCount() || !MessageTemplate || !_infiniteScroll) return view;
  engine::Handle<engine::SceneObject> row = view;
  if (!row) {
    row = engine::SceneCloner::Clone(MessageTemplate->Object(), _infiniteScroll->content);
    auto& rect = row->Transform();
    // Anchors from 0 to 1 with no extra width stretch the row over the content: in one 600 wide it
    // gets (1 - 0) * 600 + 0 = 600. The vertical anchors and the height stay the template's.
    rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
    rect.SetSizeDelta({0, rect.SizeDelta().y});
  }
  row->SetActive(true);
  const auto& post = _posts[static_cast<std::size_t>(index)];
  // The callback keeps the post's id and not the index, since the same index can mean another post
  // after the next fetch.
  if (auto shown = row->GetComponent<AllianceWallMessage>()) {
    shown->Init(post, IsChosen(post->AllianceMessageId),
                [self = engine::HandleOf(*this), id = post->AllianceMessageId](bool chosen) {
                  if (self) self->Choose(id, chosen);
                });
  }
  return row;
}

void Self::WriteWallMessage() {
  // Also guards the next line: true means that the alliance and its id are there.
  if (!EnableMessageButton()) return;
  WidgetServices::OpenPopup(PopupId::AllianceWriteWallMessagePopup, _allianceInfo->AllianceId);
}

bool Self::IsChosen(const Ref<AllianceWallMessageId>& id) const {
  return id && std::ranges::any_of(_messageIds, [&id](const auto& chosen) { return chosen->Id == id->Id; });
}

void Self::Choose(const Ref<AllianceWallMessageId>& id, bool chosen) {
  // Leaving when the state is already the wanted one keeps each id in the list once, so the delete
  // request names no post twice.
  if (!id || IsChosen(id) == chosen) return;
  if (chosen) {
    _messageIds.push_back(id);
  } else {
    std::erase_if(_messageIds, [&id](const auto& kept) { return kept->Id == id->Id; });
  }
  // ShowDeleteButton depends on whether the list is empty, so the tab is bound again after each
  // change.
  RebindAll();
}

void Self::DeleteSelectedMessages() {
  if (_messageIds.empty() || !_allianceInfo) return;
  auto ids = MakeRef<AllianceWallMessageIds>();
  ids->AllianceId = _allianceInfo->AllianceId;
  // The ids are copied, so a choice changed while the question is open does not alter what gets
  // deleted.
  for (const auto& id : _messageIds) ids->MessageIds.push_back(id->Id);
  Delete(ids);
}

void Self::Delete(const Ref<AllianceWallMessageIds>& ids) {
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp,
                            YesNoContent::Data{.content = LocalizationTerms::Get("DeleteWallMessageConfirm"),
                                               .title = LocalizationTerms::Get("AttentionTitle"),
                                               .acceptEvent = [ids] {
                                                 // The client is looked up when the player accepts,
                                                 // not when the question opens, as it may be gone by
                                                 // then.
                                                 if (ActionServiceClient* rpc = WidgetServices::Rpc())
                                                   rpc->DeleteAllianceWallMessage(ids);
                                               }});
}

// ---- Writing a post.

void AllianceWriteWallMessageContent::Describe(engine::Members<AllianceWriteWallMessageContent>& members) {
  members.Base<PopupContent>()
      .Field("input", &AllianceWriteWallMessageContent::_input)
      .Property("Input", &AllianceWriteWallMessageContent::Input)
      .Property("CanPost", &AllianceWriteWallMessageContent::CanPost)
      .Action("ApplyMessage", &AllianceWriteWallMessageContent::ApplyMessage);
}

void AllianceWriteWallMessageContent::Show(const std::any& data) {
  const auto* given = std::any_cast<Ref<AllianceId>>(&data);
  // Data without an alliance id changes nothing here and does not reach the base's Show.
  if (!given || !*given) return;
  _allianceId = *given;
  if (AllianceWindows::OpenedAnew(*this)) Input.clear();
  // An answer bound to an earlier showing may never arrive; a flag left true would then block
  // posting.
  _sending = false;
  // Enter in the field posts what is written, as the Send button does; an empty field waits for words.
  if (_input) {
    if (auto field = _input->GetComponent<engine::ui::InputField>()) {
      field->onSubmit.AddListener(Showing(), [this](const std::string&) {
        // Without this test Enter in an empty field would close the popup, which is what
        // ApplyMessage does with an empty text.
        if (!Input.empty()) ApplyMessage();
      });
    }
  }
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void AllianceWriteWallMessageContent::ApplyMessage() {
  if (_sending) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (Input.empty() || !rpc) {
    CloseSelf();
    return;
  }
  auto request = MakeRef<AlliancePostWallMessageRequest>();
  request->AllianceId = _allianceId;
  request->Text = Input;
  _sending = true;
  RaisePropertyChanged("CanPost");
  rpc->PostAllianceWallMessage(request)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    RaisePropertyChanged("CanPost");
    // Only an answer whose Result is false is a refusal; a null one closes the popup as a success
    // does.
    if (ack && !ack->Result) {
      WidgetServices::ShowError(ack->ErrorMessageId);
      return;
    }
    CloseSelf();
  });
}

// ---- The message to every member.

void AllianceMessageToMembersContent::Describe(engine::Members<AllianceMessageToMembersContent>& members) {
  using M = AllianceMessageToMembersContent;
  members.Base<PopupContent>()
      .Property("Subject", &M::Subject)
      .Property("Body", &M::GetBody, &M::SetBody)
      .Property("CharCounterText", &M::CharCounterText)
      .Property("CanSend", &M::CanSend)
      .Action("OnTextChanged", &M::OnTextChanged)
      .ForCode()
      .Action("SendMessageToMembers", &M::SendMessageToMembers);
}

// With 12 characters typed this reads "(12/500)".
std::string AllianceMessageToMembersContent::CharCounterText() const { return Format("({0}/{1})", _charCount, kLimit); }

void AllianceMessageToMembersContent::Show(const std::any& data) {
  // The counter is cleared together with the body, as nothing else would recount it here.
  if (AllianceWindows::OpenedAnew(*this)) {
    _charCount = 0;
    Subject.clear();
    Body.clear();
  }
  _sending = false;
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void AllianceMessageToMembersContent::SetBody(const std::string& body) {
  Body = body;
  OnTextChanged(body);
}

void AllianceMessageToMembersContent::OnTextChanged(const std::string& text) {
  // Counts characters, not bytes: "é" takes two bytes in UTF-8 and counts as one.
  _charCount = static_cast<int>(Utf8::CharCount(text));
  RaisePropertyChanged("CharCounterText");
}

void AllianceMessageToMembersContent::SendMessageToMembers() {
  if (_sending) return;
  const auto refuse = [](const char* term) {
    WidgetServices::OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = LocalizationTerms::Get(term)});
  };
  // The subject is tested first, so with both fields empty the player is told of the subject
  // alone.
  if (Subject.empty()) return refuse("ErrorSubjectIsEmpty");
  if (Body.empty()) return refuse("ErrorMessageIsEmpty");
  ActionServiceClient* rpc = WidgetServices::Rpc();
  // Unlike the popup for a post, this one stays open with its text when there is no client.
  if (!rpc) return;
  auto message = MakeRef<AllianceMessageToAllMembers>();
  message->MessageSubject = Subject;
  message->MessageBody = Body;
  _sending = true;
  RaisePropertyChanged("CanSend");
  rpc->SendAllianceMessage(message)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    RaisePropertyChanged("CanSend");
    if (ack && !ack->Result) {
      WidgetServices::ShowError(ack->ErrorMessageId);
      return;
    }
    CloseSelf();
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceWallMessage)
ORBISK_REGISTER_COMPONENT(orbisk::Alliance_MessageWallTab)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceWriteWallMessageContent)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceMessageToMembersContent)
