// The workshop, reached from its building in the city: four gems fuse over the timer and for gold, three cannot, a
// rarity the workshop does not allow yet is refused with its reason, a long fusion is sped up with a card, and a
// relic gem is taken apart; on a phone a hundred relic fragments fuse into their gem and ninety-nine cannot; the
// inlay leads to the pieces of a kind.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "journeys/support/picture_shape.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/shown_screen.h"
#include "journeys/tutorial_arrow_sight.h"
#include "journeys/word_fit.h"
#include "sandbox/city_works.h"
#include "sandbox/forge_and_workshop.h"
#include "sandbox/inventory.h"
#include "screens/city/workshop_general_info_standalone_tab.h"
#include "screens/hero/equipment_items_tab.h"
#include "screens/hero/workshop_cache_tabs.h"
#include "screens/hero/workshop_fuse_gems_tab.h"
#include "screens/hero/workshop_inlay_tabs.h"
#include "state/client_city_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/generic_item_gem_widget.h"
#include "ui/widgets/game/workshop_type_separator_item.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class WorkshopJourney : public Journey {
 protected:
  Player Start() {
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

  static void OpenWorkshopTab(Player& player, const std::string& tab) {
    TapPlace(player, Game::State().City().GetCellId(BuildingType::Workshop).value());
    player.Wait(std::chrono::seconds(2));
    player.Tap(tab);
    player.Frames(kSettle);
  }

  static std::uint64_t Held(const std::string& id) { return Game::State().Inventory().Get(id); }

  void Give(Player& player, const std::string& id, std::int64_t count) {
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      InventoryItems changed;
      sandbox::ChangeInventory(owner, id, count, world.Now(), changed);
      pushes.Push<sandbox::push::InventoryChanged>(changed);
    });
    player.Frames(kSettle);
  }

  // The PC's pieces beside the gems: each row shown holds its own texts, and no row reaches into the next nor stands
  // farther from it than the list's spacing.
  static void ExpectSideRowsApart(Player& player) {
    auto pc = ShownScreen<Workshop_FuseGemsStandaloneTab>(player);
    ASSERT_TRUE(pc && pc->_equipmentInfiniteScroll && pc->_equipmentInfiniteScroll->content);
    std::vector<Rect> rows;
    const auto& content = *pc->_equipmentInfiniteScroll->content;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
      const auto& row = content.ChildAt(i);
      if (!row.ActiveInHierarchy()) continue;
      const Rect box = row.Transform().WorldRect();
      for (const auto& text : row.GetComponentsInChildren<engine::ui::Text>()) {
        if (!text || text->GetText().empty()) continue;
        const Rect inner = text->Object().Transform().WorldRect();
        EXPECT_GE(inner.y + 1, box.y) << "\"" << text->GetText() << "\" below its row";
        EXPECT_LE(inner.y + inner.height, box.y + box.height + 1) << "\"" << text->GetText() << "\" above its row";
      }
      rows.push_back(box);
    }
    ASSERT_FALSE(rows.empty());
    std::ranges::sort(rows, {}, [](const Rect& box) { return -box.y; });
    const float spacing = pc->_equipmentInfiniteScroll->spacing *
                          (content.Transform().WorldRect().width / content.Transform().LocalRect().width);
    for (std::size_t i = 1; i < rows.size(); ++i) {
      EXPECT_LE(rows[i].y + rows[i].height, rows[i - 1].y + 1) << "row " << i << " reaches into the one above";
      EXPECT_GE(rows[i].y + rows[i].height, rows[i - 1].y - spacing - 1) << "a gap above row " << i;
    }
  }

  // The PC's pieces beside the gems show what the list holds: each view in its place is of its row's kind and holds
  // that row's piece, and no view outside those placed shows in the list.
  static void ExpectSideRowsMatch(Player& player) {
    auto pc = ShownScreen<Workshop_FuseGemsStandaloneTab>(player);
    ASSERT_TRUE(pc && pc->_equipmentInfiniteScroll && pc->_equipmentInfiniteScroll->content);
    const auto& list = *pc->_equipmentInfiniteScroll;
    std::size_t placed = 0;
    for (const auto& info : list.VisibleObjs()) {
      ASSERT_TRUE(info.obj);
      ASSERT_LT(static_cast<std::size_t>(info.index), pc->Items().size());
      const auto& row = pc->Items()[static_cast<std::size_t>(info.index)];
      const auto separator = info.obj->GetComponent<WorkshopTypeSeparatorItem>();
      const auto card = info.obj->GetComponent<WorkshopEquipmentItemWidget>();
      if (std::holds_alternative<EquipmentKind>(row)) {
        EXPECT_TRUE(separator && !card) << "row " << info.index << " is a kind's heading";
      } else {
        ASSERT_TRUE(card && !separator) << "row " << info.index << " is a piece";
        EXPECT_TRUE(card->Item().Get() == std::get<Ref<EquipmentItem>>(row).Get()) << "row " << info.index;
      }
      if (info.obj->ActiveInHierarchy()) ++placed;
    }
    std::size_t shown = 0;
    const auto& content = *list.content;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) shown += content.ChildAt(i).ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, placed) << "a view no row holds shows in the list";
  }

  static void Pick(Player& player, const Ref<InventoryItem>& gem) {
    ShownScreen<Workshop_FuseGemsTab>(player)->SelectGem(gem);
    player.Frames(kSettle);
  }
};

