// The bytes of the alliance records, their membership and management, help and wall, shop and halls, and the
// statistics, as their peers write and read them.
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

// As a varint this takes ten bytes, nine times FF and then 01, because each byte carries 7 of the
// 64 bits.
constexpr std::uint64_t kMaxU64 = std::numeric_limits<std::uint64_t>::max();

Ref<AllianceId> Alliance(std::int32_t kingdom, std::int32_t id) {
  auto alliance = MakeRef<AllianceId>();
  alliance->KingdomId = kingdom;
  alliance->Id = id;
  return alliance;
}

TEST(AllianceWire, RecordsWriteEveryNumberAndLeaveOutWhatIsNull) {
  GetAlliancesRequest empty;
  // Text that is set but empty must give the same bytes as text that is null: the field is left
  // out in both cases.
  empty.SearchKeyWord = std::string{};
  // A row holds a label, the bytes written and the bytes expected. A tag is the field number times
  // 8 plus the wire type, so 08 and 10 are fields 1 and 2 as varints. Numbers are written even
  // when they are 0. In 12/345 the id becomes D9 02: the low seven bits of 345 are 59 hex, D9 with
  // the continuation bit, and 345 divided by 128 leaves 2.
  ExpectWritten({
      {"alliance key", WireOf(AllianceId{}), "08 00 10 00"},
      {"alliance 12/345", WireOf(*Alliance(12, 345)), "08 0C 10 D9 02"},
      {"banner", WireOf(AllianceBanner{}), "08 00 10 00 18 00"},
      {"full record", WireOf(AllianceInfo{}), "28 00 30 00 38 00 50 00 58 00"},
      {"short record", WireOf(AllianceInfoCropped{}), "28 00 58 00"},
      {"nullable key", WireOf(AllianceIdNullable{}), "10 00"},
      {"search page", WireOf(AllianceList{}), "10 00"},
      {"search", WireOf(GetAlliancesRequest{}), "10 00 18 00"},
      {"search with empty text", WireOf(empty), "10 00 18 00"},
      {"founding", WireOf(CreateAllianceParams{}), "28 00"},
      {"last number", WireOf(LastAllianceNumber{}), "08 00"},
      {"alliance counters", WireOf(AllianceNumberTips{}), "08 00 10 00 18 00 20 00"},
      {"player counters", WireOf(UserSubmissionNumberTips{}), "08 00 10 00"},
      {"name", WireOf(AllianceName{}), ""},
      {"names", WireOf(AllianceNamesList{}), ""},
      {"founding reply", WireOf(CreateAllianceResponse{}), ""},
  });
  EXPECT_EQ(OurSerializer::Deserialize<GetAlliancesRequest>(Hex("10 00 18 00"))->SearchKeyWord, "");

  // Reading no bytes at all is allowed and gives a record at its defaults, with lists that are
  // empty and ready to use.
  const auto read = OurSerializer::Deserialize<AllianceInfo>({});
  EXPECT_EQ(read->Language, LanguageKind::English);
  EXPECT_EQ(read->AdmissionType, AllianceAdmissionType::Closed);
  EXPECT_TRUE(OurSerializer::Deserialize<AllianceList>({})->List.empty());
  EXPECT_TRUE(OurSerializer::Deserialize<AllianceNamesList>({})->List.empty());

  AllianceInfo rich;
  // The influence is field 6, tag 30. The largest value shows that all 64 bits survive, which a
  // signed or narrower conversion on the way could spoil.
  rich.TotalAllianceInfluence = kMaxU64;
  const auto back = OurSerializer::Deserialize<AllianceInfo>(OurSerializer::Serialize(rich));
  EXPECT_EQ(back->TotalAllianceInfluence, kMaxU64);
  EXPECT_NE(WireOf(rich).find("30 FF FF FF FF FF FF FF FF FF 01"), std::string::npos);
}

