/*
 * Runs the sandbox server through its client and through raw frames, and checks replies, pushes,
 * kept data and the HTTP side. The suite names are aliases of one fixture, so the tests draw on
 * the same helpers, while gtest builds a fresh fixture object for each test. Most client tests go
 * through SignIn, which leaves the token in the fixture, and then call GetFullState; pushes made
 * before that snapshot are held until it has been answered. Delays and timers follow the fixture's
 * clock, so a test advances it and then calls Tick to make due work happen. Expected game data is
 * read from the packed file, while the account store and the player names are also tested
 * directly, without a server.
 */
#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "gamedata/city_manager.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/gd_bundle_file.h"
#include "protocol/city/item_id.h"
#include "protocol/our_serializer.h"
#include "sandbox/account_store.h"
#include "sandbox/call_context.h"
#include "sandbox/legal_pages.h"
#include "sandbox/player_names.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox::testing {
namespace {

// Reads the raw stream buffer, so whitespace and zero bytes are kept, and the binary mode prevents
// line-end conversion. Both matter because the result is compared byte for byte with what the
// server sends. A file that cannot be opened gives an empty result and no error.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::filesystem::path& path) {
  const auto bytes = ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Parses the packed bundle anew on each call, which gives the tests a source for the expected
// versions that does not pass through the server.
Ref<GDBundleHeader> PackedHeader() { return GdBundleFile::Read(ReadFile(GameDataFile())).Header; }

// Matches a part of the message, so a test can name the method concerned without fixing the rest
// of the wording.
bool HasWarning(const LogCapture& log, const std::string& part) {
  const auto warnings = log.Warnings();
  return std::ranges::any_of(warnings, [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

using SandboxAccounts = SandboxTest;

TEST_F(SandboxAccounts, RegistersThenLogsInWithTheServedGameDataVersion) {
  const auto login = SignIn();
  ASSERT_TRUE(login);
  ASSERT_FALSE(token.empty());
  ASSERT_TRUE(login->LoginResult);
  EXPECT_TRUE(login->LoginResult->Result);
  ASSERT_TRUE(login->MyUserId);
  EXPECT_EQ(login->MyUserId->Id, AccountStore::FirstId);

  const auto header = PackedHeader();
  ASSERT_TRUE(login->UserInfo);
  // Checked apart from the comparison below, since two unset versions would both be 0 and compare
  // equal.
  EXPECT_NE(login->UserInfo->GDVersion, 0);
  EXPECT_EQ(login->UserInfo->GDVersion, header->GDVersion);
  EXPECT_EQ(login->UserInfo->KingdomLevel, 1);
  EXPECT_EQ(login->UserInfo->KingdomLevel, header->GDLevel);
  ASSERT_TRUE(login->ServerVersion);
  EXPECT_EQ(login->ServerVersion->GDVersion, header->GDVersion);
  EXPECT_EQ(login->ServerVersion->GDPath, server->GameDataUrl());
  EXPECT_TRUE(errors.empty());
}

// What the data folder holds, every file of it as text.
std::string FolderText(const std::filesystem::path& folder) {
  std::string text;
  // The directory gives its entries in no fixed order and the contents are joined without
  // separators, so the result serves to search for a string and not to compare whole folders.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) text += ReadText(entry.path());
  return text;
}

TEST_F(SandboxAccounts, KeepsAccountsAcrossRestartsWithoutTheTokenInClear) {
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(std::filesystem::exists(dataDir / "world.sqlite"));
  // Searches the raw bytes of the stored files, so a token kept as plain text is found wherever in
  // them it lies. The log gets the same search below.
  EXPECT_EQ(FolderText(dataDir).find(token), std::string::npos);
  for (const auto& line : log.Messages()) EXPECT_EQ(line.find(token), std::string::npos) << line;

  // The client's connection ends first, then the old server is destroyed before a new one starts.
  // The login that follows can therefore succeed only from what was kept, not from accounts still
  // in the first server's memory.
  connection->Terminate();
  connection.reset();
  server.reset();
  StartServer();
  Connect();
  auto again = MakeRef<LoginRequest>();
  again->Token = token;
  const auto login = Await(client->Login(again));
  ASSERT_TRUE(login && login->LoginResult);
  EXPECT_TRUE(login->LoginResult->Result);
  EXPECT_EQ(login->MyUserId->Id, AccountStore::FirstId);

  auto wrong = MakeRef<LoginRequest>();
  // The wrong token has the whole valid one as its beginning, so a lookup that compared just the
  // stored length or a prefix would let it in and fail the test.
  wrong->Token = token + "0";
  const auto refused = Await(client->Login(wrong));
  ASSERT_TRUE(refused && refused->LoginResult);
  EXPECT_FALSE(refused->LoginResult->Result);
  EXPECT_EQ(refused->LoginResult->ErrorMessageId, ErrorMessageId::InvalidLoginToken);
}

// A social id belongs to one account at a time: linking it elsewhere takes it over, also after the accounts are
// read back from their kept form, and a restore's token signs in to its owner.
TEST_F(SandboxAccounts, ASocialIdMovesToTheAccountThatLinksItAndIssuesItsOwnersToken) {
  std::int64_t first = 0, second = 0;
  AccountStore reread;
  {
    // The links are {kind, id, time}. The first account links "gpcode" at 10, and "gpother" of the
    // same kind 6 replaces it at 11, so "gpcode" has no owner. The first takes it again at 12 and
    // the second takes it over at 13. After decoding, the second must hold one link dated 13 and
    // the first none. The block ends the original store, so the checks below run on the decoded
    // one alone.
    AccountStore store;
    first = store.Register("First", "English", 5).Account.Id;
    second = store.Register("Second", "English", 6).Account.Id;
    store.LinkSocial(first, {6, "gpcode", 10});
    store.LinkSocial(first, {6, "gpother", 11});
    EXPECT_FALSE(store.FindBySocial("gpcode")) << "one link of each kind";
    store.LinkSocial(first, {6, "gpcode", 12});
    store.LinkSocial(second, {6, "gpcode", 13});
    kept::Decode(reread, kept::Encode(store));
  }
  const auto owner = reread.FindBySocial("gpcode");
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->Id, second);
  EXPECT_EQ(owner->CreatedAt, 6);
  ASSERT_EQ(owner->Social.size(), 1u);
  EXPECT_EQ(owner->Social[0].LinkedAt, 13);
  EXPECT_TRUE(std::ranges::find(reread.Accounts(), first, &Account::Id)->Social.empty());
  const auto token = reread.IssueToken(second);
  EXPECT_EQ(reread.FindByToken(token)->Id, second);
  // Unlinking reports whether there was a link of that kind to remove: the first call removes it
  // and gives true, the second finds none and gives false.
  EXPECT_TRUE(reread.UnlinkSocial(second, 6));
  EXPECT_FALSE(reread.UnlinkSocial(second, 6));
  EXPECT_FALSE(reread.FindBySocial("gpcode"));
}

TEST_F(SandboxAccounts, AnIdentityLoginKeepsItsAccountAndIssuesATokenThatLogsIn) {
  Connect();
  auto launcher = MakeRef<CnLoginRequest>();
  launcher->CnUserId = "cn-5";
  launcher->OTPHash = "otp";
  const auto first = Await(client->LoginWithCnClient(launcher));
  ASSERT_TRUE(first && first->LoginResult && first->RespData && first->RespData->CnLoginResponseData);
  EXPECT_TRUE(first->LoginResult->Result);
  EXPECT_FALSE(first->RespData->AlreadyRegistered);
  // Looks at the account inside the server's world, as the reply does not show when it was
  // created. An ASSERT in this lambda leaves the lambda and not the test, so the steps after Run
  // still execute when it fails.
  server->Run([&](SandboxWorld& world) {
    const auto& accounts = world.Accounts().Accounts();
    const auto made = std::ranges::find(accounts, first->MyUserId->Id, &Account::Id);
    ASSERT_NE(made, accounts.end());
    EXPECT_GT(made->CreatedAt, 0) << "the account starts with its first login";
    EXPECT_LE(made->CreatedAt, world.Now().Ticks());
  });
  const std::string issued(first->RespData->CnLoginResponseData->LoginToken);
  ASSERT_FALSE(issued.empty());

  const auto again = Await(client->LoginWithCnClient(launcher));
  ASSERT_TRUE(again && again->RespData);
  EXPECT_TRUE(again->RespData->AlreadyRegistered);
  EXPECT_EQ(again->MyUserId->Id, first->MyUserId->Id);
  const std::string reissued(again->RespData->CnLoginResponseData->LoginToken);

  // Uses the same user id "cn-5" as the launcher, so a different account can come only from
  // keeping the identities of the two hosts apart.
  auto page = MakeRef<OKWebGLAuthorizationRequest>();
  page->UserId = "cn-5";
  page->AuthKey = "key";
  const auto other = Await(client->LoginWithOKWebGLClient(page));
  ASSERT_TRUE(other && other->MyUserId);
  EXPECT_NE(other->MyUserId->Id, first->MyUserId->Id) << "each host's identities are their own";

  auto plain = MakeRef<LoginRequest>();
  plain->Token = reissued;
  const auto login = Await(client->Login(plain));
  ASSERT_TRUE(login && login->LoginResult);
  EXPECT_TRUE(login->LoginResult->Result);
  EXPECT_EQ(login->MyUserId->Id, first->MyUserId->Id);
  plain->Token = issued;
  EXPECT_FALSE(Await(client->Login(plain))->LoginResult->Result) << "a new token replaces the old";

  // The user id is still the one that has just logged in through this host. Only the key is now
  // empty, so the refusal shows that a known id alone is not enough.
  page->AuthKey = "";
  const auto refused = Await(client->LoginWithOKWebGLClient(page));
  ASSERT_TRUE(refused && refused->LoginResult);
  EXPECT_EQ(refused->LoginResult->ErrorMessageId, ErrorMessageId::UnknownUser);
  EXPECT_EQ(FolderText(dataDir).find(reissued), std::string::npos);
}

TEST(SandboxPlayerNames, KeepAProposedNameOnlyWhenItReadsAsOne) {
  const struct {
    const char* proposed;
    bool kept;
  } cases[] = {
      {"Morwen", true},
      {"Sir Lancelot_2", true},
      {"device-1", false},
      {"3f2504e0-4f89-11d3-9a0c-0305e82c3301", false},
      {"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}", false},
      {"a1b2c3d4e5f60718", false},
      {"vk:12345", false},
      {"ab", false},
      {"12345", false},
      {"<b>bold</b>", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Expects either the proposed name unchanged or the name generated from the id. "Sir
    // Lancelot_2" stays, so a space, an underscore and a digit are allowed inside a name, while
    // "ab", "12345" and the device-like ids give way to GeneratedName(FirstId + 4). The id is the
    // same for each case, so only the proposed name decides the outcome.
    Account account{.Id = AccountStore::FirstId + 4, .Name = c.proposed, .Language = "", .TokenHash = ""};
    EXPECT_EQ(PlayerName(account), c.kept ? std::string(c.proposed) : GeneratedName(account.Id)) << c.proposed;
  }
}

TEST(SandboxPlayerNames, GeneratedNamesAreReadableAndNeverShared) {
  std::set<std::string> seen;
  // Covers 3000 consecutive ids. The set's insert reports false for a name it already holds, which
  // is how a repeat is caught. Each generated name must also pass ReadsAsName, the check for a
  // readable name.
  for (std::int64_t id = AccountStore::FirstId; id < AccountStore::FirstId + 3000; ++id) {
    const auto name = GeneratedName(id);
    EXPECT_TRUE(ReadsAsName(name)) << name;
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
  }
  EXPECT_NE(GeneratedName(AccountStore::FirstId).substr(0, 4), GeneratedName(AccountStore::FirstId + 1).substr(0, 4))
      << "neighbours read apart";
  EXPECT_EQ(GeneratedName(AccountStore::FirstId + 5).find_first_of("0123456789"), std::string::npos)
      << "the first players carry no number";
}

using SandboxSnapshot = SandboxTest;

TEST_F(SandboxSnapshot, IsAFurnishedCityPastTheTutorialWithTheLimitBoosts) {
  ASSERT_TRUE(SignIn());
  const auto state = Await(client->GetFullState(kVoid));
  ASSERT_TRUE(state);
  // Exact equality is possible because the server takes its time from the test's clock, which
  // moves when a test advances it.
  EXPECT_EQ(state->ServerTime, clock.UtcNow().Ticks());

  ASSERT_TRUE(state->UserInfo && state->Inventory && state->EquipmentInventory);
  EXPECT_EQ(state->UserInfo->Rank, AllianceMemberRank::NotAMember);
  EXPECT_TRUE(state->UserInfo->IsActive);
  EXPECT_EQ(state->UserInfo->UserId->Id, AccountStore::FirstId);
  EXPECT_EQ(state->UserInfo->UserName.Value(), GeneratedName(AccountStore::FirstId))
      << "the registration proposed a device id, which is no name to show";
  ASSERT_TRUE(state->TutorialProgress);
  EXPECT_EQ(state->TutorialProgress->Progress, 100);

  ASSERT_TRUE(state->Buildings);
  const auto& buildings = state->Buildings->Buildings;
  EXPECT_TRUE(std::ranges::any_of(buildings, [](const auto& b) {
    return b->Cell->Building->BuildingType == BuildingType::Citadel &&
           b->Cell->Building->Level == StarterCity::CitadelLevel;
  }));
  EXPECT_GE(buildings.size(), 10u);
  ASSERT_TRUE(state->UserArmy);
  EXPECT_FALSE(state->UserArmy->CityTroops.empty());
  const auto& items = state->Inventory->Items;
  const auto gold = std::ranges::find_if(items, [](const auto& item) { return item->Itemid.Value() == "Gold"; });
  ASSERT_NE(gold, items.end());
  EXPECT_EQ((*gold)->Count, StarterCity::Gold);
  EXPECT_GT(items.size(), 6u) << "resources and some items";

  std::vector<BoostKind> kinds;
  ASSERT_TRUE(state->Boosts);
  // A boost listed with the value 0 is left out, so each limit checked below must be present and
  // also have an effect.
  for (const auto& boost : state->Boosts->Boosts)
    if (boost->Value > 0) kinds.push_back(boost->BoostWithProvider->BoostKind);
  for (const auto limit :
       {BoostKind::MarchesNumberValue, BoostKind::MarchCapacityValue, BoostKind::MonsterAttackLevelValue,
        BoostKind::BeastsMaxAliveNumberValue, BoostKind::FreeTimerValue}) {
    EXPECT_NE(std::ranges::find(kinds, limit), kinds.end()) << EnumName(limit);
  }
}

// What the new city holds must exist in the game data the client builds its storage from, in cells of the right kind.
TEST_F(SandboxSnapshot, AgreesWithTheGameDataItServes) {
  ASSERT_TRUE(SignIn());
  const auto state = Await(client->GetFullState(kVoid));
  ASSERT_TRUE(state);
  // The loader gets the packed bundle through its callback and works in a folder of its own below
  // the test's data folder. The storage is thus built from the same bytes the server packs,
  // independently of the city it is compared with.
  ClientInternalDataLoader loader(dataDir / "client", [] { return std::optional<Bytes>(ReadFile(GameDataFile())); });
  ASSERT_TRUE(loader.HasData());
  const GameDataStorage storage(loader);

  for (const auto& building : state->Buildings->Buildings) {
    const auto type = building->Cell->Building->BuildingType;
    const auto cell = building->CellId->Id;
    EXPECT_TRUE(storage.GetDescriptorForBuilding(type, building->Cell->Building->Level)) << EnumName(type);
    const auto slot = storage.GetSlotKind(type);
    if (slot == BuildingSlotKind::UniqueSlot) {
      // The unique buildings a city starts with: the seat of its rule and its walls.
      EXPECT_TRUE(type == BuildingType::Citadel || type == BuildingType::Walls) << EnumName(type);
      EXPECT_LE(cell, CityManager::LastInsideCell) << EnumName(type);
    } else {
      // Compares two truths, so both directions are checked: a building of the inside kind must
      // lie at or below LastInsideCell, and one of another kind must lie above it. Unique
      // buildings are handled before, as their slot kind says nothing about inside or outside.
      EXPECT_EQ(slot == BuildingSlotKind::InsideCitadel, cell <= CityManager::LastInsideCell) << EnumName(type);
    }
  }
  for (const auto& troop : state->UserArmy->CityTroops)
    EXPECT_TRUE(storage.GetDescriptorForCombatUnit(*troop->CombatUnitType)) << troop->CombatUnitType->Name.Value();
  for (const auto& item : state->Inventory->Items) {
    const std::string& id = item->Itemid;
    // The resources, the hero's energy and the power are no articles of the shop.
    static const std::vector<std::string> resources = {"Food",   "Wood", "Stone",  "Iron",
                                                       "Silver", "Gold", "Energy", "Influence"};
    // The hero's gems are gems of the game data at one of their levels, its materials at one of their rarities.
    const ItemId kind(id);
    if (kind.Kind() == ItemKind::Gem) {
      // The cropped id finds the gem's descriptor, which covers all its levels. The full id must
      // then match one of those levels, so a gem with a level the data lacks fails even though its
      // descriptor exists.
      const auto gem = storage.GetGemDescriptor(kind.CroppedId());
      EXPECT_TRUE(gem &&
                  std::ranges::any_of(gem->Levels, [&](const auto& level) { return level->GemId.Value() == id; }))
          << id;
      continue;
    }
    // Relic fragments are named after the gem they fuse into ("Fragment" and that gem's id).
    if (kind.Kind() == ItemKind::FragmentGem) {
      // Removes the eight characters of "Fragment", and what remains is checked in the same way as
      // a gem's own id: descriptor by cropped id, then the exact level.
      const std::string gemId = id.substr(std::string_view("Fragment").size());
      const auto gem = storage.GetGemDescriptor(ItemId(gemId).CroppedId());
      EXPECT_TRUE(gem &&
                  std::ranges::any_of(gem->Levels, [&](const auto& level) { return level->GemId.Value() == gemId; }))
          << id;
      continue;
    }
    if (kind.Kind() == ItemKind::Material) {
      EXPECT_TRUE(kind.Rarity() >= ItemRarityKind::Simple && kind.Rarity() <= ItemRarityKind::Legendary) << id;
      continue;
    }
    Ref<ShopItemDescriptor> article;
    // Names from the resource list are accepted before the shop is asked. For other ids the
    // lookup's result decides, and the article it fills in is not used.
    EXPECT_TRUE(std::ranges::find(resources, id) != resources.end() || storage.TryGetShopItemById(id, article)) << id;
  }
  for (const auto& piece : state->EquipmentInventory->EquipmentItem)
    EXPECT_TRUE(storage.GetEquipmentItemDescriptor(ItemId(piece->EquipmentDescriptorWithLevelCroppedId).CroppedId()))
        << piece->EquipmentDescriptorWithLevelCroppedId.Value();
}

// A call before login is answered and leaves the connection open. The missing user info and the
// logged warning are what tell this reply from a real snapshot.
TEST_F(SandboxSnapshot, RefusesAPlayerWhoHasNotLoggedIn) {
  Connect();
  const auto state = Await(client->GetFullState(kVoid));
  ASSERT_TRUE(state) << "an empty reply, which reads as defaults";
  EXPECT_FALSE(state->UserInfo);
  EXPECT_TRUE(HasWarning(log, "GetFullState failed"));
  EXPECT_TRUE(client->Connected());
}

using SandboxGameData = SandboxTest;

TEST_F(SandboxGameData, ServesThePackedBundleByRequestAndOverHttp) {
  const auto login = SignIn();
  ASSERT_TRUE(login);
  const auto packed = ReadFile(GameDataFile());

  const auto reply = Await(client->GetCurrentGD(kVoid));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->Bytes.Value() == packed);
  EXPECT_EQ(reply->GDLevel, 1);

  httplib::Client http("127.0.0.1", server->HttpPort());
  const std::string url = login->ServerVersion->GDPath;
  const auto path = url.substr(url.find('/', std::string("http://").size()));
  const auto response = http.Get(path);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  EXPECT_TRUE(Bytes(response->body.begin(), response->body.end()) == packed);
}

// The links of the login screen and the settings open the sandbox's own legal pages, which say where the game is.
TEST_F(SandboxGameData, ServesItsOwnLegalPagesOverHttp) {
  // Starts the server without a client or a sign-in, so the pages must be available before there
  // is an account.
  StartServer();
  httplib::Client http("127.0.0.1", server->HttpPort());
  for (const auto* path : {LegalPages::kPrivacyPolicyPath, LegalPages::kTermsOfUsePath}) {
    const auto response = http.Get(path);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(response->status, 200) << path;
    EXPECT_EQ(response->get_header_value("Content-Type"), "text/html; charset=utf-8") << path;
    EXPECT_NE(response->body.find("local sandbox"), std::string::npos) << path;
  }
}

using SandboxWire = SandboxTest;

// Follows the two numberings of the protocol. The peer chooses the call ids 0 to 3, while the
// server numbers what it sends: replies 0, 1 and 2, the held push 3, the next push 4 and the last
// reply 5. Keep-alives are sent before and between the calls and must not use up a number or get
// an answer.
TEST_F(SandboxWire, SwallowsTheKeepAliveAndCountsMessageIdsOverRepliesAndPushes) {
  StartServer();
  RawPeer peer(server->Port());
  peer.SendBytes(Bytes(std::begin(KeepAliveFrame), std::end(KeepAliveFrame)));
  RegistrationRequest registration;
  registration.UserName = "raw";
  peer.Call(0, "Register", OurSerializer::Serialize(registration));
  const auto registered = peer.Next();
  ASSERT_TRUE(registered);
  EXPECT_EQ(registered->MessageType, RpcMessageType::Response) << "the keep-alive is not echoed";
  EXPECT_EQ(registered->MessageId, 0);
  LoginRequest login;
  login.Token = OurSerializer::Deserialize<RegistrationResponse>(registered->Data.Value())->Token;

  peer.SendBytes(Bytes(std::begin(KeepAliveFrame), std::end(KeepAliveFrame)));
  peer.Call(1, "Login", OurSerializer::Serialize(login));
  ASSERT_EQ(peer.Next()->MessageId, 1);

  // A push made before the snapshot waits for it.
  InventoryItems changed;
  // The push is made before the snapshot is requested but arrives after it, with message id 3
  // against the snapshot's 2. A held push must therefore be numbered in the order of sending, or
  // the peer would see a gap.
  server->Push<push::InventoryChanged>(changed);
  peer.Call(2, "GetFullState", OurSerializer::Serialize(Void{}));
  const auto snapshot = peer.Next();
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->MessageType, RpcMessageType::Response);
  EXPECT_EQ(snapshot->CallId, 2);
  EXPECT_EQ(snapshot->MessageId, 2);
  const auto held = peer.Next();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->MessageType, RpcMessageType::Notification);
  EXPECT_EQ(held->MethodName.Value(), "InventoryChanged");
  EXPECT_EQ(held->MessageId, 3);
  EXPECT_TRUE(held->Data.HasValue());

  // With the snapshot delivered, pushes are no longer held: this one goes out at once and so
  // precedes the reply to the later call.
  server->Push<push::InventoryChanged>(changed);
  peer.Call(3, "GetCurrentGD", OurSerializer::Serialize(Void{}));
  const auto pushed = peer.Next();
  const auto answered = peer.Next();
  ASSERT_TRUE(pushed && answered);
  EXPECT_EQ(pushed->MessageId, 4);
  EXPECT_EQ(answered->MessageId, 5);
  EXPECT_EQ(answered->CallId, 3);
}

// A method the schema does not know gets an empty body, whereas a known one without a handler gets
// its own reply type with an error id. Both replies carry the call id, so the caller is not left
// waiting, and both are logged as warnings.
TEST_F(SandboxWire, AnswersEveryCallAndLogsTheOnesWithoutAHandler) {
  StartServer();
  RawPeer peer(server->Port());
  peer.Call(0, "NoSuchRequest");
  const auto unknown = peer.Next();
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->CallId, 0);
  EXPECT_TRUE(unknown->Data.HasValue()) << "the body is there, and empty";
  EXPECT_TRUE(unknown->Data.Value().empty());
  EXPECT_TRUE(HasWarning(log, "no handler for NoSuchRequest"));

