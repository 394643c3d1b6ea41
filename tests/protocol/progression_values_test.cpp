// Value semantics and text forms of the campaign, ladder and quest ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "protocol/empty_instance.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

template <class T>
std::size_t HashOf(const T& value) {
  return std::hash<T>{}(value);
}

// A null id leaves the field unset, while an empty literal sets it to an empty string; the tests
// below rely on the difference.
Ref<CampaignActId> Act(const char* id) {
  auto act = MakeRef<CampaignActId>();
  if (id) act->Id = id;
  return act;
}

TEST(ProgressionValues, CampaignIdsCompareByActAndNumber) {
  EXPECT_EQ(*Act("a1"), *Act("a1"));
  EXPECT_NE(*Act("a1"), *Act("a2"));
  // Unset and empty are different ids, although both have nothing to show as text.
  EXPECT_NE(*Act(nullptr), *Act(""));
  EXPECT_EQ(*Act(nullptr), *Act(nullptr));
  EXPECT_EQ(HashOf(*Act(nullptr)), 0u);
  EXPECT_EQ(HashOf(*Act("a1")), HashOf(*Act("a1")));
  EXPECT_EQ(ToString(*Act("a1")), "_Id: a1");
  EXPECT_EQ(ToString(*Act(nullptr)), "_Id: ");

  CampaignQuestId quest;
  quest.ActId = Act("a1");
  // 4294967298 has 1 in its upper 32 bits and 2 in its lower, so both halves count in the hash and
  // the printed number would expose truncation.
  quest.Id = 0x100000002;
  CampaignQuestId actless = quest;
  actless.ActId = nullptr;
  EXPECT_EQ(quest, CampaignQuestId(quest));
  EXPECT_NE(quest, actless);
  // The absent act contributes 0, leaving only the number folded to 32 bits: 1 ^ 2 = 3.
  EXPECT_EQ(HashOf(actless), static_cast<std::size_t>(1u ^ 2u));
  // The act's hash is cut to 32 bits before multiplying, so the product wraps as a 32-bit one
  // would even where size_t is wider.
  EXPECT_EQ(HashOf(quest), static_cast<std::size_t>(static_cast<std::uint32_t>(HashOf(*Act("a1"))) * 397u ^ 3u));
  // The act's own text is embedded whole, which is why "_Id" appears twice. An absent act leaves
  // its place empty.
  EXPECT_EQ(ToString(quest), "_ActId: _Id: a1, _Id: 4294967298");
  EXPECT_EQ(ToString(actless), "_ActId: , _Id: 4294967298");
}

Ref<LadderDescriptorId> Descriptor(LadderGoalKind goal, LadderParticipantKind participant) {
  auto id = MakeRef<LadderDescriptorId>();
  id->GoalKind = goal;
  id->ParticipantKind = participant;
  return id;
}