TEST(AllianceWire, UndeclaredLanguagesAdmissionsAndHolesAreRefused) {
  AllianceInfo foreign;
  // 18 is 12 hex, the same number that the short record is given as field 5 below. Writing an
  // undeclared value throws ArgumentOutOfRangeError, while reading one throws DataError.
  foreign.Language = static_cast<LanguageKind>(18);
  EXPECT_THROW(OurSerializer::Serialize(foreign), ArgumentOutOfRangeError);
  AllianceInfo ajar;
  ajar.AdmissionType = static_cast<AllianceAdmissionType>(2);
  EXPECT_THROW(OurSerializer::Serialize(ajar), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Deserialize<AllianceInfoCropped>(Hex("28 12")), DataError);
  // The second argument says whether the number is a declared value of the enum.
  ExpectBareEnum<AllianceAdmissionType>(2, false);

  AllianceList holes;
  // A repeated field has no form for a null entry, so the serializer throws instead of skipping
  // it, which would silently shorten the list.
  holes.List = {nullptr};
  EXPECT_THROW(OurSerializer::Serialize(holes), NullReferenceError);
  AllianceNamesList names;
  names.List = {nullptr};
  EXPECT_THROW(OurSerializer::Serialize(names), NullReferenceError);

  // A field the short record does not know comes back after its last one.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<AllianceInfoCropped>(Hex("38 05 28 01"))), "28 01 58 00 38 05");
}

