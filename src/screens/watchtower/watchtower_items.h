// The rows of the watchtower's search: WatchtowerItemCity for a player's city, WatchtowerItemMonster for an
// invader, WatchtowerItemGenerator for every other place. Each shows its object's picture, level, place and
// distance and the player's own march to it, and opens the army chooser for a scouting, an attack or a capture.
// A place or a monster asks the server again for its object when the player's march to it changes; a place that
// is gone tells the list to drop it (OnItemDestroy). A row is made for one object and never shows another, so a
// late answer finds either its own row or none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/ui/selectable.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class WatchtowerItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<WatchtowerItem>& members);

  // The recall of the held march, set by the row's kind where the template gives it (an invader's row binds its
  // buttons to the march instead).
  engine::Handle<engine::ui::Selectable> ButtonRecall;

  // Raised when the row's object has gone from the map; the list drops the object's entry.
  std::function<void()> OnItemDestroy;

  virtual void Init(const WatchTowerObject& obj);
  // A change of one of the player's marches.
  void OnMarchUpdated(const Ref<MarchInfo>& march);
  void SetMarchState(const Ref<MarchInfo>& march);
  void DestroyItem();

  const WatchTowerObject& Target() const noexcept { return _obj; }
  const Ref<MarchInfo>& HeldMarch() const noexcept { return _marchInfo; }

  // ---- what the templates show
  // The object's picture, by its type, generator kind, monster kind and level.
  IconPreloader::Sprite GetMapObjectImage() const;
  std::string Level() const { return std::to_string(_obj.ObjectLevel); }
  std::string LocationText() const;
  std::string Distance() const;
  std::string MarchTimer() const;
  bool HoldsMarch() const noexcept { return static_cast<bool>(_marchInfo); }
  // The owner's or occupant's name and avatar; empty for none.
  std::string UserName() const;
  IconPreloader::Sprite UserIcon() const;

  // ---- the buttons
  void GoToLocation();
  void ShowUserInfo();
  virtual void Spy();
  virtual void Attack();
  virtual void Capture();
  void Recall();

 protected:
  WatchtowerItem() = default;
  // A copy takes the template's buttons (a clone moves them to its own); the row's object and march are its own.
  WatchtowerItem(const WatchtowerItem& other) : BindableBehaviour(other), ButtonRecall(other.ButtonRecall) {}

  void InitItem();
  void OnEnabled() override;
  void OnDisabled() override;
  // Counts the held march down on the row once a second while the row is enabled and holds a march.
  engine::Routine UpdateMarchTimer();
  virtual void OnMarchStateChanged(const Ref<MarchInfo>& march) { (void)march; }
  virtual void OnNeedUpdateItem() {}
  // Puts the row's object into the map's cell cache when the cache has none there, so that the army chooser finds
  // its target.
  void CheckAndSetupCellObject() const;
  // The owner is shielded: the message is shown and true returned.
  bool ShieldStops() const;
  void OpenAttack(bool withSpy) const;
  // Shows or hides a button of the template, and lets it be tapped or not; a row without its template has none.
  static void ShowButton(const engine::Handle<engine::ui::Selectable>& button, bool shown, bool interactable = true);

  WatchTowerObject _obj;
  Ref<MarchInfo> _marchInfo;

 private:
  // Starts the march's countdown when the row is live, holds a march and counts nothing down yet.
  void StartMarchTimer();
  engine::RoutineHandle _marchTimer;
};

class WatchtowerItemCity : public WatchtowerItem {
 public:
  static void Describe(engine::Members<WatchtowerItemCity>& members);
  WatchtowerItemCity() = default;
  // A copy takes the template's buttons (a clone moves them to its own).
  WatchtowerItemCity(const WatchtowerItemCity& other) = default;

  engine::Handle<engine::ui::Selectable> ButtonAttack, ButtonSpy, ButtonReinforcement, ButtonResources;

  void Init(const WatchTowerObject& obj) override;
  void Attack() override;
  void SendReinforcement();
  void SendResources();