TEST_P(WorkshopJourney, GemsFuseOverTheTimerAndForGoldUpToTheWorkshopsRarityAndARelicIsTakenApart) {
  Player player = Start();
  OpenWorkshopTab(player, "Fusion");
  auto tab = ShownScreen<Workshop_FuseGemsTab>(player);
  ASSERT_TRUE(tab);
  // The best first: six simple rubies weigh the most, and they are picked.
  ASSERT_TRUE(tab->Selected());
  EXPECT_EQ(tab->Selected()->Itemid.Value(), "Gem11_1");
  EXPECT_EQ(tab->SelectedGemState(), SelectedGemsState::SelectedCanFuse);
  EXPECT_NE(tab->FuseSilverCost(), "0");
  if (GetParam() == BuildKind::Pc) {
    // Beside the gems, the pieces held under their kinds.
    auto pc = ShownScreen<Workshop_FuseGemsStandaloneTab>(player);
    ASSERT_TRUE(pc);
    ASSERT_TRUE(pc->HaveItems());
    EXPECT_TRUE(player.Sees("Armour")) << "a kind's heading";
    EXPECT_TRUE(player.Sees("Iron armour"));
  }
  player.Picture("WorkshopFusion");

  // Three simple topazes cannot fuse; four usual sapphires would make a rarity the first workshop does not allow.
  Give(player, "Gem14_1", 1);
  Pick(player, Game::State().Inventory().GetEx("Gem14_1"));
  EXPECT_EQ(tab->SelectedGemState(), SelectedGemsState::SelectedButNotEnouch);
  EXPECT_FALSE(tab->IsFuseButtonInteractable());
  EXPECT_EQ(tab->FuseTime(), "0");
  if (GetParam() == BuildKind::Pc) ExpectSideRowsApart(player);
  player.Picture("WorkshopFusionTooFew");
  Pick(player, Game::State().Inventory().GetEx("Gem12_2"));
  EXPECT_EQ(tab->SelectedGemState(), SelectedGemsState::NotEnouchBuildingLevel);
  EXPECT_TRUE(player.Sees("Fusing into"));
  // The rarity's name keeps its own colour in the red warning: a label's colour tints the colours of its words, so
  // the label draws in the text's colour and the warning is red in its words.
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!text->Object().ActiveInHierarchy() || text->GetText().find("Fusing into") == std::string::npos) continue;
    const engine::Color tint = text->GetColor();
    EXPECT_GT(std::min({tint.r, tint.g, tint.b}), 0.8f) << "the warning's label tints the rarity's name";
  }
  player.Tap("FuseGems");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The workshop cannot fuse gems into this rarity yet."));
  player.Picture("WorkshopFusionRefused");
  player.Tap("Ok");
  player.Frames(kSettle);
  EXPECT_EQ(Held("Gem12_2"), 4u);

  // Four simple rubies fuse over the timer, which is short enough to finish for free; when it ends the rubies stay
  // picked with what is left of them.
  Pick(player, Game::State().Inventory().GetEx("Gem11_1"));
  if (GetParam() == BuildKind::Pc) ExpectSideRowsApart(player);
  player.Tap("FuseGems");
  // Right after Fuse, and once the fusion's push has come, the pieces beside the gems keep their rows.
  if (GetParam() == BuildKind::Pc) ExpectSideRowsApart(player);
  player.Frames(kSettle);
  if (GetParam() == BuildKind::Pc) ExpectSideRowsApart(player);
  EXPECT_EQ(tab->SelectedGemState(), SelectedGemsState::InFuse);
  EXPECT_TRUE(tab->FuseProcess());
  player.Picture("WorkshopFusing");
  player.Tap("Free");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("FreeBoostTimer"), 1);
  EXPECT_FALSE(tab->FuseProcess());
  EXPECT_EQ(Held("Gem11_2"), 1u);
  ASSERT_TRUE(tab->Selected());
  EXPECT_EQ(tab->Selected()->Itemid.Value(), "Gem11_1");
  EXPECT_EQ(tab->SelectedGemState(), SelectedGemsState::SelectedButNotEnouch);

  // Two more, and four fuse at once for gold.
  Give(player, "Gem11_1", 2);
  Pick(player, Game::State().Inventory().GetEx("Gem11_1"));
  player.Tap("FuseForGold");
  player.Frames(kSettle);
  EXPECT_EQ(Held("Gem11_1"), 0u);
  EXPECT_EQ(Held("Gem11_2"), 2u);

  // A relic gem is taken apart into fragments of its own, after a question.
  Pick(player, Game::State().Inventory().GetEx("Gem21_1"));
  EXPECT_TRUE(tab->CanDismantle());
  EXPECT_FALSE(tab->IsCanFuseForGold);
  const auto fragments = Held("FragmentGem21_1");
  player.Tap("TakeRelicApart");
  player.Frames(kSettle);
  player.Picture("WorkshopTakeRelicApart");
  player.Tap("Yes");
  player.Frames(kSettle);
  EXPECT_EQ(Held("Gem21_1"), 1u);
  EXPECT_EQ(Held("FragmentGem21_1"), fragments + 50);
}