  // A request of the schema without a handler yet: a refusal the client can read.
  CityCellId cell;
  peer.Call(1, "CancelBuilding", OurSerializer::Serialize(cell));
  const auto refused = peer.Next();
  ASSERT_TRUE(refused);
  const auto ack = OurSerializer::Deserialize<BoolAck>(refused->Data.Value());
  EXPECT_FALSE(ack->Result);
  EXPECT_EQ(ack->ErrorMessageId, ErrorMessageId::NotSupportedMethod);
  EXPECT_TRUE(HasWarning(log, "no handler for CancelBuilding"));
}

using SandboxFaults = SandboxTest;

TEST_F(SandboxFaults, DelayedCallsWaitForTheClockOrTheirRelease) {
  Connect();
  // A delay with a time ends when the clock has passed it, one without a time ends with Release.
  // The two calls are pending together, which shows that neither ending affects the other.
  server->Delay("Login", TimeSpan::FromSeconds(5));
  server->Delay("GetCurrentGD");
  auto registration = MakeRef<RegistrationRequest>();
  registration->UserName = "late";
  auto login = MakeRef<LoginRequest>();
  login->Token = Await(client->Register(registration))->Token;
  const auto late = client->Login(login);
  const auto held = client->GetCurrentGD(kVoid);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(late->Finished());

  // Four of the five seconds pass, so the login must still wait after the tick; one more second
  // makes it due. The real time spent pumping does not count toward the delay.
  clock.Advance(TimeSpan::FromSeconds(4));
  server->Tick();
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(late->Finished());
  clock.Advance(TimeSpan::FromSeconds(1));
  server->Tick();
  ASSERT_TRUE(Await(late));
  EXPECT_TRUE(late->Result()->LoginResult->Result);

  EXPECT_FALSE(held->Finished());
  EXPECT_EQ(server->WaitingCalls(), 1u);
  server->Release("GetCurrentGD");
  ASSERT_TRUE(Await(held));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SandboxFaults, ARefusalIsTheReplysOwnResult) {
  StartServer();
  // Armed on a server that is already running and before SignIn, because the login to be refused
  // is made within SignIn.
  server->Refuse("Login", ErrorMessageId::UserIsBanned);
  const auto login = SignIn();
  ASSERT_TRUE(login && login->LoginResult);
  EXPECT_FALSE(login->LoginResult->Result);
  EXPECT_EQ(login->LoginResult->ErrorMessageId, ErrorMessageId::UserIsBanned);
}

