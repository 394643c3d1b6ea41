/*
 * Keeps the choices of the naming screen in the tab itself and sends them to the server in one
 * request. Each activation sorts the UserAvatarKind entries into one list per gender; activation,
 * a gender switch and a carousel move then pass through SelectPosition, which stores the choice
 * and notifies the bindings. ButtonClick_Save checks the name, sends it with the avatar, and
 * writes the player's own record only in the reply. The social sign-in runs apart from this as a
 * chain of three calls.
 */
#include "screens/profile/change_name_and_user_pic_tab.h"

#include <exception>
#include <utility>

#include "core/enum_names.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "protocol/enum_info.h"
#include "screens/profile/name_popups.h"
#include "state/player_state.h"
#include "state/social_manager.h"
#include "ui/generic_window.h"
#include "ui/lists/horizontal_infinity_scroll_view.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/panel.h"

namespace orbisk {
namespace {

// Null while there is no game state, so callers test the result and fall back to an empty string,
// false or no action.
SocialManager* Social() { return Game::HasState() ? &Game::State().SocialManager() : nullptr; }

}  // namespace

void AvatarSpriteContent::Describe(engine::Members<AvatarSpriteContent>& members) {
  members.Base<InfinityScrollContent>().Field("icon", &AvatarSpriteContent::icon);
}

void AvatarSpriteContent::InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick) {
  InfinityScrollContent::InitContent(data, std::move(onItemClick));
  const auto entry = RefCast<AvatarSpriteData>(data);
  if (icon) icon->SetPicture(entry ? entry->Sprite : nullptr);
}

using Self = ChangeNameAndUserPicTab;

// RaisePropertyChanged is called with these strings further down, so a property renamed here must
// be renamed there too.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_carousel", &Self::_carousel)
      .Property("PlayerName", &Self::PlayerName)
      .Property("SelectedIcon", &Self::SelectedIcon)
      .Property("IsSocialAvatarSelected", &Self::IsSocialAvatarSelected)
      .Property("MaleToggleIsActive", &Self::MaleToggleIsActive)
      .Property("FemaleToggleIsActive", &Self::FemaleToggleIsActive)
      .Property("FacebookLoginReward", [](const Self&) { return FacebookLoginReward(); })
      .Property("FacebookAvatar", &Self::FacebookAvatar)
      .Property("SocialName", &Self::SocialName)
      .Property("SocialControlsIsActive", &Self::SocialControlsIsActive)
      .Property("UserInfo", &Self::UserInfo)
      .ForCode()
      .Property("ShowFacebookControls", [](const Self&) { return ShowFacebookControls(); })
      .Action("ButtonClick_NextAvatar", &Self::ButtonClick_NextAvatar)
      .Action("ButtonClick_PrevAvatar", &Self::ButtonClick_PrevAvatar)
      .Action("ButtonClick_SwitchGender", &Self::ButtonClick_SwitchGender)
      .Action("ButtonClick_RandomName", &Self::ButtonClick_RandomName)
      .Action("ButtonClick_Save", &Self::ButtonClick_Save)
      .Action("ButtonClick_FacebookLogin", &Self::ButtonClick_FacebookLogin)
      .Action("OnClick_SelectFBAvatar", &Self::OnClick_SelectFBAvatar)
      .Action("OnClick_SelectFBName", &Self::OnClick_SelectFBName);
}

std::string ChangeNameAndUserPicTab::FacebookLoginReward() { return DataFormatEx::ToCommaString(std::uint64_t{1000}); }

std::string Self::FacebookAvatar() const {
  SocialManager* social = Social();
  return social ? social->ProfilePhotoUrl() : std::string();
}

std::string Self::SocialName() const {
  SocialManager* social = Social();
  return social ? social->FullName() : std::string();
}

bool Self::SocialControlsIsActive() const {
  SocialManager* social = Social();
  return social && social->IsFacebookLoggedIn();
}

Ref<UserInfoCropped> Self::UserInfo() const { return Game::HasState() ? Game::State().StartUserInfo() : nullptr; }

