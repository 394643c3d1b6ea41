// The blocks of a cell popup that deal with holding a cell: the actions against it (capture, attack, scouting, a
// joint attack), who holds it, whether the player holds it or is on the way, and the player's own gathering on a
// deposit with its recall.
#pragma once

#include <cstdint>
#include <functional>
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
  // The capture button's words: on a deposit the march goes to gather, as the army chooser's button says.
  std::string CaptureText() const;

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

// A block that shows the players of its cell as the server tells of them. While shown it follows the cell and the
// player's heroes; each refresh starts anew, and an answer to an earlier refresh is dropped.
class CellPlayersBlock : public IMapObjectContent {
 public:
  void Init(const KingdomLocation& location, const Lifetime& lifetime) final;

 protected:
  virtual void UpdateState() = 0;

  // Starts a refresh: the object now in the cell, kept as _cellObj (none when the cell is empty or unknown).
  const Ref<KingdomCellObjectRpc>& Refresh();
  // `answer` as a reply handler that is dropped once a later refresh has started.
  template <class F>
  auto ForThisRefresh(F answer) {
    return [this, asked = _asked, answer = std::move(answer)](const auto& value) {
      if (asked == _asked) answer(value);
    };
  }
  // Asks the server about a player; `take` hears the answer of this refresh and showing only.
  void AskUser(const Ref<UserId>& id, std::function<void(const Ref<UserInfoCropped>&)> take);

  Ref<KingdomLocation> _location;
  Ref<KingdomCellObjectRpc> _cellObj;
  Lifetime _lifetime;

 private:
  std::uint64_t _asked = 0;
};

class CaptureInfo : public CellPlayersBlock {
 public:
  static void Describe(engine::Members<CaptureInfo>& members);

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
  void UpdateState() override;

  Ref<UserInfoCropped> _userInfo;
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

}  // namespace orbisk