TEST(ProgressionValues, LadderIdsCompareNestedDescriptorsByValue) {
  const auto descriptor = Descriptor(LadderGoalKind::InvadersGoal, LadderParticipantKind::UserParticipantKind);
  // InvadersGoal is 1 and UserParticipantKind is 2, so the hash is 397 ^ 2 = 399. The goal is the
  // multiplied part, so exchanging the two numbers changes the result.
  EXPECT_EQ(HashOf(*descriptor), static_cast<std::size_t>(1u * 397u ^ 2u));
  EXPECT_EQ(ToString(*descriptor), "GoalKind: InvadersGoal, ParticipantKind: UserParticipantKind");
  // Goal 0 has a declared name, while participant 0 has none and falls back to its number.
  EXPECT_EQ(ToString(LadderDescriptorId{}), "GoalKind: ResourcesGoal, ParticipantKind: 0");

  LadderId ladder;
  ladder.DescriptorId = descriptor;
  ladder.Id = 7;
  LadderId copy;
  // A second descriptor object with equal content: ladder and copy match only if the comparison
  // looks through the reference.
  copy.DescriptorId = Descriptor(LadderGoalKind::InvadersGoal, LadderParticipantKind::UserParticipantKind);
  copy.Id = 7;
  LadderId bare;
  bare.Id = 7;
  EXPECT_EQ(ladder, copy);
  EXPECT_NE(ladder, bare);
  // The descriptor's hash is the first part: 399 * 397 = 158403, and XOR with the Id 7 gives
  // 158404.
  EXPECT_EQ(HashOf(ladder), static_cast<std::size_t>((1u * 397u ^ 2u) * 397u ^ 7u));
  EXPECT_EQ(ToString(ladder), "DescriptorId: GoalKind: InvadersGoal, ParticipantKind: UserParticipantKind, Id: 7");
  EXPECT_EQ(ToString(bare), "DescriptorId: , Id: 7");

  auto league = MakeRef<LadderLeagueDescriptorId>();
  league->LeagueType = LeagueType::League2;
  league->GoalKind = LadderGoalKind::OpponentsGoal;
  league->ParticipantKind = LadderParticipantKind::AllianceParticipantKind;
  // Three parts chained in the order league, goal, participant: 2 * 397 ^ 2 = 792, then 792 * 397
  // ^ 1 = 314425.
  EXPECT_EQ(HashOf(*league), static_cast<std::size_t>((2u * 397u ^ 2u) * 397u ^ 1u));
  EXPECT_EQ(ToString(*league),
            "LeagueType: League2, GoalKind: OpponentsGoal, ParticipantKind: AllianceParticipantKind");
  LadderLeagueId leagueId;
  leagueId.DescriptorId = league;
  leagueId.LadderId = 4;
  leagueId.Id = 5;
  // Shares the descriptor and the Id with leagueId, so only the ladder number can make them
  // unequal.
  LadderLeagueId otherLadder = leagueId;
  otherLadder.LadderId = 6;
  EXPECT_NE(leagueId, otherLadder);
  EXPECT_EQ(HashOf(leagueId),
            static_cast<std::size_t>((static_cast<std::uint32_t>(HashOf(*league)) * 397u ^ 4u) * 397u ^ 5u));
  EXPECT_EQ(ToString(leagueId),
            "DescriptorId: LeagueType: League2, GoalKind: OpponentsGoal, ParticipantKind: AllianceParticipantKind, "
            "LadderId: 4, Id: 5");
}

