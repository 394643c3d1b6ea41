// ReportWrapperEx: what the report screens and lists ask of a battle report, answered the same way for every kind:
// the two sides, who won, the list picture and caption, the one-line location text, the map place, armies, losses,
// the hero's experience, boosts and loot. A kind that does not carry the data asked for gives a neutral value (none,
// 0, empty, AttackerWon, None), never an error.
//
// `initiator` is true for the attacking or sending side, false for the defending or receiving side. Reading a
// side of an older report first brings both of its sides up to the current records and stores them back into the
// report, so every later read, whichever accessor makes it, sees the same sides.
//
// The accessors that need the signed-in player, the game data or the art read them from the viewer they are made
// with; the viewer and what it points to must outlive the accessor object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_kinds.h"
#include "model/icons/icon_preloader.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

// The signed-in player and the game as the accessors see them.
struct ReportViewer {
  // The player's own record; none before login.
  Ref<UserInfoCropped> Me;
  // Whether the alliance is the player's; false for none and for a player without an alliance.
  std::function<bool(const Ref<AllianceId>&)> IsMyAlliance;
  // The player's city cell, for reports that name no place.
  std::function<Ref<KingdomLocation>()> MyCity;
  // For the names of map objects; names read as their bare terms without it.
  const GameDataStorage* Data = nullptr;
  // For the backgrounds; none gives no background.
  const IconPreloader* Icons = nullptr;
};

class ReportWrapperEx {
 public:
  explicit ReportWrapperEx(const ReportViewer& viewer) : _viewer(viewer) {}

  // Sides.
  Ref<UserId> GetUserId(ReportWrapper& report, bool initiator) const;
  Ref<UserId> GetAttackerId(ReportWrapper& report) const { return GetUserId(report, true); }
  Ref<UserId> GetDefenderId(ReportWrapper& report) const { return GetUserId(report, false); }
  Ref<UserReportInfo> GetUserInfo(ReportWrapper& report, bool initiator) const;
  Ref<UserReportInfo> GetAttackerUserInfo(ReportWrapper& report) const { return GetUserInfo(report, true); }
  Ref<UserReportInfo> GetDefenderUserInfo(ReportWrapper& report) const { return GetUserInfo(report, false); }
  Ref<ReportInfoContainer> GetReportInfoContainer(ReportWrapper& report, bool initiator) const;
  Ref<ReportInfoContainer> GetAttackerInfo(ReportWrapper& report) const { return GetReportInfoContainer(report, true); }
  Ref<ReportInfoContainer> GetDefenderInfo(ReportWrapper& report) const {
    return GetReportInfoContainer(report, false);
  }
  // The side is the player, or of the player's alliance; always true for a purpose mismatch.
  bool IsMeOrSameClan(ReportWrapper& report, bool initiator) const;
  bool IsMeOrSameAlliance(const Ref<ReportInfoContainer>& info) const;

  // Result and picture.
  static BattleResult GetBattleResult(const ReportWrapper& report);
  static bool IsWinner(const ReportWrapper& report, bool initiator);
  ReportIconType GetIconType(ReportWrapper& report) const;
  bool IsSuccess(ReportWrapper& report) const;
  IconPreloader::Sprite GetBackgroundImage(ReportWrapper& report) const;
  static std::string GetLocalizedString(ReportIconType reportType);
  static std::string GetLocalizedString(PurposeMismatchCause mismatch);

  // Texts and places.
  std::string GetMessage(ReportWrapper& report) const;
  // `report` may be null.
  std::string GetNPCLocalizedName(const ReportWrapper* report, KingdomCellObjectType type) const;
  Ref<KingdomLocation> GetLocation(ReportWrapper& report, bool initiator) const;
  static Ref<KingdomCellObjectRpc> GetKingdomCellObject(const ReportWrapper& report);

  // System reports. The title and description template of a kind ("{member}_Name", "{member}_Desc").
  static std::string GetLocalizedString(ReportKind reportKind);
  static std::string GetLocalizedDesc(ReportKind reportKind);
  // The description with the report's values put in, escaped: names and texts of other players never count as
  // markup. `useColor` puts the values, and the gains and losses, in their colours.
  RichText GetLocalizedDescription(const ReportWrapperWithId& report, bool useColor) const;
  IconPreloader::Sprite GetSystemReportIcon(const ReportWrapperWithId& report) const;

  // Armies, hero, boosts, loot.
  Ref<ArmyState> GetArmy(ReportWrapper& report) const;
  Ref<ArmyState> GetArmySurvived(ReportWrapper& report, bool initiator) const;
  Ref<ArmyDelta> GetArmyLosses(ReportWrapper& report, bool initiator) const;
  Ref<HeroInfo> GetHeroInfo(ReportWrapper& report, bool initiator) const;
  std::uint32_t GetHeroStartLevel(ReportWrapper& report, bool initiator) const;
  std::int64_t GetHeroXpDelta(ReportWrapper& report, bool initiator) const;
  static std::uint64_t GetTotalHeroXp(ReportWrapper& report, bool initiator);
  static Ref<ExtendedBoostList> GetBoosters(const ReportWrapper& report, bool initiator);
  static bool AnyBoosters(const ReportWrapper& report, bool initiator);
  static bool AnyBoosters(const ReportWrapper& report);
  // The loot bag's own list; empty when the kind has none.
  static const std::vector<Ref<InventoryItem>>& GetRewards(const ReportWrapper& report);

 private:
  bool IsPlayer(const Ref<UserId>& id) const;
  Ref<UserReportInfo> MyRecord() const;
  std::string GetLocationName(const Ref<ReportInfoContainer>& info) const;
  static std::string GetSpotLocalization(ResourceSpotKind spot);
  static Ref<KingdomLocation> GetLocation(const Ref<ReportInfoContainer>& info);
  std::string PlayerName() const;

  const ReportViewer& _viewer;
};

}  // namespace orbisk
