/*
 * Decides from the player's state whether a tour has something to show. Three of the rules are
 * more than queries: when the state shows that the tour has no use, they report its kind through
 * `markDone`, which may be empty and is tested before the call. The other refusals report nothing,
 * so the same tour can be asked for again later.
 */
#include <algorithm>

#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "state/client_equipment.h"
#include "state/client_hero_skills_manager.h"
#include "state/client_inventory.h"
#include "state/client_research_manager.h"
#include "state/player_state.h"
#include "tutorial/mini/mini_tutorials.h"

namespace orbisk {
namespace {

bool Holds(const Ref<InventoryItem>& item) { return item && item->Count > 0; }

}  // namespace

// One talent above level 0 is enough to report the tour done. Lacking either of the two kinds of
// points only refuses it for now.
bool MiniTutorialRules::SkillsCanStart(const PlayerState& state, const MarkDone& markDone) {
  const auto talents = state.HeroSkills().GetAllHeroTalents();
  if (std::ranges::any_of(talents,
                          [](const Ref<HeroTalentWithLevel>& talent) { return talent && talent->Level > 0; })) {
    if (markDone) markDone(MiniTutorialKind::UpgradeHeroSkills);
    return false;
  }
  return Holds(state.Inventory().HeroSkillPoints()) && Holds(state.Inventory().HeroSkillPointsInvaders());
}

bool MiniTutorialRules::ForgeFuseCanStart(const PlayerState& state, const MarkDone& markDone) {
  const auto materials = state.Inventory().GetMaterials();
  // Entries are judged one by one, not summed: two entries of 3 do not pass, a single entry of 4
  // does.
  if (std::ranges::any_of(materials, [](const Ref<InventoryItem>& item) { return item && item->Count > 3; }))
    return true;
  if (markDone) markDone(MiniTutorialKind::ForgeFuse);
  return false;
}

bool MiniTutorialRules::ForgeCraftCanStart(const PlayerState& state, const GameDataStorage* data,
                                           const MarkDone& markDone) {
  // Owning a piece settles the matter before research and recipe are looked at; those later checks
  // refuse without reporting the kind done.
  if (state.Equipment().Count() > 0) {
    if (markDone) markDone(MiniTutorialKind::ForgeCraft);
    return false;
  }
  const Ref<ResearchInfo>& research = state.ResearchLab().GetResearch(kCraftResearch);
  if (!research || !research->Research || research->Research->Level == 0) return false;
  const Ref<CraftRecipeDescriptor> recipe = data ? data->GetCraftRecipeDescriptor(kCraftRecipe) : nullptr;
  if (!recipe) return false;
  const auto materials = state.Inventory().GetMaterials();
  // Each ingredient needs a material entry with the same cropped id. A recipe with an empty
  // ingredient list passes, as all_of is true for an empty range.
  return std::ranges::all_of(recipe->CroppedIngredientIds, [&materials](const std::string& ingredient) {
    return std::ranges::any_of(materials, [&ingredient](const Ref<InventoryItem>& material) {
      return material && ItemId(material->Itemid.Value()).CroppedId() == ingredient;
    });
  });
}

bool MiniTutorialRules::WorkshopCanStart(const PlayerState& state) {
  const auto pieces = state.Equipment().GetAllItems();
  // Needed because none_of is true for an empty range: without it a player with no pieces would be
  // offered the tour.
  if (pieces.empty()) return false;
  return std::ranges::none_of(pieces, [](const Ref<EquipmentItem>& piece) {
    return piece && std::ranges::any_of(piece->InsertedGems, [](const Ref<GemSlot>& slot) {
             return slot && slot->GemId && !slot->GemId->Id.Value().empty();
           });
  });
}

bool MiniTutorialRules::VipCanStart(const PlayerState& state) { return Holds(state.Inventory().GetEx(kVipCard)); }

}  // namespace orbisk