void Self::ActivateCore(const std::any&) {
  PlayerName = State().PlayerName();
  // A save pending when the tab was left may not have cleared the flag, and a flag left set would
  // block ButtonClick_Save.
  _saving = false;
  for (auto& avatars : _avatars) {
    avatars.list.clear();
    avatars.avatarAt.clear();
  }
  _sprites.clear();
  const IconPreloader icons = WidgetServices::Icons();
  for (const auto& entry : EnumEntries<UserAvatarKind>()) {
    const UserAvatarKind kind = entry.value;
    // The enum name decides the list: AvatarMale1 starts with "AvatarMale" and goes to the male
    // list, and a name without that start goes to the female one.
    auto& avatars =
        _avatars[static_cast<std::size_t>(entry.name.starts_with("AvatarMale") ? Gender::Male : Gender::Female)];
    const IconPreloader::Sprite sprite = icons.LoadAvatar(kind, false);
    _sprites[kind] = sprite;
    // The size before push_back is the index the entry is about to get: the first kind is stored
    // under 0 and becomes list[0]. Swapping the two lines would shift each key by one.
    avatars.avatarAt[static_cast<int>(avatars.list.size())] = kind;
    avatars.list.push_back(MakeRef<AvatarSpriteData>(sprite));
  }
  if (SocialManager* social = Social())
    social->ListenSocialIdChanged(Activation(), [this](const auto&) {
      RaisePropertyChanged("UserInfo");
      RaisePropertyChanged("SocialControlsIsActive");
    });
  SetUpCarousel();
  MakeBindReadyAndRebindAll();
}

void Self::DeactivateCore() {
  if (GenericWindow* window = ParentWindow())
    if (UIManager* manager = window->Manager()) manager->NotifyOnTutorialAction(std::string("TutorialSetName"));
}

void Self::SetUpCarousel() {
  auto& avatars = Avatars();
  // Activation rebuilds the lists but keeps lastPosition, so it may lie past the end: position 7
  // in a list of 5 becomes 0. An empty list also gives 0, which SelectPosition then ignores.
  if (avatars.lastPosition >= static_cast<int>(avatars.list.size())) avatars.lastPosition = 0;
  // The callback holds a handle and tests it, since the carousel may report a position after the
  // tab is gone.
  if (_carousel)
    _carousel->Initialize(avatars.list, avatars.lastPosition, [self = engine::HandleOf(*this)](int position) {
      if (self) self->SelectPosition(position);
    });
  SelectPosition(avatars.lastPosition);
}

// A position without an entry changes nothing, so the previous avatar stays selected.
void Self::SelectPosition(int position) {
  auto& avatars = Avatars();
  const auto found = avatars.avatarAt.find(position);
  if (found == avatars.avatarAt.end()) return;
  // Stored per gender, so a switch to the other gender and back returns to the same avatar.
  avatars.lastPosition = position;
  _selectedAvatarId = found->second;
  _selectedIcon = _sprites[_selectedAvatarId];
  // Only the screen's preview changes; the own record follows a successful save.
  _isSocialAvatarSelected = false;
  RaisePropertyChanged("IsSocialAvatarSelected");
  RaisePropertyChanged("SelectedIcon");
  RaisePropertyChanged("UserInfo");
}

void Self::ButtonClick_NextAvatar() {
  if (_carousel) _carousel->DragToNext();
}

void Self::ButtonClick_PrevAvatar() {
  if (_carousel) _carousel->DragToPrev();
}

// The gender must change first because Avatars() picks the list by it. The full rebind is for the
// gender toggles, which SelectPosition does not announce. A chosen social picture is dropped on
// the way, as SelectPosition clears that flag.
void Self::ButtonClick_SwitchGender() {
  _gender = _gender == Gender::Male ? Gender::Female : Gender::Male;
  SetUpCarousel();
  RebindAll();
}

void Self::ButtonClick_RandomName() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !IsActive()) return;
  auto request = MakeRef<GetRandomNameDataRequest>();
  request->ApplyChangesTo = ApplyNameChangesTo::ToPlayer;
  request->IsMale = MakeRef<NBoolean>();
  request->IsMale->Value = _gender == Gender::Male;
  rpc->GetRandomNameData(request)->Then(Activation(), [this](const Ref<RandomNameResponse>& reply) {
    if (!reply) return;
    // The reply's part indexes and the composed text are kept together: ButtonClick_Save compares
    // the text to decide whether the indexes may be sent.
    _randomNameData = reply;
    _randomName = NameRules::PlayerName(*reply);
    PlayerName = _randomName;
    RaisePropertyChanged("PlayerName");
  });
}

