// The literal bytes that the protocol's own description gives for its shared messages.
#include <gtest/gtest.h>

#include <string>

#include "protocol/message_serializer.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// Pins the protocol's byte forms by writing filled records and comparing hex, and by reading hex
// and checking fields, defaults and errors. Most writes go through WireOf into ExpectWritten
// tables whose rows carry a name for the failure message; reads go through OurSerializer, and
// enums standing alone go through MessageSerializer::Types(). Together the tests separate fields
// that are written even at zero from those left out, lists and nested records that accumulate from
// scalars that are replaced, and enum fields that are checked from plain numbers that are not.
BoolAck Ack(bool result, ErrorMessageId error) {
  BoolAck ack;
  ack.Result = result;
  ack.ErrorMessageId = error;
  return ack;
}

RequestRange Range(int start, int limit, int kingdom) {
  RequestRange range;
  range.Start = start;
  range.Limit = limit;
  range.Kingdom = kingdom;
  return range;
}

TEST(WireExamples, MessagesWriteTheDocumentedBytes) {
  RpcFrame call;
  call.MessageType = RpcMessageType::Call;
  call.CallId = 7;
  call.MethodName = "GetFullState";
  // An empty body is still a present one, so the frame ends in 22 00 instead of leaving field 4
  // out.
  call.Data = Bytes{};
  UserIds ids;
  // 300 takes two varint bytes: the low seven bits, 44, with the continuation bit give AC, and the
  // remaining 2 gives 02.
  ids.Ids = {5, 300};
  ProtoGuid guid;
  guid.FirstPart = 1;
  guid.SecondPart = -1;
  PInt32 minusOne;
  // A negative int32 is sign-extended to 64 bits before it is written, which is why it takes ten
  // bytes and not five.
  minusOne.Value = -1;
  UserInfoCropped general;
  general.Rank = AllianceMemberRank::General;

  ExpectWritten({
      {"BoolAck true", WireOf(Ack(true, ErrorMessageId::Empty)), "08 01"},
      {"BoolAck not enough gold", WireOf(Ack(false, ErrorMessageId::NotEnoughGold)), "08 00 10 0F"},
      {"BoolAck false", WireOf(Ack(false, ErrorMessageId::Empty)), "08 00"},
      {"call frame", WireOf(call), "08 01 10 07 1A 0C 47 65 74 46 75 6C 6C 53 74 61 74 65 22 00"},
      {"RequestRange", WireOf(Range(0, 50, 0)), "08 00 10 32"},
      {"RequestRange with kingdom", WireOf(Range(0, 50, 12)), "08 00 10 32 18 0C"},
      {"UserIds", WireOf(ids), "08 05 08 AC 02"},
      {"ProtoGuid", WireOf(guid), "08 01 10 FF FF FF FF FF FF FF FF FF 01"},
      {"PBool false", WireOf(PBool{}), "08 00"},
      {"int32 -1", WireOf(minusOne), "08 FF FF FF FF FF FF FF FF FF 01"},
      {"Void", WireOf(Void{}), ""},
      // Rank 4 is left out at Chief; the rest are the record's always-written fields.
      {"UserInfoCropped chief", WireOf(UserInfoCropped{}), "28 00 30 00 50 00 68 00 90 01 00"},
      {"UserInfoCropped general", WireOf(general), "20 06 28 00 30 00 50 00 68 00 90 01 00"},
  });
}

// A bare enum writes its number even when it is 0: Empty gives 08 00 here, though BoolAck leaves
// the same value out. SuchMarchAlreadyExists is 144, the first example here to need two bytes
// (0x10 + 1 * 128).
TEST(WireExamples, BareEnumValuesAreFieldOne) {
  const auto& types = MessageSerializer::Types();
  const auto key = ProtocolType<ErrorMessageId>::Key;
  for (const auto& [value, expected] :
       {std::pair{ErrorMessageId::NotEnoughGold, "08 0F"},
        std::pair{ErrorMessageId::SuchMarchAlreadyExists, "08 90 01"}, std::pair{ErrorMessageId::Empty, "08 00"}}) {
    Bytes out;
    types.Serialize(key, ProtocolValue::Of(value), out);
    EXPECT_EQ(HexOf(out), expected);
    EXPECT_EQ(types.Deserialize(key, out).As<ErrorMessageId>(), value);
  }
}

