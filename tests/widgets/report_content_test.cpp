/*
 * Checks which side of a battle report a left or right block shows, and how a binder passes a
 * view's report to a block. The builders below make reports with just the player ids that the
 * choice of side needs. The fixture loads a state for player 1, so a report's side is the player's
 * own when it carries id 1. SideProbe stands in for a real block, and ReportHolder for a view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "state/requesting_state_test.h"
#include "ui/widgets/game/a_report_content.h"
#include "ui/widgets/game/widget_binders.h"

namespace orbisk::widgets_test {
namespace {

// A side block that tells which side it shows.
class SideProbe : public AReportSideContent {
 public:
  static void Describe(engine::Members<SideProbe>& members) { members.Base<AReportSideContent>(); }
  int inits = 0;
  // The base call must stay: it takes in the report that the side, the kind and Report() are later
  // read from.
  void Init(const Ref<ReportWrapper>& report) override {
    ++inits;
    AReportSideContent::Init(report);
  }
};

// A view whose Report a ReportBinder hands to the block.
class ReportHolder : public BindableBehaviour {
 public:
  // The property is registered under the text "Report", the same text that the binder's `member`
  // uses to find it.
  static void Describe(engine::Members<ReportHolder>& members) {
    members.Property("Report", &ReportHolder::Report).ForCode();
  }
  Ref<ReportWrapper> Report;
};

Ref<UserId> User(std::int64_t id) {
  auto user = MakeRef<UserId>();
  user->Id = id;
  return user;
}

// Wraps a player id in the nesting that a report side has: container, user report info, user info,
// then the id.
Ref<ReportInfoContainer> Side(std::int64_t id) {
  auto side = MakeRef<ReportInfoContainer>();
  side->ReportInfoKind = 1;
  side->UserReportInfo = MakeRef<UserReportInfo>();
  side->UserReportInfo->UserInfo = MakeRef<UserInfoCropped>();
  side->UserReportInfo->UserInfo->UserId = User(id);
  return side;
}

// A report of `kind` whose initiator is player `attacker` and whose other side is player `defender`.
Ref<ReportWrapper> Report(ReportKind kind, std::int64_t attacker, std::int64_t defender) {
  auto report = MakeRef<ReportWrapper>();
  report->ReportKind = static_cast<std::int32_t>(kind);
  // Each kind carries its data in a body of its own. Any kind other than a reinforcement gets a
  // siege battle body, so a new kind with another body needs its own case here.
  switch (kind) {
    case ReportKind::ReinforcementReportKind:
      report->ReinforcementReport = MakeRef<ReinforcementReport>();
      report->ReinforcementReport->SenderInfo = Side(attacker);
      report->ReinforcementReport->ReceiverInfo = Side(defender);
      break;
    default:
      report->SiegeBattleReport = MakeRef<SiegeBattleReport>();
      report->SiegeBattleReport->AttackerInfo = Side(attacker);
      report->SiegeBattleReport->DefenderInfo = Side(defender);
      // A battle names each player twice, inside the side's info and in a separate id container.
      // Both are filled from the same number so that they agree.
      report->SiegeBattleReport->AttackerId = MakeRef<ReportIdContainer>();
      report->SiegeBattleReport->AttackerId->UserId = User(attacker);
      report->SiegeBattleReport->DefenderId = MakeRef<ReportIdContainer>();
      report->SiegeBattleReport->DefenderId->UserId = User(defender);
      break;
  }
  return report;
}

// Makes player 1 the current player and lends the state to Game. The empty deleter keeps Game from
// deleting a state that the fixture owns.
struct ReportContentTest : RequestingStateTest {
  ReportContentTest() {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    snapshot->UserInfo->UserId = User(1);
    state.Load(snapshot, pushes);
    Game::Internal::SetState(std::shared_ptr<PlayerState>(&state, [](PlayerState*) {}));
  }
  // Game lets go of the state here, before the base fixture destroys it.
  ~ReportContentTest() override { Game::Internal::SetState(nullptr); }

  engine::Handle<SideProbe> Block(ReportContentType type) {
    auto block = engine::SceneObject::Create("Block")->AddComponent<SideProbe>();
    block->_type = type;
    return block;
  }
};

TEST_F(ReportContentTest, ThePlayersSideIsOnTheLeftExceptWhereTheInitiatorAlwaysIs) {
  // One row is a report and the side expected on the left. The right block must always give the
  // opposite answer.
  struct Case {
    ReportKind kind;
    std::int64_t attacker, defender;
    bool leftShowsInitiator;
  };
  const Case cases[] = {
      {ReportKind::SiegeReportKind, 1, 2, true},          // the player attacked
      {ReportKind::SiegeReportKind, 2, 1, false},         // the player defended: the defender is on the left
      {ReportKind::ReinforcementReportKind, 2, 1, true},  // the sender is always on the left
  };
  for (const auto& c : cases) {
    // Labels a failure with one number: the last two digits are the initiator's id, which tells
    // the two siege cases apart.
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.attacker);
    auto left = Block(ReportContentType::Left);
    auto right = Block(ReportContentType::Right);
    const auto report = Report(c.kind, c.attacker, c.defender);
    left->Init(report);
    right->Init(report);
    EXPECT_EQ(left->IsInitiator(), c.leftShowsInitiator);
    EXPECT_EQ(right->IsInitiator(), !c.leftShowsInitiator);
  }
  // A block that never received a report answers false, even on the left.
  EXPECT_FALSE(Block(ReportContentType::Left)->IsInitiator());
}

TEST_F(ReportContentTest, TheBinderHandsTheBoundReportToTheBlockAtEachBind) {
  auto root = engine::SceneObject::Create("View");
  // The view stays inactive until the binder knows its member and its element, so nothing binds
  // half set up.
  root->SetActive(false);
  auto holder = root->AddComponent<ReportHolder>();
  auto block = engine::SceneObject::Create("Block", root)->AddComponent<SideProbe>();
  auto binder = engine::SceneObject::Create("Binder", root)->AddComponent<ReportBinder>();
  binder->member = "Report";
  binder->element = block;
  root->SetActive(true);
  // The report is in place before the first binding, which then hands it to the block.
  holder->Report = Report(ReportKind::SiegeReportKind, 1, 2);
  holder->MakeBindReadyAndRebindAll();
  EXPECT_TRUE(Same(block->Report(), holder->Report));
  EXPECT_EQ(block->ReportType(), ReportKind::SiegeReportKind);
  // A null report is handed on too: the block drops the old one and its kind falls back to
  // FieldReportKind, rather than keeping the siege.
  holder->Report = nullptr;
  holder->RebindAll();
  EXPECT_FALSE(block->Report());
  EXPECT_EQ(block->ReportType(), ReportKind::FieldReportKind);
}

}  // namespace
}  // namespace orbisk::widgets_test

ORBISK_REGISTER_COMPONENT(orbisk::widgets_test::SideProbe)
ORBISK_REGISTER_COMPONENT(orbisk::widgets_test::ReportHolder)
