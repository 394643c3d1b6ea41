/*
 * Raises a hero's talents for points and gives the points back on a reset, with the points kept as
 * plain inventory items, one kind per tree. A raise makes its checks before it spends or learns
 * anything, so a refusal costs the player nothing. It also pushes its own inventory change, while
 * a reset only records that change in the list it is given and leaves the push to its caller.
 */
#include "sandbox/hero_talents.h"

#include <algorithm>
#include <string>

#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/prerequisites.h"

namespace orbisk::sandbox {
namespace {

Ref<HeroTalentDescriptor> Talent(const GDBundle& gameData, std::string_view id) {
  for (const auto& talent : gameData.HeroTalentsDescriptors)
    if (talent && talent->TalentId.Value() == id) return talent;
  return nullptr;
}

std::string PointsOf(HeroTalentVisualGroup group) {
  return group == HeroTalentVisualGroup::Main ? "HeroSkillPoints" : "HeroSkillPointsInvaders";
}

}  // namespace

std::optional<ErrorMessageId> MasterTalent(Player& player, const GDBundle& gameData, std::string_view talentId,
                                           DateTime now, Outbox& pushes) {
  const auto talent = Talent(gameData, talentId);
  if (!talent) return ErrorMessageId::InvalidRequest;
  auto& state = *player.State;
  if (!PrerequisitesMet(state, talent->Requirements)) return ErrorMessageId::RequirementsAreNotSatisfied;
  const std::int32_t level = TalentLevelIn(state, talentId);
  if (level >= talent->MaxLevel) return ErrorMessageId::MaxLevelReached;
  const std::string points = PointsOf(talent->VisualGroup);
  // ChangeInventory stops at zero instead of failing, so without this check the level would be had
  // for no point.
  if (InventoryCount(player, points) == 0) return ErrorMessageId::NotEnoughItems;

  InventoryItems changed;
  ChangeInventory(player, points, -1, now, changed);
  if (!state.Talents) state.Talents = MakeRef<HeroTalents>();
  auto& learned = state.Talents->Talents;
  auto held = std::ranges::find_if(learned, [&](const auto& t) { return t && t->TalentId.Value() == talentId; });
  if (held == learned.end()) {
    auto fresh = MakeRef<HeroTalentWithLevel>();
    fresh->TalentId = std::string(talentId);
    learned.push_back(fresh);
    // Adding to the list may move its storage and make the old iterator invalid, so it is taken
    // anew.
    held = learned.end() - 1;
  }
  (*held)->Level = level + 1;
  pushes.Push<push::InventoryChanged>(changed);
  pushes.Push<push::HeroTalentMastered>(**held);
  return std::nullopt;
}

void ResetTalents(Player& player, const GDBundle& gameData, DateTime now, InventoryItems& changed, Outbox& pushes) {
  auto& state = *player.State;
  if (!state.Talents) return;
  std::int64_t main = 0;
  std::int64_t invaders = 0;
  for (const auto& learned : state.Talents->Talents) {
    if (!learned || learned->Level <= 0) continue;
    // A talent the game data doesn't know counts for the main tree, so its points aren't lost.
    // Levels 3 and 2 in the main tree and 1 in the other give back 5 and 1.
    const auto talent = Talent(gameData, learned->TalentId.Value());
    (talent && talent->VisualGroup == HeroTalentVisualGroup::AgainstInvaders ? invaders : main) += learned->Level;
    HeroTalentWithLevel unlearned;
    unlearned.TalentId = learned->TalentId;
    unlearned.Level = 0;
    pushes.Push<push::HeroTalentMastered>(unlearned);
  }
  state.Talents->Talents.clear();
  if (main > 0) ChangeInventory(player, PointsOf(HeroTalentVisualGroup::Main), main, now, changed);
  if (invaders > 0) ChangeInventory(player, PointsOf(HeroTalentVisualGroup::AgainstInvaders), invaders, now, changed);
}

}  // namespace orbisk::sandbox
