/*
 * Keeps the joint attack cards current while the window is active. Activation sends one request
 * and then another at each state change, without looking at which attack changed. A reply rebuilds
 * the cards from the non-null records and sets HaveOnslaughts, which together with _loading
 * decides what IsLoading and ShowEmpty report to the template.
 */
#include "screens/march/joint_attack_list_tab.h"

#include "engine/templates/component_members.h"
#include "screens/march/hang_from_top.h"
#include "screens/march/joint_attack_widgets.h"
#include "state/client_joint_attack_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void ShrineOfWar_JointAttacksTab::Describe(engine::Members<ShrineOfWar_JointAttacksTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &ShrineOfWar_JointAttacksTab::_itemTemplate)
      .Property("HaveOnslaughts", &ShrineOfWar_JointAttacksTab::HaveOnslaughts)
      .ForCode()
      .Property("IsLoading", &ShrineOfWar_JointAttacksTab::IsLoading)
      .Property("ShowEmpty", &ShrineOfWar_JointAttacksTab::ShowEmpty);
}

void ShrineOfWar_JointAttacksTab::ActivateCore(const std::any&) {
  HangFromTop(_itemsContainer);
  RequestJointAttacks();
  State().JointAttackManager().ListernJointAttackStateChange(Activation(),
                                                             [this](const Ref<MarchId>&) { RequestJointAttacks(); });
}

void ShrineOfWar_JointAttacksTab::RequestJointAttacks() {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Loading is reported only while there are no cards from an earlier reply, so a refresh leaves
  // the shown cards in place until the new list arrives.
  _loading = !HaveOnslaughts;
  RebindAll();
  // A failed request leaves the cards shown before.
  rpc->GetAllJointAttacks(MakeRef<Void>())
      ->Then(
          Activation(),
          [this](const Ref<JointAttacksList>& list) {
            _loading = false;
            std::vector<Ref<JointAttackInfo>> infos;
            if (list) {
              for (const auto& info : list->Infos) {
                if (info) infos.push_back(info);
              }
            }
            // A null list, or one holding only null entries, counts as empty: HaveOnslaughts turns
            // false and the refill below gets no infos.
            HaveOnslaughts = !infos.empty();
            RefillItems<JointAttackInfoWidget, Ref<JointAttackInfo>>(
                _itemTemplate, infos,
                [](JointAttackInfoWidget& card, const Ref<JointAttackInfo>& info) { card.Init(info, true); });
            RebindAll();
          },
          [this](const std::exception_ptr&) {
            _loading = false;
            RebindAll();
          });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ShrineOfWar_JointAttacksTab)
