/*
 * Shows the boost rows of an upgrade followed by its experience and influence rewards. Both
 * Initialize overloads let the base panel handle the boosts first and then append the rewards to
 * the same container, so the reward rows come last.
 */
#include "screens/city/upgrade_boosts_panel.h"

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

void UpgradeBoostsPanel::Describe(engine::Members<UpgradeBoostsPanel>& members) {
  members.Base<BoostsPanel>().Field("_influenceAndXPTemplate", &UpgradeBoostsPanel::_influenceAndXPTemplate);
}

void UpgradeBoostsPanel::Initialize(const std::vector<std::shared_ptr<const UpgradeBoostValue>>& boosts,
                                    std::uint64_t experience, std::uint64_t influence) {
  BoostsPanel::Initialize(boosts);
  AddRewardRows(experience, influence);
}

void UpgradeBoostsPanel::Initialize(const std::vector<SimpleBoostValue>& boosts, std::uint64_t experience,
                                    std::uint64_t influence) {
  BoostsPanel::Initialize(boosts);
  AddRewardRows(experience, influence);
}

void UpgradeBoostsPanel::AddRewardRows(std::uint64_t experience, std::uint64_t influence) {
  // Without the row template or the container the rewards are left out, while the base panel's
  // work stands.
  if (!_influenceAndXPTemplate || !_itemsContainer) return;
  struct Reward {
    const char* icon;
    const char* term;
    std::uint64_t amount;
  };
  for (const Reward& reward :
       {Reward{"xp_bonus_percent_pic", "Experience", experience}, Reward{"15_power", "Influence", influence}}) {
    // A separator goes in only when something precedes the row. In an empty container experience
    // gets none, but influence does, since the experience row is there by then.
    if (layoutSeparator && _itemsContainer->Children().size() > 0) {
      auto line = engine::SceneCloner::Clone(*layoutSeparator, _itemsContainer);
      // Scale and active flag are set explicitly, so the line does not depend on how its template
      // was left.
      line->Transform().SetLocalScale({1, 1, 1});
      line->SetActive(true);
    }
    auto row = SpawnWidget(_itemsContainer, _influenceAndXPTemplate, false);
    // The values are set before binding, so the row's first bind already shows them. A zero reward
    // still gets its row.
    row->SetValue("Icon", std::string(reward.icon));
    row->SetValue("Name", LocalizationTerms::Get(reward.term));
    row->SetValue("Value", "+" + DataFormatEx::ToCommaString(reward.amount));
    row->MakeBindReadyAndRebindAll();
    row->Object().SetActive(true);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UpgradeBoostsPanel)
