// The sandbox's world in its database: what a stop and a start keep, the timers that end meanwhile, and the files
// that cannot be used as they are (damaged, of a newer sandbox, an older folder's accounts file, a full disk).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "sandbox/call_context.h"
#include "sandbox/chat_rooms.h"
#include "sandbox/game_data_source.h"
#include "sandbox/kept_record.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/sqlite_db.h"
#include "sandbox/world_store.h"

namespace orbisk::sandbox::testing {
namespace {

// The city cell whose upgrade the tests start. It must hold a building in a new account's city,
// because its level is read without a check.
constexpr std::int32_t kFarmCell = 26;

// These tests call SignIn or StartServer themselves, since several must put files into the data
// folder before the server opens it.
class WorldStoreTest : public SandboxTest {
 protected:
  std::filesystem::path Database() const { return dataDir / "world.sqlite"; }

  // The server stops as on SIGTERM and starts again on the same folder; the client signs in with its token.
  void Restart() {
    // The connection goes before the server it talks to, and the old server is gone before the new
    // one opens the same folder. The clock is not touched here: a test moves it beforehand to say
    // how long the sandbox was down. The login uses the fixture's token, which must be set by
    // then.
    connection->Terminate();
    connection.reset();
    server.reset();
    StartServer();
    Connect();
    LogIn(token);
  }

  // The whole response is returned, so that tests can check a refused login as well.
  Ref<LoginResponse> LogIn(const std::string& with) {
    auto login = MakeRef<LoginRequest>();
    login->Token = with;
    return Await(client->Login(login));
  }

  Ref<UserFullState> State() { return Await(client->GetFullState(kVoid)); }

  // Null when the city has no entry for the cell.
  static Ref<CityCell> CellOf(const UserFullState& state, std::int32_t id) {
    for (const auto& entry : state.Buildings->Buildings)
      if (entry->CellId->Id == id) return entry->Cell;
    return nullptr;
  }

  // The first timer of the kind, or null when none runs, which is how the tests see that a timer
  // has ended.
  static Ref<TimerInfo> TimerOf(const UserFullState& state, TimerKind kind) {
    for (const auto& timer : state.Timers)
      if (timer->TimerKind == kind) return timer;
    return nullptr;
  }

  // The signed-in player founds an alliance of his own, with a room of its own.
  bool FoundAlliance() {
    auto params = MakeRef<CreateAllianceParams>();
    params->AllianceName = "Wolf Riders";
    params->AllianceTag = "WLF";
    const auto created = Await(client->CreateAlliance(params));
    // A missing reply at either level counts as a failure instead of being dereferenced.
    return created && created->Response && created->Response->Result;
  }

