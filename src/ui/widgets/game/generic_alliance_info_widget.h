// GenericAllianceInfoWidget: the card of an alliance with its banner, influence, language, admission, members, an
// optional description and an optional leader's name, and the join and request actions of a player without an
// alliance, which give way as soon as the player is in one. Set up from an id, a short or a full record; the replies
// it asks for update it when they arrive, also after it was set up again meanwhile. The members cap shown is always
// 50.
#pragma once

#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericAllianceBannerWidget;

class GenericAllianceInfoWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<GenericAllianceInfoWidget>& members);
  static constexpr int kMembersCap = 50;

  // Shows an empty card, then the record that the server sends.
  void Initialize(const Ref<AllianceId>& id, bool showDescription, bool neededChiefName);
  // With the chief's name needed, asks for the full record and shows that.
  void Initialize(const Ref<AllianceInfoCropped>& info, bool showDescription, bool neededChiefName);
  // With the chief's name needed, asks for the chief's record.
  void Initialize(const Ref<AllianceInfo>& info, bool showDescription, bool neededChiefName);

  void ShowAllianceInfo();
  void SendRequest();
  void JoinToAlliance();

  std::string AllianceName() const { return _info->AllianceName.Value(); }
  std::string AllianceTag() const { return _info->AllianceTag.Value(); }
  std::string AllianceDescription() const { return _info->AllianceDescription.Value(); }
  std::string AllianceNameWithTag() const;
  std::string AllianceInfluence() const;
  std::string AllianceLanguage() const;
  IconPreloader::Sprite AllianceLanguageFlag() const;
  std::string AllianceType() const;
  AllianceAdmissionType AllianceTypeEnum() const { return _info->AdmissionType; }
  std::string AllianceMembersCount() const;
  Ref<orbisk::AllianceBanner> Banner() const { return _info->AllianceBanner; }
  bool ShowJoinButton() const;
  bool ShowSendButton() const;
  const Ref<AllianceInfo>& Info() const noexcept { return _info; }

  engine::Handle<GenericAllianceBannerWidget> bannerWidget;
  std::string alliancePosition;
  bool showAllianceLeader = false;
  std::string allianceLeader;
  bool showDescription = false;
  // False where the screen around the card has its own buttons for it (an alliance's own face): no "Info" to open
  // what is shown already, and no second join.
  bool showButtons = true;

 private:
  static bool PlayerHasAlliance();
  // Tells the player that they are in an alliance already; false when they are not.
  static bool RefuseAsMember();
  void Show(Ref<AllianceInfo> info, bool showDescription, bool neededChiefName);
  // Rebinds the buttons when the player joins or leaves an alliance, for as long as the card and the game last.
  void FollowMembership();

  Ref<AllianceInfo> _info = MakeRef<AllianceInfo>();
  // Counts the set-ups: a reply asked for by an earlier one (the card reused in a list since) is dropped.
  std::uint64_t _setup = 0;
  std::optional<LifetimeDefinition> _membership;
};

}  // namespace orbisk
