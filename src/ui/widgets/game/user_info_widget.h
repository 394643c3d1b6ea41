// UserInfoWidget: the card of a player from the short public record: name, kingdom, region, alliance, influence,
// city, location and the alliance's banner. Texts with spaces keep them unbreakable, so that a name is never split.
#pragma once

#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericAllianceBannerWidget;

namespace UserInfoEx {
// The profile window of an active player; for an inactive one the note that the player is away. Nothing without a
// record.
void ShowInfo(const Ref<UserInfoCropped>& user);
}  // namespace UserInfoEx

class UserInfoWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<UserInfoWidget>& members);

  // A present banner shows the record's alliance and opens it when tapped; none without an alliance.
  void Init(Ref<UserInfoCropped> userInfo);
  // The player's info, or the note that an inactive player is away.
  void OnInfoClick();
  // Asks whether to go to the record's own location and shows the map there, when the record's kingdom is the
  // player's; the argument only says that a location was tapped.
  void GoToLocation(const Ref<KingdomLocation>& tapped);
  // The card's place, tapped: the same question for the record's location.
  void OpenLocation() { GoToLocation(Location()); }

  std::string Name() const;
  std::string Kingdom() const;
  std::string Region() const;
  std::string Alliance() const;
  std::string AllianceFull() const;
  std::string Influence() const;
  Ref<AllianceBanner> Banner() const;
  bool IsAllianceMember() const;
  Ref<KingdomLocation> Location() const;
  std::string StrLocation() const;
  std::string CityName() const;
  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _userInfo; }
  // Only the development editor shows its own tools; a built client never does.
  bool IsEditor() const noexcept { return false; }
  bool IsMe() const;
  bool UseSocialIcon() const;
  std::string UserId() const;
  bool IsActive() const;

  engine::Handle<GenericAllianceBannerWidget> bannerWidget;
  // The card's own button to the player's profile; a screen that offers one among its actions hides the card's.
  bool showProfileButton = true;
  bool ShowProfileButton() const noexcept { return showProfileButton; }

 private:
  Ref<UserInfoCropped> _userInfo;
};

}  // namespace orbisk
