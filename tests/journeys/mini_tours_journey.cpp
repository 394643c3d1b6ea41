// The small feature tours as a player meets them, in a city with a forge and a workshop: the doll of the own hero with
// points in both trees leads to the talents and a talent's raise button; the forge with a material held four times
// leads to the materials, that material's rarity and the fuse button; the forge of a player without equipment leads to
// the weapons' recipe, its craft, the free speed-up and the way out, then to the hero's weapon slot and the new
// weapon's information; the workshop leads to the inlay, the category of an owned piece and that piece. Each tour is
// marked done once, and is not offered again, also after a new sign-in.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/inventory_counts.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "journeys/support/screen_reader.h"
#include "journeys/tutorial_arrow_sight.h"
#include "protocol/messages.h"
#include "sandbox/forge_and_workshop.h"
#include "sandbox/inventory.h"
#include "sandbox/sandbox_world.h"
#include "screens/city/general_info_tab.h"
#include "screens/hero/equipment_item_info_tab.h"
#include "screens/hero/equipment_items_tab.h"
#include "screens/hero/equipment_widgets.h"
#include "screens/hero/forge_craft_tab.h"
#include "screens/hero/forge_equipment_tab.h"
#include "screens/hero/forge_materials_tab.h"
#include "screens/hero/hero_doll_tab.h"
#include "screens/hero/hero_skill_upgrade_tab.h"
#include "screens/hero/hero_skills_tree_tab.h"
#include "screens/hero/workshop_inlay_tabs.h"
#include "state/client_city_manager.h"
#include "state/client_equipment.h"
#include "state/player_state.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_lock_image.h"
#include "tutorial/overlays/tutorial_small_popup.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_steps.h"
#include "ui/frames/tab_marker.h"
#include "ui/frames/title_block.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_list_widget.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;
constexpr int kSettle = 12;

