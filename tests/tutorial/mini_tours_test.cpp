// The small feature tours without their screens: the conditions that start them (and mark them done when they can
// never be of use), the manager's one tour at a time with the forge's chain, and the talents' tour's counted tabs.
// (The journeys play the tours over the screens, with the arrow and the popups.)
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "protocol/messages.h"
#include "screens/hero/forge_materials_tab.h"
#include "screens/hero/hero_doll_tab.h"
#include "state/player_state.h"
#include "state/scripted_rpc.h"
#include "support/state_stage.h"
#include "tutorial/mini/mini_tutorial_manager.h"
#include "tutorial/mini/mini_tutorials.h"

namespace orbisk {
namespace {

Ref<InventoryItem> Item(const std::string& id, std::uint64_t count) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = id;
  item->Count = count;
  return item;
}

// The piece has one gem slot, number 0, whether or not a gem is given. Without one the slot's
// GemId stays null, so the piece has an empty slot rather than no slot.
Ref<EquipmentItem> Piece(std::int64_t uid, const std::string& gem = {}) {
  auto piece = MakeRef<EquipmentItem>();
  piece->UID = MakeRef<EquipmentItemUid>();
  piece->UID->Uid = uid;
  piece->EquipmentDescriptorWithLevelCroppedId = "Equipment1021_1";
  auto slot = MakeRef<GemSlot>();
  slot->SlotNumber = 0;
  if (!gem.empty()) {
    slot->GemId = MakeRef<GemId>();
    slot->GemId->Id = gem;
  }
  piece->InsertedGems.push_back(slot);
  return piece;
}

// What a case sets about its player; the defaults describe one who owns nothing, has raised no
// talent and has learned no research.
struct Player {
  std::vector<Ref<InventoryItem>> items;
  std::vector<Ref<EquipmentItem>> pieces;
  int talentLevel = 0;
  int craftResearch = 0;
};

struct MiniTours : ::testing::Test, testing::StateStage {
  // Ends the game's lifetime while the state and the rpc still exist, since members are destroyed
  // after this body and before the bases.
  ~MiniTours() override { game.Terminate(); }

  // Fills the inventory, the equipment, the talents and the researches on each call, even where
  // the player has nothing. The cases share one state, so a part left out could keep what an
  // earlier case loaded.
  void Load(const Player& player) {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->Inventory = MakeRef<InventoryItems>();
    snapshot->Inventory->Items = player.items;
    snapshot->EquipmentInventory = MakeRef<EquipmentItems>();
    snapshot->EquipmentInventory->EquipmentItem = player.pieces;
    snapshot->Talents = MakeRef<HeroTalents>();
    // The talent and the research below are listed even at level 0, so "not learned" is tested as
    // an entry with level 0, not as a missing one.
    auto talent = MakeRef<HeroTalentWithLevel>();
    talent->TalentId = "Talent1";
    talent->Level = player.talentLevel;
    snapshot->Talents->Talents.push_back(talent);
    snapshot->Researches = MakeRef<UserResearches>();
    auto research = MakeRef<ResearchInfo>();
    research->Research = MakeRef<ResearchWithLevel>();
    research->Research->ResearchId = MiniTutorialRules::kCraftResearch;
    research->Research->Level = player.craftResearch;
    snapshot->Researches->Researches.push_back(research);
    state.Load(snapshot, pushes);
  }
  // Gives the rules a callback that only notes the name of the tour in marked. It captures the
  // fixture, so it must not be used after the test.
  MiniTutorialRules::MarkDone Marks() {
    return [this](MiniTutorialKind kind) { marked.push_back(EnumName(kind)); };
  }