TEST(WireExamples, ReadsTheDocumentedForms) {
  // Here the ids arrive packed under one tag and length, whereas writing gives each id its own
  // tag; the reader has to take both forms.
  EXPECT_EQ(OurSerializer::Deserialize<UserIds>(Hex("0A 03 05 AC 02"))->Ids, (std::vector<std::int64_t>{5, 300}));
  EXPECT_EQ(OurSerializer::Deserialize<UserInfoCropped>(Hex("28 00"))->Rank, AllianceMemberRank::Chief);
  EXPECT_EQ(OurSerializer::Deserialize<RpcFrame>(Hex("22 03 01 02 03 22 02 04 05"))->Data.Value(),
            (Bytes{1, 2, 3, 4, 5}));
  // An empty payload is a valid record in which every field holds its default, not an error.
  const auto empty = OurSerializer::Deserialize<BoolAck>({});
  EXPECT_FALSE(empty->Result);
  EXPECT_EQ(empty->ErrorMessageId, ErrorMessageId::Empty);
  // A field the schema does not know comes back after the known ones.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<UserId>(Hex("10 07 08 05"))), "08 05 10 07");
  // Every field of a payload read as Void is kept and written back as it came.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<Void>(Hex("08 05 12 01 41"))), "08 05 12 01 41");
  // A second name replaces the first, where a second body joins the first.
  EXPECT_EQ(OurSerializer::Deserialize<RpcFrame>(Hex("1A 01 41 1A 01 42"))->MethodName.Value(), "B");
}

TEST(WireExamples, AFrameWhoseKindWasNeverSetIsNotWritten) {
  // A new frame's MessageType is no declared kind, so setting CallId alone does not make the frame
  // writable.
  RpcFrame frame;
  frame.CallId = 1;
  EXPECT_THROW(OurSerializer::Serialize(frame), ArgumentOutOfRangeError);
}

TEST(WireExamples, ASecondOccurrenceOfAListRecordMergesIntoTheOne) {
  // Field 16 of the snapshot, and field 23 of a field battle report, twice with one boost each.
  const auto state = OurSerializer::Deserialize<UserFullState>(Hex("82 01 02 0A 00 82 01 02 0A 00"));
  // Tag 82 01 is 130, that is field 16 with a length. Each body 0A 00 holds one empty boost, so
  // merging the two occurrences leaves two boosts; replacing the first would leave one.
  ASSERT_TRUE(state->Boosts);
  EXPECT_EQ(state->Boosts->Boosts.size(), 2u);
  const auto report = OurSerializer::Deserialize<FieldBattleReport>(Hex("BA 01 02 0A 00 BA 01 02 0A 00"));
  ASSERT_TRUE(report->AttackerBoosts);
  EXPECT_EQ(report->AttackerBoosts->Boosts.size(), 2u);
  EXPECT_FALSE(report->DefenderBoosts);
  // In the bytes expected below, the length 08 covers both boosts at four bytes each: tag 0A,
  // length 2, then 10 00.
  report->BattleResult = BattleResult::AttackerWon;
  // Written back as one field; each boost writes its value 0.
  EXPECT_NE(WireOf(*report).find("BA 01 08 0A 02 10 00 0A 02 10 00"), std::string::npos) << WireOf(*report);
}