  bool SameAlliance() const;
  bool IsShielded() const { return _obj.UserInfo && _obj.UserInfo->IsShielded; }
  std::string AllianceName() const;
  bool ShowAttack() const noexcept { return _showAttack; }
  bool ShowRecall() const noexcept { return _showRecall; }
  bool ShowHelp() const noexcept { return _showHelp; }

 private:
  bool _showAttack = false, _showRecall = false, _showHelp = false;
};

class WatchtowerItemGenerator : public WatchtowerItem {
 public:
  static void Describe(engine::Members<WatchtowerItemGenerator>& members);
  WatchtowerItemGenerator() = default;
  WatchtowerItemGenerator(const WatchtowerItemGenerator& other) = default;

  engine::Handle<engine::ui::Selectable> ButtonAttack, ButtonSpy, ButtonCapture, ButtonCancel;

  void Init(const WatchTowerObject& obj) override;
  void Attack() override;
  void Capture() override;
  void CancelGathering();

  bool ShowResourcesInfo = false;
  bool InSiege = false;
  bool RuinInDecline = false;

  bool IsCaptured() const;
  bool IsCapturedByMe() const;
  bool IsGathering() const;

  IconPreloader::Sprite ResourceIcon() const;
  std::string ResourceCount() const;
  const std::string& CapturedStatus() const noexcept { return _capturedStatus; }
  const std::string& OwnerName() const noexcept { return _ownerName; }
  IconPreloader::Sprite OwnerIcon() const;
  const std::string& OwnerAlliance() const noexcept { return _ownerAlliance; }
  bool ShowOwner() const noexcept { return _showOwner; }
  bool ShowAttack() const noexcept { return _showAttack; }
  bool ShowSpy() const noexcept { return _showSpy; }
  bool ActionsInteractable() const noexcept { return _actionsInteractable; }
  bool ShowCapture() const noexcept { return _showCapture; }
  bool ShowCancel() const noexcept { return _showCancel; }
  bool ShowRecall() const noexcept { return _showRecall; }
  bool IsRuins() const noexcept;
  std::string RuinsName() const;
  // The capture button's words: troops gather at a deposit and capture anything else.
  std::string CaptureText() const;

 protected:
  void OnMarchStateChanged(const Ref<MarchInfo>& march) override;
  void OnNeedUpdateItem() override;
  void OnUpdate() override;

 private:
  void InitGenerator();
  void InitCaptured();

  std::string _capturedStatus, _ownerName, _ownerAlliance;
  bool _ownIcon = false;
  bool _showOwner = false, _showAttack = false, _showSpy = false, _actionsInteractable = true, _showCapture = false,
       _showCancel = false, _showRecall = false;
  bool _isDestoyed = false;
  bool _isCanSpyInArmy = true;
  bool _needUpdate = false;
};

class WatchtowerItemMonster : public WatchtowerItem {
 public:
  static void Describe(engine::Members<WatchtowerItemMonster>& members);
  WatchtowerItemMonster() = default;
  WatchtowerItemMonster(const WatchtowerItemMonster& other) : WatchtowerItem(other) {}

  void Init(const WatchTowerObject& obj) override;
  void AttackMonster();

  std::string MonsterName() const;
  float HealthFraction() const;
  std::string MonsterHealth() const;
  std::string RemindTime() const;
  bool ShowRemind() const noexcept { return !HoldsMarch() && _remind != 0; }
  // Seconds between updates of the reminder: every second in its last week, else every minute.
  static int RemindPeriodSeconds(std::int64_t ticksLeft);

 protected:
  void OnNeedUpdateItem() override;
  void OnEnabled() override;
  void OnDisabled() override;
  // Shows the time left of the invader's event: every second in its last week, else every minute.
  engine::Routine UpdateRemindTimer();

 private:
  void InitMonster();
  void StartRemindTimer();

  std::int64_t _remind = 0;
  engine::RoutineHandle _remindTimer;
};

}  // namespace orbisk