class MiniToursJourney : public Journey {
 protected:
  // Signed in with the tours still ahead, in a city with a forge and a workshop.
  Player Start() {
    Server().Run([](sandbox::SandboxWorld& world) { world.SetNewAccountsToursDone(false); });
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      sandbox::GiveForgeAndWorkshop(owner, world.GameData().Bundle(), world.Now(), pushes);
    });
    player.Frames(kSettle);
    // The toasts of the forge and the workshop built pass before the pictures, which they would cover.
    LetToastsPass(player);
    return player;
  }
  bool Pc() const { return GetParam() == BuildKind::Pc; }

  static engine::Handle<TutorialArrow> Arrow() { return TutorialArrow::GetInstance(); }
  // The shown texts that `counts` takes whose written part lies under `over` (screen pixels).
  static std::vector<std::string> TextsUnder(Player& player, const Rect& over,
                                             const std::function<bool(const engine::SceneObject&)>& counts) {
    std::vector<std::string> covered;
    for (const auto& shown : ScreenReader(player.Stage()).Texts()) {
      if (!counts(*shown.object)) continue;
      // The written part of a label: its lines' extent across and up its box.
      auto text = shown.object->GetComponent<engine::ui::Text>();
      const auto layout = text->CurrentLayout();
      const Rect box = shown.object->Transform().LocalRect();
      Rect written = shown.screen;
      if (layout && box.width > 0 && box.height > 0) {
        const float perUnit = shown.screen.width / box.width;
        written.x = shown.screen.x + std::max(0.0f, layout->Extent().x) * perUnit;
        written.width = std::min(layout->Extent().width, box.width) * perUnit;
        written.y = shown.screen.y + std::max(0.0f, layout->Extent().y) * perUnit;
        written.height = std::min(layout->Extent().height, box.height) * perUnit;
      }
      if (written.x < over.Right() && over.x < written.Right() && written.y < over.Top() && over.y < written.Top())
        covered.push_back(shown.text);
    }
    return covered;
  }
  // The shown texts that the arrow's picture lies over; the tutorial's popups draw above the arrow and do not count.
  static std::vector<std::string> CoveredTexts(Player& player) {
    return TextsUnder(player, Pixels(Arrow()->_image->Object()), [](const engine::SceneObject& object) {
      return !object.GetComponentInParent<TutorialSmallPopup>();
    });
  }
  // Whether the tutorial's popup, which draws above the arrow, hides part of it.
  static bool PopupOverTheArrow() {
    auto popup = TutorialSmallPopup::ExistingInstance();
    if (!popup || !popup->IsVisible() || !popup->tutorialObject) return false;
    const Rect panel = Pixels(*popup->tutorialObject), arrow = Pixels(Arrow()->_image->Object());
    return panel.x < arrow.Right() && arrow.x < panel.Right() && panel.y < arrow.Top() && arrow.y < panel.Top();
  }
  // The texts under `root` (a material's row: its name, count and rarities) that the tutorial's popup lies over.
  static std::vector<std::string> TextsInUnderThePopup(Player& player, const engine::SceneObject& root) {
    auto popup = TutorialSmallPopup::ExistingInstance();
    if (!popup || !popup->IsVisible() || !popup->tutorialObject) return {};
    return TextsUnder(player, Pixels(*popup->tutorialObject), [&root](const engine::SceneObject& object) {
      for (const engine::SceneObject* above = &object; above; above = above->Parent().Get())
        if (above == &root) return true;
      return false;
    });
  }
  // The shown texts of the window's title bar and of what `page` holds (none for no page) that the tutorial's popup
  // lies over.
  static std::vector<std::string> TitleAndPageTextsUnderThePopup(Player& player, const engine::SceneObject* page) {
    auto popup = TutorialSmallPopup::ExistingInstance();
    if (!popup || !popup->IsVisible() || !popup->tutorialObject) return {};
    return TextsUnder(player, Pixels(*popup->tutorialObject), [page](const engine::SceneObject& object) {
      if (object.GetComponentInParent<TitleBlock>()) return true;
      for (auto above = object.Parent(); page && above; above = above->Parent())
        if (above.Get() == page) return true;
      return false;
    });
  }
  static bool PopupOver(const engine::SceneObject& object) {
    auto popup = TutorialSmallPopup::ExistingInstance();
    if (!popup || !popup->IsVisible() || !popup->tutorialObject) return false;
    const Rect panel = Pixels(*popup->tutorialObject), under = Pixels(object);
    return panel.x < under.Right() && under.x < panel.Right() && panel.y < under.Top() && under.y < panel.Top();
  }
  // Whether the tutorial's popup hides part of the shown window's tabs.
  static bool PopupOverTheTabs(Player& player) {
    for (const auto& tabs : player.Stage().FindObjectsOfType<TabsContainer>())
      if (tabs->Object().ActiveInHierarchy() && PopupOver(tabs->Object())) return true;
    return false;
  }
  static bool ArrowShown() {
    auto arrow = Arrow();
    return arrow && arrow->IsVisible() && arrow->Target();
  }
  // The kind of the anchor at or under the arrow's target; none when the arrow shows nothing.
  static std::optional<TutorialAnchorKind> ArrowAnchor() {
    if (!ArrowShown()) return std::nullopt;
    auto target = Arrow()->Target();
    auto anchor = target->GetComponentInChildren<TutorialAnchor>(engine::Inactive::Include);
    if (!anchor && target->Parent()) anchor = target->Parent()->GetComponent<TutorialAnchor>();
    return anchor ? std::optional(anchor->anchorKind) : std::nullopt;
  }
  // Follows the arrow: taps what it points at.
  static void TapArrow(Player& player) {
    ASSERT_TRUE(ArrowShown());
    // The control at the arrow: the target, a control in it (a tab's marker), or the one holding it (an anchor written
    // inside its button is an object of its own in the button).
    auto target = Arrow()->Target();
    if (!target->GetComponent<engine::ui::Selectable>()) {
      if (auto inner = target->GetComponentInChildren<engine::ui::Selectable>()) {
        target = inner->ObjectHandle();
      } else if (auto outer = target->GetComponentInParent<engine::ui::Selectable>()) {
        target = outer->ObjectHandle();
      }
    }
    player.TapControl(target);
    player.Frames(kSettle);
  }
  // A tap in the middle of the screen, which the lock takes.
  static void TapLock(Player& player) {
    engine::InputInjector tap(player.Stage());
    tap.Tap(engine::ui::UiContext::Of(player.Stage()).Viewport() * 0.5f);
    player.Frames(kSettle);
  }
  static bool PopupShows(Player& player, const std::string& text) {
    auto popup = TutorialSmallPopup::ExistingInstance();
    return popup && popup->IsVisible() && player.Sees(text);
  }
  template <class T>
  static engine::Handle<T> ShownTab(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<T>())
      if (found->Object().ActiveInHierarchy()) return found;
    return {};
  }
  static void OpenBuilding(Player& player, BuildingType type) {
    TapPlace(player, Game::State().City().GetCellId(type).value());
    player.Wait(2s);
  }
  // Every tour that was not played is put behind the player, as if it had been.
  void MarkDone(Player& player, std::initializer_list<MiniTutorialKind> kinds) {
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      for (const auto kind : kinds) {
        auto mark = MakeRef<TutorialProgressPair>();
        mark->Key = static_cast<std::int64_t>(kind);
        mark->Data = 1;
        owner->State->TutorialProgress->TutorialProgressEx.push_back(mark);
      }
    });
    player.Restart();
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
  }
};