  // The acknowledgement is returned by value, and a missing answer becomes an empty one, so
  // callers can read Result without a null check.
  BoolAck Upgrade(std::int32_t cell) {
    auto id = MakeRef<CityCellId>();
    id->Id = cell;
    const auto ack = Await(client->Upgrade(id));
    return ack ? *ack : BoolAck{};
  }
};

// Two timers run when the sandbox stops. The build ends during the stop and must have taken effect
// after the start; the training ends later and must still be running, then end on a normal tick.
TEST_F(WorldStoreTest, TheCityComesBackAfterAStopAndTheTimersThatEndedMeanwhileTakeEffect) {
  ASSERT_TRUE(SignIn());
  const auto before = State();
  const auto level = CellOf(*before, kFarmCell)->Building->Level;
  ASSERT_TRUE(Upgrade(kFarmCell).Result);
  const auto upgraded = TimerOf(*State(), TimerKind::BuildTimer);
  ASSERT_TRUE(upgraded);
  // A training that outlasts the upgrade.
  auto train = MakeRef<TrainRequest>();
  // The first troop stack of the city is trained, so the five new units can be looked for in that
  // same stack at the end.
  train->UnitType = before->UserArmy->CityTroops.front()->CombatUnitType;
  train->Amount = 5;
  const auto build = DateTime(upgraded->FinishTime);
  // Starting the training one second before the build ends puts its own end after the build's.
  clock.Set(build - TimeSpan::FromSeconds(1));
  ASSERT_TRUE(Await(client->TrainUnits(train))->Result);
  const auto started = State();
  const auto training = TimerOf(*started, TimerKind::TrainTimer);
  ASSERT_TRUE(training);
  // A guard for the test itself: the training must end clearly later than the build, by more than
  // half a second, or the restart at the build's end could finish both.
  ASSERT_GT(training->FinishTime, build.Ticks() + kTicksPerSecond / 2);

  // The clock stands exactly at the finish time, so a timer whose moment has just come must count
  // as ended.
  clock.Set(build);
  Restart();
  const auto after = State();
  EXPECT_EQ(CellOf(*after, kFarmCell)->Building->Level, level + 1) << "the build ended while the sandbox was down";
  EXPECT_FALSE(TimerOf(*after, TimerKind::BuildTimer));
  const auto still = TimerOf(*after, TimerKind::TrainTimer);
  ASSERT_TRUE(still) << "a timer that has not ended runs on";
  // The same id and finish time show that the timer was carried over and not started afresh at
  // load.
  EXPECT_EQ(still->Id->Id.Value(), training->Id->Id.Value());
  EXPECT_EQ(still->FinishTime, training->FinishTime);
  // The stock is kept whole, with the hero's experience of the level finished while the sandbox was down.
  const auto holdsExperience = [](const UserFullState& state) {
    return std::ranges::any_of(state.Inventory->Items, [](const auto& item) { return item->Itemid.Value() == "XP"; });
  };
  EXPECT_TRUE(holdsExperience(*after));
  // If the experience had no stack before, the finished level adds one: n stacks become n + 1. If
  // it had one, the number stays the same.
  EXPECT_EQ(after->Inventory->Items.size(), started->Inventory->Items.size() + (holdsExperience(*started) ? 0 : 1));

  // The timer read back from the database must also work: here it ends on a tick, with no restart.
  clock.Set(DateTime(training->FinishTime));
  server->Tick();
  const auto trained = State();
  EXPECT_FALSE(TimerOf(*trained, TimerKind::TrainTimer));
  EXPECT_EQ(trained->UserArmy->CityTroops.front()->Amount, before->UserArmy->CityTroops.front()->Amount + 5);
}

// An alliance's room is kept as the alliance is: what its members said is there after a start, and the oldest lines go
// once the room holds as many as it keeps.
TEST_F(WorldStoreTest, TheAlliancesChatComesBackAfterAStopWithItsNewestLines) {
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(FoundAlliance());
  // The clock moves a second before each line, so no two lines share a time; the paging below asks
  // for older lines by time. A failed assertion in here leaves the lambda and not the test.
  const auto say = [&](const std::string& text) {
    auto request = MakeRef<ChatMessageRequest>();
    request->Text = text;
    clock.Advance(TimeSpan::FromSeconds(1));
    const auto ack = Await(client->PostAllianceChatMessage(request));
    ASSERT_TRUE(ack && ack->Result) << text;
  };
  say("Gather at the river at dawn.");
  // The latest page of the room as texts, oldest first, so the newest line is at the back. No
  // reply gives an empty list.
  const auto page = [&] {
    std::vector<std::string> texts;
    const auto reply = Await(client->GetAllianceChat(kVoid));
    if (reply)
      for (const auto& line : reply->Messages) texts.emplace_back(line->Text.Value());
    return texts;
  };
  const auto said = page();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "Gather at the river at dawn.");
  Restart();
  EXPECT_EQ(page(), said) << "the room as it was before the stop";