// A fusion into an epic gem takes longer than the free window: its timer offers the speed-ups, and a card from them
// ends it.
// The gem list's rarity sorts are drawn at one size, the chosen one too, each with room beside it in its button: on
// the phone "Common" was shrunk below the others and "Legendary" ran to its button's edges.
TEST_P(WorkshopJourney, TheGemSortsNameTheirRaritiesAlikeWithRoomBeside) {
  Player player = Start();
  OpenWorkshopTab(player, "Fusion");
  const float size = FitOf(player, "Epic").fontSize;
  ASSERT_GT(size, 0.0f);
  for (const char* word : {"Best", "Common", "Usual", "Unusual", "Rare", "Epic", "Legendary"}) {
    const WordFit fit = FitOf(player, word);
    EXPECT_EQ(fit.fontSize, size) << word << " is drawn at another size";
    EXPECT_GE(fit.sideRoom, 0.1f) << word << " runs to its button's edges";
  }
  player.Picture("WorkshopGemSorts");
}

// On a PC the fusion's column and the pieces beside it keep their places whichever gem is picked: the texts of the
// gem, its hints and its prices are wrapped or cut within the column, never widening it.
TEST_P(WorkshopJourney, TheFusionColumnKeepsItsPlaceWhicheverGemIsPicked) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the phone shows the fusion alone";
  Player player = Start();
  Give(player, "Gem14_1", 1);
  OpenWorkshopTab(player, "Fusion");
  auto pc = ShownScreen<Workshop_FuseGemsStandaloneTab>(player);
  ASSERT_TRUE(pc && pc->Object().ChildCount() >= 2);
  const auto columns = [&] {
    return std::pair{pc->Object().ChildAt(0).Transform().WorldRect(), pc->Object().ChildAt(1).Transform().WorldRect()};
  };
  const auto [fusion, pieces] = columns();
  for (const char* gem : {"Gem14_1", "Gem12_2", "Gem21_1", "Gem11_1"}) {
    Pick(player, Game::State().Inventory().GetEx(gem));
    const auto [fusionNow, piecesNow] = columns();
    EXPECT_NEAR(fusionNow.x, fusion.x, 0.5f) << gem;
    EXPECT_NEAR(fusionNow.width, fusion.width, 0.5f) << gem;
    EXPECT_NEAR(piecesNow.x, pieces.x, 0.5f) << gem;
  }
}