TEST(WireExamples, TheSnapshotWritesItsAlwaysWrittenFieldsAndReadsListsInOrder) {
  // These are fields 5, 30, 43, 48, 49 and 58, which are written at zero even for a new snapshot.
  // Tags from field 16 on take two bytes, such as F0 01 for field 30.
  const std::string always = "28 00 F0 01 00 D8 02 00 80 03 00 88 03 00 D0 03 00";
  EXPECT_EQ(WireOf(UserFullState{}), always);
  UserFullState flags;
  flags.HeroInCity = true;
  flags.HaveSurvey = true;
  // A city name that is present but empty is written as E2 02 00; a new snapshot's absent one
  // writes nothing.
  flags.CityName = std::string{};
  // Bit 63 is set, so the value does not fit a signed 64-bit integer and needs the tenth varint
  // byte, the closing 01. Reading it back must keep it unsigned.
  flags.AlliancePrestigePoints = 0x8000000000000001ull;
  const auto written = WireOf(flags);
  EXPECT_EQ(written,
            "28 00 50 01 F0 01 00 D8 02 00 E2 02 00 80 03 00 88 03 00 90 03 01 C8 03 81 80 80 80 80 80 80 80 80 01 "
            "D0 03 00");
  EXPECT_EQ(OurSerializer::Deserialize<UserFullState>(Hex(written))->AlliancePrestigePoints, 0x8000000000000001ull);

  // Two timers with another field between them, and fields 2 and 8 that carry nothing known.
  const auto read = OurSerializer::Deserialize<UserFullState>(Hex("10 07 4A 02 10 01 D8 02 05 4A 02 10 02 40 01"));
  // Entries of a repeated field need not be adjacent: MyKingdom (D8 02 05) stands between the two
  // timers, and they still form one list in arrival order.
  ASSERT_EQ(read->Timers.size(), 2u);
  EXPECT_EQ(read->Timers[0]->StartTime, 1);
  EXPECT_EQ(read->Timers[1]->StartTime, 2);
  EXPECT_EQ(read->MyKingdom, 5);
  // The two unknown fields stood at the start and the end of the input; both now follow the last
  // known field, in the order they were read.
  EXPECT_TRUE(WireOf(*read).ends_with("D0 03 00 10 07 40 01")) << WireOf(*read);

  // Absent lists read as empty, absent records as null and an absent text as having no value, so
  // callers test each kind differently.
  const auto empty = OurSerializer::Deserialize<UserFullState>({});
  EXPECT_TRUE(empty->Timers.empty() && empty->Marches.empty() && empty->ActiveBoosters.empty());
  EXPECT_FALSE(empty->Buildings || empty->Hero || empty->CityName.HasValue());
}

