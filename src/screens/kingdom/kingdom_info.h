// Another kingdom as the map of all kingdoms shows it: its name and status for the player, its top alliance,
// figures and age, why the player cannot move there, and the move itself after a confirmation.
#pragma once

#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/popup_content.h"
#include "ui/widgets/game/generic_alliance_info_widget.h"

namespace orbisk {

enum class KingdomActionKind : std::int32_t { CanMigrate = 0, CanNotMigrate = 1, IsMyKingdom = 2 };
ORBISK_ENUM_NAMES(KingdomActionKind, CanMigrate, CanNotMigrate, IsMyKingdom)

class KingdomInfoContent : public PopupContent {
 public:
  static void Describe(engine::Members<KingdomInfoContent>& members);

  engine::Handle<GenericAllianceInfoWidget> allianceInfoWidget;

  std::string CantMigrateReasons;
  KingdomActionKind ActionType = KingdomActionKind::CanMigrate;

  std::string KingdomName() const;
  bool ShowTopAlliance() const;
  std::string Influence() const;
  std::string Population() const;
  std::string KingdomLevel() const;
  std::string KingdomRegion() const;
  bool ShowCreatedDate() const;
  std::string Created() const;
  void GoToKingdom();
  void GoToKingdomCheat();

  // The reasons a move is refused, a line each: "-" and the reason's text.
  static std::string ReasonsText(const std::vector<CantMigrateReason>& reasons);

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Init(const std::vector<CantMigrateReason>& reasons);

  Ref<KingdomInfoCropped> _kingdomInfo;
  std::string kingdomStatusForName;
};

}  // namespace orbisk
