/*
 * Shows tabs of other windows inside a contacts tab and fills two lists of blocked players. An
 * activation picks the sub tab, listens to the mail manager for unread counts, then calls ShowTab.
 * That goes through Host, which takes the tab from the UI manager, stretches it over its place and
 * keeps it in a slot so the next one can replace it. The PC form has a second slot for the
 * conversation beside the list. One blacklist reads the mail manager, the other a server reply; a
 * row that unblocks its player reports to its tab, which removes it.
 */
#include "screens/chat/contacts_tabs.h"

#include <algorithm>
#include <utility>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "screens/chat/private_chat.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/an_items_panel.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/member_row.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// --- the contacts tab

void MailContactsTab::Describe(engine::Members<MailContactsTab>& members) {
  using Self = MailContactsTab;
  members.Base<Tab>()
      .Field("_contentContainer", &Self::_contentContainer)
      .Property("favoritesUnreadMessages", &Self::favoritesUnreadMessages)
      .Property("conversationsUnreadMessages", &Self::conversationsUnreadMessages)
      .Property("showFavoritesUnreadMessages", &Self::showFavoritesUnreadMessages)
      .Property("showConversationsUnreadMessages", &Self::showConversationsUnreadMessages)
      .Property("State", &Self::CurrentState)
      .ForCode()
      .Action("SubTabTone", &Self::SubTabTone)
      .Action("ShowTab", &Self::ShowTab)
      .ForCode()
      .Action("ShowFavorites", &Self::ShowFavorites)
      .Action("ShowConversations", &Self::ShowConversations)
      .Action("ShowBlacklist", &Self::ShowBlacklist);
}

std::string MailContactsTab::favoritesUnreadMessages() const {
  return std::to_string(State().MailContactsManager().UnreadFavoritesMessagesCount());
}
std::string MailContactsTab::conversationsUnreadMessages() const {
  return std::to_string(State().MailContactsManager().UnreadConversationMessagesCount());
}
// Tests the same count that the text above prints, so a count of 0 gives the text "0" and a false
// flag for its badge.
bool MailContactsTab::showFavoritesUnreadMessages() const {
  return State().MailContactsManager().UnreadFavoritesMessagesCount() > 0;
}
bool MailContactsTab::showConversationsUnreadMessages() const {
  return State().MailContactsManager().UnreadConversationMessagesCount() > 0;
}

// Goes through Game, with a check for the state first, so it can be asked while there is no game
// state and then answers 0.
uint32_t MailContactsTab::GetNotificationsCount() const {
  if (!Game::HasState()) return 0;
  return static_cast<uint32_t>(Game::State().MailContactsManager().UnreadPrivateMessagesCount());
}

void MailContactsTab::ActivateCore(const std::any& data) {
  // The cast matches the exact type: empty data, or a plain int, yields null and leaves
  // _currentState as the last showing left it.
  if (const auto* asked = std::any_cast<TabType>(&data)) _currentState = *asked;
  // The counters follow every conversation's unread count.
  State().MailContactsManager().ListenPrivateChatCahnged(Activation(), [this](const auto&) { RebindAll(); });
  State().MailContactsManager().ListenFavoritesUsersListCahnged(Activation(), [this] { RebindAll(); });
  MakeBindReadyAndRebindAll();
  // Comes after the binding is ready, as ShowTab itself ends in a rebind of the counters and
  // button tones.
  ShowTab(static_cast<int>(_currentState));
}

// Every early return happens before the slot is touched, so when no tab can be had the one already
// hosted stays active and in place.
engine::Handle<Tab> MailContactsTab::Host(WindowId windowId, size_t index, engine::SceneObject& place,
                                          engine::Handle<Tab>& slot) {
  GenericWindow* window = ParentWindow();
  UIManager* manager = window ? window->Manager() : nullptr;
  if (!manager) return {};
  engine::Handle<Tab> tab = manager->GetTab(windowId, index);
  if (!tab) return {};
  // When the same tab is asked for again it is not deactivated, just activated once more in its
  // place.
  if (slot && slot.Get() != tab.Get()) slot->Deactivate();
  // A window's tab leaves room above it for the window's bars; here it fills the place kept for it.
  auto& rect = tab->Object().Transform();
  // With the anchors on opposite corners the size delta is added to the parent's size: zero in a
  // place of 800 by 600 makes the tab 800 by 600.
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  tab->Activate(*window, place);
  slot = tab;
  return tab;
}

