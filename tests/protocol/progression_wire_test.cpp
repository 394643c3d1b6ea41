// The bytes of the campaign descriptors, the ladders, the surveys and the suggested quests, as their peers write
// and read them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "protocol/message_serializer.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// Builds messages by hand, compares their serialized bytes with hex literals, and reads hex back
// to check fields. The recurring question is what happens to a default: some fields go out even at
// zero, some are left out, and some enums have no valid zero and stop the write with
// ArgumentOutOfRangeError. On the reading side an enum number out of range gives DataError, while
// a missing plain field takes its default. The tests share only constants and the Kind helper, so
// they can run in any order. kHigh has bit 63 set, so a reader that dropped that bit would return
// 5.
constexpr std::uint64_t kHigh = (std::uint64_t{1} << 63) + 5;
// A negative number is sign-extended to 64 bits before it becomes a varint, hence ten bytes: nine
// FF carry 63 one bits, seven each, and the closing 01 carries bit 63.
const std::string kMinusOne = "FF FF FF FF FF FF FF FF FF 01";

// The participant comes in as an int so that a test can also ask for a number the serializer
// refuses, such as the 0 used for the cheat message.
Ref<LadderDescriptorId> Kind(LadderGoalKind goal, int participant) {
  auto kind = MakeRef<LadderDescriptorId>();
  kind->GoalKind = goal;
  kind->ParticipantKind = static_cast<LadderParticipantKind>(participant);
  return kind;
}

// A tag byte is the field number times eight plus the wire type, so 08 00 68 00 78 00 is fields 1,
// 13 and 15, each a varint zero. These go out even at their defaults; the other fields of an empty
// act are left out. In the quest, 88 01 is a two-byte tag: 136, which is field 17.
TEST(ProgressionWire, CampaignDescriptorsLeaveOutDefaultsOnlyWhereTheyMay) {
  CampaignActDescriptor act;
  // ActKind is a plain number in the descriptor, so 99 passes both ways, although the bare enum
  // checked at the end of this test stops at 22.
  act.ActKind = 99;
  CampaignQuestDescriptor quest;
  // An empty text is written just like an unset one, that is, not at all.
  quest.OptionalLocalization = std::string{};
  ExpectWritten({
      {"act", WireOf(CampaignActDescriptor{}), "08 00 68 00 78 00"},
      {"act of kind 99", WireOf(act), "08 63 68 00 78 00"},
      {"quest", WireOf(CampaignQuestDescriptor{}), "08 00 38 00 48 00 50 00 60 00 68 00 88 01 00"},
      {"quest with empty texts", WireOf(quest), "08 00 38 00 48 00 50 00 60 00 68 00 88 01 00"},
      {"locale", WireOf(CampaignLocale{}), "08 00"},
  });
  // Fields 13 and 15, which the writer puts out even at zero, may still be missing on a read and
  // then take their defaults.
  const auto back = OurSerializer::Deserialize<CampaignActDescriptor>(Hex("08 00"));
  EXPECT_EQ(back->Value, 0);
  EXPECT_FALSE(back->TutorialEnabled);
  EXPECT_EQ(OurSerializer::Deserialize<CampaignActDescriptor>(Hex("08 00"))->ActKind, 0);
  EXPECT_EQ(OurSerializer::Deserialize<CampaignActDescriptor>(Hex(WireOf(act)))->ActKind, 99);
  // No bytes at all is a valid quest, and its missing texts read as empty strings. Leaving an
  // empty text out therefore loses nothing.
  const auto readQuest = OurSerializer::Deserialize<CampaignQuestDescriptor>({});
  EXPECT_EQ(readQuest->OptionalLocalization, "");
  EXPECT_EQ(readQuest->QuestTarget, "");
  // The list is read in packed form: 52 is field 10 with a length, 03 counts the bytes, and each
  // of the three bytes is one element.
  EXPECT_EQ(OurSerializer::Deserialize<CampaignActDescriptor>(Hex("52 03 01 02 03"))->BuildingPlaces,
            (std::vector<std::int32_t>{1, 2, 3}));

  // Chapters of acts of quests, each level length-delimited.
  CampaignDescriptor campaign;
  campaign.List = {MakeRef<CampaignChapterDescriptor>()};
  campaign.List[0]->ActPool = {MakeRef<CampaignActDescriptor>()};
  campaign.List[0]->ActPool[0]->QuestPool = {MakeRef<CampaignQuestDescriptor>()};
  // The lengths nest from the inside out. The quest is 15 bytes (0F); the act adds its own three
  // fields and the quest's tag and length to reach 23 (17); the chapter adds two more bytes to
  // reach 25 (19). A new always-written field in an inner record changes every length around it.
  EXPECT_EQ(WireOf(campaign), "0A 19 12 17 08 00 2A 0F 08 00 38 00 48 00 50 00 60 00 68 00 88 01 00 68 00 78 00");
  const auto read = OurSerializer::Deserialize<CampaignDescriptor>(OurSerializer::Serialize(campaign));
  EXPECT_EQ(read->List.at(0)->ActPool.at(0)->QuestPool.size(), 1u);
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<CampaignQuestsPoolDescriptor>(Hex("08 01 12 01 41"))), "08 01 12 01 41");

  ExpectBareEnum<CampaignActKindEnum>(22, true);
  ExpectBareEnum<CampaignQuestKindEnum>(36, true);
  // The numbers just outside the range must be refused, zero among them, since these enums have no
  // member for it.
  for (const int odd : {0, 23}) ExpectBareEnum<CampaignActKindEnum>(odd, false);
  for (const int odd : {0, 37}) ExpectBareEnum<CampaignQuestKindEnum>(odd, false);
}

