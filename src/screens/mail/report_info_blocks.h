// The blocks of the report information view, each one aspect of a battle report: a side's player, alliance, hero
// and losses; the monster; the hero's hits and energy against it; the boosts in force on both sides. A block takes the
// report from its view's ReportBinder; a block that does not apply to the report (no monster fight) stays unbound and
// keeps what it showed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/render/color.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/widgets/game/a_report_content.h"
#include "ui/widgets/game/troop_item.h"

namespace orbisk {

// A signed amount: "-" before a negative one, then the amount as resources are written.
std::string SignedAmount(std::int64_t amount);

class ReportAllianceInfo : public AReportSideContent {
 public:
  static void Describe(engine::Members<ReportAllianceInfo>& members);
  void Init(const Ref<ReportWrapper>& report) override;

  bool HasClan() const;
  Ref<AllianceBanner> ClanBanner() const;
  std::string ClanName() const;

 private:
  Ref<UserReportInfo> _userInfo;
};

// The boosts in force in the battle: one row per boost kind, the player's side against the other's, and one row per
// kind of provider of the initiator's boosts.
class ReportBoostInfo : public AReportContent {
 public:
  static void Describe(engine::Members<ReportBoostInfo>& members);

  // Both sides' boosts of a value other than 0, initiator's first; all of the initiator's when only it has a list.
  std::vector<Ref<BoostValueWithProvider>> Boosters() const;
  bool HaveBoosters() const { return !Boosters().empty(); }
  // The boost kinds and the provider kinds of Boosters, each once, in the order first met.
  Collection BoostKindGroups() const;
  Collection BoostProviderGroup() const;
  // Fill only rows new to their list.
  void SetupGroupedByBoostKind(const CollectionRow& row);
  void SetupGroupedByProvider(const CollectionRow& row);
};

// The hero's energy before and after the hits on a monster.
class ReportHeroEnergyInfo : public AReportContent {
 public:
  static void Describe(engine::Members<ReportHeroEnergyInfo>& members);
  void Init(const Ref<ReportWrapper>& report) override;

  std::string HeroEnergyAfterHit() const;
  std::string HerEnergyDelta() const;
  float HeroEnergyBeforeHitProgress() const;
  float HeroEnergyAfterHitProgress() const;

 private:
  Ref<MonsterBattleReport> _monsterReport;
};

// The hero's hits on a monster, the critical ones apart.
class ReportHeroHitsInfo : public AReportContent {
 public:
  static void Describe(engine::Members<ReportHeroHitsInfo>& members);
  void Init(const Ref<ReportWrapper>& report) override;

  std::string HitsCount() const;
  std::string CriticalHitsCount() const;

 private:
  Ref<MonsterBattleReport> _monsterReport;
};

class ReportHeroInfo : public AReportSideContent {
 public:
  static void Describe(engine::Members<ReportHeroInfo>& members);
  void Init(const Ref<ReportWrapper>& report) override;

  // The level the hero's experience after the battle reaches; 1 without a hero, the table's top at most.
  virtual std::uint32_t CurrentHeroLevel() const;
  float ExpProgress() const;
  std::string HeroLevel() const { return std::to_string(CurrentHeroLevel()); }
  std::string CurrentLevel() const;
  std::string NextLevel() const;
  std::string DeltaExp() const;
  std::string Exp() const;
  bool HasHeroInfo() const { return _heroInfo != nullptr; }
  std::string HeroName() const;
  IconPreloader::Sprite HeroIcon() const;

 private:
  std::int64_t Gained() const;
  std::uint64_t Total() const;

  Ref<HeroInfo> _heroInfo;
};

// Equal by unit type.
struct TroopDeltaTypeComparer {
  bool operator()(const Ref<TroopDelta>& a, const Ref<TroopDelta>& b) const;
  std::size_t operator()(const Ref<TroopDelta>& delta) const;
};

class ReportLossesInfo : public AReportSideContent {
 public:
  static void Describe(engine::Members<ReportLossesInfo>& members);
  void Init(const Ref<ReportWrapper>& report) override;

  std::uint64_t LossesCount() const;
  bool HasLosses() const { return LossesCount() != 0; }
  std::string LossesCountText() const { return std::to_string(LossesCount()); }
  Collection Losses() const;
  // The spied side's numbers are unknown when it is foreign and won.
  bool IsHiddenCount() const;
  std::uint64_t ArmySurvivedCount() const;
  std::uint64_t ArmyCount() const { return ArmySurvivedCount() + LossesCount(); }
  std::string ArmyCountText() const;
  float ArmyChangeProgress() const;
  // The losses, then a row of no loss for each surviving type that lost none.
  Collection Troops() const;
  void SetupLossTroop(const CollectionRow& row);

 private:
  Ref<ArmyState> _armySurvived;
  Ref<ArmyDelta> _armyLosses;
};

// A troop row of losses: "lost/total" in the template's two colours and the share lost.
class LossTroopItem : public TroopItem {
 public:
  static void Describe(engine::Members<LossTroopItem>& members);

  LossTroopItem() = default;
  LossTroopItem(const LossTroopItem& other)
      : TroopItem(other), _lossColor(other._lossColor), _totalColor(other._totalColor) {}

  engine::Color _lossColor = engine::Color::White();
  engine::Color _totalColor = engine::Color::White();

  // `survived` absent: the total is unknown.
  void Initialize(const Ref<TroopDelta>& loss, std::optional<std::uint64_t> survived, bool isPlayerTroop);

  std::uint64_t TotalCount() const;
  std::int64_t LossCount() const;
  std::string Count() const override;
  float CountProgress() const;

 private:
  Ref<TroopDelta> _loss;
  std::optional<std::uint64_t> _survived;
};

class ReportMonsterInfo : public AReportContent {
 public:
  static void Describe(engine::Members<ReportMonsterInfo>& members);
  void Init(const Ref<ReportWrapper>& report) override;

  std::string Name() const;
  IconPreloader::Sprite Icon() const;
  std::string Level() const;
  std::string Location() const;
  // Without the monster's game data there is no health to show: the texts are empty and the bars at 0.
  bool HasHealth() const { return Health() != 0; }
  std::string HealthAfterHit() const;
  std::string HealthDelta() const;
  float HealthBeforeHitProgress() const;
  float HealthAfterHitProgress() const;

  void ShowMonsterInfo();
  void OpenMonsterPopup(const Ref<KingdomCellObjectRpc>& cellObject);

 private:
  std::uint64_t Health() const;

  Ref<MonsterBattleReport> _monsterReport;
};

class ReportUserInfo : public AReportSideContent {
 public:
  static void Describe(engine::Members<ReportUserInfo>& members);
  void Init(const Ref<ReportWrapper>& report) override;

  std::string Caption() const;
  virtual std::string Name() const;
  std::string Location() const;
  IconPreloader::Sprite Icon() const;
  std::string Influence() const;
  bool IsWinner() const;
  std::int64_t InfluenceDelta() const;
  std::string InfluenceDeltaText() const { return std::to_string(InfluenceDelta()); }
  void OpenPlayerInfo();

 private:
  Ref<UserReportInfo> _userInfo;
  Ref<ArmyDelta> _armyLosses;
};

}  // namespace orbisk
