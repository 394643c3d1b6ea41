// The blocks that the battle-report view stacks: the general line and the top panel over the sides, an alliance
// hall's side, the monster and its hits, the spot of a gathering, the heroes, titled rows and the march-mismatch
// note. Troops and resources are in personal_report_troops.h. Each block is a copy of a template that the view
// fills with one Init; the blocks that read a monster report do nothing for any other kind.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref.h"
#include "engine/render/color.h"
#include "engine/ui/layout_element.h"
#include "model/icons/icon_preloader.h"
#include "model/reports/report_wrapper_ex.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericAllianceBannerWidget;

// The report's moment in the local time zone: " dd/MM/yyyy" and "HH:mm".
std::string ReportDate(const ReportWrapper& report);
std::string ReportTime(const ReportWrapper& report);

// A link to a map cell: its tag text, and the go-to popup for it.
class ReportLocationLink {
 public:
  void Set(Ref<KingdomLocation> location) { _location = std::move(location); }
  std::string Text() const;
  void Open() const;

 private:
  Ref<KingdomLocation> _location;
};

class PersonalReportGeneralInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportGeneralInfo>& members);

  // `initiator` chooses whose place the link shows: the attacker's or the defender's.
  void Init(const ReportWrapperEx& reports, ReportWrapper& report, bool initiator);

  const IconPreloader::Sprite& ReportIcon() const noexcept { return _icon; }
  const std::string& Message() const noexcept { return _message; }
  std::string Location() const { return _location.Text(); }
  const std::string& Date() const noexcept { return _date; }
  const std::string& Time() const noexcept { return _time; }
  void OnLocationClick() { _location.Open(); }

 private:
  IconPreloader::Sprite _icon;
  std::string _message;
  ReportLocationLink _location;
  std::string _date;
  std::string _time;
};

class PersonalReportTopPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportTopPanel>& members);

  PersonalReportTopPanel() = default;
  PersonalReportTopPanel(const PersonalReportTopPanel& other)
      : BindableBehaviour(other), _itemsContainer(other._itemsContainer) {}

  // Receives the side blocks.
  engine::Handle<engine::SceneObject> _itemsContainer;

  void Init(const ReportWrapperEx& reports, ReportWrapper& report);
  void ClearContainer();

  const engine::Handle<engine::SceneObject>& Container() const noexcept { return _itemsContainer; }
  const IconPreloader::Sprite& Icon() const noexcept { return _icon; }
  const IconPreloader::Sprite& Background() const noexcept { return _background; }
  bool IsSuccess() const noexcept { return _isSuccess; }
  bool IsAttack() const noexcept { return _isAttack; }
  const std::string& Message() const noexcept { return _message; }
  const std::string& Date() const noexcept { return _date; }
  const std::string& Time() const noexcept { return _time; }

 private:
  Ref<ReportWrapper> _report;
  IconPreloader::Sprite _icon;
  IconPreloader::Sprite _background;
  bool _isSuccess = true;
  bool _isAttack = false;
  std::string _message;
  std::string _date;
  std::string _time;
};

// An alliance hall's side: its flag (black when it won, red when it lost), picture, name and holders.
class PersonalReportAHInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportAHInfo>& members);

  void Init(const Ref<AllianceHallInfoCropped>& hallInfo, bool winner, const std::string& message);

  // Set in the template; may be absent. Hidden while no alliance holds the hall.
  engine::Handle<GenericAllianceBannerWidget> _allianceBanner;

  engine::Color FlagColor() const;
  std::string Location() const { return _location.Text(); }
  IconPreloader::Sprite Avatar() const;
  std::string Name() const;
  bool HasOwner() const;
  std::string AllianceName() const;
  bool ShowState() const { return !_message.empty(); }
  const std::string& State() const noexcept { return _message; }
  void GoToLocation() { _location.Open(); }
  void OnUserInfoClick();

 private:
  void FillAllinaceInfo();

  Ref<AllianceHallInfoCropped> _info;
  ReportLocationLink _location;
  bool _winner = false;
  std::string _message;
};

class PersonalReportMonsterInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportMonsterInfo>& members);

  void Init(const ReportWrapperEx& reports, const ReportWrapper& report);

  std::string Location() const { return _location.Text(); }
  const IconPreloader::Sprite& Avatar() const noexcept { return _avatar; }
  const std::string& Name() const noexcept { return _name; }
  const std::string& Level() const noexcept { return _level; }
  // The health bar: before the hit and after it, as parts of the full health; none without the monster's data.
  bool HasHealth() const noexcept { return _hasHealth; }
  float LifeBefore() const noexcept { return _before; }
  float LifeCurrent() const noexcept { return _after; }
  const std::string& ProgressText() const noexcept { return _progress; }
  void GoToLocation() { _location.Open(); }

 private:
  ReportLocationLink _location;
  IconPreloader::Sprite _avatar;
  std::string _name;
  std::string _level;
  bool _hasHealth = false;
  float _before = 0;
  float _after = 0;
  std::string _progress;
};

class PersonalReportMonsterBattleInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportMonsterBattleInfo>& members);

  void Init(const ReportWrapper& report);

  const std::string& HitNormal() const noexcept { return _normal; }
  const std::string& HitCritical() const noexcept { return _critical; }

 private:
  std::string _normal;
  std::string _critical;
};

// The spot of a gathering: its picture, name, level and place.
class PersonalReportLocationInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportLocationInfo>& members);

  void Init(const ReportWrapper& report, const Ref<KingdomLocation>& location);

  std::string Location() const { return _location.Text(); }
  const IconPreloader::Sprite& Picture() const noexcept { return _picture; }
  const std::string& Name() const noexcept { return _name; }
  const std::string& Level() const noexcept { return _level; }
  void GoToLocation() { _location.Open(); }

 private:
  ReportLocationLink _location;
  IconPreloader::Sprite _picture;
  std::string _name;
  std::string _level;
};

// The hero of a monster hunt: its experience before and after (a full bar when it rose a level) and its energy.
class PersonalReportHeroInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportHeroInfo>& members);

  // `energyCap` is the player's current maximum of the hero's energy.
  void Init(const ReportWrapperEx& reports, ReportWrapper& report, std::uint64_t energyCap);

  // The level the hero reached with `xp` points from `startLevel`, never above the game data's top level.
  static std::uint32_t GetCurrentHeroLevel(const GameDataStorage& data, const HeroInfo& hero, std::uint32_t startLevel,
                                           std::uint64_t xp);

  const IconPreloader::Sprite& Avatar() const noexcept { return _avatar; }
  const std::string& Name() const noexcept { return _name; }
  const std::string& Level() const noexcept { return _level; }
  float Experience() const noexcept { return _experience; }
  const std::string& ExperienceText() const noexcept { return _experienceText; }
  float EnergyBefore() const noexcept { return _energyBefore; }
  float EnergyAfter() const noexcept { return _energyAfter; }
  const std::string& EnergyText() const noexcept { return _energyText; }

 private:
  IconPreloader::Sprite _avatar;
  std::string _name;
  std::string _level;
  float _experience = 0;
  std::string _experienceText;
  float _energyBefore = 0;
  float _energyAfter = 0;
  std::string _energyText;
};

// One side's hero in the hero row, with its ranking points in a battle between players.
class PersonalReportHeroInfoShort : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportHeroInfoShort>& members);

  void Init(const Ref<UserReportInfo>& userInfoReport, bool isWin, bool isPVPButtle);

  // Set in the template: the block's own layout element, and its height without and with the ranking part.
  engine::Handle<engine::ui::LayoutElement> _element;
  std::int32_t baseSize = 0;
  std::int32_t forRankingSize = 0;

  bool WithHero() const noexcept { return _withHero; }
  bool ShowRanking() const noexcept { return _showRanking; }
  const IconPreloader::Sprite& Avatar() const noexcept { return _avatar; }
  const std::string& HeroName() const noexcept { return _name; }
  const std::string& Level() const noexcept { return _level; }
  float Experience() const noexcept { return _experience; }
  const std::string& ExperienceText() const noexcept { return _experienceText; }
  const std::string& RankingText() const noexcept { return _rankingText; }
  float Ranking() const noexcept { return _ranking; }
  IconPreloader::Sprite PVPLeague() const;
  std::int32_t currentPVPScore = 0;

 private:
  void InitPVPBlock(const UserReportInfo& info, bool isWin, bool isPVPButtle);

  bool _withHero = false;
  bool _showRanking = false;
  IconPreloader::Sprite _avatar;
  std::string _name;
  std::string _level;
  float _experience = 0;
  std::string _experienceText;
  std::string _rankingText;
  float _ranking = 0;
};

// A titled row that holds other blocks.
class PersonalReportHorizontalBlock : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportHorizontalBlock>& members);

  PersonalReportHorizontalBlock() = default;
  PersonalReportHorizontalBlock(const PersonalReportHorizontalBlock& other)
      : BindableBehaviour(other), _container(other._container) {}

  engine::Handle<engine::SceneObject> _container;

  void Init(const std::string& header);
  const engine::Handle<engine::SceneObject>& Container() const noexcept { return _container; }
  const std::string& Header() const noexcept { return _header; }

 private:
  std::string _header;
};

// Why a march found nothing to do at its destination.
class PersonalReportMarchMismatch : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportMarchMismatch>& members);

  void Init(const Ref<MarchPurposeMismatchReport>& report);
  const std::string& FullDescription() const noexcept { return _full; }

 private:
  std::string _full;
};

}  // namespace orbisk