TEST(AllianceWire, MembershipAndManagementMessagesKeepTheirRanksTypesAndRoles) {
  AllianceMemberStatusNotification chief;
  chief.NewRank = AllianceMemberRank::Chief;
  chief.AllianceId = Alliance(1, 2);
  // Repeated numbers are written with a tag for each entry: one role gives 18 06, and the actions
  // 1 and 2 further down give 10 01 10 02.
  chief.AllianceMemberRoles = {6};
  AllianceMemberStatusNotification gone;
  gone.NewRank = AllianceMemberRank::NotAMember;
  AllianceRolePermissions row;
  row.AllowedAction = {1, 2};
  GetAllianceSubmissionsRequest incoming;
  incoming.SubmissionType = SubmissionType::Incoming;
  ChangeAdmissionTypeRequest open;
  open.AllianceType = AllianceAdmissionType::Open;
  ExpelMemberRequest quiet;
  quiet.OptionalMessage = std::string{};
  AllianceInvite unsigned_;
  unsigned_.SenderName = std::string{};
  // The first row reads as rank 7 in field 1, then 12 04, a nested alliance key of four bytes in
  // field 2 holding 1 and 2, and then role 6 in field 3.
  ExpectWritten({
      {"chief", WireOf(chief), "08 07 12 04 08 01 10 02 18 06"},
      {"no longer a member", WireOf(gone), "08 02"},
      {"rights row", WireOf(AllianceRolePermissions{}), "08 00"},
      {"rights row with actions", WireOf(row), "08 00 10 01 10 02"},
      {"incoming entries", WireOf(incoming), "08 01"},
      {"closed", WireOf(ChangeAdmissionTypeRequest{}), "08 00"},
      {"open", WireOf(open), "08 01"},
      {"description", WireOf(ChangeDescriptionRequest{}), "10 00"},
      {"invite", WireOf(AllianceInvite{}), "10 00"},
      {"invite without sender", WireOf(unsigned_), "10 00"},
      {"entry", WireOf(AllianceSubmissionRequest{}), "18 00"},
      {"counters", WireOf(AmountOfAllianceInvitesChangedNotification{}), "08 00 10 00"},
      {"expel", WireOf(ExpelMemberRequest{}), ""},
      {"expel without message", WireOf(quiet), ""},
      {"message to all", WireOf(AllianceMessageToAllMembers{}), ""},
      {"message", WireOf(MessageToAllianceRequest{}), ""},
      {"invites", WireOf(AllianceInvitesList{}), ""},
      {"members", WireOf(AllianceMembersList{}), ""},
      {"city", WireOf(LocationWithCityName{}), ""},
      {"cities", WireOf(AllianceMembersLocationsWithCityNamesList{}), ""},
      {"rights", WireOf(AllianceRolePermissionsList{}), ""},
      {"record changed", WireOf(MyAllianceInfoUpdatedNotification{}), ""},
  });

  // The packed form is read as well, although it is never written here: 1A 02 is field 3 with a
  // block of two bytes, holding the roles 6 and 1 in that order.
  EXPECT_EQ(OurSerializer::Deserialize<AllianceMemberStatusNotification>(Hex("08 07 1A 02 06 01"))->AllianceMemberRoles,
            (std::vector<std::int32_t>{6, 1}));
  EXPECT_EQ(OurSerializer::Deserialize<AllianceRolePermissions>(Hex("08 00 12 02 01 02"))->AllowedAction,
            row.AllowedAction);
  // The actions are plain numbers that pass unchecked in both directions, so 40 comes back as it
  // went in.
  row.AllowedAction = {40};
  EXPECT_EQ(OurSerializer::Deserialize<AllianceRolePermissions>(OurSerializer::Serialize(row))->AllowedAction,
            (std::vector<std::int32_t>{40}));
  EXPECT_EQ(OurSerializer::Deserialize<ExpelMemberRequest>({})->OptionalMessage, "");
  EXPECT_EQ(OurSerializer::Deserialize<AllianceInvite>({})->SenderName, "");
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<MyAllianceInfoUpdatedNotification>(Hex("08 05 12 01 41"))),
            "08 05 12 01 41");

  // A rank, a kind of entry, never set: not written, and not read.
  EXPECT_THROW(OurSerializer::Serialize(AllianceMemberStatusNotification{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(GetAllianceSubmissionsRequest{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(AllianceSubmissionRequestList{}), ArgumentOutOfRangeError);
  // Incoming is 1, and the numbers 0 and 3 lie outside the declared kinds. A 0 that stands in the
  // bytes is refused like any other undeclared value.
  for (const char* bytes : {"08 00", "08 03"}) {
    EXPECT_THROW(OurSerializer::Deserialize<GetAllianceSubmissionsRequest>(Hex(bytes)), DataError) << bytes;
  }
  // Chief is rank 7, and one above it is no longer a rank.
  EXPECT_THROW(OurSerializer::Deserialize<AllianceMemberStatusNotification>(Hex("08 08")), DataError);
  // For the first two enums even 0 is undeclared, so a value that was never set cannot pass as a
  // valid one.
  ExpectBareEnum<SubmissionType>(0, false);
  ExpectBareEnum<ReinforcementUpdateActionKind>(0, false);
  ExpectBareEnum<AllianceManagementActionType>(23, false);

  const auto members = OurSerializer::Deserialize<AllianceMembersList>({});
  EXPECT_TRUE(members->Members.empty() && members->MembersOnline.empty());
  const auto invites = OurSerializer::Deserialize<AllianceInvitesList>({});
  EXPECT_TRUE(invites->IncomingRequests.empty() && invites->OutcomingRequests.empty());
  AllianceMembersList withHole;
  withHole.Members = {nullptr};
  EXPECT_THROW(OurSerializer::Serialize(withHole), NullReferenceError);
}

TEST(AllianceWire, HelpAndWallMessagesAppendTheirIdsInEitherForm) {
  AllianceWallMessageIds posts;
  posts.MessageIds = {5, 7};
  AllianceHelpEntryInternalSnapList none;
  // Keeps a missing list apart from an empty one. The entries alone could not show the difference,
  // so the flag is written as field 2, giving 10 01.
  none.IsNull = true;
  AllianceWallMessageDescriptor post;
  ExpectWritten({
      {"posts to delete", WireOf(posts), "10 05 10 07"},
      {"snapshots", WireOf(AllianceHelpEntryInternalSnapList{}), ""},
      {"no snapshots", WireOf(none), "10 01"},
      {"help entry", WireOf(AllianceHelpEntry{}), "10 00 18 00"},
      {"help count", WireOf(NumberOfAllianceHelpChangedNotification{}), "08 00"},
      {"post key", WireOf(AllianceWallMessageId{}), "10 00"},
      {"help key", WireOf(AllianceHelpId{}), ""},
      {"wall changed", WireOf(AllianceMessageWallChangedNotification{}), ""},
      {"post of date 0", WireOf(post), "10 00"},
  });
  // The same ids 5 and 7, first with a tag for each and then as one packed block of two bytes.
  for (const char* bytes : {"10 05 10 07", "12 02 05 07"}) {
    AllianceWallMessageIds held;
    held.MessageIds = {1};
    // Reads into an object that already holds the id 1. Repeated fields are appended, so the
    // result is 1, 5, 7 and not just the ids from the bytes.
    OurSerializer::DeserializeInto(held, Hex(bytes));
    EXPECT_EQ(held.MessageIds, (std::vector<std::int64_t>{1, 5, 7})) << bytes;
  }
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<AllianceMessageWallChangedNotification>(Hex("08 01 1A 00"))),
            "08 01 1A 00");
}

TEST(AllianceWire, HallsAndShopCarryUncheckedKindsAndFullUnsignedCounts) {
  AllianceHallInfoCropped hall;
  // The hall's kind is a plain number without a check, so 9 must be written and read back
  // unchanged, as must the state of the essential record below.
  hall.AllianceHallBonusKind = 9;
  hall.CurrentTax = -1;
  AllianceHallEssentialInfo essential;
  essential.AllianceHallKindState = 9;
  AllianceShopItem item;
  item.Quantity = kMaxU64;
  item.PrestigePointsPrice = kMaxU64;
  AllianceShopEvent bought;
  // Used here for the tax of -1: a negative number is extended to 64 bits before it is written, so
  // it gives the same ten bytes as the largest unsigned value. Only the field's type tells the two
  // apart.
  const std::string ten = "FF FF FF FF FF FF FF FF FF 01";
  ExpectWritten({
      {"hall key", WireOf(AllianceHallId{}), "08 00 10 00"},
      {"hall nobody holds", WireOf(AllianceHallInfoCropped{}), "10 00 20 00"},
      {"odd hall", WireOf(hall), "10 09 20 " + ten},
      {"odd state", WireOf(essential), "10 00 18 09"},
      {"shop", WireOf(AllianceShop{}), "08 00 10 00"},
      {"shop item", WireOf(AllianceShopItem{}), "10 00 18 00 20 00 28 00"},
      {"limit", WireOf(LimitedQuantity{}), "08 00 10 00"},
      {"bought", WireOf(bought), "10 00 18 00 28 00"},
  });
  const auto hallBack = OurSerializer::Deserialize<AllianceHallInfoCropped>(OurSerializer::Serialize(hall));
  EXPECT_EQ(hallBack->CurrentTax, -1);
  EXPECT_EQ(hallBack->AllianceHallBonusKind, 9);
  // Nested records that were not in the bytes stay null and are not created empty.
  EXPECT_FALSE(hallBack->AllianceInfoCropped || hallBack->CapturedBy);
  EXPECT_EQ(OurSerializer::Deserialize<AllianceHallEssentialInfo>(Hex("18 09"))->AllianceHallKindState, 9);
  const auto emptyKey = OurSerializer::Deserialize<AllianceHallId>({});
  EXPECT_EQ(emptyKey->KingdomId + emptyKey->Id, 0);
  // Quantity and price are unsigned. Read as signed numbers, both would come back as -1.
  const auto itemBack = OurSerializer::Deserialize<AllianceShopItem>(OurSerializer::Serialize(item));
  EXPECT_EQ(itemBack->Quantity, kMaxU64);
  EXPECT_EQ(itemBack->PrestigePointsPrice, kMaxU64);

  AllianceShopItems items;
  items.Items = {MakeRef<AllianceShopItem>()};
  items.Items[0]->ItemId = std::string("held");
  // The bytes hold one item of three bytes, whose field 1 is the one-letter text A. It is added
  // behind the held item, which keeps its own id.
  OurSerializer::DeserializeInto(items, Hex("0A 03 0A 01 41"));
  ASSERT_EQ(items.Items.size(), 2u);
  EXPECT_EQ(items.Items[0]->ItemId.Value(), "held");
  EXPECT_EQ(items.Items[1]->ItemId.Value(), "A");
}

TEST(AllianceWire, StatisticsCheckTheirKindsAndMergeASecondBlock) {
  ExpectWritten({
      {"profile", WireOf(UserStats{}), "18 00 30 00 40 00"},
      {"attacks", WireOf(AttackStatistics{}), "08 00 10 00 18 00"},
      {"own statistics", WireOf(MyUserStatistics{}), "08 00"},
      {"alliance statistics", WireOf(MyAllianceStatistics{}), "20 00 28 00"},
  });
  // These two records refuse to be written until their kind has been set, unlike the four above,
  // which are valid at their defaults.
  EXPECT_THROW(OurSerializer::Serialize(ResourceChangeStatistics{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(TroopByKindStatistics{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Deserialize<ResourceChangeStatistics>(Hex("08 09")), DataError);
  EXPECT_THROW(OurSerializer::Deserialize<TroopByKindStatistics>(Hex("08 08")), DataError);

  AttackStatistics lost;
  // A signed counter: -1 takes ten bytes on the wire and must come back as -1. TroopsKilled below
  // is unsigned and takes the full 64-bit range.
  lost.TotalAttacks = -1;
  EXPECT_EQ(WireOf(lost), "08 FF FF FF FF FF FF FF FF FF 01 10 00 18 00");
  EXPECT_EQ(OurSerializer::Deserialize<AttackStatistics>(OurSerializer::Serialize(lost))->TotalAttacks, -1);
  MilitaryStatistics many;
  many.TroopsKilled = kMaxU64;
  EXPECT_EQ(OurSerializer::Deserialize<MilitaryStatistics>(OurSerializer::Serialize(many))->TroopsKilled, kMaxU64);

  // Field 6 twice: the second block's counters replace the first's, the rest stay.
  const auto alliance = OurSerializer::Deserialize<MyAllianceStatistics>(Hex("32 04 08 05 10 03 32 02 08 09"));
  // The first block sets 5 attacks and 3 successes, and the second sets only the attacks, to 9.
  // Merging gives 9 and 3; replacing the whole record would lose the 3.
  ASSERT_TRUE(alliance->TotalAttackStatistics);
  EXPECT_EQ(alliance->TotalAttackStatistics->TotalAttacks, 9);
  EXPECT_EQ(alliance->TotalAttackStatistics->SuccessfullAttacks, 3);
  // Field 3 is not the player's: it comes back after field 11.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<MyUserStatistics>(Hex("18 04 08 01"))), "08 01 18 04");

  ResourceStatisticsList resources;
  resources.Statistics = {MakeRef<ResourceChangeStatistics>()};
  resources.Statistics[0]->ChangeType = ResourceChangeType::ProducedInTown;
  // The block of four bytes is one entry with kind 2 and amount 7. In a list a new block makes a
  // new entry, whereas a second block for a single nested record is merged into the first.
  OurSerializer::DeserializeInto(resources, Hex("0A 04 08 02 10 07"));
  ASSERT_EQ(resources.Statistics.size(), 2u);
  EXPECT_EQ(resources.Statistics[1]->ChangeType, ResourceChangeType::ProducedInResourceLocations);
  EXPECT_EQ(resources.Statistics[1]->Amount, 7u);
}

// A point's action kind is a plain number, while the kind standing alone is checked; a complaint names its kind
// only when it goes to support.
TEST(AllianceWire, ActionKindsAreCheckedOnlyAloneAndComplaintsNameSupport) {
  AllianceActionPoint odd;
  // One past 25, the highest number that the checks below accept for the kind standing alone.
  // Inside a point it is written as 1A like any other number.
  odd.AllianceActionType = 26;
  ChatMessageInfo toSupport;
  toSupport.BlameKind = ChatBlameKind::ForSupport;
  ExpectWritten({
      {"point at defaults", WireOf(AllianceActionPoint{}), "08 00 10 00 18 00"},
      {"point of kind 26", WireOf(odd), "08 1A 10 00 18 00"},
      {"complaint to moderators", WireOf(ChatMessageInfo{}), ""},
      {"complaint to support", WireOf(toSupport), "20 02"},
      {"prestige at 0", WireOf(PrestigePoints{}), "08 00"},
  });
  EXPECT_EQ(OurSerializer::Deserialize<AllianceActionPoint>(Hex("08 1A"))->AllianceActionType, 26);
  for (const int kind : {0, 25}) ExpectBareEnum<AllianceActionType>(kind, true);
  ExpectBareEnum<AllianceActionType>(26, false);
  // ForSupport is written as 2. The numbers on either side of the declared kinds, 0 and 3, are
  // refused on reading, so a complaint to moderators is told by the missing field and not by a 0.
  for (const char* bytes : {"20 00", "20 03"}) {
    EXPECT_THROW(OurSerializer::Deserialize<ChatMessageInfo>(Hex(bytes)), DataError) << bytes;
  }
}

}  // namespace
}  // namespace orbisk