TEST(WireExamples, LoginAndAccountMessagesWriteTheDocumentedBytes) {
  LicenseAgreementVersion agreement;
  agreement.Current = 3;
  LoginResponse login;
  // A record that is present but has nothing to write still appears as 4A 00, so the reader can
  // tell it from a null one.
  login.UserInfo = MakeRef<UserInfo>();
  login.SuggestUpdateClient = true;
  ServerVersion debug;
  debug.Capabilities = {"DEBUG"};
  ServerVersion emptyTexts;
  // Both texts are set to empty, yet the expected bytes hold just one of them, field 3: an empty
  // text is not treated alike in every field.
  emptyTexts.ApiVersion = std::string{};
  emptyTexts.GDPath = "";
  RegistrationRequest registration;
  registration.UserName = std::string{};
  SideClientLoginResponseData alreadyRegistered;
  alreadyRegistered.AlreadyRegistered = true;
  DeviceData device;
  device.DeviceLanguage = LanguageKind::English;
  device.DevicePlatform = DevicePlatform::Android;
  device.TimeZone = 3;
  DeviceData west = device;
  // Offsets west of zero are negative varints, so -3 becomes FD followed by eight FF and a 01,
  // where +3 takes one byte.
  west.TimeZone = -3;
  GetFBRedirectParamsRequest redirect;
  redirect.ActionKind = SocialActionKind::Link;
  FBAccessTokenAvailable token;
  token.AcquiredAfter = SocialActionKind::Link;
  FBRegistrationRequest emptyToken;
  emptyToken.AccessToken = std::string{};
  LinkedUser abroad;
  abroad.Kingdom = -1;
  RemoveSocialAccountRequest unknownKind;
  // This kind is carried as a plain number, so 99 (63 in hex) passes unchecked, unlike the enum
  // fields tested further down.
  unknownKind.SocialLinkKind = 99;

  ExpectWritten({
      {"agreement", WireOf(agreement), "08 03 10 00"},
      {"approval of version 0", WireOf(ApproveLicenseAgreementRequest{}), "08 00"},
      {"new UserInfo", WireOf(UserInfo{}), ""},
      {"login with a new UserInfo", WireOf(login), "30 01 4A 00"},
      {"new ServerVersion", WireOf(ServerVersion{}), "08 00"},
      {"ServerVersion with DEBUG", WireOf(debug), "08 00 12 05 44 45 42 55 47"},
      {"ServerVersion empty texts", WireOf(emptyTexts), "08 00 1A 00"},
      {"registration of empty texts", WireOf(registration), "0A 00"},
      {"new SideClientLoginData", WireOf(SideClientLoginData{}), "08 00"},
      {"new SideClientLoginResponseData", WireOf(SideClientLoginResponseData{}), "08 00"},
      {"already registered", WireOf(alreadyRegistered), "08 00 18 01"},
      {"device east", WireOf(device), "10 00 18 02 20 03"},
      {"device west", WireOf(west), "10 00 18 02 20 FD FF FF FF FF FF FF FF FF 01"},
      {"redirect for a link", WireOf(redirect), "08 01"},
      {"token after a link", WireOf(token), "10 01"},
      {"empty access token", WireOf(emptyToken), "0A 00"},
      {"null access token", WireOf(FBRegistrationRequest{}), ""},
      {"new LinkedUser", WireOf(LinkedUser{}), "10 00 18 00 20 00 28 00 30 00"},
      {"LinkedUser abroad", WireOf(abroad), "10 00 18 00 20 FF FF FF FF FF FF FF FF FF 01 28 00 30 00"},
      {"new LinkedUserResponse", WireOf(LinkedUserResponse{}), "18 00 20 00"},
      {"new SocialLinkInfo", WireOf(SocialLinkInfo{}), "10 00 20 00"},
      {"new GameCenterAuthData", WireOf(GameCenterAuthData{}), "28 00"},
      {"a link kind no table names", WireOf(unknownKind), "08 63"},
      {"SocialIdList without ids", WireOf(SocialIdList{}), ""},
      {"GetVKRedirectParamsRequest", WireOf(GetVKRedirectParamsRequest{}), ""},
  });

  // The kinds that no enum declares cannot be written, whatever else the record holds.
  EXPECT_THROW(OurSerializer::Serialize(DeviceData{}), ArgumentOutOfRangeError);
  // Both records have a kind that starts undeclared; setting Link above is what made them
  // writable.
  EXPECT_THROW(OurSerializer::Serialize(GetFBRedirectParamsRequest{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(FBAccessTokenAvailable{}), ArgumentOutOfRangeError);
  Bytes restore;
  MessageSerializer::Types().Serialize(ProtocolType<SocialActionKind>::Key,
                                       ProtocolValue::Of(SocialActionKind::Restore), restore);
  EXPECT_EQ(HexOf(restore), "08 02");
}

TEST(WireExamples, LoginAndAccountMessagesReadAsDocumented) {
  // Field 5 comes twice and merges into one ServerVersion: the later GDVersion, 2, replaces 1,
  // while the capabilities add up. The zero-length text in the first body counts as an entry,
  // hence {"", "DE"}.
  const auto login = OurSerializer::Deserialize<LoginResponse>(Hex("2A 04 08 01 12 00 2A 06 08 02 12 02 44 45"));
  EXPECT_TRUE(login->RedirectHost.empty());
  ASSERT_TRUE(login->ServerVersion);
  EXPECT_EQ(login->ServerVersion->GDVersion, 2);
  EXPECT_EQ(login->ServerVersion->Capabilities, (std::vector<std::string>{"", "DE"}));
  EXPECT_EQ(OurSerializer::Deserialize<DeviceData>(Hex("10 00 18 02 20 00"))->DeviceLanguage, LanguageKind::English);
  // Platform 9 in field 3 is refused here, and language 18 (hex 12) in field 2 on the next line;
  // one undeclared number fails the whole read.
  EXPECT_THROW(OurSerializer::Deserialize<DeviceData>(Hex("10 00 18 09 20 00")), DataError);
  EXPECT_THROW(OurSerializer::Deserialize<DeviceData>(Hex("10 12 18 02 20 00")), DataError);
  EXPECT_THROW(MessageSerializer::Types().Deserialize(ProtocolType<SocialActionKind>::Key, Hex("08 03")), DataError);

  EXPECT_TRUE(OurSerializer::Deserialize<SocialIdList>({})->SocialIds.empty());
  // The unknown field between the two texts is stepped over and does not break the list in two.
  EXPECT_EQ(OurSerializer::Deserialize<SocialIdList>(Hex("0A 01 41 10 01 0A 01 42"))->SocialIds,
            (std::vector<std::string>{"A", "B"}));
  auto accounts = MakeRef<LinkedSocialAccounts>();
  accounts->SocialAccsList.push_back(MakeRef<SocialLinkInfo>());
  // Reading into a filled record appends, so the one account already held is joined by two more.
  OurSerializer::DeserializeInto(*accounts, Hex("0A 02 20 02 0A 02 20 02"));
  ASSERT_EQ(accounts->SocialAccsList.size(), 3u);
  // Entries of a list become separate objects; merging them, as happens with a repeated single
  // record, would lose an account.
  EXPECT_NE(accounts->SocialAccsList[1].Get(), accounts->SocialAccsList[2].Get());
  EXPECT_EQ(accounts->SocialAccsList[2]->SocialLinkKindId, 2);

  // Field 1 is not known to this request, so it moves behind the known field 2 although it was
  // read first.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<PalvWebGLAuthorizationRequest>(Hex("0A 01 41 12 01 42"))),
            "12 01 42 0A 01 41");
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<GetVKRedirectParamsRequest>(Hex("08 01 12 01 42"))), "08 01 12 01 42");
}