TEST_P(MiniToursJourney, TheOwnDollLeadsToTheTalentsAndATalentsRaiseButtonOnce) {
  Player player = Start();
  SetCounts(Server(), player, {{"HeroSkillPoints", 3}, {"HeroSkillPointsInvaders", 2}});
  player.Tap("HeroPortrait");
  player.Frames(kSettle);
  if (!Pc()) {
    EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonHeroSkills) << "the doll points at the talents";
    EXPECT_TRUE(PopupShows(player, "talent points to spend"));
    const auto doll = ShownTab<Hero_DollTab>(player);
    ASSERT_TRUE(doll);
    EXPECT_EQ(TitleAndPageTextsUnderThePopup(player, &doll->Object()), std::vector<std::string>{})
        << "the tour's words lie over these of the doll";
    player.Picture("MiniTourTalentsDoll");
    TapArrow(player);
  }
  // The main tree points at the other tree's button (the window's tab, or the PC panel's switch).
  ASSERT_TRUE(player.WaitUntil([&] { return ArrowShown(); }));
  auto tree = ShownTab<HeroSkillsTreeTab>(player);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->TalentsCategory(), HeroTalentVisualGroup::Main);
  EXPECT_EQ(Arrow()->Direction(), ArrowDirection::ToUp);
  player.Picture("MiniTourTalentsTree");
  TapArrow(player);
  ASSERT_TRUE(player.WaitUntil([&] {
    const auto shown = ShownTab<HeroSkillsTreeTab>(player);
    return shown && shown->TalentsCategory() == HeroTalentVisualGroup::AgainstInvaders && ArrowShown();
  }));
  tree = ShownTab<HeroSkillsTreeTab>(player);
  ASSERT_FALSE(tree->Cards.empty());
  EXPECT_TRUE(Arrow()->Target() == tree->Cards.front()->ObjectHandle()) << "then at the tree's first talent";
  player.Frames(kSettle);
  EXPECT_EQ(CoveredTexts(player), std::vector<std::string>{}) << "the arrow at the first talent covers these";
  player.Picture("MiniTourTalentsCard");
  TapArrow(player);
  ASSERT_TRUE(ShownTab<Hero_SkillUpgradeTab>(player));
  EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonUpgradeHeroSkills) << "then at its raise button";
  player.Picture("MiniTourTalentsRaise");
  EXPECT_EQ(player.CallsOf("SetTutorialProgressEx"), 0);
  TapArrow(player);
  EXPECT_EQ(player.CallsOf("MasterTalent"), 1);
  EXPECT_FALSE(ArrowShown()) << "raising ends the tour";
  EXPECT_EQ(player.CallsOf("SetTutorialProgressEx"), 1);

  // Done once: neither a new opening nor a new sign-in offers it again.
  player.Tap("WindowClose");
  player.Frames(kSettle);
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      player.Restart();
      player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
      player.Frames(kSettle);
    }
    player.Tap("HeroPortrait");
    player.Frames(kSettle);
    EXPECT_FALSE(ArrowShown());
    player.Tap("WindowClose");
    player.Frames(kSettle);
  }
  EXPECT_EQ(player.CallsOf("SetTutorialProgressEx"), 1);
}

