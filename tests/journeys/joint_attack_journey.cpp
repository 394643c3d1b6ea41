// A joint attack played over a signed-in client: the player starts one against a neighbour's city, follows it in
// its window, sees a second member's march join and arrive, sends the attack off at once and gets the report of
// the fight when the armies have struck.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/rect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "journeys/home_city.h"
#include "journeys/march_helpers.h"
#include "journeys/support/journey.h"
#include "model/format/data_format_ex.h"
#include "protocol/city/army_state_values.h"
#include "protocol/our_serializer.h"
#include "sandbox/alliance_book.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/handler_table.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "screens/march/choose_army_tab.h"
#include "screens/march/joint_attack_info_tab.h"
#include "screens/march/joint_attack_widgets.h"
#include "state/client_joint_attack_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/march_navigation.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

Ref<CombatUnitType> Infantry() {
  for (const auto& unit : Game::Data().GetBarracksCombatUtits()) {
    if (unit && unit->Kind == CombatUnitKind::Infantry && ArmyStates::GetTier(*unit) == 1) return unit;
  }
  return {};
}

Ref<ArmyState> ArmyOf(const Ref<CombatUnitType>& unit, std::uint64_t amount) {
  auto army = MakeRef<ArmyState>();
  auto troop = MakeRef<Troop>();
  troop->CombatUnitType = unit;
  troop->Amount = amount;
  army->Troops.push_back(troop);
  return army;
}

// Another member of the kingdom, played on the server: an account with a named city holding `troops`.
sandbox::Player& Member(sandbox::SandboxWorld& world, const std::string& name, const Ref<CombatUnitType>& unit,
                        std::uint64_t troops, int dx) {
  const auto registered = world.Accounts().Register(name, "en");
  auto& member = world.PlayerOf(registered.Account);
  member.State->UserInfo->UserName = name;
  auto* first = world.FindPlayer(sandbox::AccountStore::FirstId);
  member.State->CityLocation = MakeRef<KingdomLocation>(*first->State->CityLocation);
  member.State->CityLocation->X += dx;
  member.State->UserInfo->UserLocation = member.State->CityLocation;
  member.State->UserArmy->CityTroops = ArmyOf(unit, troops)->Troops;
  world.Kingdom().NoteCity(member);
  return member;
}

// A request as the member's own client would send it; what it pushes to the member is dropped.
template <class Method>
void CallAs(sandbox::SandboxWorld& world, sandbox::Player& member, const typename Method::RequestType& request) {
  sandbox::HandlerTable table;
  sandbox::HandlerSets::Install(table);
  std::optional<sandbox::Account> account = member.Account;
  sandbox::Outbox pushes;
  sandbox::CallContext call(world, account, pushes);
  const auto* handler = table.Find(Method::WireName);
  ASSERT_NE(handler, nullptr);
  Bytes body;
  OurSerializer::Serialize(body, request);
  const auto reply = OurSerializer::Deserialize<typename Method::ReplyType>((*handler)(call, body));
  if constexpr (std::is_same_v<typename Method::ReplyType, BoolAck>) EXPECT_TRUE(reply->Result);
}

// Each slot of the open window: whether it holds a participant, whether it offers to join.
struct Row {
  bool taken;
  bool canJoin;
  friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> Rows(Player& player) {
  std::vector<Row> rows;
  auto tab = player.Screens()->GetTab(WindowId::JointAttackInfo, 0);
  auto* window = dynamic_cast<JointAttackInfo_Tab*>(tab.Get());
  if (!window || !window->ItemsContainer()) return rows;
  for (const auto& child : window->ItemsContainer()->Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto row = child->GetComponent<JointAttack_TabItem>()) rows.push_back({row->HasParticipant(), row->CanJoin});
  }
  return rows;
}

// Each text on the sides of a joint attack's card (the leader's or the target's name, alliance and influence) has a
// box as tall as its letters: a squeezed box lets its line run over the next.
void ExpectTheSidesTextsRoomy(Player& player) {
  int texts = 0;
  for (const auto& side : player.Stage().FindObjectsOfType<JointAttackTargetInfoWidget>()) {
    if (!side->Object().ActiveInHierarchy()) continue;
    for (const auto& text : side->Object().GetComponentsInChildren<engine::ui::Text>()) {
      if (!text->Object().ActiveInHierarchy() || text->GetText().empty()) continue;
      ++texts;
      const Rect box = text->Object().Transform().LocalRect();
      EXPECT_GE(box.height, text->FontSize()) << text->GetText() << " is squeezed";
    }
  }
  EXPECT_GT(texts, 0);
}