// Each of these ends the client's connection, which it logs once as an error.
struct BreakingFault {
  const char* name;
  std::function<void(SandboxServer&)> arm;
  const char* reason;  // part of the client's reason
};

class SandboxBreakingFaults : public SandboxTest, public ::testing::WithParamInterface<BreakingFault> {};

TEST_P(SandboxBreakingFaults, AreSeenByTheClient) {
  ASSERT_TRUE(SignIn());
  // Armed after the sign-in, so the fault strikes the snapshot call and not the login.
  GetParam().arm(*server);
  log.ExpectErrors(1);
  // The call is not awaited, as its reply never completes. The test waits for the reported error
  // instead, then checks that the call is still unfinished and the client disconnected.
  const auto state = client->GetFullState(kVoid);
  ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
  EXPECT_NE(errors.front().find(GetParam().reason), std::string::npos) << errors.front();
  EXPECT_FALSE(state->Finished());
  EXPECT_FALSE(client->Connected());
}

// The last argument turns each fault's name into part of the test's name, so gtest needs these
// names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faults, SandboxBreakingFaults,
    ::testing::Values(BreakingFault{"HangUpOnCall", [](SandboxServer& s) { s.HangUpOn("GetFullState"); },
                                    "Closed Remotely"},
                      BreakingFault{"HangUpNow", [](SandboxServer& s) { s.HangUp(); }, "Closed Remotely"},
                      BreakingFault{"Corrupt", [](SandboxServer& s) { s.CorruptNextFrame(); }, ""},
                      BreakingFault{"Reorder",
                                    [](SandboxServer& s) {
                                      // No snapshot has been sent yet, so the push is held until
                                      // GetFullState is answered. The reply and the push are then
                                      // the two frames that change places, and the client meets
                                      // the higher message id first, which it reports as a
                                      // "messageId" error.
                                      s.SwapNextTwoFrames();
                                      s.Push<push::InventoryChanged>(InventoryItems{});
                                    },
                                    "messageId"}),
    [](const auto& info) { return std::string(info.param.name); });