  // These lines alone fill the room, so the line said before the first restart must have been
  // pushed out.
  for (std::size_t n = 0; n < ChatRooms::kAllianceRoomLines; ++n) say("Line " + std::to_string(n));
  Restart();
  const auto newest = page();
  ASSERT_FALSE(newest.empty());
  EXPECT_EQ(newest.back(), "Line " + std::to_string(ChatRooms::kAllianceRoomLines - 1));
  std::vector<std::string> all;
  // Walks the room back to its beginning. Each page comes oldest first and is added in reverse, so
  // the list runs from the newest line to the oldest. The time of a page's first line asks for the
  // page before it, and an empty page ends the walk.
  for (auto reply = Await(client->GetAllianceChat(kVoid)); reply && !reply->Messages.empty();) {
    for (auto line = reply->Messages.rbegin(); line != reply->Messages.rend(); ++line)
      all.emplace_back((*line)->Text.Value());
    auto before = MakeRef<TimeUtcTicks>();
    before->UtcTicks = reply->Messages.front()->TimeUtcTicks;
    reply = Await(client->GetAllianceChat_Next(before));
  }
  // The room holds exactly its limit. With as many numbered lines said as it keeps, the oldest one
  // left must be the first of them.
  EXPECT_EQ(all.size(), ChatRooms::kAllianceRoomLines);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), "Line 0") << "the oldest lines went first";
}

// The kingdom's room and a language's, with what the players said and the lords' lines, and the moderators' queue of
// reported players are there again after a stop, as they were.
TEST_F(WorldStoreTest, TheKingdomsAndLanguagesChatAndTheModerationQueueComeBackAfterAStop) {
  ASSERT_TRUE(SignIn());
  // The texts of one room, oldest first; no reply gives an empty list, which the checks below
  // would notice.
  const auto room = [&](const std::string& language) {
    std::vector<std::string> texts;
    auto request = MakeRef<KingdomChatRequest>();
    request->Language = language;
    if (const auto reply = Await(client->GetKingdomChat2(request)))
      for (const auto& line : reply->Messages) texts.emplace_back(line->Text.Value());
    return texts;
  };
  Ref<ChatMessageEntry> said;
  for (const std::string language : {"", "English"}) {
    auto request = MakeRef<ChatMessageRequest>();
    request->Text = "Who sells iron in " + (language.empty() ? std::string("the kingdom") : language) + "?";
    request->Language = language;
    clock.Advance(TimeSpan::FromSeconds(1));
    ASSERT_TRUE(Await(client->PostKingdomChatMessage(request))->Result) << language;
  }
  const auto kingdom = room("");
  const auto english = room("English");
  ASSERT_FALSE(kingdom.empty());
  EXPECT_EQ(kingdom.back(), "Who sells iron in the kingdom?");
  EXPECT_EQ(english.back(), "Who sells iron in English?");
  // The report carries the message with it, so the test makes up an author and a text that were
  // not posted in either room.
  auto blame = MakeRef<ChatMessageInfo>();
  blame->Message = MakeRef<ChatMessageEntry>();
  blame->Message->UserId = MakeRef<UserId>();
  blame->Message->UserId->Id = 9'400'001;
  blame->Message->UserName = "Hakon of Ironvale";
  blame->Message->Text = "Sell me your iron or else.";
  ASSERT_TRUE(Await(client->BlameMessageForModerator(blame))->Result);
  // Reads the queue on the server as pairs of user id and number of blames. Plain values can be
  // compared after the restart, when the world they came from is gone.
  const auto queue = [&] {
    std::vector<std::pair<std::int64_t, std::size_t>> waiting;
    server->Run([&](SandboxWorld& world) {
      for (const auto& report : world.Chat().Reports(world.Now()))
        waiting.emplace_back(report.UserId, report.Blames.size());
    });
    return waiting;
  };
  const auto reported = queue();
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back().first, 9'400'001);

  Restart();
  // The clock is not moved over this restart, so the whole lists can be compared, and not just the
  // lines the test said.
  EXPECT_EQ(room(""), kingdom) << "the kingdom's room as it was before the stop";
  EXPECT_EQ(room("English"), english) << "the English room as it was before the stop";
  EXPECT_EQ(queue(), reported) << "the moderators' queue as it was before the stop";
}

