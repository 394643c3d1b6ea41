#include "model/items/item_id_ex.h"

#include <array>
#include <string_view>
#include <utility>

namespace orbisk::ItemIdEx {
namespace {

using enum ItemKind;

constexpr std::array<std::pair<ItemKind, ItemCategory>, 39> Categories{{
    {Food, ItemCategory::Resources},
    {Stone, ItemCategory::Resources},
    {Iron, ItemCategory::Resources},
    {Wood, ItemCategory::Resources},
    {Silver, ItemCategory::Resources},
    {Gold, ItemCategory::Resources},
    {CardFood, ItemCategory::Resources},
    {CardStone, ItemCategory::Resources},
    {CardIron, ItemCategory::Resources},
    {CardWood, ItemCategory::Resources},
    {CardSilver, ItemCategory::Resources},
    {CardGold, ItemCategory::Resources},
    {CardTimeBoost, ItemCategory::TimeBooster},
    {ItemKind::Equipment, ItemCategory::Equipment},
    {CardVipPoints, ItemCategory::VIPItem},
    {CardVipTime, ItemCategory::VIPItem},
    {VipPoints, ItemCategory::VIPItem},
    {Booster, ItemCategory::ResBooster},
    {CardHeroEnergy, ItemCategory::HeroItem},
    {CardXP, ItemCategory::HeroItem},
    {CardChangeHeroName, ItemCategory::HeroItem},
    {CardChangeHero, ItemCategory::HeroItem},
    {CardHeroPointsReset, ItemCategory::HeroItem},
    {XP, ItemCategory::HeroItem},
    {Energy, ItemCategory::HeroItem},
    {Influence, ItemCategory::HeroItem},
    {HeroSkillPoints, ItemCategory::HeroItem},
    {HeroSkillPointsInvaders, ItemCategory::HeroItem},
    {CardMarchSpeed, ItemCategory::ArmyBoosters},
    {CardMarchBoost, ItemCategory::ArmyBoosters},
    {CardRecallMarch, ItemCategory::ArmyBoosters},
    {ItemKind::Material, ItemCategory::Material},
    {ItemKind::Gem, ItemCategory::Gem},
    {Beasts, ItemCategory::Unit},
    {Infantry, ItemCategory::Unit},
    {Cavalry, ItemCategory::Unit},
    {Archers, ItemCategory::Unit},
    {Siege, ItemCategory::Unit},
    {Spies, ItemCategory::Unit},
}};

constexpr std::array<std::string_view, 4> ShieldBoosters{"Booster25", "Booster26", "Booster27", "Booster28"};

}  // namespace

ItemCategory ToCategory(const ItemId& id) {
  const ItemKind kind = id.Kind();
  if (kind == Booster) {
    for (auto shield : ShieldBoosters) {
      if (id.Str() == shield) return ItemCategory::Shield;
    }
  }
  for (const auto& [from, category] : Categories) {
    if (from == kind) return category;
  }
  return ItemCategory::Other;
}

}  // namespace orbisk::ItemIdEx
