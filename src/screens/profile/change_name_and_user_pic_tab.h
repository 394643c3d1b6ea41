// The first naming, once at the end of the opening campaign: the player picks a gender, an avatar from the carousel
// of that gender's pictures, a typed or generated name, or the social account's picture and name, and saves name and
// avatar at once, without a card. The choice of the social picture stays in the screen until the save succeeds; a
// refused save shows the server's error and keeps the screen.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_kinds.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/lists/infinity_scroll_content.h"
#include "ui/tab.h"

namespace orbisk {

class HorizontalInfinityScrollView;
class Icon;

// A carousel entry that shows a game picture as it loads.
struct AvatarSpriteData : InfinityScrollData {
  explicit AvatarSpriteData(IconPreloader::Sprite sprite) : Sprite(sprite) {}
  IconPreloader::Sprite Sprite = nullptr;
};

// The carousel's cell of one avatar.
class AvatarSpriteContent : public InfinityScrollContent {
 public:
  static void Describe(engine::Members<AvatarSpriteContent>& members);

  AvatarSpriteContent() = default;
  AvatarSpriteContent(const AvatarSpriteContent& other) : InfinityScrollContent(other), icon(other.icon) {}

  engine::Handle<Icon> icon;

  void InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick) override;
};

class ChangeNameAndUserPicTab : public Tab {
 public:
  enum class Gender { Male = 0, Female = 1 };
  static constexpr std::size_t kShortestName = 4;
  static constexpr std::size_t kLongestName = 25;

  static void Describe(engine::Members<ChangeNameAndUserPicTab>& members);

  ChangeNameAndUserPicTab() = default;
  ChangeNameAndUserPicTab(const ChangeNameAndUserPicTab& other) : Tab(other), _carousel(other._carousel) {}

  engine::Handle<HorizontalInfinityScrollView> _carousel;

  std::string PlayerName;
  IconPreloader::Sprite SelectedIcon() const noexcept { return _selectedIcon; }
  bool IsSocialAvatarSelected() const noexcept { return _isSocialAvatarSelected; }
  bool MaleToggleIsActive() const noexcept { return _gender == Gender::Male; }
  bool FemaleToggleIsActive() const noexcept { return _gender == Gender::Female; }
  // The gold for linking a social account, written as the game writes its numbers.
  static std::string FacebookLoginReward();
  std::string FacebookAvatar() const;
  std::string SocialName() const;
  bool SocialControlsIsActive() const;
  Ref<UserInfoCropped> UserInfo() const;
  static bool ShowFacebookControls() { return true; }
  Gender CurrentGender() const noexcept { return _gender; }
  UserAvatarKind SelectedAvatarId() const noexcept { return _selectedAvatarId; }
  const std::string& RandomName() const noexcept { return _randomName; }

  void ButtonClick_NextAvatar();
  void ButtonClick_PrevAvatar();
  void ButtonClick_SwitchGender();
  void ButtonClick_RandomName();
  void ButtonClick_Save();
  void ButtonClick_FacebookLogin();
  void OnClick_SelectFBAvatar();
  void OnClick_SelectFBName();

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;
  bool ReadsPlayerState() const override { return true; }

 private:
  struct GenderAvatars {
    std::vector<Ref<InfinityScrollData>> list;
    std::map<int, UserAvatarKind> avatarAt;
    int lastPosition = 0;
  };
  GenderAvatars& Avatars() { return _avatars[static_cast<std::size_t>(_gender)]; }
  void SetUpCarousel();
  void SelectPosition(int position);

  Gender _gender = Gender::Male;
  std::array<GenderAvatars, 2> _avatars;
  std::map<UserAvatarKind, IconPreloader::Sprite> _sprites;
  UserAvatarKind _selectedAvatarId = UserAvatarKind::AvatarMale1;
  IconPreloader::Sprite _selectedIcon = nullptr;
  bool _isSocialAvatarSelected = false;
  Ref<RandomNameResponse> _randomNameData;
  std::string _randomName;
  bool _saving = false;
};

}  // namespace orbisk