// Erasing one's own lines takes them out of the kingdom's room, a language's and the alliance's, leaves what the
// others said, and stays so after a stop.
TEST_F(WorldStoreTest, ErasingOnesOwnLinesEmptiesEveryRoomOfThemAndStaysSoAfterAStop) {
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(FoundAlliance());
  // The player's own id tells his lines from those of others in the rooms below.
  const std::int64_t me = State()->UserInfo->UserId->Id;
  // Each room's lines as (author, text), "alliance" for the alliance's.
  const auto room = [&](const std::string& name) {
    Ref<ChatMessageList> reply;
    if (name == "alliance") {
      reply = Await(client->GetAllianceChat(kVoid));
    } else {
      auto request = MakeRef<KingdomChatRequest>();
      request->Language = name;
      reply = Await(client->GetKingdomChat2(request));
    }
    std::vector<std::pair<std::int64_t, std::string>> lines;
    // A line without an author gets the id 0, so it is not counted as the player's own.
    if (reply)
      for (const auto& line : reply->Messages)
        lines.emplace_back(line->UserId ? line->UserId->Id : 0, std::string(line->Text.Value()));
    return lines;
  };
  // How many of the lines have the player as author; the projection compares just the first half
  // of each pair.
  const auto mine = [&](const std::vector<std::pair<std::int64_t, std::string>>& lines) {
    return std::ranges::count(lines, me, &std::pair<std::int64_t, std::string>::first);
  };
  const std::vector<std::string> rooms{"", "English", "alliance"};
  for (const auto& name : rooms) {
    auto request = MakeRef<ChatMessageRequest>();
    request->Text = "Who sells iron?";
    request->Language = name == "alliance" ? std::string() : name;
    clock.Advance(TimeSpan::FromSeconds(1));
    const auto ack = name == "alliance" ? Await(client->PostAllianceChatMessage(request))
                                        : Await(client->PostKingdomChatMessage(request));
    ASSERT_TRUE(ack && ack->Result) << name;
  }
  // Each room as it stood before the erasing, to check afterwards that the lines of others are all
  // still there.
  std::map<std::string, std::vector<std::pair<std::int64_t, std::string>>> before;
  for (const auto& name : rooms) {
    before[name] = room(name);
    // Exactly one line, so the 0 expected later is a real change.
    EXPECT_EQ(mine(before[name]), 1) << "the line said in room '" << name << "'";
  }
  // Without a line from somebody else in this room, the check that other lines stay would have
  // nothing to compare there.
  EXPECT_GT(before[""].size(), 1u) << "the lords speak in the kingdom's room";

  const auto erased = Await(client->RemoveUserMessagesFromAllChats(kVoid));
  ASSERT_TRUE(erased && erased->Result);
  for (const auto& name : rooms) {
    const auto lines = room(name);
    EXPECT_EQ(mine(lines), 0) << "room '" << name << "'";
    // A line must be found again with the same author and text; its place in the room is not
    // compared.
    for (const auto& line : before[name])
      if (line.first != me)
        EXPECT_NE(std::ranges::find(lines, line), lines.end())
            << "what " << line.first << " said in room '" << name << "' stays: " << line.second;
  }
  Restart();
  // Read from the database this time: an erasing done in memory alone would bring the lines back
  // here.
  for (const auto& name : rooms) EXPECT_EQ(mine(room(name)), 0) << "room '" << name << "' after the stop";
}

