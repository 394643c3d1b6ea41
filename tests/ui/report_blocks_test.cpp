/*
 * Checks how a battle report's losses are shown, first in a single row and then in the whole block
 * for one side. Small builders make the units, losses, survivors and users, and the fixture
 * installs a player state whose user is 1, so that a scouting of user 2 has a foreign side. Totals
 * are survivors plus losses, and progress is the lost share of that total.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/scene_object.h"
#include "game/game.h"
#include "screens/mail/report_info_blocks.h"
#include "state/requesting_state_test.h"

namespace orbisk::ui_test {
namespace {

Ref<CombatUnitType> Unit(CombatUnitKind kind) {
  auto unit = MakeRef<CombatUnitType>();
  unit->Kind = kind;
  return unit;
}

// The delta is signed: ten lost units are passed as -10, and the row shows them as 10.
Ref<TroopDelta> Loss(CombatUnitKind kind, std::int64_t delta) {
  auto loss = MakeRef<TroopDelta>();
  loss->CombatUnitType = Unit(kind);
  loss->Delta = delta;
  return loss;
}

Ref<Troop> Survivor(CombatUnitKind kind, std::uint64_t amount) {
  auto troop = MakeRef<Troop>();
  troop->CombatUnitType = Unit(kind);
  troop->Amount = amount;
  return troop;
}

Ref<UserId> User(std::int64_t id) {
  auto user = MakeRef<UserId>();
  user->Id = id;
  return user;
}

struct ReportBlocksTest : RequestingStateTest {
  ReportBlocksTest() {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    snapshot->UserInfo->UserId = User(1);
    state.Load(snapshot, pushes);
    // The state is a fixture member, so the shared pointer gets a deleter that does nothing; an
    // ordinary one would delete an object it does not own.
    Game::Internal::SetState(std::shared_ptr<PlayerState>(&state, [](PlayerState*) {}));
  }
  // Clears the global pointer before the base class and its state are destroyed, so that nothing
  // reaches a dead state through the game.
  ~ReportBlocksTest() override { Game::Internal::SetState(nullptr); }

  // A scouting of player 2 by player 1; `defenderWon` says whether the spied side held.
  static Ref<ReportWrapper> Scouting(bool defenderWon) {
    auto report = MakeRef<ReportWrapper>();
    report->ReportKind = static_cast<std::int32_t>(ReportKind::EspionageReportKind);
    auto& spying = report->EspionageReport = MakeRef<EspionageReport>();
    spying->AttackerId = MakeRef<ReportIdContainer>();
    spying->AttackerId->UserId = User(1);
    spying->DefenderId = MakeRef<ReportIdContainer>();
    spying->DefenderId->UserId = User(2);
    // Success is told from the attacker's side, so it is the opposite of the defender holding.
    spying->Succeeded = !defenderWon;
    spying->SurvivedDefenderSpies = MakeRef<ArmyState>();
    spying->SurvivedDefenderSpies->Troops = {Survivor(CombatUnitKind::Spies, 30)};
    spying->DefenderLosses = MakeRef<ArmyDelta>();
    spying->DefenderLosses->Troops = {Loss(CombatUnitKind::Spies, -10)};
    return report;
  }
};

TEST_F(ReportBlocksTest, ALossRowShowsLostOfAllOrAQuestionMarkWithoutSurvivors) {
  struct Case {
    std::optional<std::uint64_t> survived;
    std::int64_t delta;
    std::string total;
    float progress;
  };
  // With 30 left and 10 lost the total is 40 and the progress 10 / 40 = 0.25. Unknown survivors
  // give "?" and no progress, while a known zero gives "0" and must not divide zero by zero.
  const Case cases[] = {{30, -10, "40", 0.25f}, {std::nullopt, -10, "?", 0.0f}, {0, 0, "0", 0.0f}};
  for (const auto& c : cases) {
    auto row = engine::SceneObject::Create("Row")->AddComponent<LossTroopItem>();
    row->Initialize(Loss(CombatUnitKind::Infantry, c.delta), c.survived, true);
    SCOPED_TRACE(c.total);
    EXPECT_EQ(row->LossCount(), -c.delta);
    EXPECT_NE(row->Count().find(std::to_string(-c.delta) + "/</color>"), std::string::npos) << row->Count();
    EXPECT_NE(row->Count().find(">" + c.total + "</color>"), std::string::npos) << row->Count();
    EXPECT_FLOAT_EQ(row->CountProgress(), c.progress);
  }
}

TEST_F(ReportBlocksTest, TheSpiedSidesNumbersAreHiddenWhenItIsForeignAndHeldAndEachTypeHasOneRow) {
  auto block = engine::SceneObject::Create("Losses")->AddComponent<ReportLossesInfo>();
  // The side is chosen before Init, which fills the block from the report.
  block->_type = ReportContentType::Right;  // the other side: the player scouted
  block->Init(Scouting(true));
  EXPECT_TRUE(block->IsHiddenCount());
  EXPECT_EQ(block->ArmyCountText(), "?");
  // The same block is filled again, so the hidden flag and the "?" from the earlier report must
  // not linger. The count is 30 + 10 = 40.
  block->Init(Scouting(false));
  EXPECT_FALSE(block->IsHiddenCount());
  EXPECT_EQ(block->ArmyCountText(), "40");
  EXPECT_FLOAT_EQ(block->ArmyChangeProgress(), 0.25f);

  auto report = Scouting(false);
  // Archers appear among the survivors but not among the losses, so their row comes after the
  // spies' row with a delta of 0.
  report->EspionageReport->SurvivedDefenderSpies->Troops.push_back(Survivor(CombatUnitKind::Archers, 5));
  block->Init(report);
  const auto rows = block->Troops().Items();
  ASSERT_EQ(rows.size(), 2u) << "the spies' loss, and the archers with none";
  EXPECT_EQ(std::any_cast<Ref<TroopDelta>>(rows[1])->Delta, 0);
  // A null report empties a block that was already filled, and its count reads "0" rather than
  // "?".
  block->Init(nullptr);
  EXPECT_TRUE(block->Troops().IsEmpty());
  EXPECT_EQ(block->ArmyCountText(), "0");
}

}  // namespace
}  // namespace orbisk::ui_test
