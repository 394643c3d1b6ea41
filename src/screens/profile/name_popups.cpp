/*
 * Runs the popups that rename the player, the city or the hero and the one that picks the player's
 * avatar. The rename popups share one flow in AChangeNameContent, which checks the input, sends it
 * and closes on success, while the subclasses supply the current name, the request and the place
 * to store the result. Both flows set up an item card whose apply action starts the change, refuse
 * a second request while one is under way, and run the opener's callback after closing. Replies
 * and inventory changes are listened to under Showing().
 */
#include "screens/profile/name_popups.h"

#include <algorithm>
#include <cctype>

#include "core/string_ex.h"
#include "core/text_format.h"
#include "core/utf8.h"
#include "engine/templates/component_members.h"
#include "model/icons/icon_kinds.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "protocol/city/item_id.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/inventory_goods.h"
#include "state/player_state.h"
#include "state/social_manager.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Both bounds are inclusive: 4 and 15 characters pass, 3 and 16 do not.
constexpr std::size_t kShortestName = 4;
constexpr std::size_t kLongestName = 15;

// Every kind of white space off both ends, for telling an unchanged name.
// Sets the card up for the player's cards of `kind`: the count, the price, using it for `apply`, and buying it
// while there is none.
void SetUpCard(PlayerState& state, GenericItemWidget& card, ItemKind kind, std::function<void()> apply) {
  // Called again after each relevant inventory change, so the count and the buy button follow what
  // the player holds.
  const auto item = state.Inventory().GetEx(EnumName(kind));
  card.Init(*item);
  // The item id is ignored, because the card was set up for a single kind and the callback already
  // knows what to do.
  card.applyAction = [apply = std::move(apply)](const ItemId&) { apply(); };
  card.SetBuyVisible(item->Count == 0);
  card.MakeBindReadyAndRebindAll();
}

// The result can be null, so callers test it. It refers to the player's own record, which is why
// the Store methods can write a new name through it.
Ref<UserInfoCropped> OwnRecord(PlayerState& state) { return state.StartUserInfo(); }

}  // namespace

namespace NameRules {

// Takes off spaces only; a tab or other white space at an end stays in the name that is sent.
std::string Trimmed(std::string_view name) { return std::string(StringEx::Trim(name, " ")); }

// Counts characters rather than bytes, so fifteen two-byte UTF-8 letters, 30 bytes in all, still
// fit a limit of 15.
bool LengthAllowed(std::string_view name, std::size_t shortest, std::size_t longest) {
  const std::size_t length = Utf8::CharCount(name);
  return length >= shortest && length <= longest;
}

// A missing part counts as empty, but the separator stays. "Jan", "van" and "Berg" give "Jan van
// Berg"; without the particle the result is "Jan Berg", and without a first name it is " Berg".
std::string PlayerName(const RandomNameResponse& name) {
  const std::string first = name.FirstName ? std::string(name.FirstName->Content.Value()) : std::string();
  const std::string last = name.LastName ? std::string(name.LastName->Content.Value()) : std::string();
  const std::string particle = name.Particle ? std::string(name.Particle->Content.Value()) : std::string();
  const std::string middle = particle.empty() ? std::string(" ") : Format(" {0} ", particle);
  return Format("{0}{1}{2}", first, middle, last);
}

// Leaves the particle out even if the reply has one, in step with Rename, which sends no particle
// for a city.
std::string CityName(const RandomNameResponse& name) {
  const std::string first = name.FirstName ? std::string(name.FirstName->Content.Value()) : std::string();
  const std::string last = name.LastName ? std::string(name.LastName->Content.Value()) : std::string();
  return Format("{0} {1}", first, last);
}

}  // namespace NameRules

// --- the rename popups ---

void AChangeNameContent::Describe(engine::Members<AChangeNameContent>& members) {
  members.Base<PopupContent>()
      .Field("_card", &AChangeNameContent::_card)
      .Property("NameInput", &AChangeNameContent::NameInput)
      .Action("ButtonClick_RandomName", &AChangeNameContent::ButtonClick_RandomName)
      .Action("Rename", &AChangeNameContent::Rename);
}