TEST_P(MiniToursJourney, TheForgeLeadsToAMaterialHeldFourTimesAndTheFuseButton) {
  Player player = Start();
  MarkDone(player, {MiniTutorialKind::WorkshopInsertGem});
  OpenBuilding(player, BuildingType::Forge);
  EXPECT_TRUE(PopupShows(player, "Four materials of one rarity"));
  ASSERT_TRUE(ArrowShown()) << "the building's page points at the materials' tab";
  player.Frames(kSettle);
  EXPECT_EQ(CoveredTexts(player), std::vector<std::string>{}) << "the arrow at the materials' tab covers these";
  {
    const auto info = ShownTab<GeneralInfoTab>(player);
    ASSERT_TRUE(info);
    EXPECT_EQ(TitleAndPageTextsUnderThePopup(player, &info->Object()), std::vector<std::string>{})
        << "the popup covers these texts of the title and the building's page";
  }
  player.Picture("MiniTourFuseForge");
  TapArrow(player);
  auto materials = ShownTab<Forge_MaterialsTab>(player);
  ASSERT_TRUE(materials);
  EXPECT_TRUE(PopupShows(player, "Pick a material"));
  EXPECT_TRUE(PopupShows(player, "tap Combine")) << "the words name the button the tour leads to next";
  ASSERT_TRUE(player.WaitUntil([] { return ArrowShown(); })) << "then at a rarity held four times";
  player.Frames(kSettle);
  EXPECT_EQ(CoveredTexts(player), std::vector<std::string>{}) << "the arrow at the material covers these";
  EXPECT_EQ(PicturesUnderTheArrow(player.Stage()), 0) << "icons beside the material under the arrow";
  {
    const auto picked = Arrow()->Target()->GetComponentInParent<GenericItemListWidget>();
    ASSERT_TRUE(picked);
    EXPECT_EQ(TextsInUnderThePopup(player, picked->Object()), std::vector<std::string>{})
        << "the popup covers these texts of the material to pick";
    // The fuse panel: the places, the counts the pick takes and gives, and the Combine button the words name.
    const auto panel = materials->_tweenScaleObjects.front()->Parent()->Parent();
    EXPECT_EQ(TextsInUnderThePopup(player, *panel), std::vector<std::string>{})
        << "the popup covers these texts of the fuse panel";
  }
  EXPECT_EQ(TitleAndPageTextsUnderThePopup(player, nullptr), std::vector<std::string>{})
      << "the popup covers these texts of the title";
  EXPECT_FALSE(PopupOver(*materials->_tweenScaleObjects.front())) << "the popup covers the places the pick fills";
  EXPECT_FALSE(PopupOverTheTabs(player)) << "the popup covers the window's tabs";
  EXPECT_FALSE(PopupOver(Arrow()->_image->Object()));
  player.Picture("MiniTourFuseMaterial");
  TapArrow(player);
  EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonForgeFuse) << "then at the fuse button";
  player.Frames(kSettle);
  EXPECT_EQ(CoveredTexts(player), std::vector<std::string>{}) << "the arrow at the fuse button covers these";
  EXPECT_FALSE(PopupOverTheArrow());
  player.Picture("MiniTourFuseButton");
  TapArrow(player);
  EXPECT_FALSE(ArrowShown()) << "fusing ends the tour";
  // The fuse mark, and the craft's: this player owns equipment, so the craft has nothing to teach.
  EXPECT_EQ(player.CallsOf("SetTutorialProgressEx"), 2);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  OpenBuilding(player, BuildingType::Forge);
  EXPECT_FALSE(ArrowShown()) << "neither forge tour is offered again";
  EXPECT_EQ(player.CallsOf("SetTutorialProgressEx"), 2);
}

