// The player's alliance: the snapshot's part, each push delivered as bytes with its effect and event, the rights and
// help rules, and a record that arrives after the membership ended.
#include "state/alliances_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "state/recording_ui.h"
#include "state/requesting_state_test.h"

namespace orbisk {
namespace {

// The kingdom is fixed at 1, so two ids differ in their number alone. Each call makes a new
// object, and the manager must therefore match alliances by value: IsMyAlliance(Id(7)) has to hold
// for an id it has not seen before.
Ref<AllianceId> Id(std::int32_t id) {
  auto allianceId = MakeRef<AllianceId>();
  allianceId->KingdomId = 1;
  allianceId->Id = id;
  return allianceId;
}

Ref<AllianceInfo> Info(std::int32_t id, std::string name) {
  auto info = MakeRef<AllianceInfo>();
  info->AllianceId = Id(id);
  info->AllianceName = std::move(name);
  return info;
}

Ref<TimerId> Timer(std::string id) {
  auto timer = MakeRef<TimerId>();
  timer->Id = std::move(id);
  return timer;
}

// A help entry is told apart by its timer's id, so two calls with "h1" stand for the same help
// although they are different objects.
Ref<MyAllianceHelpEntry> Help(std::string timer) {
  auto entry = MakeRef<MyAllianceHelpEntry>();
  entry->TimerId = Timer(std::move(timer));
  return entry;
}

struct AlliancesTest : RequestingStateTest {
  // A member of alliance 7 as Warrior, with the record still to come; help asked for timer "h1".
  void Load(AllianceMemberRank rank = AllianceMemberRank::Warrior) {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    snapshot->UserInfo->Rank = rank;
    // A player without an alliance gets no AllianceInfo at all, so there is no id from which a
    // record could be asked for.
    if (rank != AllianceMemberRank::NotAMember) {
      snapshot->UserInfo->AllianceInfo = MakeRef<AllianceInfoCropped>();
      snapshot->UserInfo->AllianceInfo->AllianceId = Id(7);
    }
    snapshot->SentSubmissionRequests = {Id(3)};
    auto helps = MakeRef<MyAllianceHelpList>();
    helps->AllianceHelps = {Help("h1")};
    snapshot->MyRegisteredHelps = helps;
    snapshot->AllianceNumberTips = MakeRef<AllianceNumberTips>();
    // The four counters get different values, 4, 2, 1 and 5, so that a count read from the wrong
    // field shows in the expectations.
    snapshot->AllianceNumberTips->NumberOfAllianceHelps = 4;
    snapshot->AllianceNumberTips->NumberOfIncomingSubmissions = 2;
    snapshot->AllianceNumberTips->NumberOfOutgoingInvites = 1;
    snapshot->SubmissionNumberTips = MakeRef<UserSubmissionNumberTips>();
    snapshot->SubmissionNumberTips->NumberOfInvites = 5;
    // A farm being demolished on the timer "demolish".
    auto farm = MakeRef<BuildingWithCell>();
    farm->CellId = MakeRef<CityCellId>();
    farm->CellId->Id = 3;
    farm->Cell = MakeRef<CityCell>();
    farm->Cell->Building = MakeRef<BuildingWithLevel>();
    farm->Cell->Building->BuildingType = BuildingType::Farm;
    farm->Cell->Building->Level = 2;
    // This state is what sets the farm's timer apart from an ordinary construction, since the help
    // test gives both the kind BuildTimer.
    farm->Cell->State = BuildingCellState::Deconstructing;
    farm->Cell->TimerId = Timer("demolish");
    snapshot->Buildings = MakeRef<CityBuildings>();
    snapshot->Buildings->Buildings = {farm};
    state.Load(snapshot, pushes);
    // The listeners are added after state.Load, so events raised during the load itself are not
    // recorded. The record asked for by the load is answered later by the test, and its events do
    // arrive here.
    auto& alliances = state.AlliancesManager();
    const Lifetime& life = game.Lifetime();
    // An empty record means that the player has no alliance any more and is written as "user
    // none".
    alliances.SubscribeUserAllianceChanged(life, [this](const Ref<AllianceInfo>& info) {
      events.push_back("user " + (info ? info->AllianceName.Value() : std::string("none")));
    });
    alliances.SubscribeAllianceInfoChanged(
        life, [this](const Ref<AllianceId>& id) { events.push_back("info " + std::to_string(id->Id)); });
    alliances.SubscribeOnExpelFromAlliance(life, [this] { events.emplace_back("expelled"); });
    alliances.SubscribeOnJoinAlliance(life, [this] { events.emplace_back("joined"); });
    alliances.SubscribeAllianceInvitesChanged(life, [this] { events.emplace_back("alliance invites"); });
    alliances.SubscribeUserInvitesChanged(life, [this] { events.emplace_back("user invites"); });
    alliances.SubscribeNumberOfHelpChanged(life, [this](const Ref<NumberOfAllianceHelpChangedNotification>& n) {
      events.push_back("help count " + std::to_string(n->AmountOfAvailableHelps));
    });
    alliances.SubscribeOnMyHelpChanged(
        life, [this](const Ref<MyAllianceHelpEntry>& e) { events.push_back("my help " + e->TimerId->Id.Value()); });
    alliances.ListenOnSentSubmissionRequestsChanged(life, [this] { events.emplace_back("sent requests"); });
  }
  // Sends the payload as bytes through the push dispatcher, so the decoding and the choice of
  // handler by name are tested along with the effect.
  template <class T>
  void Push(const char* name, const T& payload) {
    pushes.Process(name, OurSerializer::Serialize(payload));
  }
  // One push serves for joining, promotion and expulsion; which of them it is follows from the new
  // rank against the one held before.
  void Rank(AllianceMemberRank rank, std::int32_t alliance) {
    AllianceMemberStatusNotification status;
    status.NewRank = rank;
    status.AllianceId = Id(alliance);
    Push("AllianceRankChanged", status);
  }
  // Keeps the order of the list and puts a space after each id, so "h2 h1 " shows that a repeated
  // help has moved behind the other.
  std::string Helps() const {
    std::string text;
    for (const auto& entry : state.AlliancesManager().MyHelpsList()->AllianceHelps)
      text += entry->TimerId->Id.Value() + " ";
    return text;
  }
  // Writes straight into the fixture's timer list without a push, so a test can add a timer at any
  // point after Load.
  void AddTimer(std::string id, TimerKind kind) {
    auto timer = MakeRef<TimerInfo>();
    timer->Id = Timer(std::move(id));
    timer->TimerKind = kind;
    timers.push_back(timer);
  }

