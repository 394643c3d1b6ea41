#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sandbox/alliance_book.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox::testing {
namespace {

class SandboxAllianceOrders : public SandboxTest {
 protected:
  // Founds an alliance of the signed-in player's; whether the sandbox took it.
  bool Found(const std::string& name, const std::string& tag) { return FoundAlliance(*client, name, tag); }

  // Lets in the first of the alliance's applicants; the applicant, or none when there was none to let in.
  Ref<UserInfoCropped> LetInFirstApplicant() {
    auto incoming = MakeRef<GetAllianceSubmissionsRequest>();
    incoming->SubmissionType = SubmissionType::Incoming;
    const auto requests = Await(client->GetAllianceSubmissionRequests(incoming));
    if (!requests || requests->SubmissionRequests.empty()) return {};
    auto applicant = requests->SubmissionRequests.front()->UserInfo;
    const auto accepted = Await(client->AcceptIncomingAllianceRequest(applicant->UserId));
    return accepted && accepted->Result ? applicant : nullptr;
  }
};

// The members of Silver Oaks that the sandbox plays, by their ids.
constexpr std::int64_t kAldric = 9'000'001;  // the chief
constexpr std::int64_t kBrenna = 9'000'002;  // a general
constexpr std::int64_t kEldon = 9'000'005;   // a warrior
constexpr std::int64_t kFenna = 9'000'006;   // a rookie

// A recruiter gives ranks up to its own and only to members not above it; the chief's rank is never given this way,
// and the chief is never changed. Each refusal leaves the member's rank as it was.
TEST_F(SandboxAllianceOrders, ARecruiterGivesNoRankAboveItsOwnNorTouchesAMemberAboveIt) {
  ASSERT_TRUE(SignIn());
  Ref<AllianceId> oaks;
  server->Run([&](SandboxWorld& world) { oaks = world.Alliances().Fellowship(StarterCity::Kingdom).Info->AllianceId; });
  ASSERT_TRUE(Await(client->JoinAlliance(oaks))->Result);
  auto command = MakeRef<TextCommand>();
  command->Text = std::string("ensign");
  Await(client->Cheat_ExecuteCommand(command));

  const auto rankOf = [&](std::int64_t id) {
    AllianceMemberRank rank = AllianceMemberRank::UndefinedRank;
    server->Run([&](SandboxWorld& world) {
      for (const auto& member : world.Alliances().Fellowship(StarterCity::Kingdom).Played)
        if (member->UserId->Id == id) rank = member->Rank;
    });
    return rank;
  };

  struct Case {
    std::int64_t member;
    AllianceMemberRank to;
    bool given;
    const char* why;
  };
  const std::vector<Case> cases = {
      {kFenna, AllianceMemberRank::General, false, "a rank above the recruiter's own"},
      {kFenna, AllianceMemberRank::Chief, false, "the chief's rank"},
      {kBrenna, AllianceMemberRank::Rookie, false, "a member above the recruiter"},
      {kAldric, AllianceMemberRank::Rookie, false, "the chief"},
      {kFenna, AllianceMemberRank::Ensign, true, "the recruiter's own rank"},
      {kEldon, AllianceMemberRank::Rookie, true, "a rank below its own"},
  };
  for (const auto& c : cases) {
    const AllianceMemberRank before = rankOf(c.member);
    auto request = MakeRef<ChangeMemberRankRequest>();
    request->NewRank = c.to;
    request->UserId = MakeRef<UserId>();
    request->UserId->Id = c.member;
    const auto ack = Await(client->ChangeAllianceMemberRank(request));
    ASSERT_TRUE(ack) << c.why;
    EXPECT_EQ(ack->Result, c.given) << c.why;
    EXPECT_EQ(rankOf(c.member), c.given ? c.to : before) << c.why;
    if (!c.given) EXPECT_EQ(ack->ErrorMessageId, ErrorMessageId::OperationNotAllowed) << c.why;
  }
}

// A founding refused for a name or a tag that another alliance holds says which of the two was taken, and the
// player founds with both free.
TEST_F(SandboxAllianceOrders, AFoundingRefusedForATakenNameOrTagSaysWhichWasTaken) {
  ASSERT_TRUE(SignIn());
  std::string name, tag;
  server->Run([&](SandboxWorld& world) {
    const auto& oaks = *world.Alliances().Fellowship(StarterCity::Kingdom).Info;
    name = oaks.AllianceName.Value();
    tag = oaks.AllianceTag.Value();
  });
  const auto refusal = [&](const std::string& wanted, const std::string& mark) {
    auto params = MakeRef<CreateAllianceParams>();
    params->AllianceName = wanted;
    params->AllianceTag = mark;
    const auto created = Await(client->CreateAlliance(params));
    return created && created->Response && !created->Response->Result ? created->Response->ErrorMessageId
                                                                      : ErrorMessageId::Empty;
  };
  EXPECT_EQ(refusal(name, "FRE"), ErrorMessageId::AllianceWithSameNameAlreadyExists);
  EXPECT_EQ(refusal("Free Name", tag), ErrorMessageId::AllianceWithSameTagAlreadyExists);
  EXPECT_EQ(refusal(name, tag), ErrorMessageId::AllianceWithSameNameAlreadyExists);
  EXPECT_TRUE(Found("Free Name", "FRE"));
}

// The shop of an alliance founded a minute ago holds its first stock from the founding on, not from two hours
// before it; the sandbox's own alliance, which stands from before, keeps its stock of two hours ago.
TEST_F(SandboxAllianceOrders, AFoundedAlliancesShopIsStockedNoEarlierThanItsFounding) {
  ASSERT_TRUE(SignIn());
  const DateTime founded = clock.UtcNow();
  ASSERT_TRUE(Found("Shop Keepers", "SHK"));
  clock.Advance(TimeSpan::FromMinutes(1));
  const auto history = Await(client->GetAllianceShopHistory(kVoid));
  ASSERT_TRUE(history);
  ASSERT_FALSE(history->Events.empty()) << "the first stock";
  for (const auto& event : history->Events)
    EXPECT_GE(event->TimeOfEventTicks, founded.Ticks()) << event->ItemId.Value() << " stocked before the founding";

  server->Run([&](SandboxWorld& world) {
    auto& book = world.Alliances();
    book.RemoveMember(AccountStore::FirstId);
    book.AddMember(book.Fellowship(StarterCity::Kingdom), AccountStore::FirstId);
  });
  const auto older = Await(client->GetAllianceShopHistory(kVoid));
  ASSERT_TRUE(older && !older->Events.empty());
  EXPECT_EQ(older->Events.front()->TimeOfEventTicks, (clock.UtcNow() - TimeSpan::FromHours(2)).Ticks());
}

// A hall names its holder wherever its cell is described: in an area, alone, in the watchtower's list and in the push
// that those watching it get when it changes hands, as an alliance founded takes the first free hall.
TEST_F(SandboxAllianceOrders, AHallsHolderIsSentWhereverItsCellIsAndItsChangeIsPushed) {
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  auto hall = MakeRef<KingdomLocation>();
  server->Run([&](SandboxWorld& world) {
    auto& halls = world.Halls().Halls(world.GameData().Bundle(), world.Alliances(), StarterCity::Kingdom);
    const auto free = std::ranges::find_if(halls, [](const auto& entry) { return !entry.second.Holder; });
    ASSERT_NE(free, halls.end());
    for (const auto& descriptor : world.GameData().Bundle().AHBonuses)
      if (descriptor->Id == free->first) *hall = *descriptor->Location;
    // The city stands a few cells from the hall, so that the watchtower sees it.
    auto& player = *world.FindPlayer(AccountStore::FirstId);
    auto& kingdom = world.KingdomOf(player);
    player.State->CityLocation = kingdom.FreeCellNear(hall->X + 8, hall->Y).has_value()
                                     ? MakeRef<KingdomLocation>(*kingdom.FreeCellNear(hall->X + 8, hall->Y))
                                     : player.State->CityLocation;
    kingdom.NoteCity(player);
  });
  std::vector<Ref<KingomCellWithLocation>> pushed;
  client->Notifications().SubscribeKingdomCellChanged(owner.Lifetime(),
                                                      [&](const Ref<KingomCellWithLocation>& changed) {
                                                        if (changed->Location && *changed->Location == *hall)
                                                          pushed.push_back(changed);
                                                      });
  auto area = MakeRef<KingdomArea>();
  area->X = hall->X - 10;
  area->Y = hall->Y - 10;
  area->Width = area->Height = 20;
  ASSERT_TRUE(Await(client->SubscibeVisualNotifications(area))->Result);
  const auto before = Await(client->GetSingleObject(hall));
  ASSERT_TRUE(before && before->AllianceHallId);
  EXPECT_FALSE(before->AllianceHallConqueror) << "a free hall";

  ASSERT_TRUE(Found("Hall Keepers", "HLK"));
  Ref<AllianceId> keepers;
  server->Run(
      [&](SandboxWorld& world) { keepers = world.Alliances().OfMember(AccountStore::FirstId)->Info->AllianceId; });
  ASSERT_TRUE(PumpUntil([&] { return !pushed.empty(); })) << "the watchers are told";
  const auto holds = [&](const KingdomCellObjectRpc& cell) {
    return cell.AllianceHallConqueror && *cell.AllianceHallConqueror == *keepers && cell.ContextAllianceInfoCropped &&
           cell.ContextAllianceInfoCropped->AllianceTag.Value() == "HLK";
  };
  ASSERT_TRUE(pushed.back()->Object);
  EXPECT_TRUE(holds(*pushed.back()->Object));
  EXPECT_TRUE(holds(*Await(client->GetSingleObject(hall))));

  BuildWatchtower();
  auto search = MakeRef<WatchTowerRequest>();
  search->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::AllianceHall);
  const auto found = Await(client->GetWatchTowerObjects(search));
  ASSERT_TRUE(found);
  const auto listed =
      std::ranges::find_if(found->Objects, [&](const auto& object) { return *object->Location == *hall; });
  ASSERT_NE(listed, found->Objects.end()) << "the watchtower sees the hall";
  ASSERT_TRUE((*listed)->ContextAllianceInfo);
  EXPECT_EQ((*listed)->ContextAllianceInfo->AllianceTag.Value(), "HLK");
  const auto count = pushed.size();
  EXPECT_TRUE(Await(client->GetSingleObject(hall)));
  EXPECT_EQ(pushed.size(), count) << "a hall that keeps its holder is not pushed again";
}

