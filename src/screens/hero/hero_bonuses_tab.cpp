/*
 * Turns four sources of bonuses into one flat run of title and value rows inside a single
 * container. ActivateCore empties the container, then reads the player's managers and the game
 * data group by group; a group that has something to show gets a heading row through AddCategory
 * and its lines through AddLocalizedItemValue, either directly or by way of FillBoosts. The groups
 * are spawned in a fixed order. HasBonuses is set before the final rebind, so the view reads the
 * new value.
 */
#include "screens/hero/hero_bonuses_tab.h"

#include <algorithm>

#include "core/enum_names.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/equipment_item_boosts.h"
#include "model/items/boost_value_ex.h"
#include "model/localization/localization_terms.h"
#include "state/client_boosts_bag.h"
#include "state/client_hero_skills_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/an_items_panel.h"

namespace orbisk {

using Self = Hero_BonusesTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_categoryTemplate", &Self::_categoryTemplate)
      .Field("_item2Template", &Self::_item2Template)
      .Property("HasBonuses", &Self::HasBonuses);
}

bool Self::IsHeroBunus(BoostKind kind) {
  switch (kind) {
    case BoostKind::HeroEnergyRegenerationPercent:
    case BoostKind::HeroSpeedPercent:
    case BoostKind::HeroCriticalHitChancePercent:
    case BoostKind::HeroEnergyCostPercent:
    case BoostKind::HeroSustainedAttacksNumberValue:
    case BoostKind::HeroHealthRegenerationPercent:
    case BoostKind::HeroAttackPercent:
    case BoostKind::HeroEnergyMaxValue:
    case BoostKind::HeroCopyFlag: return true;
    default: return false;
  }
}

std::string Self::GetSimpleBoostValue(const HeroTalentDescriptor& descr, std::int32_t level) {
  const auto& first = descr.Boosts.at(0);
  SimpleBoostValue value;
  value.Kind = first->Kind;
  // The level is clamped before the unsigned multiplication, as a negative one would become a huge
  // factor: a value of 250 at level 3 gives 750, at level -1 it gives 0.
  value.Value = first->Value * static_cast<std::uint64_t>(std::max(level, 0));
  return BoostValueEx::GetStringValue(value);
}

std::vector<SimpleBoostValue> Self::SumByKind(const std::vector<Ref<SimpleBoostValue>>& boosts) {
  std::vector<SimpleBoostValue> sums;
  for (const auto& boost : boosts) {
    if (!boost) continue;
    // The linear search over the sums so far keeps the order of first appearance: kinds A 10, B 5,
    // A 7 end as A 17, B 5.
    auto it = std::ranges::find_if(sums, [&](const SimpleBoostValue& sum) { return sum.Kind == boost->Kind; });
    if (it == sums.end()) {
      SimpleBoostValue sum;
      sum.Kind = boost->Kind;
      sums.push_back(sum);
      // push_back may move the vector's storage and so invalidate `it`; it is taken again before
      // the addition below.
      it = sums.end() - 1;
    }
    // Added as signed 32-bit values, as the bonus texts read them.
    it->Value = static_cast<std::uint64_t>(
        static_cast<std::uint32_t>(static_cast<std::int32_t>(it->Value) + static_cast<std::int32_t>(boost->Value)));
  }
  return sums;
}

std::string Self::SatelliteTitle(BoostKind kind) {
  std::string text = LocalizationTerms::Get("SatelliteBonus_" + std::string(EnumName(kind)));
  // A text of five characters or fewer gives an empty title, which also keeps the length from
  // wrapping below zero, as size() is unsigned. Nine characters leave the first four.
  return text.size() > 5 ? text.substr(0, text.size() - 5) : std::string();
}

void Self::AddCategory(const std::string& title) {
  auto row = AnItemsPanel::SpawnWidget(ItemsContainer(), _categoryTemplate, true);
  if (!row) return;
  row->SetValue("Title", LocalizationTerms::Get(title));
  row->MakeBindReadyAndRebindAll();
}

// The title must already be localized: unlike AddCategory, which looks its argument up as a term,
// this shows the text as it comes.
void Self::AddLocalizedItemValue(const std::string& title, const std::string& value, bool valueIsNegative) {
  auto row = AnItemsPanel::SpawnWidget(ItemsContainer(), _item2Template, true);
  if (!row) return;
  row->SetValue("Title", title);
  row->SetValue("Value", value);
  row->SetValue("ValueIsNegative", valueIsNegative);
  row->MakeBindReadyAndRebindAll();
}

void Self::FillBoosts(const std::vector<SimpleBoostValue>& boosts) {
  for (const auto& boost : boosts)
    AddLocalizedItemValue(BoostValueEx::GetLocalizedName(boost), BoostValueEx::GetSignStringValue(boost), false);
}