TEST_P(WorkshopJourney, AFusionLongerThanTheFreeWindowIsSpedUpWithACard) {
  Player player = Start();
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    // Three levels of the research that lets the workshop fuse rarer gems: up to epic.
    sandbox::LearnResearch(owner, world.GameData().Bundle(), "Tech503", 3, pushes);
    InventoryItems changed;
    sandbox::ChangeInventory(owner, "Silver", 20'000, world.Now(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  player.Frames(kSettle);
  Give(player, "Gem11_4", 4);
  Give(player, "CardTimeBoost_15m", 1);
  OpenWorkshopTab(player, "Fusion");
  auto tab = ShownScreen<Workshop_FuseGemsTab>(player);
  ASSERT_TRUE(tab);
  Pick(player, Game::State().Inventory().GetEx("Gem11_4"));
  EXPECT_EQ(tab->SelectedGemState(), SelectedGemsState::SelectedCanFuse);
  player.Tap("FuseGems");
  player.Frames(kSettle);
  ASSERT_TRUE(tab->FuseProcess());
  EXPECT_FALSE(player.Sees("Free")) << "more than the free window is left";
  player.Picture("WorkshopFusingLong");
  player.Tap("Speed up");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Speed-up 15 minutes"));
  player.Picture("WorkshopFusionSpeedUps");
  player.TapBeside("Speed-up 15 minutes", "Use");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("BoostTimer"), 1);
  EXPECT_EQ(Held("Gem11_5"), 1u);
  EXPECT_EQ(Held("Gem11_4"), 0u);
}

TEST_P(WorkshopJourney, TheBuildingTabGivesItsOrdersAndOnThePcTheGemsOfARarity) {
  Player player = Start();
  OpenWorkshopTab(player, "Information");
  if (GetParam() == BuildKind::Pc) {
    auto tab = ShownScreen<Workshop_GeneralInfoStandaloneTab>(player);
    ASSERT_TRUE(tab);
    ASSERT_TRUE(tab->HaveItems());
    EXPECT_TRUE(player.Sees("Ruby")) << "a common gem of the catalogue";
    // Each gem's card shows the gem's picture beside its name.
    int cards = 0;
    for (const auto& card : player.Stage().FindObjectsOfType<GenericItemGemWidget>()) {
      if (!card->Object().ActiveInHierarchy()) continue;
      ++cards;
      bool pictured = false;
      for (const auto& icon : card->Object().GetComponentsInChildren<Icon>())
        pictured = pictured || (icon->Object().ActiveInHierarchy() && icon->Picture());
      EXPECT_TRUE(pictured) << card->Name();
    }
    EXPECT_GE(cards, 1);
    player.Picture("WorkshopGemCatalogue");
    player.Tap("GemLevel6");
    player.Frames(kSettle);
    EXPECT_EQ(tab->Filter(), 5);
    EXPECT_TRUE(player.Sees("Ruby")) << "at its highest rarity";
  }
  // The rarest gem that fusing makes reads as rarities' names, not their numbers.
  bool rarityShown = false;
  for (const auto& row : player.Stage().FindObjectsOfType<BoostItemWidget>()) {
    if (!row->Object().ActiveInHierarchy() || row->BoostName() != "Highest gem rarity to fuse") continue;
    rarityShown = true;
    const std::string value = row->ProgressStringValue();
    EXPECT_TRUE(std::ranges::none_of(value, [](char c) { return c >= '0' && c <= '9'; })) << value;
    EXPECT_TRUE(player.Sees(value)) << value;
  }
  EXPECT_TRUE(rarityShown);
  // The orders lie inside the window, uncovered: the upgrade starts.
  player.Tap("Upgrade");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("Upgrade"), 1);
}

