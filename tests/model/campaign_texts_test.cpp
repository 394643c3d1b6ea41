/*
 * Checks the texts, icons and numbers shown for campaign quests, campaign acts and suggested
 * quests. Small builders make states that hold just the fields a case needs, the fixture supplies
 * English terms and game data, and the static helpers turn a state into markup that is compared
 * character by character. The text helpers get no term table as an argument, so the fixture's
 * texts must exist before they are called. Game data is passed only where a name has to be looked
 * up, such as that of a building or a resource.
 */
#include "model/progression/campaign_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/errors.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "icons_fake_sprites.h"
#include "model/format/data_format_ex.h"
#include "sample_bundle.h"
#include "support/log_capture.h"
#include "test_texts.h"

namespace orbisk {
namespace {

std::string Grouped(std::int64_t n) { return DataFormatEx::ToCommaString(n); }

// The expected results depend on which keys are absent as well as on the texts. There is a 40_Name
// but no 40_Desc, so that quest's detail must come out empty. Q_CompletedQuest_Name is a decoy: if
// its text ever shows, the quest's own localization key was ignored. Adding a key here can
// therefore break a case that expects nothing.
constexpr const char* kTerms = R"({
  "Q_ResourceDelta_Food_Name": "Gather food {0}",
  "Q_ResourceDelta_Food_Desc": "Gather {0} food",
  "Q_HaveBuilding_Name": "{0} at level {1}",
  "Q_HaveBuilding_Desc": "Have {1} {0} at level {2}",
  "Farm_Name": "Farm",
  "Infantry_name": "infantry",
  "Q_TrainTroops_Name": "Train {0}",
  "Q_TrainTroops_Desc": "Train {0} {1}",
  "40_Name": "Odd quest",
  "Q_ComboHit_Name": "Combo",
  "Q_CompletedQuest_Name": "never read",
  "story_Name": "The story",
  "C_QuestReward_Text": "Reward: {0}",
  "C_QuestReward_Text_one": "Reward for one: {0}",
  "Chapter2_Act5_Task": "Gather {0}",
  "Chapter2_Act5_Task_Short": "Gather {0} now",
  "A_DoResearch_ActionButtonText": "Study",
  "Q_TrainTroops_ActionButtonText": "Train",
  "Build_Name": "Build the {0}",
  "Upgrade_Name": "Upgrade the {0}",
  "Upgrade_Desc": "{0} to level {1}",
  "Quests_TrainInfantry2_Name": "Train {0} men",
  "Quests_TrainInfantry2_Desc": "Train {0} men soon"
})";

// The kind is set before fill runs, so a filler adds to a descriptor that already has its kind.
// The default filler is an empty std::function, which would throw when called, hence the test
// before the call.
Ref<CampaignQuestState> Quest(std::int32_t kind, const std::function<void(CampaignQuestDescriptor&)>& fill = {}) {
  auto quest = MakeRef<CampaignQuestState>();
  quest->Descriptor = MakeRef<CampaignQuestDescriptor>();
  quest->Descriptor->QuestKind = kind;
  if (fill) fill(*quest->Descriptor);
  return quest;
}

// Chapter and act id are kept as strings because the term key is joined from them: "2" and "5"
// lead to Chapter2_Act5_Task. CurrentPoints is left alone for the tests that need progress.
Ref<CampaignActState> Act(std::int32_t kind, std::string chapter, std::string id, std::int64_t goal) {
  auto act = MakeRef<CampaignActState>();
  act->Descriptor = MakeRef<CampaignActDescriptor>();
  act->Descriptor->ActKind = kind;
  act->ChapterId = std::move(chapter);
  act->ActId = MakeRef<CampaignActId>();
  act->ActId->Id = std::move(id);
  act->Goal = goal;
  return act;
}

struct CampaignTexts : ::testing::Test {
  CampaignTexts() {
    // The folder has a fixed name, so whatever an earlier run left there is removed before the
    // loader reads it. The loader is a local and is gone when the constructor returns, while the
    // storage lives on for the test.
    const auto folder = std::filesystem::temp_directory_path() / "orbisk-campaign-texts";
    std::filesystem::remove_all(folder);
    ClientInternalDataLoader loader(folder, test::SampleBundle);
    data = std::make_unique<GameDataStorage>(loader);
  }
  // Members are built in this order and destroyed in reverse, so the log capture is there before
  // the texts and the storage and outlives both.
  LogCapture log;
  TestTexts texts{{{"en", kTerms}}};
  std::unique_ptr<GameDataStorage> data;
};