TEST(ProgressionValues, CampaignProgressWritesItsCountsAndStatusesAndRefusesUndeclaredOnes) {
  EXPECT_EQ(WireOf(CampaignState{}), "");
  // An empty payload is a valid state: no current chapter and nothing claimed.
  const auto finished = OurSerializer::Deserialize<CampaignState>({});
  EXPECT_FALSE(finished->CurrentChapter);
  EXPECT_TRUE(finished->ClaimedChapters.empty());

  ChapterState chapter;
  chapter.Status = CampaignItemStatus::CI_Started;
  CampaignActState act;
  act.Status = CampaignItemStatus::CI_Started;
  CampaignQuestState quest;
  quest.Status = CampaignItemStatus::CI_Completed;
  // An unknown chapter size is left out, whereas an act and a quest write both counts at zero. The
  // statuses are Started = 1 and Completed = 2, in field 3 for a chapter and field 5 for the other
  // two.
  ExpectWritten({
      {"chapter of no known size", WireOf(chapter), "18 01"},
      {"act at 0 of 0", WireOf(act), "18 00 20 00 28 01"},
      {"quest at 0 of 0", WireOf(quest), "18 00 20 00 28 02"},
      {"push of no change", WireOf(CampaignUpdatedNotification{}), "10 00"},
  });
  EXPECT_EQ(OurSerializer::Deserialize<ChapterState>(Hex("18 01"))->TotalActs, 0);
  // Reading tolerates a missing status and leaves it at 0, yet writing such a chapter throws
  // below. A record read this way needs a status before it can be sent on.
  EXPECT_EQ(OurSerializer::Deserialize<ChapterState>({})->Status, CampaignItemStatus{});

  // State, chapter, act, quest and descriptor, each a length-delimited level of its own.
  auto deep = MakeRef<CampaignQuestState>(quest);
  deep->Descriptor = MakeRef<CampaignQuestDescriptor>();
  auto current = MakeRef<CampaignActState>(act);
  current->ActiveQuests = {deep};
  CampaignState state;
  state.CurrentChapter = MakeRef<ChapterState>(chapter);
  state.CurrentChapter->CurrentAct = current;
  const auto bytes = OurSerializer::Serialize(state);
  const auto read = OurSerializer::Deserialize<CampaignState>(bytes);
  // Stops here if a level was lost, since the next lines follow these references.
  ASSERT_TRUE(read->CurrentChapter && read->CurrentChapter->CurrentAct);
  ASSERT_EQ(read->CurrentChapter->CurrentAct->ActiveQuests.size(), 1u);
  EXPECT_TRUE(read->CurrentChapter->CurrentAct->ActiveQuests[0]->Descriptor);
  // Writing the reread state must give the same bytes, so no level was dropped or reordered on the
  // way.
  EXPECT_EQ(OurSerializer::Serialize(*read), bytes);

  // A new chapter or quest has status 0, which is not declared, so it cannot be written before a
  // status is chosen.
  EXPECT_THROW(OurSerializer::Serialize(ChapterState{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(CampaignQuestState{}), ArgumentOutOfRangeError);
  // A quest of status 4 deep inside fails the whole state.
  EXPECT_THROW(OurSerializer::Deserialize<CampaignState>(Hex("0A 06 12 04 32 02 28 04")), DataError);
}

TEST(ProgressionValues, TutorialProgressWritesItsStepAndPairsAsPeersRead) {
  TutorialProgressPair negative;
  negative.Key = -1;
  negative.Data = -2;
  TutorialNameAndAvatar chosen;
  chosen.Name = std::string("A");
  chosen.RandomNameChanges = MakeRef<ApplyRandomNameChanges>();
  chosen.RandomNameChanges->ApplyTo = ApplyNameChangesTo::ToPlayer;
  chosen.Avatar = MakeRef<UserAvatarInfo>();
  ExpectWritten({
      {"pair of nothing", WireOf(TutorialProgressPair{}), "08 00"},
      {"negative pair", WireOf(negative), "08 FF FF FF FF FF FF FF FF FF 01 10 FE FF FF FF FF FF FF FF FF 01"},
      {"fresh progress", WireOf(TutorialProgress{}), "08 00"},
      {"name, avatar and random parts", WireOf(chosen), "0A 01 41 12 04 08 00 10 00 1A 08 08 00 10 00 18 00 20 03"},
      {"nothing chosen", WireOf(TutorialNameAndAvatar{}), ""},
      {"fresh report request", WireOf(TutorialReportRequest{}), "10 00"},
  });

  const auto pair = OurSerializer::Deserialize<TutorialProgressPair>(Hex(WireOf(negative)));
  EXPECT_EQ(pair->Key, -1);
  EXPECT_EQ(pair->Data, -2);
  // Matches the writing side: an omitted Data means 0.
  EXPECT_EQ(OurSerializer::Deserialize<TutorialProgressPair>(Hex("08 05"))->Data, 0);
  EXPECT_TRUE(OurSerializer::Deserialize<TutorialProgress>(Hex("08 00"))->TutorialProgressEx.empty());
  // The generator in field 2 is checked on reading: 7, 9, 16 and -1 are refused, while 15 is
  // accepted below.
  for (const char* generator : {"10 07", "10 09", "10 10", "10 FF FF FF FF FF FF FF FF FF 01"}) {
    EXPECT_THROW(OurSerializer::Deserialize<TutorialReportRequest>(Hex(generator)), DataError) << generator;
  }
  EXPECT_NO_THROW(OurSerializer::Deserialize<TutorialReportRequest>(Hex("10 0F")));
}

TEST(ProgressionValues, DailyQuestsRefuseUndeclaredStatesAndKindsOnlyWhereTheyStand) {
  // Returns the error's text instead of only noting a throw, so the checks can tell which field
  // was refused. "written" stands for success and matches neither field name.
  const auto refusal = [](const DailyQuestInfo& record) -> std::string {
    try {
      OurSerializer::Serialize(record);
    } catch (const ArgumentOutOfRangeError& error) {
      return error.what();
    }
    return "written";
  };
  DailyQuestInfo quest;
  // State and kind are both undeclared here, and the state is reported first. Once it is set, the
  // next refusal names the kind.
  EXPECT_NE(refusal(quest).find("DailyQuestState"), std::string::npos) << refusal(quest);
  quest.QuestState = DailyQuestState::QuestExpiredState;
  EXPECT_NE(refusal(quest).find("DailyQuestKind"), std::string::npos) << refusal(quest);
  quest.QuestKind = DailyQuestKind::PremiumQuest;
  // 2^63 is the smallest value a signed 64-bit field could not hold, so a signed conversion on
  // either side would show.
  quest.DurationInSeconds = 0x8000000000000000ull;
  EXPECT_EQ(OurSerializer::Deserialize<DailyQuestInfo>(OurSerializer::Serialize(quest))->DurationInSeconds,
            0x8000000000000000ull);

  // Fields 1 and 4 are present, but state and kind are not. Reading leaves those two at zero
  // without complaint, although writing the record like that would be refused.
  const auto unstated = OurSerializer::Deserialize<DailyQuestInfo>(Hex("08 02 20 05"));
  EXPECT_EQ(unstated->QuestState, DailyQuestState{});
  EXPECT_EQ(unstated->QuestKind, DailyQuestKind{});
  // A value that is present must be a declared one: field 1 with 7, field 6 with 6 and field 8
  // with 4 are each refused.
  EXPECT_THROW(OurSerializer::Deserialize<DailyQuestInfo>(Hex("08 07")), DataError);
  EXPECT_THROW(OurSerializer::Deserialize<DailyQuestInfo>(Hex("30 06")), DataError);
  EXPECT_THROW(OurSerializer::Deserialize<DailyQuestInfo>(Hex("40 04")), DataError);

  // Field 1 is not where this id keeps its text, so "A" is held as an unknown field. Id stays
  // unset, and the bytes are written back unchanged.
  const auto misplaced = OurSerializer::Deserialize<DailyQuestId>(Hex("0A 01 41"));
  EXPECT_FALSE(misplaced->Id.HasValue());
  EXPECT_EQ(WireOf(*misplaced), "0A 01 41");

  EXPECT_EQ(WireOf(DailyQuestContainer{}), "08 00");
  EXPECT_TRUE(OurSerializer::Deserialize<DailyQuestContainer>(Hex("08 00"))->Quests.empty());
}

TEST(ProgressionValues, QuestIdsAndNotificationsPrint) {
  DailyQuestId daily;
  daily.Id = "d3";
  EXPECT_EQ(daily, DailyQuestId(daily));
  EXPECT_NE(daily, DailyQuestId{});
  // An unset id hashes to 0, the same convention as for an unset campaign act.
  EXPECT_EQ(HashOf(DailyQuestId{}), 0u);
  EXPECT_EQ(ToString(daily), "Daily_quest_id: d3");
  EXPECT_EQ(ToString(DailyQuestId{}), "Daily_quest_id: ");

  QuestCompletedNotification done;
  done.CompletedQuestsCount = 3;
  EXPECT_EQ(ToString(done), "CurrentSuggestedQuest: , CompletedQuestsCount: 3");
  done.CurrentSuggestedQuest = MakeRef<QuestId>();
  done.CurrentSuggestedQuest->Id = "Quest12";
  // The suggested quest shows only as its type name; its Id "Quest12" does not appear in the text.
  EXPECT_EQ(ToString(done), "CurrentSuggestedQuest: QuestId, CompletedQuestsCount: 3");
}

// The shared empty record is one object, and reading an empty payload makes a new one.
TEST(ProgressionValues, TheEmptyCalendarPushIsSharedWhileReadsMakeTheirOwn) {
  const auto& empty = EmptyInstance<CalendarStateUpdatedNotification>();
  // Compares addresses, not contents: both calls must return the very same object.
  EXPECT_EQ(&empty, &EmptyInstance<CalendarStateUpdatedNotification>());
  EXPECT_TRUE(OurSerializer::Serialize(empty).empty());
  const auto read = OurSerializer::Deserialize<CalendarStateUpdatedNotification>(ByteView{});
  ASSERT_TRUE(read);
  // A reader may change what it has read, so it must not be handed the shared record.
  EXPECT_NE(read.Get(), &empty);
  // The shared empty instance also exists for types that have fields, which then hold their
  // defaults.
  EXPECT_EQ(EmptyInstance<CompressedKingdomCellObject>().ObjectType, 0);
}

}  // namespace
}  // namespace orbisk