// The whole march, with its way out, the fight and the way home, falls into a stop of five
// minutes. After the start its results must be there: no march, a report and an empty cell where
// the monster stood.
TEST_F(WorldStoreTest, AMarchThatArrivedWhileTheSandboxWasDownHasFoughtAndGoneHome) {
  ASSERT_TRUE(SignIn());
  const auto state = State();
  const auto& city = *state->CityLocation;
  auto march = MakeRef<StartArmyMarchRequest>();
  march->ArmyChars = MakeRef<MarchArmyCharacteristics>();
  march->ArmyChars->Destination = MakeRef<KingdomLocation>();
  march->ArmyChars->Destination->X = city.X - 4;  // the monster of level 1 beside every city, which it beats
  march->ArmyChars->Destination->Y = city.Y - 1;
  march->ArmyChars->Army = MakeRef<ArmyState>();
  // A copy of the whole first stack is sent, so the request does not share a troop object with the
  // state read before.
  march->ArmyChars->Army->Troops.push_back(MakeRef<Troop>(*state->UserArmy->CityTroops.front()));
  ASSERT_TRUE(Await(client->StartArmyMarch(march))->Result);
  // The march must be under way before the stop, or its absence afterwards would prove nothing.
  ASSERT_EQ(State()->Marches.size(), 1u);

  clock.Advance(TimeSpan::FromMinutes(5));
  Restart();
  const auto after = State();
  EXPECT_TRUE(after->Marches.empty()) << "there and back while the sandbox was down";
  // Only the healing of the fight's wounded runs on, ten minutes from the fight.
  for (const auto& timer : after->Timers) EXPECT_EQ(timer->TimerKind, TimerKind::HealTimer);
  // The request is built by a lambda called on the spot, since the fields must be set before it is
  // passed on.
  const auto reports = Await(client->GetReports([] {
    auto page = MakeRef<ReportRangeRequest>();
    page->Limit = 10;
    return page;
  }()));
  ASSERT_TRUE(reports);
  EXPECT_FALSE(reports->Reports.empty()) << "the fight wrote its report";

  // The beaten monster's return is kept too.
  const auto monster = MakeRef<KingdomLocation>(*march->ArmyChars->Destination);
  // While the monster is away its cell reports no object, type 0. This also shows that the march
  // won.
  EXPECT_EQ(Await(client->GetSingleObject(monster))->ObjectType, 0);
  // The fight took place before this moment, so a full return time from here is past the monster's
  // return. The restart makes the start itself take it in, with no tick from the test.
  clock.Advance(KingdomMap::MonsterReturn);
  Restart();
  EXPECT_EQ(Await(client->GetSingleObject(monster))->ObjectType,
            static_cast<std::int32_t>(KingdomCellObjectType::Monster));
}

// A handler's changes count as a whole or not at all, both in the running world and in the
// database.
TEST_F(WorldStoreTest, AHandlerThatFailsHalfWayLeavesNothingOfItsWork) {
  ASSERT_TRUE(SignIn());
  const auto before = State();
  // The test's handler takes the place of the real one for Upgrade. It changes the player first
  // and throws afterwards, so there is something to take back.
  server->AddHandlers([](HandlerTable& table) {
    table.On<rpc::Upgrade>([](CallContext& call, const CityCellId&) -> BoolAck {
      call.CurrentPlayer().State->CityName = std::string("Half Done");
      throw InvalidOperationError("fails after a change");
    });
  });
  const auto refused = Upgrade(kFarmCell);
  EXPECT_FALSE(refused.Result);
  EXPECT_EQ(refused.ErrorMessageId, ErrorMessageId::InternalServerError);
  // Read from the same server: the name must be taken back in memory too, not just left out of the
  // file.
  EXPECT_EQ(State()->CityName.Value(), before->CityName.Value());
  Restart();
  // Read from the database after a start, in case the half-done name had been written.
  EXPECT_EQ(State()->CityName.Value(), before->CityName.Value());
}

TEST_F(WorldStoreTest, AFullDiskRefusesChangesAndStillAnswersReads) {
  // How many errors the refused writes log is not what this test checks.
  log.AllowAnyErrors();
  ASSERT_TRUE(SignIn());
  const auto before = State();
  // From here until ClearFaults, writes fail as on a full disk.
  server->FillDisk();
  // A second account and its city cannot be written.
  auto other = MakeRef<RegistrationRequest>();
  // The registration must be answered with an error result; a lost connection or a missing reply
  // would fail the test.
  other->UserName = "device-2";
  other->Language = "English";
  const auto registered = Await(client->Register(other));
  ASSERT_TRUE(registered && registered->RegistrationResult);
  EXPECT_FALSE(registered->RegistrationResult->Result);
  EXPECT_EQ(registered->RegistrationResult->ErrorMessageId, ErrorMessageId::InternalServerError);
  EXPECT_FALSE(Upgrade(kFarmCell).Result) << "a change is refused";
  // Called through Run there is no request whose answer could carry the error, so the failed write
  // reaches the caller as an IoError.
  EXPECT_THROW(server->Run([](SandboxWorld& world) {
    for (std::int32_t x = 0; x < 400; ++x) world.Kingdom().SetObject(x, 3, MakeRef<KingdomCellObjectRpc>());
  }),
               IoError);
  const auto read = State();
  ASSERT_TRUE(read && read->UserInfo);
  EXPECT_EQ(read->UserInfo->UserId->Id, before->UserInfo->UserId->Id) << "reads are still answered";
  // The refused change must be gone from memory as well, or reads would show an upgrade that a
  // restart would lose.
  EXPECT_FALSE(TimerOf(*read, TimerKind::BuildTimer)) << "the refused upgrade left nothing";

  server->ClearFaults();
  // The same server accepts the same upgrade once it can write again; it need not be restarted
  // first.
  EXPECT_TRUE(Upgrade(kFarmCell).Result);
  Restart();
  const auto after = State();
  EXPECT_EQ(after->UserInfo->UserId->Id, before->UserInfo->UserId->Id);
  // The timer proves that this upgrade reached the file after the earlier failures.
  EXPECT_TRUE(TimerOf(*after, TimerKind::BuildTimer)) << "what was kept after the fault is there";
}

