/*
 * Shows one stationed reinforcement from an entry looked up once, when the tab is activated.
 * ActivateCore keeps the entry and its hero, fills the owner widget and the troop rows, and
 * rebinds; the bound getters then answer from those two stored references. SendBackClick asks the
 * server to expel the reinforcement and leaves the window only when the answer confirms it.
 */
#include "screens/march/reinforcement_detail_tab.h"

#include "engine/templates/component_members.h"
#include "screens/march/hang_from_top.h"
#include "state/player_state.h"
#include "state/reinforcement_manager.h"
#include "ui/generic_window.h"
#include "ui/navigation/march_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void Garrison_ReinforcementDetailTab::Describe(engine::Members<Garrison_ReinforcementDetailTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Garrison_ReinforcementDetailTab::_itemTemplate)
      .Field("_userInfoWidget", &Garrison_ReinforcementDetailTab::_userInfoWidget)
      .Property("WithHero", &Garrison_ReinforcementDetailTab::WithHero)
      .Property("TotalCount", &Garrison_ReinforcementDetailTab::TotalCount)
      .Property("HeroIcon", &Garrison_ReinforcementDetailTab::HeroIcon)
      .Property("HeroName", &Garrison_ReinforcementDetailTab::HeroName)
      .Property("HeroLevel", &Garrison_ReinforcementDetailTab::HeroLevel)
      .Action("SendBackClick", &Garrison_ReinforcementDetailTab::SendBackClick);
}

void Garrison_ReinforcementDetailTab::ActivateCore(const std::any& data) {
  const auto* id = std::any_cast<MarchId>(&data);
  // Data of another type gives a null entry, so it takes the same way out as a reinforcement that
  // is no longer found.
  _reinforcementEntry = id ? State().ReinforcementManager().GetReinforcementInfo(MakeRef<MarchId>(*id)) : nullptr;
  if (!_reinforcementEntry) {
    Back();
    return;
  }
  HangFromTop(_itemsContainer);
  _heroInfo = _reinforcementEntry->HeroInfo;
  if (_userInfoWidget) _userInfoWidget->Init(_reinforcementEntry->OwnerInfo);
  // Null troops are dropped here because the row initializer below dereferences each one. An entry
  // without an army gives an empty list.
  std::vector<Ref<Troop>> troops;
  if (_reinforcementEntry->Army) {
    for (const auto& troop : _reinforcementEntry->Army->Troops) {
      if (troop) troops.push_back(troop);
    }
  }
  RefillItems<TroopItem, Ref<Troop>>(_itemTemplate, troops,
                                     [](TroopItem& row, const Ref<Troop>& troop) { row.Initialize(*troop, true); });
  // Comes last, as the hero getters and TotalCount read what was stored above.
  MakeBindReadyAndRebindAll();
}

// Sums the troop amounts in 64 bits, a null troop counting as 0: amounts 1200, null and 300 give
// "1500". An entry without an army gives "0", while no entry at all gives an empty text.
std::string Garrison_ReinforcementDetailTab::TotalCount() const {
  if (!_reinforcementEntry) return {};
  std::uint64_t total = 0;
  if (_reinforcementEntry->Army) {
    for (const auto& troop : _reinforcementEntry->Army->Troops) total += troop ? troop->Amount : 0;
  }
  return std::to_string(total);
}

IconPreloader::Sprite Garrison_ReinforcementDetailTab::HeroIcon() const {
  return _heroInfo ? WidgetServices::Icons().LoadHeroAvatar(*_heroInfo) : IconPreloader::Sprite{};
}

// The name needs both the hero and its NameInfo; if either is missing the text is empty.
std::string Garrison_ReinforcementDetailTab::HeroName() const {
  return _heroInfo && _heroInfo->NameInfo ? _heroInfo->NameInfo->Name.Value() : std::string();
}

// Without a hero the text is empty rather than "0".
std::string Garrison_ReinforcementDetailTab::HeroLevel() const {
  return _heroInfo ? std::to_string(_heroInfo->Level) : "";
}

bool Garrison_ReinforcementDetailTab::Open(const MarchId& reinforcement) {
  return OpenReinforcementDetail(reinforcement);
}

void Garrison_ReinforcementDetailTab::SendBackClick() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!_reinforcementEntry || !_reinforcementEntry->ReinforcementId || !rpc) return;
  // The window stays open on a refusal, which shows the error id from the answer; a null answer
  // shows a default-constructed id. The callback uses this, so it is tied to the current
  // activation.
  rpc->ExpelReinforcements(_reinforcementEntry->ReinforcementId)->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      Back();
    } else {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
    }
  });
}

// Does nothing when the tab has no parent window or the window has no manager.
void Garrison_ReinforcementDetailTab::Back() {
  if (auto* window = ParentWindow(); window && window->Manager()) window->Manager()->Back();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Garrison_ReinforcementDetailTab)