TEST_F(CampaignTexts, QuestTextsFillTheirKindsParameters) {
  // Value appears in the detailed text, while the short task shows progress from CurrentPoints and
  // Goal. The two use different numbers on purpose, 12000 against 3/10, so a mix-up would show.
  auto food = [](CampaignQuestDescriptor& d) {
    d.InventoryItemId = MakeRef<InventoryItemId>();
    d.InventoryItemId->Id = "Food";
    d.Value = 12000;
  };
  // The same placeholder means different things in the two terms: {1} is the level 5 in the name
  // but the amount 1500 in the description, where the level moves to {2}.
  auto farm = [](CampaignQuestDescriptor& d) {
    d.Building = MakeRef<BuildingWithLevel>();
    d.Building->BuildingType = BuildingType::Farm;
    d.Building->Level = 5;
    d.Value = 1500;
  };
  auto infantry = [](CampaignQuestDescriptor& d) {
    d.CombatUnitKind = static_cast<std::int32_t>(CombatUnitKind::Infantry);
    d.Value = 3000;
  };
  auto delta = Quest(2, food);
  // Set on the state, not on the descriptor: the 3 and 10 become the coloured (3/10) after the
  // task text.
  delta->CurrentPoints = 3;
  delta->Goal = 10;
  struct Case {
    const char* what;
    Ref<CampaignQuestState> quest;
    std::string task, detail;
  };
  // A number that is no member of the kinds serves as the key itself, so 40 reads 40_Name. A
  // completed quest takes its key from OptionalLocalization, so "story" reads story_Name. Where
  // the matching _Desc term is absent the detail is empty text rather than the key.
  const Case cases[] = {
      {"resource delta", delta, "Gather food <color=#DFB961FF>(3/10)</color>", "Gather " + Grouped(12000) + " food"},
      {"have building", Quest(7, farm), "Farm at level 5", "Have " + Grouped(1500) + " Farm at level 5"},
      {"train troops", Quest(4, infantry), "Train infantry", "Train " + Grouped(3000) + " infantry"},
      {"a kind that is no member", Quest(40), "Odd quest", ""},
      {"completed quest", Quest(17, [](CampaignQuestDescriptor& d) { d.OptionalLocalization = "story"; }), "The story",
       ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CampaignQuestStateEx::GetTask(*data, *c.quest).Markup(), c.task) << c.what;
    EXPECT_EQ(CampaignQuestStateEx::GetDetailedTask(*data, *c.quest).Markup(), c.detail) << c.what;
  }
  // An amount of 2500 picks the general reward term and 1 picks the one ending in _one. The space
  // after the number belongs to the markup and sits inside the size tag, so it must stay in the
  // expected string.
  EXPECT_EQ(CampaignQuestStateEx::GetRewardText(*Quest(3, [](auto& d) { d.ProgressDelta = 2500; })).Markup(),
            "Reward: <color=#F1E2B4FF><size=36>" + Grouped(2500) + " </size></color>");
  // One point reads in the singular.
  EXPECT_EQ(CampaignQuestStateEx::GetRewardText(*Quest(3, [](auto& d) { d.ProgressDelta = 1; })).Markup(),
            "Reward for one: <color=#F1E2B4FF><size=36>1 </size></color>");
  EXPECT_EQ(CampaignQuestStateEx::GetActionButtonText(*Quest(4)).Markup(), "Train");
}

TEST_F(CampaignTexts, QuestIconsAndTheFallbackOfTheNumberedKinds) {
  // FakeSprites compares names exactly, so these are lower case although GetIconName may return
  // capitals, as in cq_Food.
  test::FakeSprites sprites({"cq_food", "cq_army_bonus", "cq_q_combo_hit"});
  IconPreloader icons(sprites);
  auto food = Quest(1, [](auto& d) {
    d.InventoryItemId = MakeRef<InventoryItemId>();
    d.InventoryItemId->Id = "Food";
  });
  struct Case {
    Ref<CampaignQuestState> quest;
    std::string name;
    const char* loaded;  // none when the picture is missing
  };
  // Kind 40 has no picture of its own here and still gets a sprite, through the fallback
  // cq_army_bonus. Kind 5 with Wood has none either but must give null even though the fallback
  // picture is present, so the fallback is tied to the numbered kinds.
  const Case cases[] = {
      {food, "cq_Food", "cq_food"},
      {Quest(10), "cq_q_combo_hit", "cq_q_combo_hit"},
      {Quest(40), "cq_40", "cq_army_bonus"},
      {Quest(5,
             [](auto& d) {
               d.InventoryItemId = MakeRef<InventoryItemId>();
               d.InventoryItemId->Id = "Wood";
             }),
       "cq_Spend_Wood", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CampaignQuestStateEx::GetIconName(*c.quest), c.name);
    auto* sprite = CampaignQuestStateEx::GetIcon(icons, *c.quest);
    // The name is used as a yes or no here: null expects no sprite, a name expects that some
    // sprite came back.
    if (c.loaded) {
      ASSERT_NE(sprite, nullptr) << c.name;
    } else {
      EXPECT_EQ(sprite, nullptr) << c.name;
    }
  }
}