std::vector<std::pair<std::string, std::string>> Self::Rows() const {
  std::vector<std::pair<std::string, std::string>> rows;
  if (!ItemsContainer()) return rows;
  for (const auto& child : ItemsContainer()->Children()) {
    // An empty child yields an empty row handle, so the test below also guards the call on child.
    // Inactive rows are left out.
    const auto row = child ? child->GetComponent<GenericBindableWidget>() : engine::Handle<GenericBindableWidget>();
    if (!row || !child->ActiveSelf()) continue;
    rows.emplace_back(row->GetString("Title"), row->GetVal<std::string>("Value"));
  }
  return rows;
}

void Self::ActivateCore(const std::any&) {
  AnItemsPanel::ClearContainer(ItemsContainer());
  AnItemsPanel::PinToTop(ItemsContainer());
  auto& state = State();
  const auto& data = Game::Data();

  // Empty and unlearned talents are dropped here, so the loops below dereference each entry
  // without a test.
  std::vector<Ref<HeroTalentWithLevel>> talents;
  for (const auto& talent : state.HeroSkills().GetAllHeroTalents())
    if (talent && talent->Level > 0) talents.push_back(talent);
  // One talent with a product above zero is enough to show the group, and then every learned
  // talent is listed, including one whose product is 0. A value of 50 at level 3 counts as 0.15.
  const bool anyTalentBonus = std::ranges::any_of(talents, [&](const Ref<HeroTalentWithLevel>& talent) {
    const auto descriptor = data.GetDescriptorForTalent(talent->TalentId.Value());
    return static_cast<float>(descriptor->Boosts.at(0)->Value * static_cast<std::uint64_t>(talent->Level)) / 1000.0f >
           0;
  });
  if (anyTalentBonus) {
    AddCategory("BonusesFromTalents");
    for (const auto& talent : talents) {
      const auto descriptor = data.GetDescriptorForTalent(talent->TalentId.Value());
      AddLocalizedItemValue(LocalizationTerms::Get(std::string(talent->TalentId.Value()) + "_Name"),
                            GetSimpleBoostValue(*descriptor, talent->Level), false);
    }
  }

  const auto equipped = state.Inventory().GetEquippedItems();
  if (!equipped.empty()) {
    AddCategory("EquipmentBonuses");
    // The boosts of all pieces are gathered before summing, so a kind given by a helmet and by
    // boots fills one row instead of two.
    std::vector<Ref<SimpleBoostValue>> boosts;
    for (const auto& piece : equipped) {
      const auto provided = EquipmentItemBoosts::GetAllProvidedBoosts(*piece, data);
      if (provided) boosts.insert(boosts.end(), provided->Boosts.begin(), provided->Boosts.end());
    }
    FillBoosts(SumByKind(boosts));
  }

  const auto sets = state.Inventory().GetEquippedSets();
  if (!sets.empty()) {
    AddCategory("BonusesFromSets");
    // Sets stay apart: each has a coloured title row with an empty value, then its own boosts, so
    // a kind shared by two sets appears under both.
    for (const auto& set : sets) {
      const std::string name = Format(LocalizationTerms::Get("SetStat_Bonus"),
                                      LocalizationTerms::Get(std::string(set->CroppedId.Value()) + "_Name"));
      AddLocalizedItemValue(Format("<color=#F1E2B4FF>{0}</color>", name), "", false);
      std::vector<SimpleBoostValue> first;
      for (const auto& boost : set->Levels.at(0)->ProvidedBoosts)
        if (boost) first.push_back(*boost);
      FillBoosts(first);
    }
  }

  std::vector<Ref<BoostValueWithProvider>> satellite;
  if (const auto snapshot = state.BoostsBag().GetExtendedCurrentBoostSnapshot(true)) {
    for (const auto& entry : snapshot->Boosts) {
      if (!entry || !entry->BoostWithProvider || !entry->BoostWithProvider->ProviderId) continue;
      if (entry->BoostWithProvider->ProviderId->SatelliteId && IsHeroBunus(entry->BoostWithProvider->BoostKind))
        satellite.push_back(entry);
    }
  }
  if (!satellite.empty()) {
    AddCategory("Military");
    // The stored value is divided by ten for display: 250 reads as 25%.
    for (const auto& entry : satellite)
      AddLocalizedItemValue(SatelliteTitle(entry->BoostWithProvider->BoostKind),
                            std::to_string(entry->Value / 10) + "%", false);
  }

  HasBonuses = !talents.empty() || !equipped.empty() || !sets.empty() || !satellite.empty();
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Hero_BonusesTab)