void MailContactsTab::ShowTab(int index) {
  // The clamp keeps the cast within the three sub tabs: -1 gives the favourites, 7 the blacklist.
  _currentState = static_cast<TabType>(std::clamp(index, 0, 2));
  // Without a container of its own in the template, the hosted tab goes straight under this tab's
  // object.
  Host(WindowId::MailContacts, static_cast<size_t>(_currentState), _contentContainer ? *_contentContainer : Object(),
       _shown);
  RebindAll();
}

// The plain form opens the conversation as a window of its own; the PC form overrides this to host
// it beside the list.
void MailContactsTab::ShowChatWith(const Ref<UserId>& userId) { Chat_PrivateTab::OpenWith(userId); }

// Also runs from PopupWillShown, so it can come with the slots already emptied; clearing the
// handles keeps a second run from deactivating the same tabs again. The sub tab in _currentState
// is kept.
void MailContactsTab::DeactivateCore() {
  if (GenericWindow* window = ParentWindow())
    if (UIManager* manager = window->Manager()) manager->SaveCurrentTabToHistory(*this);
  if (_shown) _shown->Deactivate();
  _shown = {};
  if (_conversation) _conversation->Deactivate();
  _conversation = {};
}

void MailContactsTab::PopupWillShown() { DeactivateCore(); }

// Closing, unlike deactivating, forgets the sub tab: the next activation without a TabType starts
// on the favourites.
void MailContactsTab::OnClose() {
  _currentState = TabType::MailsFavoritesTab;
  Tab::OnClose();
}

// --- the PC's contacts tab

void MailContactsStandaloneTab::Describe(engine::Members<MailContactsStandaloneTab>& members) {
  members.Base<MailContactsTab>()
      .Field("_windowContainer", &MailContactsStandaloneTab::_windowContainer)
      .Field("_noConversation", &MailContactsStandaloneTab::_noConversation);
}

void MailContactsStandaloneTab::ActivateCore(const std::any& data) {
  // Each showing starts with no conversation, until the list shown chooses one.
  ClearContent();
  // Must follow the clearing: the base activates the list, which may choose a conversation at
  // once, and a later ClearContent would end it again.
  MailContactsTab::ActivateCore(data);
}

void MailContactsStandaloneTab::ClearContent() {
  // A conversation no longer shown reads no letter that comes in: it is ended, not only hidden.
  if (_conversation) _conversation->Deactivate();
  // Dropping the handle leaves the tab's object under the container, so the loop below hides it
  // along with the other children and turns on just the placeholder. With no placeholder set,
  // every child is hidden.
  _conversation = {};
  if (!_windowContainer) return;
  for (const auto& child : _windowContainer->Children())
    if (child) child->SetActive(child == _noConversation);
}

// Players are compared by the value of their id, since two Refs to the same player need not be the
// same object. A conversation whose object was hidden does not count as shown.
void MailContactsStandaloneTab::ShowChatWith(const Ref<UserId>& userId) {
  // The list chooses its row again whenever it refills (a line sent or come in): the conversation shown stays as it
  // is, its line being written and the post on its way.
  if (const auto* shown = dynamic_cast<const Chat_PrivateTab*>(_conversation.Get());
      shown && shown->IsActive() && shown->Object().ActiveSelf() && userId && shown->Responder() &&
      shown->Responder()->Id == userId->Id)
    return;
  ClearContent();
  if (!_windowContainer) return;
  // Host passes no player along; ShowChat does that next, and also turns the tab's object back on
  // if ClearContent had hidden it.
  auto tab = Host(WindowId::PrivateChat, 0, *_windowContainer, _conversation);
  if (auto* chat = dynamic_cast<Chat_PrivateTab*>(tab.Get())) {
    chat->ShowChat(userId);
    // The placeholder goes away just when a conversation really took its place; otherwise it stays
    // as ClearContent left it.
    if (_noConversation) _noConversation->SetActive(false);
  }
}

// --- the blacklist of the contacts window

void MailBlacklistTabItem::Describe(engine::Members<MailBlacklistTabItem>& members) {
  members.Base<UserInfoWidget>()
      .Property("Comment", &MailBlacklistTabItem::Comment)
      .Action("UnbanUser", &MailBlacklistTabItem::UnbanUser);
}

// The row does not remove itself: onItemRemove hands it back to the tab, which knows how many rows
// remain.
void MailBlacklistTabItem::InitBlacklistItem(const Ref<BannedUser>& user,
                                             std::function<void(MailBlacklistTabItem&)> onItemRemove) {
  _bannedUser = user;
  _onItemRemove = std::move(onItemRemove);
  Init(user ? user->User : nullptr);
  MakeBindReadyAndRebindAll();
}