TEST_P(WorkshopJourney, AHundredRelicFragmentsFuseIntoTheirGem) {
  if (GetParam() == BuildKind::Pc) GTEST_SKIP() << "the PC's workshop holds the stash in place of the fragments";
  Player player = Start();
  OpenWorkshopTab(player, "Relic fragments");
  auto tab = ShownScreen<Workshop_RelicsFragments>(player);
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->Listed().size(), 2u);
  tab->SelectItem("FragmentGem22_2");
  player.Frames(kSettle);
  EXPECT_TRUE(tab->IsHaveFirstFragment);
  EXPECT_FALSE(tab->IsCanFuse);
  Give(player, "FragmentGem22_2", 39);
  EXPECT_EQ(Held("FragmentGem22_2"), 99u);
  EXPECT_FALSE(tab->IsCanFuse) << "ninety-nine";
  Give(player, "FragmentGem22_2", 1);
  EXPECT_TRUE(tab->IsCanFuse) << "a hundred";
  EXPECT_TRUE(tab->IsHaveSecondFragment);
  player.Picture("WorkshopFragments");
  player.Tap("FuseFragments");
  player.Frames(kSettle);
  EXPECT_EQ(Held("FragmentGem22_2"), 0u);
  EXPECT_EQ(Held("Gem22_2"), 1u);
  EXPECT_FALSE(tab->IsHaveFirstFragment) << "the stack is gone";
  ASSERT_EQ(tab->Listed().size(), 1u);
  // The place of the picked fragments shows the lock alone, not the lock over the gone stack's picture.
  int pictures = 0, locks = 0;
  for (const auto& icon : tab->Object().GetComponentsInChildren<Icon>()) {
    if (!icon->IsActiveAndEnabled()) continue;
    if (icon->SpriteName() == "icon_lock") {
      ++locks;
      for (const auto& beside : icon->Object().Parent()->GetComponentsInChildren<Icon>())
        if (beside.Get() != icon.Get() && beside->IsActiveAndEnabled() && beside->Picture()) ++pictures;
    }
  }
  EXPECT_EQ(locks, 1);
  EXPECT_EQ(pictures, 0) << "the lock lies over the fused fragments' picture";
}