  ScriptedRpc rpc;
  PlayerState state{game.Lifetime(),
                    {.Routines = routines, .Now = [] { return LocalTicks(0); }, .Rpc = [this] { return &rpc; }}};
  std::vector<std::string> marked;
};

// Not starting and being marked done are checked apart. Without points against invaders the
// talents' tour waits unmarked, since the points may still come; with a talent already raised it
// is marked, as there is nothing left to teach.
TEST_F(MiniTours, EachTourStartsOnlyWhereItTeachesSomethingAndMarksItselfDoneWhereItNeverWill) {
  const auto points = Item("HeroSkillPoints", 2);
  const auto invaderPoints = Item("HeroSkillPointsInvaders", 1);
  struct Case {
    const char* name;
    Player player;
    std::function<bool(MiniTours&)> check;
    bool starts;
    std::vector<std::string> marks;
  };
  // The wrappers give rules with different parameters one signature for the table. The workshop
  // and VIP rules take no callback, so their cases expect no marks.
  auto skills = [](MiniTours& t) { return MiniTutorialRules::SkillsCanStart(t.state, t.Marks()); };
  auto fuse = [](MiniTours& t) { return MiniTutorialRules::ForgeFuseCanStart(t.state, t.Marks()); };
  // The craft rule gets null as its second argument in each case. So even the player with the
  // research at level 1 cannot start, and he is not marked either.
  auto craft = [](MiniTours& t) { return MiniTutorialRules::ForgeCraftCanStart(t.state, nullptr, t.Marks()); };
  auto workshop = [](MiniTours& t) { return MiniTutorialRules::WorkshopCanStart(t.state); };
  auto vip = [](MiniTours& t) { return MiniTutorialRules::VipCanStart(t.state); };
  // The limits are tested from both sides where there is one: four of a material start the fuse
  // tour and three do not, and a card entry with count 0 is the same as no card. For the workshop
  // one inlaid gem in any piece is enough to prevent the start, as pieces 1 and 2 show.
  const std::vector<Case> cases = {
      {"talents: points of both trees", {.items = {points, invaderPoints}}, skills, true, {}},
      {"talents: no points against invaders", {.items = {points}}, skills, false, {}},
      {"talents: a talent raised already",
       {.items = {points, invaderPoints}, .talentLevel = 1},
       skills,
       false,
       {"UpgradeHeroSkills"}},
      {"fuse: a material held four times", {.items = {Item("Material1001_1", 4)}}, fuse, true, {}},
      {"fuse: three are not enough", {.items = {Item("Material1001_1", 3)}}, fuse, false, {"ForgeFuse"}},
      {"craft: a piece owned already", {.pieces = {Piece(1)}, .craftResearch = 1}, craft, false, {"ForgeCraft"}},
      {"craft: the forge's research not learned", {.craftResearch = 0}, craft, false, {}},
      {"craft: no recipe to craft", {.craftResearch = 1}, craft, false, {}},
      {"workshop: a piece without gems", {.pieces = {Piece(1), Piece(2)}}, workshop, true, {}},
      {"workshop: a gem inlaid", {.pieces = {Piece(1), Piece(2, "Gem1001_1")}}, workshop, false, {}},
      {"workshop: no piece", {}, workshop, false, {}},
      {"vip: the one-day card", {.items = {Item(MiniTutorialRules::kVipCard, 1)}}, vip, true, {}},
      {"vip: no card", {.items = {Item(MiniTutorialRules::kVipCard, 0)}}, vip, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is shared by the cases, so it is emptied first; otherwise the marks of an earlier
    // case would be compared here too.
    marked.clear();
    Load(c.player);
    EXPECT_EQ(c.check(*this), c.starts);
    EXPECT_EQ(marked, c.marks);
  }
}

// The second request does two things: it ends the workshop's tour without calling its finish
// subscribers, and it is itself dropped. Only the next request, made with no tour running, starts
// the fuse.
TEST_F(MiniTours, ARequestWhileATourRunsEndsItUntoldAndStartsNothing) {
  MiniTutorialManager manager(game.Lifetime(), routines);
  manager.RunMiniTutorial(MiniTutorialKind::WorkshopInsertGem);
  ASSERT_TRUE(manager.InProgress());
  auto* workshop = manager.CurrentStep();
  int told = 0;
  workshop->SubscribeOnFinish(game.Lifetime(), [&told] { ++told; });
  manager.RunMiniTutorial(MiniTutorialKind::ForgeFuse);
  EXPECT_FALSE(manager.InProgress());
  EXPECT_EQ(told, 0);
  Frames(2);

  // A fuse that succeeds goes on with the craft only where the craft can start (here there is no player).
  manager.RunMiniTutorial(MiniTutorialKind::ForgeFuse);
  // The manager returns the step by its base type, and the cast shows that it really is the fuse.
  // The assertion stops the test before a null pointer is used.
  auto* fuse = dynamic_cast<MiniTutorialForgeFuse*>(manager.CurrentStep());
  ASSERT_NE(fuse, nullptr);
  // The tap on the fuse button is the success itself. The manager then has no tour in progress, so
  // the chain did not go on to the craft.
  fuse->OnTutorialAction(std::any(TutorialAnchorKind::ButtonForgeFuse));
  EXPECT_TRUE(fuse->SuccessFinished);
  EXPECT_FALSE(manager.InProgress());
  Frames(2);

  // A talents' tour with nothing to teach ends as it starts.
  manager.RunMiniTutorial(MiniTutorialKind::UpgradeHeroSkills);
  EXPECT_FALSE(manager.InProgress());
}

// The first doll tab, the button's tap and a popup leave the tour running with its counter at 1.
// The next opened tab ends it, be it the same doll or the forge.
TEST_F(MiniTours, TheTalentsTourFollowsTheDollOnceAndEndsOnAnyOtherScreen) {
  auto doll = engine::SceneObject::Create("Doll")->AddComponent<Hero_DollTab>();
  auto other = engine::SceneObject::Create("Other")->AddComponent<Forge_MaterialsTab>();
  // The stage has no interface to put the tour's popup on: each doll that the tour follows logs that.
  log.ExpectErrors(2);
  for (const bool toOther : {false, true}) {
    SCOPED_TRACE(toOther ? "another screen" : "the doll again");
    // Each pass gets a new tour, since the counter belongs to the tour. The two passes follow one
    // doll each, which makes the two errors expected above.
    MiniTutorialSkills tour(game.Lifetime(), routines);
    int finished = 0;
    tour.SubscribeOnFinish(game.Lifetime(), [&finished] { ++finished; });
    tour.OnUIAction(UIActionKind::TabOpened, doll);
    tour.OnTutorialAction(std::any(TutorialAnchorKind::ButtonHeroSkills));
    tour.OnUIAction(UIActionKind::PopupOpened, {});
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(tour.ClickCounter(), 1);
    // The two handles have different types, so both are converted to the base handle to give the
    // conditional expression one type.
    tour.OnUIAction(UIActionKind::TabOpened,
                    toOther ? engine::Handle<engine::Component>(other) : engine::Handle<engine::Component>(doll));
    EXPECT_EQ(finished, 1);
  }
  // This tour has seen no tab at all, so the tap alone must end it. It follows no doll and adds no
  // error to the two expected.
  MiniTutorialSkills tapped(game.Lifetime(), routines);
  int finished = 0;
  tapped.SubscribeOnFinish(game.Lifetime(), [&finished] { ++finished; });
  tapped.OnTutorialAction(std::any(TutorialAnchorKind::ButtonUpgradeHeroSkills));
  EXPECT_EQ(finished, 1) << "the upgrade button's tap ends the tour";
}

}  // namespace
}  // namespace orbisk