TEST_F(WorldStoreTest, ADamagedFileIsMovedAsideAndANewWorldBegins) {
  // Exactly one error: the damaged file is reported once and the new world then runs without
  // another.
  log.ExpectErrors(1);
  std::filesystem::create_directories(dataDir);
  // Eight kilobytes of one letter have no SQLite header. They must be in place before SignIn,
  // which brings the server up on this folder.
  std::ofstream(Database(), std::ios::binary) << std::string(8192, 'x');
  ASSERT_TRUE(SignIn());
  EXPECT_TRUE(State()->UserInfo);
  // Looks for the name prefix alone, since what follows it is not part of the check. One match
  // means the file was kept under a new name and not deleted.
  const auto aside = std::ranges::count_if(std::filesystem::directory_iterator(dataDir), [](const auto& entry) {
    return entry.path().filename().string().starts_with("world.sqlite.damaged-");
  });
  EXPECT_EQ(aside, 1);
}

TEST_F(WorldStoreTest, AFileOfANewerSandboxIsRefusedWithWhatToDo) {
  // The folder must exist before SQLite can create the file in it. The block below sets
  // user_version, a number SQLite leaves to the application, to one above what this store knows,
  // and its braces close the file before the server opens it.
  std::filesystem::create_directories(dataDir);
  { SqliteDb(Database().string()).Execute("PRAGMA user_version=" + std::to_string(WorldStore::SchemaVersion + 1)); }
  // Caught by hand because the text matters: it has to name the cause and tell the reader what to
  // do.
  try {
    StartServer();
    ADD_FAILURE() << "started on a file it cannot read";
  } catch (const InvalidOperationError& e) {
    EXPECT_NE(std::string(e.what()).find("newer sandbox"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("move the file away"), std::string::npos) << e.what();
  }
  // Unlike a damaged file, this one must keep its name, as a newer sandbox could still read it.
  EXPECT_TRUE(std::filesystem::exists(Database())) << "the file is left as it is";
}

TEST_F(WorldStoreTest, AnOlderFoldersAccountsFileIsTakenInOnceAndThenLeftAlone) {
  std::filesystem::create_directories(dataDir);
  const auto file = dataDir / "accounts.json";
  // Writes an accounts file with one account, which holds the hash of the token and not the token.
  // The stream is a temporary, so the file is complete and closed when the call returns, and a
  // second call replaces it.
  const auto write = [&](const std::string& token) {
    std::ofstream(file)
        << R"({"NextId": 1000002, "Accounts": [{"Id": 1000001, "Name": "Morwen", "Language": "English",)"
        << R"( "TokenHash": ")" << AccountStore::HashToken(token) << R"("}]})";
  };
  write("old-token");
  StartServer();
  Connect();
  const auto login = LogIn("old-token");
  ASSERT_TRUE(login && login->LoginResult && login->LoginResult->Result);
  // The account keeps the id it had in the file, so it is the old account and not a new one.
  EXPECT_EQ(login->MyUserId->Id, 1000001);
  EXPECT_TRUE(std::filesystem::exists(file));

  // The same account under another token: if a start read the file again, this token would open it
  // and the old one would not.
  write("other-token");
  // Restart signs in with the fixture's token, and this test has not gone through SignIn to set
  // it.
  token = "old-token";
  Restart();
  EXPECT_TRUE(LogIn("old-token")->LoginResult->Result) << "the database holds the accounts now";
  EXPECT_FALSE(LogIn("other-token")->LoginResult->Result) << "the file is not read again";
}

// A kept player row that does not read, or reads into what cannot be written again (a joint attack without its
// state, whose enum has no 0), is skipped with a logged error: the account starts anew, and the world is kept again.
TEST_F(WorldStoreTest, APlayerRowThatDoesNotReadIsSkippedWithALoggedError) {
  // One way to spoil a row. With keepRow the tail is appended to the record as the server wrote
  // it; without it the tail is all there is.
  struct Damage {
    const char* what;
    bool keepRow;
    Bytes tail;
  };
  const Damage damages[] = {
      {"bytes that are no record", false, {0x12, 0x7F, 0x01}},
      {"the player with an empty joint attack", true, {0x42, 0x00}},
  };
  // One logged error for each damaged row, and none from the rest of the test.
  log.ExpectErrors(std::size(damages));
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    // Each round begins with a new world. No server is running at this point: none has been
    // started yet, or the last round shut it down.
    std::filesystem::remove(Database());
    ASSERT_TRUE(SignIn());
    const auto id = State()->UserInfo->UserId->Id;
    const auto level = CellOf(*State(), kFarmCell)->Building->Level;
    // This upgrade marks the old row. If its timer shows up after the start, something of the
    // damaged record was taken in.
    ASSERT_TRUE(Upgrade(kFarmCell).Result);
    // The server is gone before the test opens the file, so it cannot write over the row changed
    // below.
    connection->Terminate();
    connection.reset();
    server.reset();
    {
      // The block closes this connection before the server starts on the file again.
      SqliteDb db(Database().string());
      Bytes record;
      // Without keepRow the record stays empty here, so the tail below replaces the row instead of
      // extending it.
      if (damage.keepRow) {
        auto read = db.Prepare("SELECT record FROM players WHERE id = ?1");
        read.Bind(1, id);
        ASSERT_TRUE(read.Step());
        record = read.Blob(0);
      }
      record.insert(record.end(), damage.tail.begin(), damage.tail.end());
      auto write = db.Prepare("UPDATE players SET record = ?1 WHERE id = ?2");
      write.Bind(1, ByteView(record)).Bind(2, id).Run();
    }
    // Not Restart, which would begin by terminating a connection that is already gone.
    StartServer();
    Connect();
    // The login still works with the old token: the account is kept apart from the damaged player
    // row.
    ASSERT_TRUE(LogIn(token)->LoginResult->Result);
    ASSERT_TRUE(State()->UserInfo) << "the account starts again from the new-account city";
    EXPECT_FALSE(TimerOf(*State(), TimerKind::BuildTimer)) << "the damaged row's upgrade is not taken in";
    // The upgrade is accepted a second time, which needs a city without the old one running. Its
    // end then falls into the restart.
    ASSERT_TRUE(Upgrade(kFarmCell).Result);
    clock.Set(DateTime(TimerOf(*State(), TimerKind::BuildTimer)->FinishTime));
    Restart();
    // The level was read from the first city; the new one starts at the same level, so one upgrade
    // gives level + 1.
    EXPECT_EQ(CellOf(*State(), kFarmCell)->Building->Level, level + 1) << "the new city is kept over a restart";
    // Shut down here so that the next round can delete the file.
    connection->Terminate();
    connection.reset();
    server.reset();
  }
}

