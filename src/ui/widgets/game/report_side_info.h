// The side blocks of a battle as reports and the siege of a satellite show them: a player (flag in the colour of
// the side's result, avatar, name, alliance with its banner where the template has one, influence, a state line
// such as "Attacker") and an NPC (its picture, name, level and place).
#pragma once

#include <string>

#include "core/ref.h"
#include "engine/render/color.h"
#include "model/icons/icon_preloader.h"
#include "model/reports/report_wrapper_ex.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericAllianceBannerWidget;

// The flag of a player's or an NPC's side: green for the side that won, red for the one that lost.
engine::Color ReportSideFlagColor(bool winner);

class PersonalReportUserInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportUserInfo>& members);

  // An absent user leaves the block as it was.
  void Init(const Ref<UserInfoCropped>& userInfo, bool winner, const std::string& userState);

  Ref<UserInfoCropped> UserInfo;
  // Set in the template; may be absent. Shown while the user has an alliance; a tap opens the alliance.
  engine::Handle<GenericAllianceBannerWidget> _allianceBanner;

  std::string LocationText() const;
  engine::Color FlagColor() const { return ReportSideFlagColor(_winner); }
  IconPreloader::Sprite Avatar() const;
  std::string Name() const;
  bool IsInAlliance() const { return UserInfo && UserInfo->AllianceInfo; }
  std::string AllianceTag() const;
  std::string Influence() const;
  bool ShowUserState() const { return !_userState.empty(); }
  const std::string& UserState() const noexcept { return _userState; }
  void OnUserInfoClick();
  void GoToLocation();

 private:
  void FillAllinaceInfo();

  bool _winner = false;
  std::string _userState;
};

class PersonalReportNpcInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportNpcInfo>& members);

  void Init(KingdomCellObjectType npcType, std::int32_t level, const KingdomLocation& location, bool winner,
            const std::string& message, bool isNeutral);
  // The same, named as `report` names the object (a ruin by its own name).
  void Init(const ReportWrapperEx& reports, const ReportWrapper* report, KingdomCellObjectType npcType,
            std::int32_t level, const KingdomLocation& location, bool winner, const std::string& message,
            bool isNeutral);

  std::string LocationText() const;
  engine::Color FlagColor() const;
  IconPreloader::Sprite Avatar() const;
  std::string Name() const;
  std::string LevelText() const { return std::to_string(_level); }
  bool ShowState() const { return !_message.empty(); }
  const std::string& State() const noexcept { return _message; }
  void GoToLocation();

 private:
  KingdomCellObjectType _npcType = KingdomCellObjectType::EmptyKingdomCell;
  std::int32_t _level = 0;
  Ref<KingdomLocation> _location;
  bool _winner = false;
  bool _isNeutral = false;
  std::string _message;
  // The report's name of the object; empty: the object type's own.
  std::string _reportName;
};

}  // namespace orbisk
