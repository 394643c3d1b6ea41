// MarchItem: the row of one march: what it is doing, where it comes from and goes to, its timer, its troops and
// hero, and the buttons to follow it on the map, open its details, speed it up and recall it. The marches tab of
// the staff window, the march details window and the convoy list of the alliance hall show their marches with it.
//
// The row asks for the map objects at both ends and for the troops on the march; each reply carries the march it
// was asked for and is dropped when the row shows another march by then.
#pragma once

#include <cstdint>
#include <string>

#include "core/enum_names.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_panel.h"

namespace orbisk {

class TimerWidget;
class TroopItem;

// Whom a march row is about: nobody in particular, a player, or an alliance hall.
enum class MarchItemMarchKind : std::int32_t { Common = 0, Player = 1, AllianceHall = 2 };
ORBISK_ENUM_NAMES(MarchItemMarchKind, Common, Player, AllianceHall)

class MarchItem : public AnItemsPanel {
 public:
  static void Describe(engine::Members<MarchItem>& members);

  engine::Handle<TimerWidget> _timer;
  engine::Handle<TroopItem> _troopItemTemplate;

  void Init(const Ref<MarchInfo>& march);
  void ClearTroopsContainer();

  void MoveToCellLocation();
  void OpenDetailInfo();
  void BoostMarch();
  void DismissMarch();
  void RecallMarch();

  // The text of the march's state; empty for a state that has none (arrived, fighting, waiting...).
  std::string InfoText() const;
  MarchState MarchItemState() const;
  MarchItemMarchKind Kind() const;
  std::string MarchDestination() const;
  std::string DestinationName() const;
  std::string DestinationCellLocation() const;
  std::string DestinationLocation() const;
  IconPreloader::Sprite SourceLocationImage() const;
  IconPreloader::Sprite DestinationLocationImage() const;
  std::string PlayerName() const;
  std::string PlayerInfluence() const;
  bool HasInfluence() const { return static_cast<bool>(_userInfo); }
  bool IsAllianceHallMarch() const noexcept { return _isAllianceHallMarch; }
  bool IsUserMarch() const;
  bool ShowRecallButton() const;
  bool ShowSpeedUpButton() const;
  bool IsHeroInMarch() const;
  std::string HeroLevel() const;
  IconPreloader::Sprite HeroIcon() const;
  std::string TroopsAmount() const;
  bool NoTroopsOnMarch() const noexcept { return _troopsAmount < 1; }

  const Ref<MarchInfo>& March() const noexcept { return _march; }

 private:
  bool Shows(const Ref<MarchId>& id) const;
  void FillTroops(const Ref<MarchArmyResponse>& reply);

  bool _isAllianceHallMarch = false;
  Ref<UserInfoCropped> _userInfo;
  Ref<AllianceHallInfoCropped> _hallInfo;
  Ref<MarchInfo> _march;
  Ref<KingdomCellObjectRpc> _sourceCell;
  Ref<KingdomCellObjectRpc> _destinationCell;
  std::int64_t _troopsAmount = 0;
};

}  // namespace orbisk
