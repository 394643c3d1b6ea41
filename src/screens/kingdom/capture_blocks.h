// The blocks of a cell popup that deal with holding a cell: the actions against it (capture, attack, scouting, a
// joint attack), who holds it, whether the player holds it or is on the way, and the player's own gathering on a
// deposit with its recall.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "screens/kingdom/map_object_popup_content.h"

namespace orbisk {

class CaptureAction : public IMapObjectContent {
 public:
  static void Describe(engine::Members<CaptureAction>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  bool ShowSelf() const;
  bool ShowAttack() const;
  bool CanAttack() const { return true; }
  bool IsSameAlliance() const;

  void Capture(bool whithSpy);
  void Capture() { Capture(false); }
  void CaptureWithSpy() { Capture(true); }
  void Spy();
  void Onslaught();

 private:
  // False (with the shield notice) when the cell is a city under a shield.
  bool CheckForShield() const;
  void UpdateState();

  Ref<KingdomCellObjectRpc> _cellObj;
  Ref<KingdomLocation> _location;
};

class CaptureInfo : public IMapObjectContent {
 public:
  static void Describe(engine::Members<CaptureInfo>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  bool ShowInfo() const;
  std::string PlayerName() const;
  std::string CityName() const;
  std::string PowerText() const;
  std::string Alliance() const;
  bool HasAlliance() const;
  std::string Statistic() const { return {}; }
  std::string Captured() const;
  IconPreloader::Sprite Icon() const;
  bool HaveSocialId() const;
  Ref<UserInfoCropped> UserInfo() const;
  Ref<AllianceBanner> UserAllianceBunner() const;
  bool ShowAvatar() const;
  bool ShowNewbieWarning() const;
  void ShowUserInfo();

 private:
  bool Known() const { return ShowInfo() && _userInfo; }
  void UpdateState();

  Ref<KingdomLocation> _location;
  Ref<KingdomCellObjectRpc> _cellObj;
  Ref<UserInfoCropped> _userInfo;
  Lifetime _lifetime;
  // Grows with each refresh, so that a late reply for an earlier state is dropped.
  std::uint64_t _asked = 0;
};

class CaptureState : public IMapObjectContent {
 public:
  static void Describe(engine::Members<CaptureState>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  bool ShowCaptureState() const;
  std::string StateString() const;

 private:
  Ref<KingdomLocation> _location;
  Ref<KingdomCellObjectRpc> _cellObj;
};

// Whether a cell's object is a resource deposit (an ordinary one or one among ruins).
bool IsDeposit(const KingdomCellObjectRpc* object);

}  // namespace orbisk