void MailBlacklistTabItem::UnbanUser() {
  // An entry without its user has no id to send, so the action does nothing.
  if (!_bannedUser || !_bannedUser->User || !Game::HasState()) return;
  Game::State()
      .MailContactsManager()
      .UnbanUser(_bannedUser->User->UserId)
      ->Then(Existence(), [self = engine::HandleOf(*this)](const Ref<BoolAck>& ack) {
        // A refusal is shown by the manager, and the row stays.
        if (self && ack && ack->Result && self->_onItemRemove) self->_onItemRemove(*self);
      });
}

void MailBlacklistTab::Describe(engine::Members<MailBlacklistTab>& members) {
  members.Base<AnItemsTab>()
      .Field("ItemTemplate", &MailBlacklistTab::ItemTemplate)
      .Property("IsBlacklistEmpty", &MailBlacklistTab::IsBlacklistEmpty);
}

void MailBlacklistTab::ActivateCore(const std::any&) {
  // Nothing here listens for changes to the list: between activations the rows change through
  // RemoveItem alone.
  const auto& users = State().MailContactsManager().BannedUsers();
  IsBlacklistEmpty = users.empty();
  AnItemsPanel::PinToTop(_itemsContainer);
  RefillItems<MailBlacklistTabItem, Ref<BannedUser>>(
      ItemTemplate, users, [this](MailBlacklistTabItem& row, const Ref<BannedUser>& user) {
        row.InitBlacklistItem(user, [this](MailBlacklistTabItem& removed) { RemoveItem(removed); });
      });
  MakeBindReadyAndRebindAll();
}

// Counts the rows still shown, the given one included, and notes whether it is among them.
// Inactive children are skipped, so a hidden template or a row already removed does not count.
void MailBlacklistTab::RemoveItem(MailBlacklistTabItem& row) {
  if (!_itemsContainer) return;
  int rows = 0;
  bool found = false;
  for (const auto& child : _itemsContainer->Children()) {
    auto item = child ? child->GetComponent<MailBlacklistTabItem>() : engine::Handle<MailBlacklistTabItem>();
    if (!item || !child->ActiveSelf()) continue;
    ++rows;
    if (item.Get() == &row) found = true;
  }
  if (!found) return;
  // Turned off before it is destroyed, so that the next removal skips it even if the object is
  // still among the children.
  row.Object().SetActive(false);
  row.Object().Destroy();
  // The count was taken before the removal, so 1 means the last row has gone. With three rows,
  // three removals count 3, 2 and 1, and the third shows the empty notice.
  if (rows == 1) {
    IsBlacklistEmpty = true;
    RaisePropertyChanged("IsBlacklistEmpty");
  }
}

// --- the blacklist window

void BlacklistTab::Describe(engine::Members<BlacklistTab>& members) {
  members.Base<AnItemsTab>()
      .Field("ItemTemplate", &BlacklistTab::ItemTemplate)
      .Property("IsBlacklistEmpty", &BlacklistTab::IsBlacklistEmpty);
}

void BlacklistTab::ActivateCore(const std::any&) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  AnItemsPanel::PinToTop(_itemsContainer);
  SetLoading(true);
  // The binding becomes ready in the reply, so the empty notice is not decided before the list is
  // known.
  rpc->GetBannedUsers({})->Then(Activation(), [this](const Ref<BannedUsersList>& reply) {
    SetLoading(false);
    std::vector<Ref<BannedUser>> users;
    // A null reply leaves the list empty. Entries without a user are dropped, and the empty flag
    // is taken after that: two such entries alone count as an empty blacklist.
    if (reply)
      std::ranges::copy_if(reply->Users, std::back_inserter(users),
                           [](const Ref<BannedUser>& user) { return user && user->User; });
    IsBlacklistEmpty = users.empty();
    // The row gets the entry dereferenced, which relies on the filter above having removed the
    // null ones.
    RefillItems<GenericAllianceMemberWidget, Ref<BannedUser>>(
        ItemTemplate, users, [](GenericAllianceMemberWidget& row, const Ref<BannedUser>& user) { row.Init(*user); });
    MakeBindReadyAndRebindAll();
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MailContactsTab)
ORBISK_REGISTER_COMPONENT(orbisk::MailContactsStandaloneTab)
ORBISK_REGISTER_COMPONENT(orbisk::MailBlacklistTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::MailBlacklistTab)
ORBISK_REGISTER_COMPONENT(orbisk::BlacklistTab)