class JointAttackJourney : public Journey {
 protected:
  // Frames until the member's march has ended the leg it is on, as long as its timer on the server says.
  void WaitOutTheMarchOf(Player& player, const sandbox::Player& member) {
    std::optional<TimerInfo> leg;
    Server().Run([&](sandbox::SandboxWorld&) {
      if (!member.State->Marches.empty() && member.State->Marches.front()->TimerInfo)
        leg = *member.State->Marches.front()->TimerInfo;
    });
    ASSERT_TRUE(leg) << member.Account.Name << " has no march out";
    WaitOut(player, *leg);
  }
};

// A slot count from the server beyond what the window holds stops at 50 rows; an attack that has ended closes the
// window instead of showing what is left of it.
// A slot's fold button stands upright whether the slot is folded or not: only the arrow on it turns, a quarter turn
// on each unfolded slot.
void ExpectOnlyTheArrowsTurn(Player& player, int unfolded) {
  int turned = 0, buttons = 0;
  for (const auto& slot : player.Stage().FindObjectsOfType<JointAttack_TabItem>()) {
    if (!slot->Object().ActiveInHierarchy()) continue;
    for (const auto& button : slot->Object().GetComponentsInChildren<KitButton>()) {
      if (!button->Object().ActiveInHierarchy() || button->Object().Name() != "FoldSlot") continue;
      ++buttons;
      EXPECT_LT(std::abs(button->Object().Transform().WorldRotation().z), 1e-3f)
          << "the fold button of a slot turns with its arrow";
    }
    for (const auto& arrow : slot->Object().GetComponentsInChildren<engine::ui::Image>()) {
      if (!arrow->Object().ActiveInHierarchy() || arrow->Object().Name() != "FoldArrow") continue;
      if (std::abs(arrow->Object().Transform().WorldRotation().z) > 1e-3f) ++turned;
    }
  }
  EXPECT_GT(buttons, 0);
  EXPECT_EQ(turned, unfolded) << "the arrows of the unfolded slots";
}

TEST_P(JointAttackJourney, TheWindowHoldsFiftySlotsAndClosesForAnAttackThatHasEnded) {
  Player player = SignIn(GetParam());
  auto attack = MakeRef<JointAttackInfo>();
  attack->JointAttackId = MakeRef<MarchId>();
  attack->JointAttackId->Id = MakeRef<ProtoGuid>();
  attack->JointAttackId->Id->FirstPart = 77;
  attack->JointAttackId->UserId = MakeRef<UserId>();
  attack->JointAttackId->UserId->Id = 424242;
  attack->InitiatorInfo = MakeRef<UserInfoCropped>();
  attack->InitiatorInfo->UserName = "Someone far away";
  attack->TargetInfo = MakeRef<MarchTargetInfo>();
  attack->TargetInfo->MarchTargetKind = static_cast<std::int32_t>(MarchTargetKind::UserTargetKind);
  attack->AttackState = JointAttackState::PreparingForAttack;
  for (const auto& [slots, rows] : {std::pair{3, 4u}, {49, 50u}, {50, 50u}, {100000, 50u}}) {
    attack->MaxNumberOfParticipants = slots;
    ASSERT_TRUE(JointAttackInfo_Tab::Open(attack));
    player.Frames(kSettle);
    const auto shown = Rows(player);
    EXPECT_EQ(shown.size(), rows) << slots << " slots";
    if (!shown.empty()) EXPECT_TRUE(shown.front().canJoin) << "the first free slot offers to join";
    if (shown.size() > 1) EXPECT_FALSE(shown[1].canJoin);
    player.Press(27);
    player.Frames(kSettle);
  }

  // A player target without its player, and a push for the attack: the server no longer knows it.
  attack->TargetInfo->UserInfo = {};
  attack->MaxNumberOfParticipants = 2;
  ASSERT_TRUE(JointAttackInfo_Tab::Open(attack));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Free slot"));
  player.Picture("JointAttackInfoEmptyTarget");
  JointAttackStateChangedNotification changed;
  changed.JointAttackId = attack->JointAttackId;
  Server().Push<sandbox::push::JointAttackStateChanged>(changed);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Free slot")) << "the window closes";
}