TEST_F(CampaignTexts, ActTextsAndNumbers) {
  // Kinds 11 and 19 mirror each other. For 11 the goal goes into the short task and the long one
  // keeps its {0}; for 19 it is the long task that gets the 7.
  EXPECT_EQ(CampaignActStateEx::GetTask(*Act(11, "2", "5", 7)).Markup(), "Gather {0}");
  EXPECT_EQ(CampaignActStateEx::GetShortTask(*Act(11, "2", "5", 7)).Markup(), "Gather 7 now");
  EXPECT_EQ(CampaignActStateEx::GetTask(*Act(19, "2", "5", 7)).Markup(), "Gather 7");
  EXPECT_EQ(CampaignActStateEx::GetShortTask(*Act(19, "2", "5", 7)).Markup(), "Gather {0} now");
  EXPECT_EQ(CampaignActStateEx::GetActionButtonText(*Act(11, "2", "5", 7)).Markup(), "Study");

  EXPECT_EQ(CampaignActStateEx::GetId(*Act(1, "3", "12", 0)), 12);
  // An id that is not a number gives 0 instead of throwing.
  EXPECT_EQ(CampaignActStateEx::GetId(*Act(1, "3", "x", 0)), 0);
  // Chapters are numbered from 1 in the data and from 0 here, so "3" gives 2. An empty chapter
  // counts as 0 and ends at -1.
  EXPECT_EQ(CampaignActStateEx::GetChapterIndex(*Act(1, "3", "1", 0)), 2);
  EXPECT_EQ(CampaignActStateEx::GetChapterIndex(*Act(1, "", "1", 0)), -1);
  auto act = Act(1, "1", "1", 4);
  act->CurrentPoints = 5;
  // Progress is not capped at 1: 5 of 4 gives 1.25. A goal of 0 gives 0 and avoids the division.
  EXPECT_FLOAT_EQ(CampaignActStateEx::GetProgress(*act), 1.25f);
  act->Goal = 0;
  EXPECT_EQ(CampaignActStateEx::GetProgress(*act), 0.0f);
}

TEST_F(CampaignTexts, SuggestedQuestsByTrigger) {
  // These are term keys, not texts. Designated initializers must follow the order in which the
  // struct declares its fields.
  const QuestDescriptorEx::Templates templates{.BuildName = "Build_Name",
                                               .BuildDesc = "Build_Desc",
                                               .UpgradeName = "Upgrade_Name",
                                               .UpgradeDesc = "Upgrade_Desc",
                                               .ResearchName = "Research_Name",
                                               .ResearchDesc = "Research_Desc"};
  QuestDescriptor build;
  build.TriggerAction = QuestTrigger::BuildTrigger;
  build.TriggerBuilding = MakeRef<BuildingWithLevel>();
  build.TriggerBuilding->BuildingType = BuildingType::Farm;
  // Level 1 means the building is new and takes the build template. From level 2 the same trigger
  // reads as an upgrade, which is why only the level changes between the checks.
  build.TriggerBuilding->Level = 1;
  EXPECT_EQ(QuestDescriptorEx::GetLocalizedName(*data, templates, build).Markup(), "Build the Farm");
  build.TriggerBuilding->Level = 2;
  EXPECT_EQ(QuestDescriptorEx::GetLocalizedName(*data, templates, build).Markup(), "Upgrade the Farm");
  EXPECT_EQ(QuestDescriptorEx::GetLocalizedDescription(*data, templates, build).Markup(), "Farm to level 2");

  QuestDescriptor train;
  train.TriggerAction = QuestTrigger::TrainTrigger;
  // Training quests use no template. Their key is joined from the unit id, giving
  // Quests_TrainInfantry2_Name, and the count fills {0}. The description is also wrapped in a
  // colour tag, the name is not.
  train.TriggerUnitId = "Infantry2";
  train.TriggerCount = 1200;
  EXPECT_EQ(QuestDescriptorEx::GetLocalizedName(*data, templates, train).Markup(), "Train " + Grouped(1200) + " men");
  EXPECT_EQ(QuestDescriptorEx::GetLocalizedDescription(*data, templates, train).Markup(),
            "Train <color=#F1E2B4>" + Grouped(1200) + " men soon</color>");

  QuestDescriptor odd;
  // A trigger value that neither text handles must throw, so a new trigger cannot slip through as
  // an empty quest title.
  odd.TriggerAction = static_cast<QuestTrigger>(4);
  EXPECT_THROW(QuestDescriptorEx::GetLocalizedName(*data, templates, odd), ArgumentOutOfRangeError);
  EXPECT_THROW(QuestDescriptorEx::GetLocalizedDescription(*data, templates, odd), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace orbisk