TEST_P(WorkshopJourney, TheInlayLeadsToThePiecesOfAKind) {
  Player player = Start();
  OpenWorkshopTab(player, "Inlay");
  if (GetParam() == BuildKind::Phone) {
    ASSERT_TRUE(ShownScreen<Workshop_InlayTab>(player));
    EXPECT_EQ(Describe(PicturesOutOfShape(player.Stage())), "") << "pictures drawn out of their shape";
    player.Picture("WorkshopInlay");
    // Each kind's card holds its picture and its name, and takes a tap on its name too: the armour's is tapped there.
    ScreenReader reader(player.Stage());
    std::optional<ShownText> name;
    for (const auto& text : reader.Texts())
      if (text.text == "Armour") name = text;
    ASSERT_TRUE(name);
    std::string why;
    const auto card = reader.Find("InlayArmor", why);
    ASSERT_TRUE(card) << why;
    const auto top = reader.TopAt(name->screen.Center());
    ASSERT_TRUE(top && (top == card->control || top->IsChildOf(*card->control))) << "the name lies on its card";
    // The picture and the name stand in the card's middle, not at its top over an empty foot.
    const auto picture = card->control->GetComponentInChildren<Icon>();
    ASSERT_TRUE(picture);
    const Rect face = Pixels(*card->control), drawn = Pixels(picture->Object());
    EXPECT_NEAR(face.Top() - drawn.Top(), name->screen.y - face.y, 24) << "room above the picture and below the name";
    for (const auto& [upper, lower] : {std::pair{"Helmets", "Boots"}, std::pair{"Boots", "Amulets"}}) {
      std::optional<Rect> a, b;
      for (const auto& text : reader.Texts()) {
        if (text.text == upper) a = text.screen;
        if (text.text == lower) b = text.screen;
      }
      ASSERT_TRUE(a && b);
      EXPECT_LT(a->y - b->y, 340) << upper << " and " << lower << ": the cards stand close, one under another";
    }
    engine::InputInjector(player.Stage()).Tap(name->screen.Center());
    player.Frames(kSettle);
    auto list = ShownScreen<Equipment_ItemsTab>(player);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Kind(), EquipmentKind::Armor);
    return;
  }
  auto tab = ShownScreen<Workshop_InlayStandaloneTab>(player);
  ASSERT_TRUE(tab);
  ASSERT_FALSE(tab->Items().empty());
  EXPECT_TRUE(std::holds_alternative<EquipmentKind>(tab->Items().front()));
  // Each piece's boosts and its set's stand side by side under headings on one line, as many boosts as either has.
  std::vector<Rect> pieces, sets;
  for (const auto& text : ScreenReader(player.Stage()).Texts()) {
    if (text.text == "Piece") pieces.push_back(text.screen);
    if (text.text == "Set") sets.push_back(text.screen);
  }
  ASSERT_FALSE(pieces.empty());
  ASSERT_EQ(pieces.size(), sets.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_NEAR(pieces[i].y, sets[i].y, 1) << "the headings of row " << i;
  player.Picture("WorkshopInlay");
  player.Tap("Filter2");
  player.Frames(kSettle);
  EXPECT_EQ(tab->Filter(), static_cast<std::int32_t>(EquipmentKind::Armor));
  ASSERT_FALSE(tab->Items().empty());
  EXPECT_EQ(std::get<EquipmentKind>(tab->Items().front()), EquipmentKind::Armor);
  player.Tap("Filter1");
  player.Frames(kSettle);
  EXPECT_FALSE(tab->AnyEquipmentAvailable()) << "no helmet";
  player.Picture("WorkshopInlayEmpty");
}