TEST_P(JointAttackJourney, AJointAttackIsStartedJoinedLaunchedFoughtAndReported) {
  Player player = SignIn(GetParam());
  const auto infantry = Infantry();
  ASSERT_TRUE(infantry);
  KingdomLocation target;
  sandbox::Player* joiner = nullptr;
  std::size_t reports = 0;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    owner->State->UserInfo->UserName = "Aldric";
    owner->State->UserArmy->CityTroops = ArmyOf(infantry, 3000)->Troops;
    auto& boosts = owner->State->Boosts->Boosts;
    for (const auto& boost : boosts) {
      if (boost->BoostWithProvider->BoostKind == BoostKind::MarchCapacityValue) boost->Value = 5000;
    }
    auto troops = MakeRef<BoostValueWithProvider>(*boosts.front());
    troops->BoostWithProvider = MakeRef<BoostWithProvider>(*troops->BoostWithProvider);
    troops->BoostWithProvider->BoostKind = BoostKind::TroopsInJointAttackValue;
    troops->Value = 1001;
    boosts.push_back(troops);
    world.Kingdom().NoteCity(*owner);
    joiner = &Member(world, "Bryn", infantry, 1500, 4);
    auto& defender = Member(world, "Corvin", infantry, 0, 8);
    target = *defender.State->CityLocation;
    reports = owner->Reports.size();
  });
  player.Restart();
  player.ShowTestUi();
  player.Frames(2);

  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::JointAttackList, 0, {}));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("No joint attacks are being prepared in your alliance."));
  player.Picture("JointAttackListEmpty");
  player.Press(27);
  player.Frames(kSettle);

  // The player sends every troop to the attack, to set off in ten minutes.
  ASSERT_TRUE(ChooseArmy::Open(target, MarchKind::JoinAttackMarch, ChooseArmy::NeitherSpiesNorBeasts, nullptr, nullptr,
                               JointAttackStartSpan::In10Minutes));
  player.Frames(kSettle);
  player.Tap("All");
  player.Frames(2);
  // The attack sets off from the player's city with the player's troops and a member's of the same pace: it takes
  // as long as the chooser shows.
  const auto* chooser = dynamic_cast<ChooseArmyTab*>(player.Screens()->GetTab(WindowId::ChooseArmy, 0).Get());
  ASSERT_NE(chooser, nullptr);
  const std::string shown = chooser->RemainTime();
  ASSERT_FALSE(shown.empty());
  player.Tap("March");
  player.Frames(kSettle);
  Ref<JointAttackInfo> attack;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_TRUE(owner->JointAttack);
    attack = MakeRef<JointAttackInfo>(*owner->JointAttack);
  });
  ASSERT_TRUE(attack);

  // The alliance's list shows its card, whose details open the attack's window.
  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::JointAttackList, 0, {}));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Corvin"));
  player.Picture("JointAttackList");
  player.Tap("Details");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Free slot"));
  EXPECT_TRUE(player.Sees("Corvin"));
  EXPECT_TRUE(player.Sees("1/5"));
  EXPECT_TRUE(player.Sees("Start now"));
  EXPECT_TRUE(player.Sees("Extra slot"));
  EXPECT_TRUE(player.Sees("250")) << "a quarter of the troops a joint attack may hold";
  EXPECT_EQ(
      Rows(player),
      (std::vector<Row>{{true, false}, {false, false}, {false, false}, {false, false}, {false, false}, {false, false}}))
      << "the initiator is among the participants, so no free slot offers to join";
  player.Picture("JointAttackInfo");

  // A second member joins; the window follows the pushes.
  Server().Run([&](sandbox::SandboxWorld& world) {
    JointAttackParticipantCharacteristics join;
    join.JointAttackId = attack->JointAttackId;
    join.Army = ArmyOf(infantry, 1500);
    CallAs<sandbox::rpc::ParticipateInJointAttack>(world, *joiner, join);
  });
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Bryn"));
  EXPECT_TRUE(player.Sees("2/5"));
  EXPECT_TRUE(player.Sees(DataFormatEx::ToCommaString(1500) + "/" + DataFormatEx::ToCommaString(50000)));
  player.Tap("Bryn");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Send away")) << "the initiator may send a member's march away";
  ExpectOnlyTheArrowsTurn(player, 1);
  player.Picture("JointAttackJoined");

  // Once the march has arrived the player starts at once; the armies fight and the report comes.
  WaitOutTheMarchOf(player, *joiner);
  player.Frames(kSettle);
  player.Tap("Start now");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Reaches the target in"));
  EXPECT_TRUE(player.Sees("The attack is on its way."));
  EXPECT_FALSE(player.Sees("Start now"));
  player.Picture("JointAttackMoving");

  std::optional<SharedTimerInfo> way;
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    if (owner->JointAttack && owner->JointAttack->TimerInfo) way = *owner->JointAttack->TimerInfo;
  });
  ASSERT_TRUE(way) << "the attack has no way to go";
  EXPECT_EQ(DataFormatEx::ToTimeString(TimeSpan::FromTicks(way->FinishTime - way->StartTime), false), shown)
      << "the attack takes another time than its troops' pace";
  WaitOut(player, *way);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("The attack is on its way.")) << "an attack that has struck closes its window";
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    EXPECT_FALSE(owner->JointAttack);
    EXPECT_EQ(owner->Reports.size(), reports + 1);
    EXPECT_EQ(joiner->Reports.size(), 1u);
  });
}