  std::vector<std::string> events;
};

TEST_F(AlliancesTest, TheSnapshotAsksForTheRecordAndKeepsTheCounters) {
  Load();
  auto& alliances = state.AlliancesManager();
  ASSERT_EQ(rpc.Sent(), std::vector<std::string>{"GetAllianceInfo"});
  EXPECT_EQ(rpc.Request<AllianceId>()->Id, 7);
  // The rank alone does not make a membership: until the record is there, the manager answers as
  // if the player had no alliance.
  EXPECT_FALSE(alliances.UserHasAlliance()) << "a member waiting for its record";
  EXPECT_EQ(alliances.InInvitesCount(), 2 + 5) << "without a record the player's own invitations count";
  EXPECT_EQ(alliances.CurrentNumberOfAllinaceHelp(), 4);
  EXPECT_TRUE(alliances.IsSubmissionRequestSent(Id(3)));
  EXPECT_FALSE(alliances.IsSubmissionRequestSent(Id(4)));
  rpc.Reply(Info(7, "Wolves"));
  // The record goes into the cache first and becomes the player's own second, and the two events
  // keep that order.
  EXPECT_EQ(events, (std::vector<std::string>{"info 7", "user Wolves"}));
  EXPECT_TRUE(alliances.UserHasAlliance());
  // With the record present the player's own 5 invitations drop out, and the alliance's 2 incoming
  // submissions remain.
  EXPECT_EQ(alliances.InInvitesCount(), 2);
  EXPECT_TRUE(alliances.IsMyAlliance(Id(7)));
  EXPECT_FALSE(alliances.IsMyAlliance(Id(8)));
  EXPECT_FALSE(alliances.IsMyAlliance(Ref<AllianceId>{}));
  // The cache and the player's alliance hold the same record, not two copies.
  EXPECT_TRUE(Same(alliances.GetAllianceInfo(Id(7)), alliances.UserAllianceInfo()));

  events.clear();
  std::vector<std::string> handed;
  // The result tells whether the callback is or will be served. A cached record calls it at once
  // and sends no request; an empty callback or an empty id is turned down with false.
  EXPECT_TRUE(alliances.GetAllianceInfoAsync(
      Id(7), [&](const Ref<AllianceInfo>& i) { handed.push_back(i->AllianceName.Value()); }));
  EXPECT_EQ(handed, std::vector<std::string>{"Wolves"}) << "a cached record is handed over before returning";
  EXPECT_EQ(rpc.Waiting(), 0u);
  EXPECT_FALSE(alliances.GetAllianceInfoAsync(Id(7), {}));
  EXPECT_FALSE(alliances.GetAllianceInfoAsync(Ref<AllianceId>{}, [](const Ref<AllianceInfo>&) {}));
}

// Counts from the server at the end of their range add up to the end of the range, not round to below zero.
TEST_F(AlliancesTest, InvitationCountsAtTheirLimitDoNotWrapRound) {
  Load();
  UserSubmissionNumberTips userInvites;
  // Load leaves 2 incoming submissions and no record, so both counts are added: 2 + 2147483647
  // lies beyond std::int32_t, where signed addition is undefined. The result must stop at
  // 2147483647.
  userInvites.NumberOfInvites = std::numeric_limits<std::int32_t>::max();
  Push("NumberOfUserInvitesAndSubmissionsChanged", userInvites);
  EXPECT_EQ(state.AlliancesManager().InInvitesCount(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(AlliancesTest, EachPushChangesTheMembershipAndRaisesItsEvent) {
  Load();
  // The record is answered before the table starts, so the incoming count in the first row is the
  // alliance's 2 and not 2 + 5.
  rpc.Reply(Info(7, "Wolves"));
  auto& alliances = state.AlliancesManager();
  auto payload = [](auto value) { return OurSerializer::Serialize(value); };
  NumberOfAllianceHelpChangedNotification helps;
  helps.AmountOfAvailableHelps = 9;
  AmountOfAllianceInvitesChangedNotification invites;
  invites.Incoming = 6;
  invites.Outgoing = 3;
  UserSubmissionNumberTips userInvites;
  userInvites.NumberOfInvites = 8;
  userInvites.NumberOfRequests = 1;
  // Puts the counters in one string, so that a push which changes a second counter by mistake is
  // caught too. "9 2/1 5/0 sent 1" reads as 9 helps, 2 alliance invitations in and 1 out, 5 user
  // invitations and 0 requests, and 1 sent request.
  auto counters = [&] {
    return std::to_string(alliances.CurrentNumberOfAllinaceHelp()) + " " + std::to_string(alliances.InInvitesCount()) +
           "/" + std::to_string(alliances.OutInvitesCount()) + " " + std::to_string(alliances.UserInvitesCount()) +
           "/" + std::to_string(alliances.UserRequestsCount()) + " sent " +
           std::to_string(alliances.SentSubmissionRequests().size());
  };
  struct Case {
    const char* what;
    const char* push;
    Bytes body;
    std::string counters;
    std::string helps;
    std::vector<std::string> events;
  };
  // The rows build on each other: the 9 from the first push stays in the later rows, and the sent
  // requests grow from 1 to 3. A repeated request is added again, whereas a repeated help is taken
  // out and put at the end.
  const Case cases[] = {
      {"help count", "NumberOfAvailableHelpsChanged", payload(helps), "9 2/1 5/0 sent 1", "h1 ", {"help count 9"}},
      {"alliance invites",
       "NumberOfAllianceInvitesAndSubmissionsChanged",
       payload(invites),
       "9 6/3 5/0 sent 1",
       "h1 ",
       {"alliance invites"}},
      {"user invites",
       "NumberOfUserInvitesAndSubmissionsChanged",
       payload(userInvites),
       "9 6/3 8/1 sent 1",
       "h1 ",
       {"user invites"}},
      {"a join request", "SubmissionRequestSent", payload(*Id(4)), "9 6/3 8/1 sent 2", "h1 ", {"sent requests"}},
      {"the same again is held twice",
       "SubmissionRequestSent",
       payload(*Id(4)),
       "9 6/3 8/1 sent 3",
       "h1 ",
       {"sent requests"}},
      {"a new help", "MyAllianceHelpChanged", payload(*Help("h2")), "9 6/3 8/1 sent 3", "h1 h2 ", {"my help h2"}},
      {"a help again moves to the end",
       "MyAllianceHelpChanged",
       payload(*Help("h1")),
       "9 6/3 8/1 sent 3",
       "h2 h1 ",
       {"my help h1"}},
  };
  for (const auto& c : cases) {
    events.clear();
    pushes.Process(c.push, c.body);
    EXPECT_EQ(counters(), c.counters) << c.what;
    EXPECT_EQ(Helps(), c.helps) << c.what;
    EXPECT_EQ(events, c.events) << c.what;
  }
  events.clear();
  // The list holds 3, 4, 4 and one call takes out a single match, leaving 3 and 4. Removing the
  // unknown 99 changes nothing but still fires the signal, so a listener can't take the event as
  // proof of a change.
  alliances.RemoveSubmissionRequests(Id(4));
  alliances.RemoveSubmissionRequests(Id(99));
  EXPECT_EQ(alliances.SentSubmissionRequests().size(), 2u) << "one of the two equal ids went";
  EXPECT_EQ(events, (std::vector<std::string>{"sent requests", "sent requests"}));

  events.clear();
  // This push carries no record; it makes the manager ask for a fresh one even though alliance 7
  // is already cached.
  Push("MyAllianceInfoUpdated", MyAllianceInfoUpdatedNotification{});
  EXPECT_EQ(rpc.Sent().back(), "GetAllianceInfo");
  rpc.Reply(Info(7, "Wolves II"));
  EXPECT_EQ(events, (std::vector<std::string>{"info 7", "user Wolves II", "info 7"}))
      << "the cache fires, then the record is the player's and is stored again";
}

TEST_F(AlliancesTest, RankPushesJoinPromoteAndExpel) {
  Load(AllianceMemberRank::NotAMember);
  auto& alliances = state.AlliancesManager();
  EXPECT_EQ(rpc.Waiting(), 0u) << "no alliance, no record to ask for";
  // Going from NotAMember to a rank counts as joining. The event comes with the push itself, so a
  // listener to it must not expect the alliance's record yet.
  Rank(AllianceMemberRank::Rookie, 7);
  EXPECT_EQ(events, std::vector<std::string>{"joined"}) << "joined before the record is asked for";
  EXPECT_EQ(state.StartUserInfo()->Rank, AllianceMemberRank::Rookie);
  rpc.Reply(Info(7, "Wolves"));
  EXPECT_TRUE(alliances.UserHasAlliance());

  events.clear();
  Rank(AllianceMemberRank::Warrior, 7);
  // A promotion asks for the record again, just as joining does, and that request has to be
  // answered here before the expulsion is tried.
  rpc.Reply(Info(7, "Wolves"));
  EXPECT_EQ(std::ranges::count(events, "joined"), 0) << "a promotion is no join";

  events.clear();
  // The expulsion clears the record, the sent requests, the helps and the help count together.
  // Listeners to the user's alliance hear nothing, so a screen must also listen for "expelled" to
  // learn of it.
  Rank(AllianceMemberRank::NotAMember, 7);
  EXPECT_EQ(events, std::vector<std::string>{"expelled"}) << "no user-alliance-changed";
  EXPECT_FALSE(alliances.UserAllianceInfo());
  EXPECT_TRUE(alliances.SentSubmissionRequests().empty());
  EXPECT_EQ(Helps(), "");
  EXPECT_EQ(alliances.CurrentNumberOfAllinaceHelp(), 0);
  // The counters themselves are untouched, but without a record the player's own 5 are added to
  // the alliance's 2 again.
  EXPECT_EQ(alliances.InInvitesCount(), 2 + 5) << "the invitation counters stay";
  EXPECT_EQ(std::ranges::count(rpc.Sent(), "GetAllianceInfo"), 0) << "nothing asked for the expelled";
}

// A rank change asks for the record; the player is expelled before it arrives: the record fills the cache but does
// not make the player a member again.
TEST_F(AlliancesTest, ARecordArrivingAfterTheExpulsionDoesNotRestoreTheMembership) {
  Load();
  rpc.Reply(Info(7, "Wolves"));
  Rank(AllianceMemberRank::Ensign, 7);
  Rank(AllianceMemberRank::NotAMember, 7);
  events.clear();
  // Answers the request made by the promotion to Ensign. The lone "info 7" shows that the record
  // was cached, and the missing "user Wolves" that it was not taken as the player's own.
  rpc.Reply(Info(7, "Wolves"));
  EXPECT_FALSE(state.AlliancesManager().UserAllianceInfo());
  EXPECT_FALSE(state.AlliancesManager().UserHasAlliance());
  EXPECT_EQ(events, std::vector<std::string>{"info 7"});

  // The same for the snapshot's own request, and for one a screen asked for before the player quit.
  Rank(AllianceMemberRank::Rookie, 8);
  // The record of alliance 8 is still on its way when the player quits. The quit is accepted first
  // and the record comes second, so it must not undo the quit.
  state.AlliancesManager().QuitAlliance();
  auto accepted = MakeRef<BoolAck>();
  accepted->Result = true;
  rpc.Reply(accepted);
  rpc.Reply(Info(8, "Bears"));
  EXPECT_FALSE(state.AlliancesManager().UserAllianceInfo());
}

TEST_F(AlliancesTest, QuitDropsTheRecordOnlyWhenAccepted) {
  Load();
  rpc.Reply(Info(7, "Wolves"));
  auto& alliances = state.AlliancesManager();
  events.clear();
  // A fresh BoolAck has Result false, which is what makes this one a refusal.
  auto refused = MakeRef<BoolAck>();
  alliances.QuitAlliance();
  rpc.Reply(refused);
  EXPECT_TRUE(alliances.UserHasAlliance());
  auto accepted = MakeRef<BoolAck>();
  accepted->Result = true;
  alliances.QuitAlliance();
  rpc.Reply(accepted);
  // An accepted quit drops the record and reports an empty alliance, but does not raise
  // "expelled".
  EXPECT_EQ(events, std::vector<std::string>{"user none"});
  EXPECT_EQ(alliances.CurrentNumberOfAllinaceHelp(), 4) << "the counters wait for the rank push";
  // The same accepting reply serves here too. Unlike a quit, disbanding ends with the "expelled"
  // event.
  alliances.DisbandAlliance();
  rpc.Reply(accepted);
  EXPECT_EQ(events.back(), "expelled");
}

TEST_F(AlliancesTest, RightsFollowTheRankAndRoles) {
  Load();
  rpc.Reply(Info(7, "Wolves"));
  auto& alliances = state.AlliancesManager();
  auto member = MakeRef<UserInfoCropped>();
  member->AllianceInfo = MakeRef<AllianceInfoCropped>();
  member->AllianceInfo->AllianceId = Id(7);
  member->Rank = AllianceMemberRank::Warrior;
  auto stranger = MakeRef<UserInfoCropped>(*member);
  // The copy above still refers to the member's AllianceInfo. It needs one of its own, or setting
  // alliance 8 would move the member as well.
  stranger->AllianceInfo = MakeRef<AllianceInfoCropped>();
  stranger->AllianceInfo->AllianceId = Id(8);
  // This refers to the state's own user info, so the loop below changes the rank and roles in
  // place, with no rank push and none of its effects.
  auto& me = *state.StartUserInfo();
  struct Case {
    AllianceMemberRank rank;
    std::vector<std::int32_t> roles;
    bool chief, recruiter, expel, changeMember, changeStranger;
  };
  using enum AllianceMemberRank;
  // The member whose rank is to be changed is a Warrior of alliance 7. A General may expel but not
  // change that rank, while a Warrior with role 2 may change it but not expel. Role 2 makes a
  // recruiter of a Rookie too, yet gives no right over the Warrior's rank. A member of another
  // alliance is out of reach in each row, even for the Chief.
  const Case cases[] = {
      {Chief, {6}, true, false, true, true, false},
      {General, {}, false, false, true, false, false},
      {Warrior, {2}, false, true, false, true, false},
      {Rookie, {2}, false, true, false, false, false},
  };
  for (const auto& c : cases) {
    me.Rank = c.rank;
    me.AllianceMemberRoles = c.roles;
    const std::string what(EnumName(c.rank));
    EXPECT_EQ(alliances.IamChief(), c.chief) << what;
    EXPECT_EQ(alliances.CanDeleteWallMessages(), c.chief) << what;
    EXPECT_EQ(alliances.IamRecruiter(), c.recruiter) << what;
    EXPECT_EQ(alliances.CanExpellFromAlliance(), c.expel) << what;
    EXPECT_EQ(alliances.CanChangeAllianceRank(member), c.changeMember) << what;
    EXPECT_EQ(alliances.CanChangeAllianceRank(stranger), c.changeStranger) << what;
  }
}

TEST_F(AlliancesTest, HelpIsAskedOnceForAConstructionOrResearch) {
  Load();
  auto& alliances = state.AlliancesManager();
  AddTimer("build", TimerKind::BuildTimer);
  AddTimer("demolish", TimerKind::BuildTimer);
  AddTimer("research", TimerKind::ResearchTimer);
  AddTimer("train", TimerKind::TrainTimer);
  AddTimer("h1", TimerKind::ResearchTimer);
  // The same timer is accepted once the record has arrived, so the refusal here comes from the
  // missing record and not from the timer.
  EXPECT_FALSE(alliances.CanAskForHelp(Timer("research"))) << "no record yet";
  rpc.Reply(Info(7, "Wolves"));
  struct Case {
    const char* timer;
    bool ask, animate;
  };
  // "demolish" has the same kind as "build" but belongs to the farm being taken down, and "train"
  // is of a kind that gets no help. "h1" is a research timer and would qualify, but its help was
  // already asked for in the snapshot, so it animates instead. "unknown" has no timer behind it.
  const Case cases[] = {
      {"build", true, false},  {"demolish", false, false}, {"research", true, false},
      {"train", false, false}, {"h1", false, true},        {"unknown", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(alliances.CanAskForHelp(Timer(c.timer)), c.ask) << c.timer;
    EXPECT_EQ(alliances.CanAnimateHelp(Timer(c.timer)), c.animate) << c.timer;
  }
  EXPECT_FALSE(alliances.CanAskForHelp(Ref<TimerId>{}));
}

TEST_F(AlliancesTest, AllianceNamesAndTagsAreCheckedAfterTrimming) {
  Load();
  RecordingUi ui;
  state.Ui().Attach(game.Lifetime(), ui);
  struct Case {
    std::string name, tag;
    bool ok;
    std::string trimmedName;
    std::size_t dialogs;
  };
  // The first name is refused at 16 characters with a valid tag, and the tags of 2 and 6 are
  // refused beside a valid name. The last row shows that characters are counted and not bytes:
  // "ÄÖÜ" takes 6 bytes in UTF-8, as many as the refused "ABCDEF", but passes as 3 characters.
  const Case cases[] = {
      {"  Owl  ", " OWL ", true, "Owl", 0},   {"Sixteen letters!", "OK1", false, "Sixteen letters!", 1},
      {"Owls", "AB", false, "Owls", 1},       {"Owls", "ABCDEF", false, "Owls", 1},
      {"Ünïcödé", "ÄÖÜ", true, "Ünïcödé", 0},
  };
  for (const auto& c : cases) {
    ui.calls.clear();
    // The check trims both strings in place, so it works on copies and leaves the table's own text
    // for the messages. A refused name comes back trimmed as well.
    std::string name = c.name;
    std::string tag = c.tag;
    EXPECT_EQ(state.AlliancesManager().CheckAllianceData(name, tag), c.ok) << c.name;
    EXPECT_EQ(name, c.trimmedName) << c.name;
    EXPECT_EQ(ui.calls.size(), c.dialogs) << c.name;
  }
}

// Pushes before the UI exists are stored at once and shown once it attaches.
TEST_F(AlliancesTest, AReloadAskedForBeforeTheUiExistsWaitsForIt) {
  Load();
  rpc.Reply(Info(7, "Wolves"));
  Rank(AllianceMemberRank::General, 7);
  // The reload belongs to the arrival of the record that the promotion asked for, so this reply
  // has to come before the held call is counted.
  rpc.Reply(Info(7, "Wolves"));
  EXPECT_EQ(state.StartUserInfo()->Rank, AllianceMemberRank::General);
  EXPECT_FALSE(state.AlliancesManager().RankChangedData()) << "handled";
  EXPECT_EQ(state.Ui().HeldCalls(), 1u);
  RecordingUi ui;
  // Attaching hands over the held call at once, so the reload is already recorded when the next
  // line looks.
  state.Ui().Attach(game.Lifetime(), ui);
  EXPECT_EQ(ui.calls, std::vector<std::string>{"ReloadAlliance"});
  // The tab asks for the record again although one is cached, and opens after the reply.
  state.AlliancesManager().OpenAllianceTab();
  rpc.Reply(Info(7, "Wolves"));
  state.AlliancesManager().SendResourcesHelp(MakeRef<UserInfoCropped>());
  // Stops the test on a wrong count, as the lines below read the second and third call by index.
  ASSERT_EQ(ui.calls.size(), 3u);
  EXPECT_EQ(ui.calls[1], "Alliance Wolves");
  // Searching backwards from position 0 can match at the start alone, so this tests the prefix and
  // leaves the dialog's text open. The city from Load has a farm as its one building.
  EXPECT_EQ(ui.calls[2].rfind("Ok ", 0), 0u) << "no market in this city";
}

TEST_F(AlliancesTest, APlayerWithoutAllianceOpensTheCreationWindow) {
  Load(AllianceMemberRank::NotAMember);
  RecordingUi ui;
  state.Ui().Attach(game.Lifetime(), ui);
  state.AlliancesManager().OpenAllianceTab();
  EXPECT_EQ(ui.calls, std::vector<std::string>{"AllianceCreate"});
  // The creation window needs no record, so it opens straight away and nothing is asked of the
  // server.
  EXPECT_EQ(rpc.Waiting(), 0u);
}

}  // namespace
}  // namespace orbisk