TEST(WireExamples, SubscriptionsPricesAndVipKeepTheirDocumentedForms) {
  SubscriptionRequest take;
  take.Ids = {5, 7};
  EXPECT_EQ(WireOf(take), "08 05 08 07");
  EXPECT_EQ(OurSerializer::Deserialize<SubscriptionRequest>(Hex("0A 02 05 07"))->Ids, take.Ids);
  EXPECT_EQ(WireOf(SubscriptionRequest{}), "");

  PriceEntry price;
  // Tag 11 is field 2 in the fixed 64-bit form: the eight bytes of the double 1.99, lowest byte
  // first.
  price.Amount = 1.99;
  EXPECT_EQ(WireOf(price), "08 00 11 D7 A3 70 3D 0A D7 FF 3F");
  // The currency of a price is a plain number; only the enum on its own refuses what it does not declare.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<PriceEntry>(Hex("08 09"))), "08 09 11 00 00 00 00 00 00 00 00");
  const auto currency = ProtocolType<CurrencyKind>::Key;
  for (const char* number : {"08 00", "08 09"}) {
    // Neither 0 nor 9 is a declared currency, so the bare enum has no zero value to fall back on.
    EXPECT_THROW(MessageSerializer::Types().Deserialize(currency, Hex(number)), DataError) << number;
  }
  Bytes out;
  EXPECT_THROW(MessageSerializer::Types().Serialize(currency, ProtocolValue::Of(static_cast<CurrencyKind>(9)), out),
               ArgumentOutOfRangeError);

  EXPECT_THROW(OurSerializer::Deserialize<TierPriceData>(Hex("08 06")), DataError);
  // No tier is sent, so nothing is checked on reading and Tier stays at its zero value. That value
  // is not a declared tier, so the record can be read but not written back until a tier is set.
  const auto tierless = OurSerializer::Deserialize<TierPriceData>(Hex("12 00"));
  EXPECT_EQ(tierless->Tier, PriceTier{});
  EXPECT_THROW(OurSerializer::Serialize(*tierless), ArgumentOutOfRangeError);

  const auto vip = OurSerializer::Deserialize<VipStatus>({});
  EXPECT_FALSE(vip->VipTimer);
  EXPECT_EQ(WireOf(*vip), "10 00");
}