// The initiator sends a member's march away with the confirmation, then calls the attack off: every troop goes home.
TEST_P(JointAttackJourney, AMarchSentAwayAndAnAttackCalledOffSendEveryTroopHome) {
  Player player = SignIn(GetParam());
  const auto infantry = Infantry();
  ASSERT_TRUE(infantry);
  KingdomLocation target;
  sandbox::Player* joiner = nullptr;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    owner->State->UserInfo->UserName = "Aldric";
    owner->State->UserArmy->CityTroops = ArmyOf(infantry, 2000)->Troops;
    world.Kingdom().NoteCity(*owner);
    joiner = &Member(world, "Bryn", infantry, 700, 4);
    target = *Member(world, "Corvin", infantry, 0, 8).State->CityLocation;
    JointAttackRequest start;
    start.Army = ArmyOf(infantry, 2000);
    start.Destination = MakeRef<KingdomLocation>(target);
    start.StartIn = JointAttackStartSpan::In1Hour;
    CallAs<sandbox::rpc::InitiateJointAttack>(world, *owner, start);
    JointAttackParticipantCharacteristics join;
    join.JointAttackId = owner->JointAttack->JointAttackId;
    join.Army = ArmyOf(infantry, 700);
    CallAs<sandbox::rpc::ParticipateInJointAttack>(world, *joiner, join);
  });
  player.Restart();
  player.ShowTestUi();
  player.Frames(2);
  // The alliance's badge counts the attack being prepared from the first frame: the snapshot gives the count.
  EXPECT_EQ(Game::State().JointAttackManager().JointAttackCount(), 1);
  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::JointAttackList, 0, {}));
  player.Frames(kSettle);
  player.Tap("Details");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Bryn"));
  player.Tap("Bryn");
  player.Frames(kSettle);
  player.Tap("Send away");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Send this march away from the joint attack? Its troops go home."));
  player.Picture("JointAttackSendAway");
  player.Tap("Yes");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Bryn"));
  EXPECT_TRUE(player.Sees("1/5"));

  player.Tap("Call off");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Call off")) << "the attack is gone, and its window with it";
  WaitOutTheMarchOf(player, *joiner);
  player.Frames(kSettle);
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    EXPECT_FALSE(owner->JointAttack);
    std::uint64_t home = 0;
    for (const auto& troop : owner->State->UserArmy->CityTroops) home += troop->Amount;
    EXPECT_EQ(home, 2000u);
    std::uint64_t theirs = 0;
    for (const auto& troop : joiner->State->UserArmy->CityTroops) theirs += troop->Amount;
    EXPECT_EQ(theirs, 700u) << "the march sent away has come home";
  });
}