// On the PC the pieces beside the gems keep their rows through everything the tab does: many pieces of every kind
// scrolled to their middle, gems of several kinds and rarities picked, a fusion started and ended while the list
// shows, and gems that come meanwhile.
TEST_P(WorkshopJourney, ThePiecesBesideTheGemsKeepTheirRowsThroughAFusion) {
  if (GetParam() == BuildKind::Phone) GTEST_SKIP() << "the phone's fusion has no pieces beside it";
  Player player = Start();
  OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    EquipmentInventoryDelta delta;
    for (int tier = 1; tier <= 3; ++tier) {
      for (int place = 1; place <= 7; ++place) {
        auto piece = MakeRef<EquipmentItem>();
        piece->UID = MakeRef<EquipmentItemUid>();
        piece->UID->Uid = owner.Account.Id * 1000 + tier * 10 + place;
        piece->EquipmentDescriptorWithLevelCroppedId =
            "Equipment" + std::to_string(1010 + 10 * tier + place) + "_" + std::to_string(1 + (tier + place) % 3);
        owner.State->EquipmentInventory->EquipmentItem.push_back(piece);
        auto added = MakeRef<EquipmentItemDelta>();
        added->Item = MakeRef<EquipmentItem>(*piece);
        added->Action = EquipmentAction::Added;
        delta.Delta.push_back(added);
      }
    }
    pushes.Push<sandbox::push::EquipmentInventoryChanged>(delta);
  });
  player.Frames(kSettle);
  Give(player, "Gem13_1", 5);
  Give(player, "Gem14_3", 2);
  OpenWorkshopTab(player, "Fusion");
  auto pc = ShownScreen<Workshop_FuseGemsStandaloneTab>(player);
  ASSERT_TRUE(pc);
  ASSERT_GT(pc->Items().size(), 20u);
  ExpectSideRowsMatch(player);
  ExpectSideRowsApart(player);
  for (const float at : {0.5f, 0.2f}) {
    pc->_equipmentInfiniteScroll->SetVerticalNormalizedPosition(at);
    player.Frames(kSettle);
    ExpectSideRowsMatch(player);
    ExpectSideRowsApart(player);
  }
  Pick(player, Game::State().Inventory().GetEx("Gem14_3"));
  Pick(player, Game::State().Inventory().GetEx("Gem13_1"));
  ExpectSideRowsMatch(player);
  player.Tap("FuseGems");
  player.Frames(kSettle);
  ASSERT_TRUE(pc->FuseProcess());
  ExpectSideRowsMatch(player);
  ExpectSideRowsApart(player);
  Give(player, "Gem12_1", 3);
  ExpectSideRowsMatch(player);
  player.Tap("Free");
  player.Frames(kSettle);
  ASSERT_FALSE(pc->FuseProcess());
  ExpectSideRowsMatch(player);
  ExpectSideRowsApart(player);
  pc->_equipmentInfiniteScroll->SetVerticalNormalizedPosition(0);
  player.Frames(kSettle);
  ExpectSideRowsMatch(player);
  ExpectSideRowsApart(player);
  player.Picture("WorkshopFusionManyPieces");

  // A piece's page opened from the middle of the list and closed again: the tab, shown anew, lists its rows again in
  // the views it made before.
  pc->_equipmentInfiniteScroll->SetVerticalNormalizedPosition(0.5f);
  player.Frames(kSettle);
  engine::Handle<WorkshopEquipmentItemWidget> opened;
  for (const auto& info : pc->_equipmentInfiniteScroll->VisibleObjs()) {
    opened = info.obj->GetComponent<WorkshopEquipmentItemWidget>();
    if (opened) break;
  }
  ASSERT_TRUE(opened);
  opened->OpenEquipmentInfo();
  player.Frames(kSettle);
  ASSERT_FALSE(ShownScreen<Workshop_FuseGemsStandaloneTab>(player)) << "the piece's page covers the workshop";
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  pc = ShownScreen<Workshop_FuseGemsStandaloneTab>(player);
  ASSERT_TRUE(pc);
  ExpectSideRowsMatch(player);
  ExpectSideRowsApart(player);
  for (const float at : {0.5f, 1.0f, 0.1f}) {
    pc->_equipmentInfiniteScroll->SetVerticalNormalizedPosition(at);
    player.Frames(kSettle);
    ExpectSideRowsMatch(player);
    ExpectSideRowsApart(player);
  }
}

// Gems fused over a rewritten reply: the client neither crashes nor hangs, and it is in its city again once the
// server behaves.
TEST_P(WorkshopJourney, AFusionOverARewrittenReplyLeavesTheClientStanding) {
  Player player = Start();
  TolerateHostileServer();
  OpenWorkshopTab(player, "Fusion");
  auto tab = ShownScreen<Workshop_FuseGemsTab>(player);
  ASSERT_TRUE(tab && tab->Selected());
  ASSERT_EQ(tab->SelectedGemState(), SelectedGemsState::SelectedCanFuse);
  const auto rewritten = UnderRewrittenReplies(Server(), player, 0x6E35, [&] { player.Tap("FuseGems"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Fusion"));
  EXPECT_TRUE(rewritten.contains("FuseGems"));
  EXPECT_TRUE(BackInTheCity(Server(), player));
}

ORBISK_JOURNEY_KINDS(WorkshopJourney);

}  // namespace
}  // namespace orbisk::journeys