// The store encodes the kingdom only when it counted a change: each kind of change is counted, so that what a restart
// reads back is the kingdom as it stood.
TEST_F(WorldStoreTest, EveryKindOfChangeToTheKingdomIsKeptOverARestart) {
  ASSERT_TRUE(SignIn());
  const auto id = State()->UserInfo->UserId->Id;
  // The whole kingdom in the store's own encoding. Comparing bytes catches a difference in any
  // part that is kept, without naming the parts.
  const auto kingdomBytes = [&] {
    Bytes bytes;
    server->Run([&](SandboxWorld& world) { bytes = kept::Encode(world.Kingdom()); });
    return bytes;
  };
  // Turns a change to the world into a call without arguments. The player is looked up when the
  // change runs, because a restart builds a new world and a pointer from the old one would no
  // longer be valid.
  const auto onWorld = [&](std::function<void(SandboxWorld&, Player&)> change) {
    return [this, id, change] { server->Run([&](SandboxWorld& world) { change(world, *world.FindPlayer(id)); }); };
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The order matters, since each change works on the kingdom that the one before it left: the
  // monster must have fallen before it can come back, and the city is noted before it is
  // forgotten.
  const Change changes[] = {
      {"a cell's object set", onWorld([](SandboxWorld& world, Player&) {
         auto object = MakeRef<KingdomCellObjectRpc>();
         object->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::NPC_Village);
         object->ObjectLevel = 4;
         world.Kingdom().SetObject(7, 9, object);
       })},
      {"a monster fallen", onWorld([](SandboxWorld& world, Player&) {
         world.Kingdom().Fall(8, 9, world.Now() + KingdomMap::MonsterReturn);
       })},
      {"the fallen monster back",
       [&] {
         // The restart in between does not move the clock, so this lands exactly on the moment set
         // for the return, and the tick must take it in.
         clock.Advance(KingdomMap::MonsterReturn);
         server->Tick();
       }},
      {"a marker added", onWorld([](SandboxWorld& world, Player& player) {
         // The marker goes straight into the list that Markers hands out, and no later call tells
         // the kingdom of it. Asking for the list must therefore already count as a change.
         auto marker = MakeRef<KingdomMarker>();
         marker->Location = MakeRef<KingdomLocation>();
         marker->Location->X = 3;
         world.Kingdom().Markers(player.Account.Id).push_back(marker);
       })},
      {"the city noted where it moved", onWorld([](SandboxWorld& world, Player& player) {
         // The location is copied before it is moved, so whoever still holds the old object does
         // not see it change. NoteCity then tells the kingdom where the city is now.
         player.State->CityLocation = MakeRef<KingdomLocation>(*player.State->CityLocation);
         ++player.State->CityLocation->X;
         world.Kingdom().NoteCity(player);
       })},
      {"the city forgotten",
       onWorld([](SandboxWorld& world, Player& player) { world.Kingdom().ForgetCity(player.Account.Id); })},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    const auto before = kingdomBytes();
    change.make();
    const auto changed = kingdomBytes();
    // A change that left the bytes alone would pass the check after the restart without proving
    // anything.
    EXPECT_NE(changed, before);
    Restart();
    // Had the change not been counted, the store would not have written it, and the restart would
    // read back the older kingdom.
    EXPECT_EQ(kingdomBytes(), changed);
  }
}

