// The two sides of a satellite's siege: the besieger against the holder, or against the city itself when nobody
// holds it.
#pragma once

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "screens/kingdom/capture_blocks.h"
#include "ui/widgets/game/report_side_info.h"

namespace orbisk {

class DuelInfo : public CellPlayersBlock {
 public:
  static void Describe(engine::Members<DuelInfo>& members);

  engine::Handle<PersonalReportUserInfo> attackerInfoPanel;
  engine::Handle<PersonalReportUserInfo> defenderInfoPanel;
  engine::Handle<PersonalReportNpcInfo> npcInfoPanel;

  bool ShowInfo() const;
  bool IsNeutral() const;

 private:
  void UpdateState() override;
  void FillInfoPanels();

  Ref<UserInfoCropped> _attackerInfo;
  Ref<UserInfoCropped> _defenderInfo;
  Ref<UserId> _attackerUserId;
  Ref<UserId> _defenderUserId;
};

}  // namespace orbisk
