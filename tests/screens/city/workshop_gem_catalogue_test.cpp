// The PC workshop's gem catalogue: the gem kinds at one level under the types of their first boosts, in the types'
// order, leaving out a kind without that level or without boosts.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "screens/city/workshop_general_info_standalone_tab.h"

namespace orbisk {
namespace {

// Makes one level for each entry of kinds, each with a single boost, so the length of the list is
// also the gem's number of levels. Two entries give levels 1 and 2.
Ref<GemDescriptor> Gem(const std::string& id, std::vector<BoostKind> kinds) {
  auto gem = MakeRef<GemDescriptor>();
  gem->CroppedId = id;
  std::int32_t level = 1;
  for (const auto kind : kinds) {
    auto at = MakeRef<GemLevelDescriptor>();
    at->Level = level;
    // The counter moves on only here, after Level was set, so the level number and the id's suffix
    // agree: level 1 of Gem15 is Gem15_1.
    at->GemId = id + "_" + std::to_string(level++);
    auto boost = MakeRef<SimpleBoostValue>();
    boost->Kind = kind;
    boost->Value = 5;
    at->Boosts.push_back(boost);
    gem->Levels.push_back(at);
  }
  return gem;
}

// Flattens the mixed rows into texts so that one comparison covers headings, gems and their order.
// A heading becomes its type's number in brackets, which can't be mistaken for a gem's id.
std::vector<std::string> Shown(const std::vector<Workshop_GeneralInfoStandaloneTab::Row>& rows) {
  std::vector<std::string> shown;
  for (const auto& row : rows) {
    if (const auto* type = std::get_if<BoostType>(&row)) {
      shown.push_back("[" + std::to_string(static_cast<int>(*type)) + "]");
    } else {
      shown.push_back(std::get<Ref<GemLevelDescriptor>>(row)->GemId.Value());
    }
  }
  return shown;
}

TEST(WorkshopGemCatalogue, ListsTheKindsAtALevelUnderTheirBoostTypes) {
  const auto attack = BoostValueEx::GetBoostType(BoostKind::UnitsAttackPercent);
  const auto mining = BoostValueEx::GetBoostType(BoostKind::MiningSpeedPercent);
  // The expected lists need two separate headings, so the test stops here if both kinds fall under
  // one type.
  ASSERT_NE(attack, mining);
  // The mining gem is put first and the attack gems after it, to show that the types' order
  // decides the groups. Gem12 has a single level and must drop out of the second catalogue.
  const std::vector<Ref<GemDescriptor>> gems{
      Gem("Gem15", {BoostKind::MiningSpeedPercent, BoostKind::MiningSpeedPercent}),
      Gem("Gem11", {BoostKind::UnitsAttackPercent, BoostKind::UnitsAttackPercent}),
      Gem("Gem12", {BoostKind::UnitsAttackPercent}),
  };
  // The second argument counts from zero: 0 picks the gems ending in _1, and 1 those ending in _2.
  const auto first = Workshop_GeneralInfoStandaloneTab::Catalogue(gems, 0);
  const auto second = Workshop_GeneralInfoStandaloneTab::Catalogue(gems, 1);
  const std::string a = "[" + std::to_string(static_cast<int>(attack)) + "]";
  const std::string m = "[" + std::to_string(static_cast<int>(mining)) + "]";
  using Texts = std::vector<std::string>;
  // Headings follow the numeric order of the types. Both outcomes are spelled out so that the test
  // doesn't depend on how the enum is numbered.
  const bool attackFirst = attack < mining;
  const Texts firstLevel =
      attackFirst ? Texts{a, "Gem11_1", "Gem12_1", m, "Gem15_1"} : Texts{m, "Gem15_1", a, "Gem11_1", "Gem12_1"};
  const Texts secondLevel = attackFirst ? Texts{a, "Gem11_2", m, "Gem15_2"} : Texts{m, "Gem15_2", a, "Gem11_2"};
  EXPECT_EQ(Shown(first), firstLevel);
  EXPECT_EQ(Shown(second), secondLevel) << "a kind without the level is left out";
  // No gem has a level at index 6. The result is wholly empty, so a type without gems leaves no
  // heading behind.
  EXPECT_TRUE(Workshop_GeneralInfoStandaloneTab::Catalogue(gems, 6).empty());
}

}  // namespace
}  // namespace orbisk
