// ShrineOfWar_JointAttacksTab: the alliance's joint attacks, one card each in the server's order; every state change
// of any joint attack asks for the list again.
#pragma once

#include <any>

#include "ui/lists/an_items_tab.h"

namespace orbisk {

class JointAttackInfoWidget;

class ShrineOfWar_JointAttacksTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<ShrineOfWar_JointAttacksTab>& members);

  engine::Handle<JointAttackInfoWidget> _itemTemplate;
  bool HaveOnslaughts = false;

  void RequestJointAttacks();
  bool IsLoading() const noexcept { return _loading; }
  bool ShowEmpty() const noexcept { return !_loading && !HaveOnslaughts; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  bool _loading = false;
};

}  // namespace orbisk