TEST_P(MiniToursJourney, AFirstWeaponIsCraftedSpedUpAndThenFoundOnTheHero) {
  Player player = Start();
  // No equipment yet, and the first material of the weapon's recipe held in two rarities.
  Server().Run([](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    owner->State->EquipmentInventory->EquipmentItem.clear();
    sandbox::InventoryEntry(*owner, "Material1_2", true)->Count = 2;
  });
  MarkDone(player, {MiniTutorialKind::ForgeFuse, MiniTutorialKind::WorkshopInsertGem});
  ASSERT_EQ(Game::State().Equipment().Count(), 0);
  OpenBuilding(player, BuildingType::Forge);
  EXPECT_TRUE(PopupShows(player, "The forge makes equipment"));
  ASSERT_TRUE(ArrowShown()) << "the building's page points at the recipes' tab";
  player.Picture("MiniTourCraftForge");
  TapArrow(player);
  EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonForgeWeapon) << "then at the weapons";
  EXPECT_TRUE(PopupShows(player, "Choose the weapons"));
  player.Picture("MiniTourCraftWeapons");
  TapArrow(player);
  ASSERT_TRUE(player.WaitUntil([] { return ArrowAnchor() == TutorialAnchorKind::ButtonForgeItemCraft; }))
      << "then at the recipe's craft button";
  {
    // The recipe is brought into the list's view, its button whole under the arrow.
    const auto list = ShownTab<Forge_EquipmentTab>(player);
    ASSERT_TRUE(list && list->_infiniteScroll);
    const auto& scroll = *list->_infiniteScroll;
    EXPECT_TRUE(Within(Pixels(*Arrow()->Target()), Pixels(scroll.viewport ? *scroll.viewport : scroll.Object())))
        << "the craft button the arrow points at lies outside the list's view";
  }
  player.Picture("MiniTourCraftRecipe");
  TapArrow(player);
  ASSERT_TRUE(ShownTab<Forge_CraftItemTab>(player));
  if (!Pc()) {
    // A material held in two rarities: its slot, a rarity of the panel and the panel's done button.
    EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonForgeMaterialSlot);
    player.Wait(1s);
    EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "the arrow at the material's slot";
    EXPECT_EQ(PicturesUnderTheArrow(player.Stage()), 0) << "the odds' squares under the arrow at the slot";
    player.Picture("MiniTourCraftSlot");
    TapArrow(player);
    EXPECT_TRUE(PopupShows(player, "The rarer the materials"));
    player.Tap("PanelRarity2");
    player.Frames(kSettle);
    EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonForgeSelectRarity);
    player.Picture("MiniTourCraftRarity");
    TapArrow(player);
  } else {
    EXPECT_TRUE(PopupShows(player, "The rarer the materials"));
  }
  EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonForgeCraft) << "then at the craft button";
  player.Picture("MiniTourCraftButton");
  TapArrow(player);
  ASSERT_TRUE(player.WaitUntil([] { return ArrowAnchor() == TutorialAnchorKind::ButtonBoostFree; }))
      << "then at the free speed-up";
  player.Picture("MiniTourCraftBoost");
  TapArrow(player);
  ASSERT_TRUE(player.WaitUntil([] { return Game::State().Equipment().Count() == 1; })) << "the weapon is made";
  player.Frames(kSettle);
  // The first piece made asks for the game's rating; the player puts it off.
  if (player.Sees("Enjoying the game?")) {
    player.Tap("Later");
    player.Frames(kSettle);
  }
  player.Picture("MiniTourCraftMade");
  EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonWndExit) << "then at the way out";
  TapArrow(player);
  player.Wait(1s);

  // The second stage: the hero, the weapon's slot, the new weapon and its information.
  EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonHero);
  EXPECT_TRUE(PopupShows(player, "Your new weapon is ready"));
  player.Picture("MiniTourCraftHero");
  TapArrow(player);
  EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonWeaponSlot);
  player.Picture("MiniTourCraftSlotOnDoll");
  TapArrow(player);
  ASSERT_TRUE(ShownTab<Equipment_ItemsTab>(player));
  ASSERT_TRUE(player.WaitUntil([] { return ArrowShown(); })) << "then at the new weapon";
  EXPECT_EQ(Arrow()->Target()->Name(), "Frame");
  player.Picture("MiniTourCraftPiece");
  TapArrow(player);
  ASSERT_TRUE(ShownTab<Equipment_ItemInfoTab>(player));
  auto lock = TutorialLockImage::ExistingInstance();
  ASSERT_TRUE(lock && lock->IsLocked());
  player.Picture("MiniTourCraftInfo");
  TapLock(player);
  EXPECT_FALSE(lock->IsLocked());
  EXPECT_EQ(player.CallsOf("SetTutorialProgressEx"), 1) << "the craft's mark, once for both stages";
}