// Typed enum fields are range-checked on writing and on reading, while fields that hold a kind as
// a plain integer take any number given here.
TEST(ProgressionWire, LadderIdsAndTasksCheckOnlyTheirEnumFields) {
  EXPECT_THROW(OurSerializer::Serialize(LadderDescriptorId{}), ArgumentOutOfRangeError);
  LadderLeagueDescriptorId league;
  league.ParticipantKind = LadderParticipantKind::UserParticipantKind;
  // Setting the participant kind is not enough: the league id is still refused because of what
  // remains at its default.
  EXPECT_THROW(OurSerializer::Serialize(league), ArgumentOutOfRangeError);
  LadderId bare;
  bare.Id = 3;
  LadderRewardInfo negative;
  // The action is left out at zero, as the plain reward shows, but -1 is not the default and goes
  // out in the ten-byte form.
  negative.AllianceActionType = -1;
  LeagueRequirementInfo range;
  // The two fields are set in the opposite order to their tags: the influence of 7 is field 2 and
  // goes out before the participant kind, which is field 3.
  range.ParticipantKind = 2;
  range.RequiredInfluence = 7;
  LadderTaskInfo oddTask;
  oddTask.TaskType = 6;
  ExpectWritten({
      {"kind", WireOf(*Kind(LadderGoalKind::ResourcesGoal, 2)), "08 00 10 02"},
      {"ladder without kind", WireOf(bare), "10 03"},
      {"reward", WireOf(LadderRewardInfo{}), "08 00"},
      {"reward with action -1", WireOf(negative), "08 00 18 " + kMinusOne},
      {"league range by tag", WireOf(range), "08 00 10 07 18 02 20 00 28 00 30 00"},
      {"task 6", WireOf(oddTask), "08 06 10 00 18 00"},
  });
  EXPECT_EQ(OurSerializer::Deserialize<LadderRewardInfo>(Hex("08 00"))->AllianceActionType, 0);
  EXPECT_EQ(OurSerializer::Deserialize<LadderTaskInfo>(Hex("08 06"))->TaskType, 6);
  // Each input breaks one field: goal 8 is past the range, and participants 0 and 3 lie on either
  // side of it. Goal 0 is valid, as the written kind above shows.
  for (const char* bytes : {"08 08 10 01", "08 00 10 00", "08 00 10 03"}) {
    EXPECT_THROW(OurSerializer::Deserialize<LadderDescriptorId>(Hex(bytes)), DataError) << bytes;
  }
  for (const char* bytes : {"08 00", "08 08"}) {
    EXPECT_THROW(OurSerializer::Deserialize<LadderLeagueDescriptorId>(Hex(bytes)), DataError) << bytes;
  }

  // The 64-bit amounts must survive with their top bit set, so they are checked in a round trip
  // and not only with small numbers.
  LadderTaskInfo task;
  task.AwardedPoints = kHigh;
  EXPECT_EQ(OurSerializer::Deserialize<LadderTaskInfo>(OurSerializer::Serialize(task))->AwardedPoints, kHigh);
  LadderRewardInfo step;
  step.ReachPoints = kHigh;
  EXPECT_EQ(OurSerializer::Deserialize<LadderRewardInfo>(OurSerializer::Serialize(step))->ReachPoints, kHigh);
  range.MaximumInfluence = kHigh;
  EXPECT_EQ(OurSerializer::Deserialize<LeagueRequirementInfo>(OurSerializer::Serialize(range))->MaximumInfluence,
            kHigh);
}

