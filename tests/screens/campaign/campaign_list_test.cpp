// The act list's rules that need no screen: the order its quest rows keep between updates, the first order, the acts
// a chapter shows and a chapter card's share of acts done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/campaign/campaign_screens.h"

namespace orbisk {
namespace {

// The default status suits tests that look only at order. The descriptor is filled in for every
// quest, so the rules under test get a complete quest rather than one with a null descriptor.
Ref<CampaignQuestState> Quest(std::int64_t id, CampaignItemStatus status = CampaignItemStatus::CI_Started) {
  auto quest = MakeRef<CampaignQuestState>();
  quest->QuestId = MakeRef<CampaignQuestId>();
  quest->QuestId->Id = id;
  quest->Status = status;
  quest->Descriptor = MakeRef<CampaignQuestDescriptor>();
  quest->Descriptor->QuestKind = static_cast<std::int32_t>(CampaignQuestKindEnum::Q_FarmCompletely);
  return quest;
}

// Reduces quests to their ids, which drops status and object identity. A test that must tell a new
// state from an old one with the same id has to compare pointers instead.
std::vector<std::int64_t> Ids(const std::vector<Ref<CampaignQuestState>>& quests) {
  std::vector<std::int64_t> ids;
  for (const auto& quest : quests) ids.push_back(quest->QuestId->Id);
  return ids;
}

// Makes new objects on each call, so two lists with equal ids share no quest and can be matched
// only by id.
std::vector<Ref<CampaignQuestState>> Quests(std::initializer_list<std::int64_t> ids) {
  std::vector<Ref<CampaignQuestState>> quests;
  for (const auto id : ids) quests.push_back(Quest(id));
  return quests;
}

TEST(CampaignQuestOrder, LaterUpdatesKeepEachQuestInItsSlot) {
  struct Case {
    std::initializer_list<std::int64_t> previous, pushed;
    std::vector<std::int64_t> shown;
  };
  // In the second case quest 3 was last and stays last although it is pushed first, and the new
  // quest 4 comes before it, in the room left by 1 and 2. In the third case there is no room left,
  // so 2 and 3 follow 1. An empty push clears the list.
  const Case cases[] = {
      {{1, 2, 3}, {1}, {1}}, {{1, 2, 3}, {3, 4}, {4, 3}}, {{1}, {1, 2, 3}, {1, 2, 3}},
      {{1, 2}, {}, {}},      {{}, {5, 6}, {5, 6}},
  };
  for (const auto& c : cases) {
    // Not const, because KeepOrder also writes the new order back into this list.
    auto previous = Quests(c.previous);
    const auto shown = CampaignScreens::KeepOrder(previous, Quests(c.pushed));
    EXPECT_EQ(Ids(shown), c.shown);
    EXPECT_EQ(Ids(previous), c.shown) << "the order is kept for the next update";
  }
}

TEST(CampaignQuestOrder, AnUpdatedQuestReplacesItsOldStateInPlace) {
  auto previous = Quests({1, 2});
  const auto done = Quest(2, CampaignItemStatus::CI_Completed);
  const auto shown = CampaignScreens::KeepOrder(previous, {Quest(1), done});
  ASSERT_EQ(shown.size(), 2u);
  // Both states of quest 2 have the same id, so only the pointer shows that the pushed object took
  // the place of the old one.
  EXPECT_EQ(shown[1].Get(), done.Get());
}

TEST(CampaignQuestOrder, TheFirstFillPutsCompletedQuestsFirstAndKeepsTheRestInOrder) {
  // Status decides only the group: 2 and 4 move to the front in their given order, and 1 and 3
  // follow in theirs.
  const auto sorted = CampaignScreens::FirstSort(
      {Quest(1), Quest(2, CampaignItemStatus::CI_Completed), Quest(3), Quest(4, CampaignItemStatus::CI_Completed)});
  EXPECT_EQ(Ids(sorted), (std::vector<std::int64_t>{2, 4, 1, 3}));
}

TEST(CampaignChapters, TheListShowsTheClaimedActsThenTheCurrentOne) {
  EXPECT_TRUE(CampaignScreens::ActsOf(nullptr).empty());
  ChapterState chapter;
  EXPECT_TRUE(CampaignScreens::ActsOf(&chapter).empty()) << "a chapter without acts lists none";
  const auto first = MakeRef<CampaignActState>();
  const auto current = MakeRef<CampaignActState>();
  chapter.ClaimedActs = {first};
  chapter.CurrentAct = current;
  const auto acts = CampaignScreens::ActsOf(&chapter);
  ASSERT_EQ(acts.size(), 2u);
  EXPECT_EQ(acts[0].Get(), first.Get());
  EXPECT_EQ(acts[1].Get(), current.Get());
}

TEST(CampaignChapters, ACardShowsTheShareOfActsClaimed) {
  ChapterState chapter;
  chapter.Status = CampaignItemStatus::CI_Started;
  chapter.TotalActs = 0;
  EXPECT_EQ(CampaignScreens::ChapterProgress(chapter), 0.0f) << "no acts divide nothing";
  chapter.TotalActs = 4;
  chapter.ClaimedActs = {MakeRef<CampaignActState>()};
  EXPECT_FLOAT_EQ(CampaignScreens::ChapterProgress(chapter), 0.25f);
  // The claimed status outweighs the count: one act of four is still listed as claimed, yet the
  // card is full.
  chapter.Status = CampaignItemStatus::CI_Claimed;
  EXPECT_EQ(CampaignScreens::ChapterProgress(chapter), 1.0f);
}

}  // namespace
}  // namespace orbisk