void AChangeNameContent::Show(const std::any& data) {
  // Opened without a record (the hero's doll opens it so), the popup runs nothing on closing.
  const auto* given = std::any_cast<Data>(&data);
  _data = given ? *given : Data{};
  // State of an earlier showing is cleared here; a leftover generated name could otherwise match
  // the new input and be sent by its old indices.
  _sending = false;
  _randomName.clear();
  _randomNameData = nullptr;
  // Changes to other items are ignored, so the card is rebuilt only when its own kind is touched.
  State().Inventory().OnListenInventoryChanged(Showing(), [this](const Ref<InventoryItems>& changed) {
    if (InventoryGoods::Touches(changed, CardKind())) SetUpCard();
  });
  SetUpCard();
  // Starts from the present name, so pressing Rename without an edit takes the unchanged path.
  NameInput = CurrentName();
  PopupContent::Show(data);
}

// The orbisk:: qualifier is needed, because inside this method the plain name finds the member and
// hides the free function. The card keeps the action, so the action holds a handle and tests it
// instead of keeping a raw this.
void AChangeNameContent::SetUpCard() {
  if (_card)
    orbisk::SetUpCard(State(), *_card, CardKind(), [self = engine::HandleOf(*this)] {
      if (self) self->Rename();
    });
}

// Asks the server for name parts and puts them together with the subclass's Generated. The reply
// is kept beside the text, because Rename needs the indices in it. A null reply leaves the input
// and any earlier suggestion as they were.
void AChangeNameContent::ButtonClick_RandomName() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !AcceptsInput()) return;
  auto request = MakeRef<GetRandomNameDataRequest>();
  request->ApplyChangesTo = Target();
  rpc->GetRandomNameData(request)->Then(Showing(), [this](const Ref<RandomNameResponse>& reply) {
    if (!reply) return;
    _randomNameData = reply;
    _randomName = Generated(*reply);
    NameInput = _randomName;
    RaisePropertyChanged("NameInput");
  });
}

// The order of the checks matters: an unchanged name closes the popup and a wrong length is
// reported even when there is no service client, which is tested only just before sending.
void AChangeNameContent::Rename() {
  if (!AcceptsInput() || _sending) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  const std::string name = NameRules::Trimmed(NameInput);
  // This comparison uses the wider default trim on both sides, unlike the spaces-only trim above.
  // A name that differs from the current one just by white space at its ends therefore closes the
  // popup without a request.
  if (StringEx::Trim(name) == StringEx::Trim(CurrentName())) {
    Succeeded();
    return;
  }
  // A suggestion counts as generated only while the input still equals it. After "Jan Berg" was
  // suggested, typing "Jan Bergen" makes it a typed name, with the length rule and the plain
  // request.
  const bool generated = _randomNameData && !_randomName.empty() && name == _randomName;
  // A typed name must meet the length limits; a generated one must do so only if the subclass asks
  // for it through GeneratedNeedsLength.
  if ((!generated || GeneratedNeedsLength()) && !NameRules::LengthAllowed(name, kShortestName, kLongestName)) {
    ShowLengthError();
    return;
  }
  if (!rpc) return;
  // The name and its origin are captured by value, since NameInput may have been edited by the
  // time the answer comes. Both kinds of request share this handler.
  auto answered = [this, name, generated](const Ref<BoolAck>& ack) {
    _sending = false;
    // A missing answer is treated as a refusal with a default error id. The popup stays open, and
    // as _sending is already cleared the player can try again.
    if (!ack || !ack->Result) {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      return;
    }
    // A generated name reaches the own record with the server's push.
    if (!generated) Store(name);
    Succeeded();
  };
  // Set before the call, so that an answer arriving at once would clear it afterwards and not be
  // overwritten.
  _sending = true;
  if (generated) {
    // A generated name is sent as the indices of its parts, never as text; a part absent from the
    // reply is left unset.
    auto request = MakeRef<ApplyRandomNameChanges>();
    request->ApplyTo = Target();
    if (_randomNameData->FirstName) request->FirstName = _randomNameData->FirstName->NameIndex;
    if (_randomNameData->LastName) request->LastName = _randomNameData->LastName->NameIndex;
    if (Target() != ApplyNameChangesTo::ToCity && _randomNameData->Particle)
      request->Particle = _randomNameData->Particle->NameIndex;
    rpc->ChangeNameData(request)->Then(Showing(), answered);
    return;
  }
  auto request = MakeRef<ChangeNameRequest>();
  request->Name = name;
  SendTyped(*rpc, request)->Then(Showing(), answered);
}