// The join requests and invitations an alliance founded a minute ago first shows came no earlier than its founding,
// where the sandbox's own alliance has them from some while before.
TEST_F(SandboxAllianceOrders, AFoundedAlliancesRequestsAndInvitationsComeNoEarlierThanItsFounding) {
  ASSERT_TRUE(SignIn());
  const DateTime founded = clock.UtcNow();
  ASSERT_TRUE(Found("Late Comers", "LTC"));
  clock.Advance(TimeSpan::FromMinutes(1));
  for (const auto type : {SubmissionType::Incoming, SubmissionType::Sent}) {
    auto request = MakeRef<GetAllianceSubmissionsRequest>();
    request->SubmissionType = type;
    const auto list = Await(client->GetAllianceSubmissionRequests(request));
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->SubmissionRequests.empty()) << static_cast<int>(type);
    for (const auto& submission : list->SubmissionRequests)
      EXPECT_GE(submission->UtcTicks, founded.Ticks()) << static_cast<int>(type) << " dated before the founding";
  }
}

// A founded alliance's influence is its members' as they stand: it grows by an applicant who is let in and follows
// the founder's own influence, where it kept the founder's influence of the moment of the founding.
TEST_F(SandboxAllianceOrders, AnAlliancesInfluenceIsItsMembersAsTheyStand) {
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Found("Counted Ones", "CNT"));
  const auto applicant = LetInFirstApplicant();
  ASSERT_TRUE(applicant);

  Ref<AllianceId> id;
  std::int64_t founder = 0;
  server->Run([&](SandboxWorld& world) {
    auto& player = *world.FindPlayer(AccountStore::FirstId);
    player.State->UserInfo->Influence += 331;
    founder = player.State->UserInfo->Influence;
    id = world.Alliances().OfMember(AccountStore::FirstId)->Info->AllianceId;
  });
  const auto info = Await(client->GetAllianceInfo(id));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->MembersCount, 2);
  EXPECT_EQ(info->TotalAllianceInfluence, static_cast<std::uint64_t>(founder + applicant->Influence));
}

// The room of an alliance founded a while ago, first looked at once an applicant the sandbox plays was let in, holds
// that member's lines from the founding on, none from the days before it.
TEST_F(SandboxAllianceOrders, AFoundedAlliancesRoomHoldsNoLineFromBeforeItsFounding) {
  ASSERT_TRUE(SignIn());
  const DateTime founded = clock.UtcNow();
  ASSERT_TRUE(Found("Fresh Voices", "FRV"));
  ASSERT_TRUE(LetInFirstApplicant());
  clock.Advance(TimeSpan::FromHours(4));
  const auto room = Await(client->GetAllianceChat(kVoid));
  ASSERT_TRUE(room);
  ASSERT_FALSE(room->Messages.empty()) << "the member let in speaks";
  for (const auto& line : room->Messages) EXPECT_GE(line->TimeUtcTicks, founded.Ticks()) << line->Text.Value();
}

}  // namespace
}  // namespace orbisk::sandbox::testing
