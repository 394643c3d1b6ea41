// Small popups and pieces that several screens share:
//
//   NotEnoughGoldContent          a gold price cannot be paid: the way to the bank
//   AllianceTransferPowerContent  confirms handing the alliance's leadership to a member
//   ObserverTabApplyItem          hears an item tab's uses; ParticleFXPlayer restarts its effect on each
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/motion/particle_emitter.h"
#include "engine/scene/component.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/navigation/market_navigation.h"
#include "ui/popup_content.h"
#include "ui/widgets/game/user_info_widget.h"

namespace orbisk {

class NotEnoughGoldContent : public PopupContent {
 public:
  static void Describe(engine::Members<NotEnoughGoldContent>& members);
  void OnGoToBankClick();
};

class AllianceTransferPowerContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceTransferPowerContent>& members);

  // What the member rows open it with.
  using Data = AllianceTransferPowerData;

  // The question, the member's name shown as written, in gold.
  std::string TextDescription() const;
  void AppointChief();
  void Refuse() { CloseSelf(); }

  engine::Handle<UserInfoWidget> userInfoWidget;

 protected:
  void Show(const std::any& data) override;

 private:
  std::optional<Data> _data;
};

class ObserverTabApplyItem : public engine::Component {
 public:
  static void Describe(engine::Members<ObserverTabApplyItem>& members);
  engine::Handle<AnItemsTab> tab;

 protected:
  virtual void OnApply() {}
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::optional<LifetimeDefinition> _listening;
};

class ParticleFXPlayer : public ObserverTabApplyItem {
 public:
  static void Describe(engine::Members<ParticleFXPlayer>& members);
  engine::Handle<engine::ParticleEmitter> particle;

 protected:
  void OnApply() override;
};

}  // namespace orbisk