TEST(ProgressionWire, LadderStatesWriteTheirPagesStagesAndUnknownFields) {
  LadderParticipantsRangeRequest first;
  // The league type has no valid zero, so a request must name its league before it can be written.
  EXPECT_THROW(OurSerializer::Serialize(first), ArgumentOutOfRangeError);
  // With the league set, the request is only 28 01: a start offset and limit of zero are left out.
  first.LeagueType = LeagueType::League1;
  LadderInfoCropped stage;
  EXPECT_THROW(OurSerializer::Serialize(stage), ArgumentOutOfRangeError);
  stage.TimeKind = LadderTimeKind::UpcomingLadder;
  LadderLeagueInfo league;
  // Start ticks are signed, so -1 takes ten bytes here and must come back as -1.
  league.UTCStartTicks = -1;
  ExpectWritten({
      {"first page", WireOf(first), "28 01"},
      {"stage", WireOf(stage), "18 03 20 00 28 00"},
      {"league of stage 0", WireOf(league), "10 00 20 00 28 " + kMinusOne + " 30 00"},
      {"ranking page", WireOf(LadderRankingInfo{}), "08 00"},
      {"my place", WireOf(MyLadderInfo{}), "08 00 10 00 18 00"},
      {"row", WireOf(LadderParticipantInfo{}), "08 00 10 00 28 00"},
  });
  const auto firstBack = OurSerializer::Deserialize<LadderParticipantsRangeRequest>(Hex("28 01"));
  EXPECT_EQ(firstBack->StartOffset + firstBack->Limit, 0);
  EXPECT_EQ(OurSerializer::Deserialize<LadderLeagueInfo>(Hex(WireOf(league)))->UTCStartTicks, -1);
  const auto page = OurSerializer::Deserialize<LadderRankingInfo>(Hex("08 00"));
  // A missing nested record reads as a null reference, whereas a missing list reads as an empty
  // one that can be walked at once.
  EXPECT_FALSE(page->MyLadderInfo);
  EXPECT_TRUE(page->Participants.empty());
  // Stages 0 and 4 fall just outside the range; 3 is written above and 1 is read below.
  for (const char* bytes : {"18 00", "18 04"}) {
    EXPECT_THROW(OurSerializer::Deserialize<LadderInfoCropped>(Hex(bytes)), DataError) << bytes;
  }
  EXPECT_THROW(OurSerializer::Deserialize<LadderParticipantsRangeRequest>(Hex("28 08")), DataError);

  // The tags a message skips are no fields of it: kept, and written after the known ones.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<LadderParticipantsRangeRequest>(Hex("18 09 28 02"))), "28 02 18 09");
  // The input holds only the unknown tag 3, yet 08 00 comes out before it, because the page writes
  // its own field 1 even when the read never saw it.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<LadderRankingInfo>(Hex("18 09"))), "08 00 18 09");
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<LadderLeagueInfo>(Hex("18 09"))), "10 00 20 00 28 00 30 00 18 09");
  // Tag 2 is lower than the known tag 3 and still lands last: unknown fields are appended after
  // the known ones, not merged in by number.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<LadderInfoCropped>(Hex("10 09 18 01"))), "18 01 20 00 28 00 10 09");

  MyLadderLeagueInfo mine;
  mine.MyPoints = kHigh;
  EXPECT_EQ(OurSerializer::Deserialize<MyLadderLeagueInfo>(OurSerializer::Serialize(mine))->MyPoints, kHigh);
  LadderParticipantInfo row;
  // Position is signed and points are unsigned, so one row tests a negative value and one above
  // the signed range together.
  row.Position = -1;
  row.Points = kHigh;
  const auto rowBack = OurSerializer::Deserialize<LadderParticipantInfo>(OurSerializer::Serialize(row));
  EXPECT_EQ(rowBack->Position, -1);
  EXPECT_EQ(rowBack->Points, kHigh);

  Cheaty_RegisterUpcomingLadderMsg cheat;
  // Participant 0 sits inside the nested ladder id. The check there stops the write of the whole
  // message.
  cheat.LadderId = Kind(LadderGoalKind::TrainArmy, 0);
  EXPECT_THROW(OurSerializer::Serialize(cheat), ArgumentOutOfRangeError);
}