TEST_P(MiniToursJourney, TheWorkshopLeadsToTheInlayAnOwnedPiecesCategoryAndThatPiece) {
  Player player = Start();
  MarkDone(player, {MiniTutorialKind::ForgeFuse, MiniTutorialKind::ForgeCraft});
  OpenBuilding(player, BuildingType::Workshop);
  EXPECT_TRUE(PopupShows(player, "Gems make your equipment stronger"));
  ASSERT_TRUE(ArrowShown()) << "the building's page points at the inlay's tab";
  player.Frames(kSettle);
  {
    // On a PC the page leaves no clear room beside its catalogue of gems: the popup still covers none of its texts.
    const auto info = ShownTab<GeneralInfoTab>(player);
    ASSERT_TRUE(info);
    EXPECT_EQ(TitleAndPageTextsUnderThePopup(player, &info->Object()), std::vector<std::string>{})
        << "the popup covers these texts of the title and the building's page";
    EXPECT_FALSE(PopupOver(Arrow()->_image->Object()));
  }
  player.Picture("MiniTourWorkshop");
  TapArrow(player);
  ASSERT_TRUE(ShownTab<Workshop_InlayTab>(player));
  EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonEquipmentCategory) << "then at an owned piece's category";
  player.Picture("MiniTourWorkshopCategory");
  TapArrow(player);
  ASSERT_TRUE(player.WaitUntil([] {
    return ArrowShown() && Arrow()->Target()->GetComponentInParent<Equipment_ItemWidget>(engine::Inactive::Include);
  })) << "then at the first piece, not "
      << (ArrowShown() ? Arrow()->Target()->Path() : std::string("nothing"));
  player.Picture("MiniTourWorkshopPiece");
  TapArrow(player);
  ASSERT_TRUE(ShownTab<Equipment_ItemInfoTab>(player));
  auto lock = TutorialLockImage::ExistingInstance();
  ASSERT_TRUE(lock && lock->IsLocked()) << "the piece's information is explained over a lock";
  EXPECT_TRUE(PopupShows(player, "bonuses and its gem slots"));
  player.Picture("MiniTourWorkshopInfo");
  TapLock(player);
  EXPECT_FALSE(lock->IsLocked());
  EXPECT_EQ(player.CallsOf("SetTutorialProgressEx"), 1);
}

// The VIP tour: the card held is used, the level-up window points at the bonuses, the status tells of the levels and
// points at the window's close, by which the tour ends, where the status's words stood with nothing to tap. The
// arrow hides none of the words, bars or icons beside what it points at: at the close it lay over the points' bar.
TEST_P(MiniToursJourney, TheVipTourLeadsToTheStatusAndOutByTheClose) {
  Player player = Start();
  SetCounts(Server(), player, {{"CardVipTime_1d", 1}});
  ASSERT_TRUE(TutorialManager::Current());
  TutorialManager::Current()->TryStartMiniTutorial(MiniTutorialKind::VipStatus);
  player.Wait(2s);
  ASSERT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonVipInfo) << "the level-up window points at the bonuses";
  EXPECT_EQ(CoveredTexts(player), std::vector<std::string>{}) << "the arrow at the bonuses covers these";
  player.Picture("MiniTourVipLevelUp");
  TapArrow(player);
  player.Wait(1s);
  ASSERT_TRUE(PopupShows(player, "Every VIP level adds bonuses"));
  EXPECT_EQ(ArrowAnchor(), TutorialAnchorKind::ButtonWndExit) << "the status's words leave nothing to tap";
  EXPECT_EQ(PicturesUnderTheArrow(player.Stage()), 0) << "the VIP points' bar under the arrow at the close";
  player.Picture("MiniTourVipStatus");
  TapArrow(player);
  player.Wait(1s);
  EXPECT_FALSE(player.Screens()->HasWindowActiveController()) << "the close shut the status";
  EXPECT_FALSE(PopupShows(player, "Every VIP level adds bonuses"));
  EXPECT_FALSE(ArrowShown());
}

ORBISK_JOURNEY_KINDS(MiniToursJourney);

}  // namespace
}  // namespace orbisk::journeys
