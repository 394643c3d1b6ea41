// The two sides of a satellite's siege: the besieger against the holder, or against the city itself when nobody
// holds it.
#pragma once

#include <cstdint>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "screens/kingdom/map_object_popup_content.h"
#include "ui/widgets/game/report_side_info.h"

namespace orbisk {

class DuelInfo : public IMapObjectContent {
 public:
  static void Describe(engine::Members<DuelInfo>& members);

  engine::Handle<PersonalReportUserInfo> attackerInfoPanel;
  engine::Handle<PersonalReportUserInfo> defenderInfoPanel;
  engine::Handle<PersonalReportNpcInfo> npcInfoPanel;

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  bool ShowInfo() const;
  bool IsNeutral() const;

 private:
  void UpdateState();
  void FillInfoPanels();

  Ref<KingdomLocation> _location;
  Ref<KingdomCellObjectRpc> _cellObj;
  Ref<UserInfoCropped> _attackerInfo;
  Ref<UserInfoCropped> _defenderInfo;
  Lifetime _lifetime;
  Ref<UserId> _attackerUserId;
  Ref<UserId> _defenderUserId;
  // Grows with each refresh, so that a reply for an earlier state is dropped.
  std::uint64_t _asked = 0;
};

}  // namespace orbisk
