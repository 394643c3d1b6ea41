/*
 * Reads the hero, the energy and the boosts from the shared game state on demand, so the block
 * itself stores only the choice and its listeners. Init subscribes to hero and inventory changes;
 * a hero push, or an inventory push that touches energy, rebinds the properties, which call the
 * getters again. The energy texts and flags build on MaxEnergy and EnergyCount. Without a game
 * state the direct reads give null, empty, zero or false.
 */
#include "ui/widgets/game/hero_state_info.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = HeroStateInfo;

void Self::Describe(engine::Members<Self>& members) {
  members.Property("Icon", &Self::Icon)
      .Property("Name", &Self::Name)
      .Property("Level", &Self::Level)
      .Property("InMarch", &Self::InMarch)
      .Property("MaxEnergy", [](const Self& self) { return static_cast<std::int64_t>(self.MaxEnergy()); })
      .ForCode()
      .Property("EnergyProgress", &Self::EnergyProgress)
      .Property("EnergyText", &Self::EnergyText)
      .Property("IsFullEnergy", &Self::IsFullEnergy)
      .Property("RemainEnergyText", &Self::RemainEnergyText)
      .Property("IsHeroChosen", &Self::IsHeroChosen, &Self::SetIsHeroChosen)
      .Action("AddEnergy", &Self::AddEnergy);
}

void Self::Init(const KingdomLocation&, const Lifetime& lifetime) {
  Object().SetActive(true);
  // Written directly, not through SetIsHeroChosen, so listeners of the choice are not told of this
  // reset.
  _isHeroChosen = true;
  if (Game::HasState()) {
    PlayerState& state = Game::State();
    // Both callbacks hold this object and are tied to the lifetime, which therefore must not
    // outlast the block.
    state.Hero().ListenHeroChange(lifetime, [this](const Ref<HeroInfo>& hero) { OnHeroChanged(hero); });
    state.Inventory().OnListenInventoryChanged(lifetime,
                                               [this](const Ref<InventoryItems>& items) { OnInventoryChanged(items); });
  }
  MakeBindReadyAndRebindAll();
}

void Self::OnChooseStateChanged(const Lifetime& lifetime, std::function<void(bool)> listener) {
  _chooseStateChanged.Add(Existence(), lifetime,
                          [listener = std::move(listener)](const bool& chosen) { listener(chosen); });
}

IconPreloader::Sprite Self::Icon() const {
  if (!Game::HasState() || !Game::State().Hero().HeroInfo()) return nullptr;
  return WidgetServices::Icons().LoadHeroAvatar(*Game::State().Hero().HeroInfo());
}

std::string Self::Name() const {
  if (!Game::HasState()) return {};
  const auto& hero = Game::State().Hero().HeroInfo();
  return hero && hero->NameInfo ? std::string(hero->NameInfo->Name.Value()) : std::string();
}

std::string Self::Level() const {
  if (!Game::HasState()) return {};
  const auto& hero = Game::State().Hero().HeroInfo();
  return hero ? std::to_string(hero->Level) : std::string();
}

bool Self::InMarch() const { return Game::HasState() && Game::State().Hero().InMarch(); }

std::uint64_t Self::MaxEnergy() const {
  return Game::HasState() ? Game::State().BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue) : 0;
}

std::uint64_t Self::EnergyCount() const {
  if (!Game::HasState()) return 0;
  const auto energy = Game::State().Inventory().Energy();
  return energy ? energy->Count : 0;
}

// With no maximum the bar stands empty.
float Self::EnergyProgress() const {
  const std::uint64_t max = MaxEnergy();
  if (max == 0) return 0.0f;
  return static_cast<float>(EnergyCount()) / static_cast<float>(max);
}

// The count goes through single precision on its way to the text, which may round it up; it never shows more than
// the player holds.
std::string Self::EnergyText() const {
  const std::uint64_t max = MaxEnergy();
  // Holding 16777219 of 16777219 gives a progress of 1, but that maximum as a float is 16777220;
  // taking the smaller of this and the real count puts 16777219 in the text. With a maximum of 0
  // the count part reads 0.
  const float shown = RoundHalfEven(EnergyProgress() * static_cast<float>(max));
  const std::uint64_t count = std::min(SaturatingCast<std::uint64_t>(shown), EnergyCount());
  return Format("{0}/{1}", std::to_string(count), DataFormatEx::ToCommaString(max));
}

// The second test covers more energy than the maximum, such as 120 of 100, where progress is 1.2.
// A maximum of 0 counts as full, because any count reaches it.
bool Self::IsFullEnergy() const { return EnergyProgress() == 1.0f || EnergyCount() >= MaxEnergy(); }

std::string Self::RemainEnergyText() const {
  if (!Game::HasState()) return {};
  std::optional<TimeSpan> left;
  // An InvalidOperationError ends as a zero timer, the same as an empty result; other exceptions
  // pass on to the caller.
  try {
    left = Game::State().Hero().EnergyRecoveryTime(MaxEnergy());
  } catch (const InvalidOperationError&) {
    left.reset();
  }
  return DataFormatEx::ToTimerStr(left.value_or(TimeSpan{}), true);
}

bool Self::IsHeroChosen() const { return _isHeroChosen && !InMarch(); }

void Self::SetIsHeroChosen(bool chosen) {
  // Compares with the stored choice, not with what IsHeroChosen reports: during a march, setting
  // true over a stored true does nothing although the block reports false.
  if (chosen == _isHeroChosen) return;
  // Stored before the raise and the fire, so that both find the new choice in place.
  _isHeroChosen = chosen;
  RaisePropertyChanged("IsHeroChosen");
  _chooseStateChanged.Fire(chosen);
}

void Self::AddEnergy() {
  OpenItemShop(ShopKind::Energy);
  Analytics::LogOpenShop("PurchaseShopItems", "HeroStateInfo_ForEnergy");
}

// The player's choice stands: the push only refreshes what the block shows.
void Self::OnHeroChanged(const Ref<HeroInfo>&) { RebindAll(); }

void Self::OnInventoryChanged(const Ref<InventoryItems>& items) {
  if (!items) return;
  // A push without an Energy entry skips the rebind, and null entries are passed over.
  const bool energy = std::ranges::any_of(
      items->Items, [](const Ref<InventoryItem>& item) { return item && item->Itemid.Value() == "Energy"; });
  if (energy) RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HeroStateInfo)