// Builds with assertions encode a table whose count of changes stood still all the same and stop where it changed:
// here a cell's object changed in place, past SetObject.
TEST(WorldStoreCounts, AChangeThatIsNotCountedStopsTheStoreInBuildsWithAssertions) {
#ifdef NDEBUG
  // With NDEBUG the assertion is compiled out, so there would be no stop to wait for.
  GTEST_SKIP() << "the check is in builds with assertions";
#else
  // The world and an in-memory store are built by hand, without a server, so the test decides when
  // the store is asked to keep.
  const GameDataSource gameData(GameDataFile());
  const ManualWallClock clock{DateTime(2026, 3, 1)};
  AccountStore accounts;
  SandboxWorld world(accounts, gameData, clock);
  WorldStore store(WorldStore::InMemory);
  world.Kingdom().SetObject(5, 5, MakeRef<KingdomCellObjectRpc>());
  // The first Keep takes the table as it is and notes its count, which the second one compares
  // against.
  store.Keep(world);
  // ObjectAt gives the object that the kingdom holds, so its level changes while the count stays
  // where it was.
  world.Kingdom().ObjectAt(5, 5)->ObjectLevel = 3;
  // The statement runs in a child process, which is the one that stops; the test goes on. The text
  // is matched as a pattern against what the child writes to its error output.
  EXPECT_DEATH(store.Keep(world), "the table kingdom.1 changed without counting the change");
#endif
}

}  // namespace
}  // namespace orbisk::sandbox::testing