// Question descriptions tell absent from empty, so an empty one is written as 12 00. Survey
// descriptions and rewards do not make that difference and drop empty texts.
TEST(ProgressionWire, SurveysLeaveOutZeroIdsAndEmptyTextsAndKeepTheirOrder) {
  EXPECT_THROW(OurSerializer::Serialize(SurveyQuestionEntry{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(SurveyQuestion{}), ArgumentOutOfRangeError);
  SurveyQuestionEntry question;
  question.QuestionType = SurveyQuestionType::Radio;
  SurveyQuestionEntry untitled = question;
  untitled.Description = std::string{};
  SurveyEntry emptyTexts;
  emptyTexts.Description = std::string{};
  emptyTexts.Reward = std::string{};
  // Four different ids make a swapped tag visible: they must come out under fields 2, 3, 4 and 5
  // in turn.
  SubmitedAnswer sent;
  sent.UserId = 1;
  sent.SurveyId = 2;
  sent.QuestionId = 3;
  sent.AnswerId = 4;
  SurveyStatSubmitedAnswersCount votes;
  // The count is unsigned, so the largest value takes five bytes: four FF carry 28 bits and 0F the
  // last four.
  votes.Votes = std::numeric_limits<std::uint32_t>::max();
  ExpectWritten({
      {"question", WireOf(question), "20 00 30 01"},
      {"untitled question", WireOf(untitled), "12 00 20 00 30 01"},
      {"survey", WireOf(SurveyEntry{}), "18 00"},
      {"survey with empty texts", WireOf(emptyTexts), "18 00"},
      {"answer", WireOf(SurveyQuestionAnswerEntry{}), "18 00 20 00"},
      {"answer as sent", WireOf(sent), "10 01 18 02 20 03 28 04"},
      {"old survey", WireOf(Survey{}), "20 00"},
      {"old answer", WireOf(SurveyQuestionAnswer{}), "20 00 28 00"},
      {"survey id", WireOf(SurveyId{}), "08 00"},
      {"question id", WireOf(SurveyQuestionId{}), "08 00"},
      {"answer id", WireOf(SurveyQuestionAnswerId{}), "08 00"},
      {"votes", WireOf(votes), "10 00 28 00 40 00 58 FF FF FF FF 0F"},
  });
  const auto readSurvey = OurSerializer::Deserialize<SurveyEntry>(Hex("18 00"));
  EXPECT_EQ(readSurvey->Id, 0u);
  EXPECT_EQ(readSurvey->Description, "");
  EXPECT_EQ(readSurvey->Reward, "");
  EXPECT_EQ(OurSerializer::Deserialize<SubmitedAnswer>({})->Comment, "");
  EXPECT_EQ(OurSerializer::Deserialize<Survey>({})->Description_en, "");
  // Without tag 2 the description has no value; with 12 00 it has one, and that value is empty.
  // Callers must ask HasValue before they use Value.
  EXPECT_FALSE(OurSerializer::Deserialize<SurveyQuestionEntry>(Hex("30 01"))->Description.HasValue());
  EXPECT_EQ(OurSerializer::Deserialize<SurveyQuestionEntry>(Hex("12 00 30 01"))->Description.Value(), "");
  EXPECT_THROW(OurSerializer::Deserialize<SurveyQuestionEntry>(Hex("30 05")), DataError);
  // The bad type 0 is inside a nested question, and it fails the read of the whole survey.
  EXPECT_THROW(OurSerializer::Deserialize<SurveyEntry>(Hex("22 02 30 00")), DataError);
  // Tag 1 is not a field of this record, so it is kept and written after the four counters, which
  // go out even at zero.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<SurveyStatSubmitedAnswersCount>(Hex("08 07"))),
            "10 00 28 00 40 00 58 00 08 07");
  ExpectBareEnum<SurveyQuestionType>(4, true);
  for (const int odd : {0, 5}) ExpectBareEnum<SurveyQuestionType>(odd, false);

  Survey due;
  due.DueTimeUTCTicks = kHigh;
  EXPECT_EQ(OurSerializer::Deserialize<Survey>(OurSerializer::Serialize(due))->DueTimeUTCTicks, kHigh);

  // Two questions of two answers each come back in wire order.
  SurveyEntry survey;
  for (const std::uint32_t q : {7u, 8u}) {
    auto entry = MakeRef<SurveyQuestionEntry>();
    entry->Id = q;
    entry->QuestionType = SurveyQuestionType::CheckBox;
    for (const std::uint32_t a : {1u, 2u}) {
      auto answer = MakeRef<SurveyQuestionAnswerEntry>();
      // The id is made from both loop numbers, so question 8 holds 81 and 82. An answer filed
      // under the wrong question or in the wrong order would show.
      answer->Id = q * 10 + a;
      entry->Answers.push_back(answer);
    }
    survey.Questions.push_back(entry);
  }
  const auto back = OurSerializer::Deserialize<SurveyEntry>(OurSerializer::Serialize(survey));
  // The size must hold before the elements are indexed, so a failure here ends the test.
  ASSERT_EQ(back->Questions.size(), 2u);
  EXPECT_EQ(back->Questions[1]->Id, 8u);
  EXPECT_EQ(back->Questions[1]->Answers.at(0)->Id, 81u);
  EXPECT_EQ(back->Questions[1]->Answers.at(1)->Id, 82u);
}

// A suggested quest is a number that is written even at zero. A QuestId is a text that may be
// absent: no id gives no bytes, and an empty id gives 0A 00.
TEST(ProgressionWire, SuggestedQuestsTravelAsNumbersAndGameDataIds) {
  SuggestedQuestId zero;
  QuestId none;
  QuestId empty;
  empty.Id = std::string{};
  ExpectWritten({
      {"quest 0", WireOf(zero), "08 00"},
      {"no id", WireOf(none), ""},
      {"empty id", WireOf(empty), "0A 00"},
      {"nothing suggested", WireOf(AllSuggestedQuests{}), ""},
  });
  EXPECT_FALSE(OurSerializer::Deserialize<QuestId>({})->Id.HasValue());
  EXPECT_EQ(OurSerializer::Deserialize<QuestId>(Hex("0A 00"))->Id.Value(), "");
  const auto all = OurSerializer::Deserialize<AllSuggestedQuests>({});
  EXPECT_TRUE(all->CompletedQuestIds.empty() && all->SuggestedQuestIds.empty());
  EXPECT_FALSE(all->Recommended);

  // Each entry is a tag, a length of 2 and the id's own two bytes. The ids 5 and 2 are out of
  // numeric order, which shows that the wire order is kept and nothing is sorted.
  const auto done = OurSerializer::Deserialize<SuggestedQuestCompletedNotification>(Hex("0A 02 08 05 0A 02 08 02"));
  EXPECT_FALSE(done->InnerNotif);
  ASSERT_EQ(done->QuestIds.size(), 2u);
  EXPECT_EQ(done->QuestIds[0]->Id, 5);
  EXPECT_EQ(done->QuestIds[1]->Id, 2);
  ExpectBareEnum<QuestTrigger>(3, true);
  for (const int odd : {0, 4}) ExpectBareEnum<QuestTrigger>(odd, false);
}

// The calendar's kind has no zero and its actions go out by tag, not in declaration order.
TEST(ProgressionWire, CalendarItemsNeedTheirKindAndWriteActionsByTag) {
  EXPECT_THROW(OurSerializer::Serialize(CalendarItemData{}), ArgumentOutOfRangeError);
  CalendarItemData item;
  item.Kind = CalendarEventKind::AllianceHallCycle;
  item.StartTimeUtcTicks = 100;
  // The duration is signed and is not checked for sense: a negative one is carried as it is.
  item.DurationTicks = -50;
  item.CurrentAllianceHallState = 3;  // no hall state, and no codec checks it
  CalendarActionData action;
  // Id 7 is set first but is field 3, so it goes out last: 08 05 is the firing time, 10 01 the
  // flag, 18 07 the id.
  action.ActionId = 7;
  action.FiresAtUTCTicks = 5;
  action.WasActivated = true;
  ExpectWritten({{"action", WireOf(action), "08 05 10 01 18 07"}});
  const auto read = OurSerializer::Deserialize<CalendarItemData>(OurSerializer::Serialize(item));
  EXPECT_EQ(read->CurrentAllianceHallState, 3);
  EXPECT_EQ(read->DurationTicks, -50);
  EXPECT_TRUE(read->Actions.empty());
  for (const int kind : {1, 9}) ExpectBareEnum<CalendarEventKind>(kind, true);
  for (const int odd : {0, 10}) ExpectBareEnum<CalendarEventKind>(odd, false);
  // The nested item has kind 0A, which is 10 and one past the last valid kind, so the whole state
  // is refused.
  EXPECT_THROW(OurSerializer::Deserialize<CalendarState>(Hex("12 02 08 0A")), DataError);
}

}  // namespace
}  // namespace orbisk