void Self::ButtonClick_Save() {
  if (_saving || !IsActive()) return;
  const std::string name = NameRules::Trimmed(PlayerName);
  if (!NameRules::LengthAllowed(name, kShortestName, kLongestName)) {
    WidgetServices::ShowError(LocalizationTerms::Get("Error_length_name"));
    return;
  }
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<TutorialNameAndAvatar>();
  request->Name = name;
  request->Avatar = MakeRef<UserAvatarInfo>();
  request->Avatar->Avatar = static_cast<std::uint32_t>(_selectedAvatarId);
  request->Avatar->UseSocialIcon = _isSocialAvatarSelected;
  // The indexes describe the generated name only as long as the player has not edited it. One
  // changed letter makes the texts differ, and the name then goes out as a typed one.
  if (_randomNameData && !_randomName.empty() && name == NameRules::Trimmed(_randomName)) {
    auto changes = MakeRef<ApplyRandomNameChanges>();
    changes->ApplyTo = ApplyNameChangesTo::ToPlayer;
    if (_randomNameData->FirstName) changes->FirstName = _randomNameData->FirstName->NameIndex;
    if (_randomNameData->Particle) changes->Particle = _randomNameData->Particle->NameIndex;
    if (_randomNameData->LastName) changes->LastName = _randomNameData->LastName->NameIndex;
    request->RandomNameChanges = changes;
  }
  // Set after the early returns, so a refused name length does not block the next try.
  _saving = true;
  // The request is captured because the reply handler copies name and avatar from it; the
  // selection on the screen may have changed meanwhile.
  rpc->SetTutorialNameAndAvatar(request)->Then(Activation(), [this, request](const Ref<BoolAck>& ack) {
    _saving = false;
    if (!ack || !ack->Result) {
      const ErrorMessageId error = ack ? ack->ErrorMessageId : ErrorMessageId{};
      Log::Warning("SetTutorialNameAndAvatar Error = " + std::string(EnumName(error)));
      // The player sees why, and may try again.
      WidgetServices::ShowError(error);
      return;
    }
    if (auto own = UserInfo()) {
      own->UserAvatarInfo = MakeRef<UserAvatarInfo>(*request->Avatar);
      own->UserName = std::string(request->Name.Value());
    }
    if (GenericWindow* window = ParentWindow())
      if (UIManager* manager = window->Manager()) manager->Back();
  });
}

// Sign-in, account check and linking run one after another, each started in the reply to the one
// before. A null service or call ends the chain without a message, and the shared handler logs an
// exception from whichever step raised it.
void Self::ButtonClick_FacebookLogin() {
  SocialManager* social = Social();
  auto signIn = social ? social->LoginService(SocialLinkKind::FB) : nullptr;
  if (!signIn) return;
  const auto failed = [](const std::exception_ptr& error) {
    Log::Warning("Linking the social account failed: " + DescribeException(error));
  };
  signIn->Then(
      Activation(),
      [this, failed](bool signedIn) {
        SocialManager* social = Social();
        auto check = signedIn && social ? social->ChecLinkedAccount(SocialLinkKind::FB) : nullptr;
        if (!check) return;
        check->Then(
            Activation(),
            [this, failed](const Ref<LinkedUserResponse>& reply) {
              // A true inner result opens the conflict popup, and the return keeps the account
              // from being linked.
              if (reply && reply->Result && reply->Result->Result) {
                WidgetServices::OpenPopup(PopupId::SocialLinkConflictPopup,
                                          std::make_pair(static_cast<std::int32_t>(SocialLinkKind::FB), reply));
                return;
              }
              SocialManager* social = Social();
              auto link = social ? social->LinkService(SocialLinkKind::FB) : nullptr;
              if (!link) return;
              link->Then(
                  Activation(),
                  [this](const Ref<BoolAck>& ack) {
                    // The rebind follows success and refusal alike, so the social controls are
                    // read again either way.
                    if (!ack || !ack->Result) WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
                    RebindAll();
                  },
                  failed);
            },
            failed);
      },
      failed);
}

// The carousel's avatar id is left as it is, so a save sends it beside the social flag; the next
// avatar picked in the carousel clears the flag.
void Self::OnClick_SelectFBAvatar() {
  _isSocialAvatarSelected = true;
  RaisePropertyChanged("UserInfo");
  RaisePropertyChanged("IsSocialAvatarSelected");
}

void Self::OnClick_SelectFBName() {
  PlayerName = SocialName();
  RaisePropertyChanged("PlayerName");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AvatarSpriteContent)
ORBISK_REGISTER_COMPONENT(orbisk::ChangeNameAndUserPicTab)
