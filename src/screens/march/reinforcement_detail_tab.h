// Garrison_ReinforcementDetailTab: one reinforcement stationed in the city: its owner, hero and troops, and the button
// that sends it home. It shows the reinforcement as it was when the window opened, and goes back at once when the
// reinforcement has left by then.
#pragma once

#include <any>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class TroopItem;
class UserInfoWidget;

class Garrison_ReinforcementDetailTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Garrison_ReinforcementDetailTab>& members);

  engine::Handle<TroopItem> _itemTemplate;
  engine::Handle<UserInfoWidget> _userInfoWidget;

  // The detail window of one reinforcement stationed in the city.
  static bool Open(const MarchId& reinforcement);
  void SendBackClick();

  bool WithHero() const noexcept { return static_cast<bool>(_heroInfo); }
  std::string TotalCount() const;
  IconPreloader::Sprite HeroIcon() const;
  std::string HeroName() const;
  std::string HeroLevel() const;

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Back();

  Ref<HeroInfo> _heroInfo;
  Ref<ReinforcementEntry> _reinforcementEntry;
};

}  // namespace orbisk