// The callback is copied out before CloseSelf, so nothing of this object has to be read once it
// has closed. It runs last, when the popup is already gone from view, and a refused request never
// gets here.
void AChangeNameContent::Succeeded() {
  const auto onClose = _data.OnCloseEvent;
  CloseSelf();
  if (onClose) onClose();
}

void UserChangeNameContent::Describe(engine::Members<UserChangeNameContent>& members) {
  members.Base<AChangeNameContent>()
      .Property("FacebookName", &UserChangeNameContent::FacebookName)
      .Property("IsFacebookLoggedIn", &UserChangeNameContent::IsFacebookLoggedIn)
      .Action("OnCopyNameButton", &UserChangeNameContent::OnCopyNameButton);
}

// The name is fetched once per showing, ahead of the shared Show, and is empty without a login.
void UserChangeNameContent::Show(const std::any& data) {
  FacebookName = IsFacebookLoggedIn() ? State().SocialManager().FullName() : std::string();
  AChangeNameContent::Show(data);
}

bool UserChangeNameContent::IsFacebookLoggedIn() const { return State().SocialManager().IsFacebookLoggedIn(); }

// A copied name is handled as typed text: Rename checks its length and sends it whole, unless it
// happens to equal the last suggestion.
void UserChangeNameContent::OnCopyNameButton() {
  NameInput = FacebookName;
  RebindAll();
}

std::string UserChangeNameContent::CurrentName() const { return State().PlayerName(); }