TEST(WireExamples, PlayerRecordsWriteTheirRanksRolesAndFlagsAsDocumented) {
  const std::string always = "28 00 30 00 50 00 68 00 90 01 00";
  UserInfoCropped full;
  full.CityName = std::string("C");
  full.LastLoginTimeUtcTicks = 1;
  // Roles are held as plain numbers: 99 is written as 63 without a check, and the list keeps its
  // order, unsorted.
  full.AllianceMemberRoles = {6, 1, 99};
  full.IsActive = true;
  full.IsOnline = true;
  full.HomelandRegion = 3;
  EXPECT_EQ(WireOf(full),
            "28 00 30 00 50 00 5A 01 43 60 01 68 00 70 06 70 01 70 63 80 01 01 88 01 01 90 01 00 A0 01 03");
  // The undeclared ranks 0 and 8 fail on write; the lines after the loop show 8 failing on read
  // too.
  for (const auto rank : {0, 8}) {
    UserInfoCropped odd;
    odd.Rank = static_cast<AllianceMemberRank>(rank);
    EXPECT_THROW(OurSerializer::Serialize(odd), ArgumentOutOfRangeError) << rank;
  }
  EXPECT_THROW(OurSerializer::Deserialize<UserInfoCropped>(Hex("20 08")), DataError);
  // Rank 7 is Chief, the default, so a rank sent explicitly disappears when the record is written
  // again.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<UserInfoCropped>(Hex("20 07"))), always);

  // Only a new record starts as a chief; roles read in either form append to those held.
  for (const char* roles : {"70 06 70 01", "72 02 06 01"}) {
    // Rank and role start away from the defaults, so a read that reset the record first would show
    // up as Chief or as a list without 4.
    UserInfoCropped general;
    general.Rank = AllianceMemberRank::General;
    general.AllianceMemberRoles = {4};
    OurSerializer::DeserializeInto(general, Hex(roles));
    EXPECT_EQ(general.Rank, AllianceMemberRank::General) << roles;
    EXPECT_EQ(general.AllianceMemberRoles, (std::vector<std::int32_t>{4, 6, 1})) << roles;
  }
  const auto fresh = OurSerializer::Deserialize<UserInfoCropped>({});
  EXPECT_EQ(fresh->Rank, AllianceMemberRank::Chief);
  EXPECT_TRUE(fresh->SocialId.empty() && fresh->SocialIds.empty() && fresh->AllianceMemberRoles.empty());

  UserShortInfo shortInfo;
  EXPECT_EQ(WireOf(shortInfo), "30 00");
  // A null SocialId wrote nothing above; an empty one is written as 2A 00.
  shortInfo.SocialId = std::string{};
  EXPECT_EQ(WireOf(shortInfo), "2A 00 30 00");
  Culture culture;
  culture.TwoLetterCode = "en";
  EXPECT_EQ(WireOf(culture), "0A 02 65 6E");
  TopUsersResponse unranked;
  unranked.MyLevel = -1;
  ExpectWritten({
      {"avatar", WireOf(UserAvatarInfo{}), "08 00 10 00"},
      {"player of a kingdom", WireOf(UserWithKingdomId{}), "10 00"},
      {"member offline", WireOf(UserInfoOnlineStatus{}), "10 00"},
      {"ranking page", WireOf(TopUsersResponse{}), "10 00 18 00 20 00"},
      {"no language", WireOf(Culture{}), ""},
      {"no rectangle", WireOf(KingdomLocationPair{}), ""},
      {"unranked", WireOf(unranked), "10 00 18 FF FF FF FF FF FF FF FF FF 01 20 00"},
  });
  EXPECT_EQ(OurSerializer::Deserialize<TopUsersResponse>(Hex(WireOf(unranked)))->MyLevel, -1);

  TopUsersResponse withHole;
  // A null entry in a list has no wire form, so the write fails instead of skipping it and
  // shortening the list.
  withHole.TopUsers = {nullptr};
  EXPECT_THROW(OurSerializer::Serialize(withHole), NullReferenceError);
  const auto& types = MessageSerializer::Types();
  // As bare enums, rank 0 is refused but role 0 is the declared UndefinedRole. Role 7 is refused
  // here, although a player record accepts any role number.
  EXPECT_THROW(types.Deserialize(ProtocolType<AllianceMemberRank>::Key, Hex("08 00")), DataError);
  EXPECT_EQ(types.Deserialize(ProtocolType<AllianceMemberRole>::Key, Hex("08 00")).As<AllianceMemberRole>(),
            AllianceMemberRole::UndefinedRole);
  EXPECT_THROW(types.Deserialize(ProtocolType<AllianceMemberRole>::Key, Hex("08 07")), DataError);
}

TEST(WireExamples, AFixed32PrefixIsTheLittleEndianBodyLength) {
  StringPair pair;
  pair.Key = std::string(297, 'k');  // 3 bytes of header and length, 300 in all
  Bytes out;
  OurSerializer::SerializeWithLengthPrefix(out, pair, PrefixStyle::Fixed32);
  ASSERT_EQ(out.size(), 304u);
  // 300 is 0x012C, so the lowest byte, 2C, comes first. The prefix counts the body alone, not its
  // own four bytes, which makes 304 in all.
  EXPECT_EQ(HexOf(Bytes(out.begin(), out.begin() + 4)), "2C 01 00 00");
  Bytes withField;
  // The field number 5 leaves no trace: with Fixed32 the prefix is the bare length, with no tag
  // before it.
  OurSerializer::SerializeWithLengthPrefix(withField, pair, PrefixStyle::Fixed32, 5);
  EXPECT_EQ(withField, out);
}

}  // namespace
}  // namespace orbisk