using SandboxTimers = SandboxTest;

// The step that runs when the test's timer ends. Its inventory push lets the client see that the
// step ran, and its bool carries no meaning here. Calling the kind with a value, as the handler
// below does, makes the step that is handed to the timer.
const TimerStepKind<bool> kTestTimerEnded("Test.TimerEnded",
                                          [](SandboxWorld&, Player&, const bool&, const TimerInfo&, Outbox& pushes) {
                                            pushes.Push<push::InventoryChanged>(InventoryItems{});
                                          });

// A request of the test's own that starts a timer and pushes a change that refers to it.
void InstallTimerRequest(SandboxServer& server) {
  server.AddHandlers([](HandlerTable& table) {
    // Pushes the change before it starts the timer, which is the reverse of the order the client
    // must see. The test can thus tell that the timer's push is moved ahead, so that a change
    // never refers to a timer the client does not know yet.
    table.On<rpc::Upgrade>([](CallContext& call, const CityCellId&) {
      auto& player = call.CurrentPlayer();
      InventoryItems changed;
      call.Push<push::InventoryChanged>(changed);
      call.World().Timers().Start(player, TimerKind::BuildTimer, call.Now(), TimeSpan::FromSeconds(60), call.Pushes(),
                                  kTestTimerEnded(true));
      BoolAck ack;
      ack.Result = true;
      return ack;
    });
  });
}