// A fellow of the player's alliance, a lord the sandbox plays, prepares a joint attack: the player finds it among the
// alliance's joint attacks, joins it with an army from its window, sees a second fellow's army join, and gets the
// attack's report once it has set off at its start time and struck.
TEST_P(JointAttackJourney, AFellowsJointAttackIsOfferedJoinedLaunchedAndReported) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  // A schedule whose first turns leave the player's city in peace, so that no attack of a lord lands meanwhile.
  sandbox::PlayedLords::Schedule schedule{1, TimeSpan::FromMinutes(10)};
  const auto peaceful = [&] {
    for (int n = 1; n <= 12; ++n)
      if (sandbox::PlayedLords::TurnOf(schedule, n) == sandbox::PlayedLords::Turn::Attack) return false;
    return true;
  };
  while (!peaceful()) ++schedule.Seed;
  Server().PlayLords(schedule);
  JoinSilverOaks(Server(), player, AllianceMemberRank::Rookie);
  player.Frames(kSettle);
  // A second lord among the alliance's members, beside the one who stands by every player's alliance.
  std::vector<std::string> lords;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    for (int i = 0; i < sandbox::PlayedLords::kLords && lords.size() < 2; ++i) {
      auto* lord = world.FindPlayer(sandbox::PlayedLords::kFirstLord + i);
      ASSERT_NE(lord, nullptr);
      if (!world.Alliances().OfMember(lord->Account.Id)) {
        world.Alliances().AddMember(oaks, lord->Account.Id);
        sandbox::Outbox dropped;
        sandbox::AllianceBook::SetStanding(*lord, oaks.Info, AllianceMemberRank::Rookie, {}, dropped);
      }
      if (world.Alliances().OfMember(lord->Account.Id) == &oaks) lords.push_back(lord->Account.Name);
    }
  });
  ASSERT_EQ(lords.size(), 2u);

  // The alliance's badge counts the attack a fellow prepares, whose moment the journey brings forward to now.
  Server().Run([&](sandbox::SandboxWorld& world) { world.Counter("lords.joint-attacks.next") = world.Now().Ticks(); });
  player.Frames(kSettle);
  ASSERT_EQ(Game::State().JointAttackManager().JointAttackCount(), 1) << "no fellow prepared a joint attack";
  Ref<JointAttackInfo> attack;
  Server().Run([&](sandbox::SandboxWorld& world) {
    for (int i = 0; i < sandbox::PlayedLords::kLords; ++i)
      if (const auto* lord = world.FindPlayer(sandbox::PlayedLords::kFirstLord + i); lord->JointAttack)
        attack = MakeRef<JointAttackInfo>(*lord->JointAttack);
  });
  ASSERT_TRUE(attack);
  const std::string initiator = attack->InitiatorInfo->UserName.Value();
  const std::string fellow = lords[0] == initiator ? lords[1] : lords[0];

  OpenMyAlliance(player);
  player.Tap("OpenOnslaughts");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(initiator));
  ExpectTheSidesTextsRoomy(player);
  player.Picture("JointAttackListOfAFellow");
  player.Tap("Details");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(initiator));
  EXPECT_FALSE(player.Sees("Start now")) << "only the initiator starts the attack";
  EXPECT_EQ(Rows(player).front(), (Row{true, false}));
  EXPECT_EQ(Rows(player)[1], (Row{false, true})) << "the first free slot offers to join";
  player.Picture("JointAttackOfAFellow");

  // The player joins with every troop at home.
  player.Tap("Join");
  player.Frames(kSettle);
  player.Tap("All");
  player.Frames(2);
  player.Tap("March");
  player.Frames(kSettle);
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto* lord = world.FindPlayer(attack->InitiatorInfo->UserId->Id);
    ASSERT_TRUE(lord->JointAttack);
    EXPECT_EQ(lord->JointAttack->Participants.size(), 2u) << "the player's army has joined";
  });
  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::JointAttackList, 0, {}));
  player.Frames(kSettle);
  player.Tap("Details");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Arrives in")) << "the player's march on its way to the rally";

  // The second fellow joins a minute on; the window follows.
  for (int second = 0; second < 90 && !player.Sees(fellow); ++second) player.Wait(1s);
  EXPECT_TRUE(player.Sees(fellow)) << "the second fellow's army did not join";
  EXPECT_EQ(Rows(player).size(), 6u);
  player.Picture("JointAttackJoinedByFellows");

  // At its start time the attack sets off, strikes, and the report comes.
  const auto reports = [&] {
    std::size_t count = 0;
    Server().Run([&](sandbox::SandboxWorld& world) {
      for (const auto& kept : world.FindPlayer(sandbox::AccountStore::FirstId)->Reports) {
        const auto kind = static_cast<ReportKind>(kept->Report->ReportKind);
        if (kind == ReportKind::JointAttackReportKind || kind == ReportKind::NpcCitadelJointAttackBattleReport) ++count;
      }
    });
    return count;
  };
  WaitOut(player, *attack->TimerInfo);
  player.Frames(kSettle);
  std::optional<SharedTimerInfo> way;
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto* lord = world.FindPlayer(attack->InitiatorInfo->UserId->Id);
    if (lord->JointAttack && lord->JointAttack->AttackState == JointAttackState::MovingToTarget)
      way = *lord->JointAttack->TimerInfo;
  });
  ASSERT_TRUE(way) << "the attack did not set off at its start time";
  WaitOut(player, *way);
  player.Frames(kSettle);
  EXPECT_EQ(reports(), 1u) << "the player has no report of the joint attack";
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto& now = world.FindPlayer(attack->InitiatorInfo->UserId->Id)->JointAttack;
    EXPECT_FALSE(now && *now->JointAttackId == *attack->JointAttackId) << "the attack is not over";
  });
}

ORBISK_JOURNEY_KINDS(JointAttackJourney);

}  // namespace
}  // namespace orbisk::journeys