void UserChangeNameContent::ShowLengthError() {
  WidgetServices::ShowError(LocalizationTerms::Get("Error_length_name"));
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> UserChangeNameContent::SendTyped(ActionServiceClient& rpc,
                                                                             const Ref<ChangeNameRequest>& name) {
  return rpc.ChangePlayerName(name);
}

// Reached from Rename only after the server accepted a typed name.
void UserChangeNameContent::Store(const std::string& name) {
  if (auto own = OwnRecord(State())) own->UserName = name;
}

void CityChangeNameContent::Describe(engine::Members<CityChangeNameContent>& members) {
  members.Base<AChangeNameContent>();
}

void HeroChangeNameContent::Describe(engine::Members<HeroChangeNameContent>& members) {
  members.Base<AChangeNameContent>();
}

// Without an own record the current name is empty, so an empty input then counts as unchanged.
std::string CityChangeNameContent::CurrentName() const {
  const auto own = OwnRecord(State());
  return own ? std::string(own->CityName.Value()) : std::string();
}

void CityChangeNameContent::ShowLengthError() {
  WidgetServices::ShowError(LocalizationTerms::Get("Error_length_name"));
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> CityChangeNameContent::SendTyped(ActionServiceClient& rpc,
                                                                             const Ref<ChangeNameRequest>& name) {
  return rpc.ChangeCityName(name);
}

void CityChangeNameContent::Store(const std::string& name) {
  if (auto own = OwnRecord(State())) own->CityName = name;
}

// Either the hero or its name record may be missing; both cases read as an empty name.
std::string HeroChangeNameContent::CurrentName() const {
  const auto& hero = State().Hero().HeroInfo();
  return hero && hero->NameInfo ? std::string(hero->NameInfo->Name.Value()) : std::string();
}

void HeroChangeNameContent::ShowLengthError() { WidgetServices::ShowError(LocalizationTerms::Error_length_name()); }

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> HeroChangeNameContent::SendTyped(ActionServiceClient& rpc,
                                                                             const Ref<ChangeNameRequest>& name) {
  return rpc.ChangeHeroName(name);
}

// --- the avatar ---

void PlayerChangeUserpicItem::Describe(engine::Members<PlayerChangeUserpicItem>& members) {
  members.Property("AvatarSprite", &PlayerChangeUserpicItem::AvatarSprite)
      .Property("IsSelected", &PlayerChangeUserpicItem::IsSelected)
      .Action("SelectItem", &PlayerChangeUserpicItem::SelectItem);
}

// The tile does not mark itself. It reports the click, and the popup then updates the selection on
// all tiles together.
void PlayerChangeUserpicItem::SelectItem() {
  if (itemSelected) itemSelected(*this);
}

void UserChangeAvatarContent::Describe(engine::Members<UserChangeAvatarContent>& members) {
  members.Base<PopupContent>()
      .Field("_card", &UserChangeAvatarContent::_card)
      .Field("_tiles", &UserChangeAvatarContent::_tiles)
      .Field("_tileTemplate", &UserChangeAvatarContent::_tileTemplate)
      .Property("Avatar", &UserChangeAvatarContent::Avatar)
      .Property("IsSocialAvatarSelected", &UserChangeAvatarContent::IsSocialAvatarSelected)
      .ForCode()
      .Property("FacebookAvatar", &UserChangeAvatarContent::FacebookAvatar)
      .ForCode()
      .Property("IsFBLinked", &UserChangeAvatarContent::IsFBLinked)
      .Action("OnClickSocialAvatar", &UserChangeAvatarContent::OnClickSocialAvatar)
      .Action("ChangeUserAvatar", &UserChangeAvatarContent::ChangeUserAvatar)
      .ForCode();
}

// Unlike the rename popups, this one needs its Data record: without it the method returns before
// anything is set up or the base class shows the popup.
void UserChangeAvatarContent::Show(const std::any& data) {
  const auto* given = std::any_cast<Data>(&data);
  if (!given) return;
  _data = *given;
  _sending = false;
  _isSocialAvatarSelected = false;
  const auto own = OwnRecord(State());
  const UserAvatarInfo* avatar = own ? own->UserAvatarInfo.Get() : nullptr;
  // Widened to 64 bits before the range test, so a large unsigned id cannot wrap to a negative or
  // a small index. 4294967295 stays itself, fails the test and gives -1.
  const auto current = avatar ? static_cast<std::int64_t>(avatar->Avatar) : 0;
  // An id beyond the pictures chooses none of them.
  _selectedIndex = current >= 0 && current < kAvatarCount ? static_cast<std::int32_t>(current) : -1;
  const bool social = avatar && avatar->UseSocialIcon;

  _shown.clear();
  if (_tiles && _tileTemplate) {
    // Tiles are built anew at each showing, and _shown, emptied just above, is filled again with
    // the ones that were made.
    AnItemsPanel::ClearContainer(_tiles);
    for (std::int32_t index = 0; index < kAvatarCount; ++index) {
      auto tile = AnItemsPanel::SpawnWidget(_tiles, _tileTemplate, true);
      // A tile that could not be made leaves a gap in _shown, which is why each tile carries its
      // own Index instead of relying on its position.
      if (!tile) continue;
      tile->Index = index;
      tile->AvatarSprite = WidgetServices::Icons().LoadAvatar(static_cast<UserAvatarKind>(index), false);
      // With the social picture in use no tile is marked, although _selectedIndex still holds the
      // stored picture's number.
      tile->IsSelected = !social && index == _selectedIndex;
      tile->Object().SetName("Avatar" + std::to_string(index));
      tile->itemSelected = [self = engine::HandleOf(*this)](PlayerChangeUserpicItem& item) {
        if (self && self->AcceptsInput()) self->OnClickAvatar(item.Index);
      };
      tile->MakeBindReadyAndRebindAll();
      _shown.push_back(tile);
    }
  }
  State().Inventory().OnListenInventoryChanged(Showing(), [this](const Ref<InventoryItems>& changed) {
    if (InventoryGoods::Touches(changed, ItemKind::CardChangePlayerAvatar)) SetUpCard();
  });
  SetUpCard();
  _isSocialAvatarSelected = social;
  PopupContent::Show(data);
}

void UserChangeAvatarContent::SetUpCard() {
  if (_card)
    orbisk::SetUpCard(State(), *_card, ItemKind::CardChangePlayerAvatar, [self = engine::HandleOf(*this)] {
      if (self) self->ChangeUserAvatar();
    });
}

// The -1 of no choice shows picture 0 without selecting it.
IconPreloader::Sprite UserChangeAvatarContent::Avatar() const {
  const std::int32_t shown = _selectedIndex >= 0 ? _selectedIndex : 0;
  return WidgetServices::Icons().LoadAvatar(static_cast<UserAvatarKind>(shown), false);
}

std::string UserChangeAvatarContent::FacebookAvatar() const { return State().SocialManager().ProfilePhotoUrl(); }

bool UserChangeAvatarContent::IsFBLinked() const { return State().SocialManager().IsFacebookLinked(); }

// Marks the tile with this index and clears the rest; -1 matches no tile and so clears them all.
void UserChangeAvatarContent::Highlight(std::int32_t index) {
  for (const auto& tile : _shown) {
    if (!tile) continue;
    tile->IsSelected = tile->Index == index;
    tile->RebindAll();
  }
}

// Choosing a picture also drops the social choice, so the two are never selected together.
void UserChangeAvatarContent::OnClickAvatar(std::int32_t index) {
  if (index < 0 || index >= kAvatarCount) return;
  Highlight(index);
  _selectedIndex = index;
  RaisePropertyChanged("Avatar");
  _isSocialAvatarSelected = false;
  RaisePropertyChanged("IsSocialAvatarSelected");
}

// _selectedIndex is kept on purpose of the request: ChangeUserAvatar sends a picture id along with
// the social flag.
void UserChangeAvatarContent::OnClickSocialAvatar() {
  Highlight(-1);
  _isSocialAvatarSelected = true;
  RaisePropertyChanged("IsSocialAvatarSelected");
}

void UserChangeAvatarContent::ChangeUserAvatar() {
  if (!AcceptsInput() || _sending) return;
  const auto own = OwnRecord(State());
  const UserAvatarInfo* avatar = own ? own->UserAvatarInfo.Get() : nullptr;
  const std::int64_t current = avatar ? static_cast<std::int64_t>(avatar->Avatar) : 0;
  const bool currentSocial = avatar && avatar->UseSocialIcon;
  // Nothing chosen, or the same again: no request.
  const bool nothingChosen = _selectedIndex < 0 && !_isSocialAvatarSelected;
  // Picture and flag must both match to count as unchanged. With picture 3 stored and no social
  // flag, choosing tile 3 just closes the popup; choosing the social picture sends id 3 with the
  // flag set.
  if (nothingChosen || (_selectedIndex == current && _isSocialAvatarSelected == currentSocial)) {
    const auto onClose = _data.OnCloseEvent;
    CloseSelf();
    if (onClose) onClose();
    return;
  }
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<UserAvatarInfo>();
  // When the social picture is chosen while the index is -1, the stored id is sent back unchanged,
  // so -1 never reaches the unsigned field.
  request->Avatar = static_cast<std::uint32_t>(_selectedIndex >= 0 ? _selectedIndex : current);
  request->UseSocialIcon = _isSocialAvatarSelected;
  _sending = true;
  // The request is captured to keep it alive until the answer, since its values become the
  // player's new avatar record.
  rpc->ChangePlayerAvatar(request)->Then(Showing(), [this, request](const Ref<BoolAck>& ack) {
    _sending = false;
    if (!ack || !ack->Result) {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      return;
    }
    // The own record is looked up again, as it may have changed since the request, and it gets a
    // copy rather than the request object itself.
    if (auto record = OwnRecord(State())) record->UserAvatarInfo = MakeRef<UserAvatarInfo>(*request);
    const auto onClose = _data.OnCloseEvent;
    CloseSelf();
    if (onClose) onClose();
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UserChangeNameContent)
ORBISK_REGISTER_COMPONENT(orbisk::CityChangeNameContent)
ORBISK_REGISTER_COMPONENT(orbisk::HeroChangeNameContent)
ORBISK_REGISTER_COMPONENT(orbisk::PlayerChangeUserpicItem)
ORBISK_REGISTER_COMPONENT(orbisk::UserChangeAvatarContent)