TEST_F(SandboxTimers, PushTheTimerFirstAndEndItWhenTheClockPasses) {
  ASSERT_TRUE(SignIn());
  // The snapshot is fetched before anything else because pushes are held until then.
  ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  InstallTimerRequest(*server);
  std::vector<std::string> pushes;
  Ref<TimerInfo> started;
  client->Notifications().SubscribeTimerAdded(owner.Lifetime(), [&](const Ref<TimerInfo>& timer) {
    pushes.push_back("TimerAdded");
    started = timer;
  });
  client->Notifications().SubscribeInventoryChanged(owner.Lifetime(),
                                                    [&](const Ref<InventoryItems>&) { pushes.push_back("Inventory"); });
  client->Notifications().SubscribeTimerFinished(owner.Lifetime(),
                                                 [&](const Ref<TimerId>&) { pushes.push_back("TimerFinished"); });

  const auto ack = Await(client->Upgrade(MakeRef<CityCellId>()));
  ASSERT_TRUE(ack && ack->Result);
  // Checked without further pumping, so both pushes must have arrived by the time the
  // acknowledgement has.
  EXPECT_EQ(pushes, (std::vector<std::string>{"TimerAdded", "Inventory"}));
  ASSERT_TRUE(started);
  EXPECT_EQ(started->FinishTime - started->StartTime, TimeSpan::FromSeconds(60).Ticks());
  const auto during = Await(client->GetFullState(kVoid));
  ASSERT_EQ(during->Timers.size(), 1u);

  // Advances by the timer's whole 60 seconds, which makes it due on this tick. Two more pushes
  // bring the count from 2 to 4: the end of the timer first, then the one from its step. The
  // snapshot afterwards must no longer list the timer.
  clock.Advance(TimeSpan::FromSeconds(60));
  server->Tick();
  ASSERT_TRUE(PumpUntil([&] { return pushes.size() == 4; }));
  EXPECT_EQ(pushes[2], "TimerFinished");
  EXPECT_EQ(pushes[3], "Inventory");
  EXPECT_TRUE(Await(client->GetFullState(kVoid))->Timers.empty());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace orbisk::sandbox::testing
