// The player's warnings of hostile marches heading for the city, all fed by the map's incoming-attack table and
// each re-reading the whole table on every change:
//
//   IncomingAttackController       the HUD's indicator with the number of attacks, shown while there is one; a tap
//                                  opens the list
//   IncomingAttackFrameController  an alert frame over the whole interface while there is an attack
//   IncomingAttackListTab          the list of attacks (window IncomingAttacks), a row each
//   IncomingAttackItem             a row: attacker, defender and the countdown to arrival
#pragma once

#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_group.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/widgets/game/user_info_widget.h"

namespace orbisk {

class MapIncomingAttackManager;

namespace IncomingAttacks {
// The table of the signed-in player; null before there is one.
MapIncomingAttackManager* Table();
}  // namespace IncomingAttacks

class IncomingAttackController : public BindableBehaviour {
 public:
  static void Describe(engine::Members<IncomingAttackController>& members);

  bool HaveAnyAttacks() const;
  std::string AttacksCount() const;
  void OpenIncomingAttacks();

  engine::Handle<engine::Component> _gridLayout;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Validate();
  std::optional<LifetimeDefinition> _lifetime;
};

class IncomingAttackFrameController : public engine::Component {
 public:
  static void Describe(engine::Members<IncomingAttackFrameController>& members);
  // The built-in template of the frame.
  static constexpr std::string_view kFrameTemplate = "IncomingAttackFrame";

  const engine::Handle<engine::SceneObject>& Frame() const noexcept { return _incomingAttackFrame; }

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void CheckVisibility();
  engine::Handle<engine::SceneObject> _incomingAttackFrame;
  std::optional<LifetimeDefinition> _lifetime;
};

class IncomingAttackItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<IncomingAttackItem>& members);

  void Init(const Ref<IncomingAttackData>& data);
  float TimerProgress() const;
  std::string TimerText() const;
  const Ref<IncomingAttackData>& Data() const noexcept { return _data; }

  engine::Handle<UserInfoWidget> _userInfoAttackerWidget;
  engine::Handle<UserInfoWidget> _userInfoDefencerWidget;

 private:
  Ref<IncomingAttackData> _data;
};

class IncomingAttackListTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<IncomingAttackListTab>& members);

  bool IncomingAttacksAvaliable() const;

  engine::Handle<IncomingAttackItem> _item;

 protected:
  void ActivateCore(const std::any& data) override;

 private:
  void Refill();
};

}  // namespace orbisk
