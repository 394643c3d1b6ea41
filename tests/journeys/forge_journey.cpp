// The forge, in a city given a forge and a workshop: its materials sorted by a rarity (a second press reverses), a
// material picked at a rarity, four combined into one of the next rarity, and the empty list once none is held; its
// stock in three sub-tabs; the main menu's entry before and after the forge stands.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "journeys/hero_gear.h"
#include "journeys/home_city.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "journeys/support/picture_shape.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/text_fit.h"
#include "journeys/tutorial_arrow_sight.h"
#include "journeys/word_fit.h"
#include "model/localization/localization_terms.h"
#include "sandbox/city_works.h"
#include "sandbox/forge_and_workshop.h"
#include "sandbox/hero_outfit.h"
#include "sandbox/inventory.h"
#include "sandbox/timer_book.h"
#include "screens/hero/equipment_item_info_tab.h"
#include "screens/hero/forge_craft_tab.h"
#include "screens/hero/forge_equipment_tab.h"
#include "screens/hero/forge_materials_tab.h"
#include "screens/hero/forge_sets_tab.h"
#include "screens/hero/forge_stock_tab.h"
#include "screens/quests/quest_info_tab.h"
#include "screens/quests/quest_screens.h"
#include "state/client_city_manager.h"
#include "state/client_equipment.h"
#include "state/client_forge_queue.h"
#include "state/client_inventory.h"
#include "state/client_notification_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/widgets/game/generic_item_list_widget.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;
constexpr int kSettle = 12;

class ForgeJourney : public Journey {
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

  static void OpenForgeTab(Player& player, const std::string& tab) {
    TapPlace(player, Game::State().City().GetCellId(BuildingType::Forge).value());
    player.Wait(2s);
    player.Tap(tab);
    player.Frames(kSettle);
  }

  // The count beside the name of the material's row in the list, as shown; "" without a row.
  static std::string RowCount(const Forge_MaterialsTab& tab, std::string_view material) {
    for (const auto& row : tab.Object().GetComponentsInChildren<GenericItemListWidget>())
      if (row->Item() && row->Item()->CroppedId() == material) return row->HaveCount();
    return {};
  }

  static std::vector<std::string> Kinds(const std::vector<Ref<InventoryItem>>& entries) {
    std::vector<std::string> kinds;
    for (const auto& entry : entries) kinds.emplace_back(ItemId(entry->Itemid).CroppedId());
    return kinds;
  }
};

TEST_P(ForgeJourney, MaterialsAreSortedBothWaysAndFourCombineIntoOne) {
  Player player = Start();
  OpenForgeTab(player, "Materials");
  auto tab = ShownScreen<Forge_MaterialsTab>(player);
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->Entries().size(), 8u);
  // The best first: nine simple rough hides weigh the most, and their rarity is picked with them.
  EXPECT_EQ(Kinds(tab->Entries()).front(), "Material1");
  ASSERT_TRUE(tab->Selected());
  EXPECT_EQ(tab->Selected()->Itemid.Value(), "Material1_1");
  EXPECT_EQ(tab->CombineState(), 3);
  // On the PC the recipes that use the picked material are listed beside it.
  if (GetParam() == BuildKind::Pc) EXPECT_TRUE(player.Sees("Iron boots")) << "a recipe using rough hide";
  // The recipes' ingredients name themselves at the small size at least, a long name on two lines.
  for (const SizedText& text : ScreenReader(player.Stage()).TextsSmallerThan(30))
    ADD_FAILURE() << "\"" << text.text << "\" drawn at " << text.size << " (" << text.path << ")";
  player.Picture("ForgeMaterials");
  // The sort buttons name the rarities as the combine's lines do.
  EXPECT_TRUE(player.Sees("Common"));
  EXPECT_FALSE(player.Sees("Simple"));
  // The long ones are drawn as large as the short ones, with a margin inside their buttons.
  for (const char* word : {"Common", "Unusual", "Legendary"}) {
    const WordFit fit = FitOf(player, word);
    EXPECT_EQ(fit.fontSize, FitOf(player, "Epic").fontSize) << word << " is squeezed to fill its button";
    EXPECT_GE(fit.sideRoom, 0.1f) << word << " runs to its button's edges";
  }
  EXPECT_EQ(RowCount(*tab, "Material1"), "9");

  // The best sort left the simple rarity chosen, so its button reverses at once; the usual rarity sorts anew, and a
  // second press of it reverses.
  EXPECT_EQ(tab->RarityFilter(), 1);
  player.Tap("SortBy2");
  player.Frames(kSettle);
  EXPECT_EQ(tab->RarityFilter(), 2);
  EXPECT_FALSE(tab->ReverseFilter());
  const auto sorted = Kinds(tab->Entries());
  EXPECT_EQ(sorted.front(), "Material3") << "four usual iron scraps";
  player.Tap("SortBy2");
  player.Frames(kSettle);
  EXPECT_TRUE(tab->ReverseFilter());
  EXPECT_EQ(Kinds(tab->Entries()), std::vector<std::string>(sorted.rbegin(), sorted.rend()));
  player.Picture("ForgeMaterialsReversed");
  player.Tap("SortBy3");
  player.Frames(kSettle);
  EXPECT_FALSE(tab->ReverseFilter());

  // Four simple hides become one usual hide.
  tab->SelectMaterial(Game::State().Inventory().GetEx("Material1_1"));
  player.Frames(kSettle);
  player.Tap("Combine");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CombineMaterials"), 1);
  EXPECT_EQ(Game::State().Inventory().Get("Material1_1"), 5u);
  EXPECT_EQ(Game::State().Inventory().Get("Material1_2"), 1u);
  EXPECT_EQ(RowCount(*tab, "Material1"), "5") << "the row counts what is held after the combine";
  player.Picture("ForgeMaterialsCombined");

  // A push of silver alone is not looked at; one that holds a material with the silver is.
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    InventoryItems changed;
    sandbox::ChangeInventory(owner, "Silver", 100, world.Now(), changed);
    sandbox::ChangeInventory(owner, "Material1_1", 3, world.Now(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  player.Frames(kSettle);
  ASSERT_TRUE(tab->Selected());
  EXPECT_EQ(tab->Selected()->Count, 8u) << "the pick follows the push";
  EXPECT_EQ(RowCount(*tab, "Material1"), "8");

  // Three left of a kind: the combine asks for more.
  tab->SelectMaterial(Game::State().Inventory().GetEx("Material4_1"));
  player.Frames(kSettle);
  EXPECT_EQ(tab->CombineState(), 1);
  EXPECT_FALSE(tab->IsCombineButtonInteractable());
}

// A toast that comes while the forge is open shows over it at once and leaves the Combine at the window's foot
// its tap: at a phone's foot the toast lay over the button and took it.
TEST_P(ForgeJourney, TheCombineTakesItsTapWhileAToastShows) {
  Player player = Start();
  OpenForgeTab(player, "Materials");
  auto tab = ShownScreen<Forge_MaterialsTab>(player);
  ASSERT_TRUE(tab);
  tab->SelectMaterial(Game::State().Inventory().GetEx("Material1_1"));
  player.Frames(kSettle);
  // A reward's toast, the tallest, with a card.
  Game::State().NotificationManager().ShowCustomRewardNotification(NotificationEvent::LootChestOpened,
                                                                   {Game::State().Inventory().GetEx("Material1_1")});
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Reward:")) << "the toast waits for the window to close";
  player.Tap("Combine");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CombineMaterials"), 1);
  player.Picture("ForgeCombineUnderAToast");
}

TEST_P(ForgeJourney, WithoutMaterialsTheListIsEmptyAndPicksNothing) {
  Player player = Start();
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    InventoryItems changed;
    for (const auto& item : owner.State->Inventory->Items)
      if (item && ItemId(item->Itemid).Kind() == ItemKind::Material && item->Count > 0)
        sandbox::ChangeInventory(owner, std::string(item->Itemid.Value()), -static_cast<std::int64_t>(item->Count),
                                 world.Now(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  OpenForgeTab(player, "Materials");
  auto tab = ShownScreen<Forge_MaterialsTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_FALSE(tab->HaveMaterials());
  EXPECT_FALSE(tab->Selected());
  EXPECT_TRUE(player.Sees("You hold no materials. Invaders, quests and the materials chests give them."));
  EXPECT_FALSE(tab->IsCombineButtonInteractable());
  EXPECT_EQ(tab->CombineState(), 0);
  player.Picture("ForgeMaterialsEmpty");
}

TEST_P(ForgeJourney, TheStockShowsPiecesMaterialsAndSets) {
  Player player = Start();
  OpenForgeTab(player, "Stock");
  auto tab = ShownScreen<Forge_StockTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->TabType(), Forge_StockTab::StockTabType::Materials);
  EXPECT_FALSE(tab->MaterialsShown().empty());
  player.Picture("ForgeStockMaterials");
  // The new hero's pieces all belong to sets: the equipment sub-tab is empty until the hero gains a greataxe.
  player.Tap("StockEquipment");
  player.Frames(kSettle);
  EXPECT_TRUE(tab->ShowNoEqipment());
  EXPECT_TRUE(player.Sees("You own no piece outside the sets."));
  player.Picture("ForgeStockEquipmentEmpty");
  player.Tap("StockSets");
  player.Frames(kSettle);
  EXPECT_EQ(tab->Pieces().size(), 4u);
  EXPECT_FALSE(tab->ShowNoSets());
  player.Picture("ForgeStockSets");

  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    sandbox::OutfitHero(owner, world.GameData().Bundle(), world.Now(), pushes);
  });
  player.Frames(kSettle);
  player.Tap("StockEquipment");
  player.Frames(kSettle);
  ASSERT_EQ(tab->Pieces().size(), 1u) << "the greataxe";
  EXPECT_TRUE(player.Sees("Iron greataxe"));
  player.Picture("ForgeStockEquipment");
  // A piece's card opens its page.
  player.Tap("CardPicture");
  player.Frames(kSettle);
  EXPECT_TRUE(ShownScreen<Equipment_ItemInfoTab>(player));
}

// Steel armour, tier 2: rough hide, iron scrap and golem core with an iron armour. The forge's research at its second
// level opens the tier; the new hero's level and silver are too low at first.
TEST_P(ForgeJourney, ARecipeIsCraftedAfterEachRefusalAndEndsInAPiece) {
  Player player = Start();
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    sandbox::LearnResearch(owner, world.GameData().Bundle(), sandbox::kForgeResearch, 2, pushes);
  });
  OpenForgeTab(player, "Recipes");
  auto recipes = ShownScreen<Forge_EquipmentTab>(player);
  ASSERT_TRUE(recipes);
  if (GetParam() == BuildKind::Phone) {
    EXPECT_TRUE(recipes->IsInCategory());
    player.Picture("ForgeRecipeCategories");
  }
  player.Tap("CategoryArmor");
  player.Frames(kSettle);
  ASSERT_EQ(recipes->EquipmentData().size(), 2u) << "the iron and the steel armour; tier 3 stays hidden";
  // Each cost's picture stands beside its figure, as a price's does.
  for (const auto& icon : player.Stage().FindObjectsOfType<engine::ui::Image>()) {
    if (!icon->Object().ActiveInHierarchy() || icon->SpriteName() != "48_silver_capacity") continue;
    const auto row = icon->Object().Parent();
    ASSERT_TRUE(row);
    const auto figure = row->GetComponentInChildren<engine::ui::Text>();
    ASSERT_TRUE(figure && figure->CurrentLayout());
    const Rect picture = icon->Object().Transform().WorldRect(), box = figure->Object().Transform().WorldRect();
    const float drawnLeft = box.x + figure->CurrentLayout()->Extent().x * box.width /
                                        std::max(1.0f, figure->Object().Transform().LocalRect().width);
    EXPECT_LT(drawnLeft - picture.Right(), 40) << "the silver's picture stands apart from its figure";
  }
  // The rarities' squares over a recipe's bonuses stand each over its own column of figures.
  int tables = 0;
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!text->Object().ActiveInHierarchy() || text->GetText() != "Bonus by rarity") continue;
    const auto heads = text->Object().Parent();
    const auto recipe = heads ? heads->Parent() : engine::Handle<engine::SceneObject>();
    ASSERT_TRUE(recipe && heads->SiblingIndex() + 1 < recipe->ChildCount());
    for (const auto& bonus : recipe->Child(heads->SiblingIndex() + 1)->Children()) {
      if (!bonus->ActiveSelf()) continue;
      ASSERT_EQ(bonus->ChildCount(), heads->ChildCount());
      for (std::size_t column = 1; column < heads->ChildCount(); ++column)
        EXPECT_NEAR(bonus->Child(column)->Transform().WorldRect().Center().x,
                    heads->Child(column)->Transform().WorldRect().Center().x, 2)
            << "the square of rarity " << column;
      ++tables;
    }
  }
  EXPECT_GT(tables, 0);
  player.Picture("ForgeRecipes");
  if (GetParam() == BuildKind::Phone) {
    // Back returns to the categories, and the category again to its recipes.
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
    EXPECT_TRUE(recipes->IsInCategory());
    player.Tap("CategoryArmor");
    player.Frames(kSettle);
  }
  player.TapBeside("Steel armour", "CraftRecipe");
  player.Frames(kSettle);
  auto craft = ShownScreen<Forge_CraftItemTab>(player);
  ASSERT_TRUE(craft);
  EXPECT_EQ(craft->SlotItems()[0], "Material6_3");
  EXPECT_EQ(craft->SlotItems()[1], "Material1_1");
  EXPECT_EQ(craft->SlotItems()[2], "Material3_2");
  EXPECT_EQ(craft->SlotItems()[3], "Equipment1023_4");
  // Simple 32, usual 16, unusual 8 and the rare armour four times 4: 44.4%, 22.2%, 11.1% and 22.2%.
  EXPECT_EQ(craft->GetRarityCraftPercent(1), "44.4%");
  EXPECT_EQ(craft->GetRarityCraftPercent(4), "22.2%");
  EXPECT_EQ(craft->GetRarityCraftPercent(5), "0%");
  player.Picture("CraftEquipmentItem");
  if (GetParam() == BuildKind::Phone) {
    // The panel of a slot, closed by back with the rarity as it was.
    player.Tap("Slot1");
    player.Frames(kSettle);
    EXPECT_EQ(craft->RarityPanelSlot(), 0);
    EXPECT_TRUE(craft->SelectRarityMode());
    player.Picture("CraftRarityPanel");
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
    EXPECT_EQ(craft->RarityPanelSlot(), -1);
    EXPECT_EQ(craft->SlotItems()[0], "Material6_3");
    EXPECT_EQ(craft->Available("Material6", ItemRarityKind::Unusual), 1u) << "one of the two stays free";
    // A push while the panel is open fills the slots again and closes the panel wholly: back then leaves the screen
    // instead of taking a second piece.
    player.Tap("Slot1");
    player.Frames(kSettle);
    OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      InventoryItems changed;
      sandbox::ChangeInventory(owner, "Material6_3", 1, world.Now(), changed);
      pushes.Push<sandbox::push::InventoryChanged>(changed);
    });
    player.Frames(kSettle);
    EXPECT_EQ(craft->RarityPanelSlot(), -1);
    EXPECT_FALSE(craft->SelectRarityMode());
    EXPECT_EQ(craft->Available("Material6", ItemRarityKind::Unusual), 2u);
    // A simple iron armour picked for the piece's slot: the odds follow it, four times its weight.
    OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
      auto piece = MakeRef<EquipmentItem>();
      piece->UID = MakeRef<EquipmentItemUid>();
      piece->UID->Uid = owner.Account.Id * 100 + 90;
      piece->EquipmentDescriptorWithLevelCroppedId = std::string("Equipment1023_1");
      owner.State->EquipmentInventory->EquipmentItem.push_back(piece);
      EquipmentInventoryDelta delta;
      auto added = MakeRef<EquipmentItemDelta>();
      added->Item = MakeRef<EquipmentItem>(*piece);
      added->Action = EquipmentAction::Added;
      delta.Delta.push_back(added);
      pushes.Push<sandbox::push::EquipmentInventoryChanged>(delta);
    });
    player.Tap("Slot4");
    player.Frames(kSettle);
    {
      // Each rarity of the panel shows the material's picture with the count held under it, clear of it.
      ScreenReader reader(player.Stage());
      std::string why;
      const auto cell = reader.Find("PanelRarity1", why);
      ASSERT_TRUE(cell) << why;
      std::optional<Rect> picture, count;
      for (const auto& icon : cell->control->GetComponentsInChildren<Icon>())
        if (icon->Picture()) picture = Pixels(icon->Object());
      for (const auto& text : reader.Texts())
        if (text.object->IsChildOf(*cell->control)) count = text.screen;
      ASSERT_TRUE(picture && count);
      EXPECT_GE(picture->width, 0.4f * Pixels(*cell->control).width) << "the picture is drawn too small";
      EXPECT_LE(count->Top(), picture->y + 1) << "the count lies over the picture";
      EXPECT_EQ(Describe(PicturesOutOfShape(player.Stage())), "") << "pictures drawn out of their shape";
    }
    player.Tap("PanelRarity1");
    player.Tap("CloseRarityPanel");
    player.Frames(kSettle);
    EXPECT_EQ(craft->SlotItems()[3], "Equipment1023_1");
    // Unusual 8, simple 32, usual 16 and the simple piece 4 x 32: simple 87%, usual 8.7%, unusual 4.3%.
    EXPECT_EQ(craft->GetRarityCraftPercent(1), "87%");
    EXPECT_EQ(craft->GetRarityCraftPercent(4), "0%");
    player.Picture("CraftPickedPiece");
    // Back to the rarest, as the fill had it.
    player.Tap("Slot4");
    player.Frames(kSettle);
    player.Tap("PanelRarity4");
    player.Tap("CloseRarityPanel");
    player.Frames(kSettle);
    EXPECT_EQ(craft->SlotItems()[3], "Equipment1023_4");
  }

  player.Tap("CraftForTime");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The requirements are not met yet."));
  player.Picture("CraftRefusedLevel");
  player.Tap("Ok");
  player.Frames(kSettle);
  OnServer(Server(), player,
           [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox&) { owner.State->Hero->Level = 11; });
  player.Tap("CraftForTime");
  player.Frames(kSettle);
  EXPECT_FALSE(ShownScreen<Forge_CraftItemTab>(player)) << "the shop of silver covers it";
  player.Picture("CraftRefusedSilver");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  craft = ShownScreen<Forge_CraftItemTab>(player);
  ASSERT_TRUE(craft);
  EXPECT_EQ(craft->SlotItems()[3], "Equipment1023_4") << "its picks survive the screen over it";

  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    InventoryItems changed;
    sandbox::ChangeInventory(owner, "Silver", 20000, world.Now(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  player.Tap("CraftForTime");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CraftItem"), 3);
  EXPECT_TRUE(craft->InProgress());
  EXPECT_EQ(craft->SlotItems()[3], "Equipment1023_4") << "what the running craft used";
  EXPECT_FALSE(std::ranges::any_of(Game::State().Equipment().GetAllItems(), [](const Ref<EquipmentItem>& piece) {
    return piece->EquipmentDescriptorWithLevelCroppedId.Value() == "Equipment1023_4";
  })) << "the rare iron armour went into it";
  player.Picture("CraftInProgress");

  // A second craft while the forge is busy offers to speed the first up.
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  if (GetParam() == BuildKind::Phone) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
  player.Tap("CategoryHelmets");
  player.Frames(kSettle);
  EXPECT_TRUE(recipes->IsCraftingActive()) << "the banner of the steel armour";
  // The banner holds the piece's name, its set and the timer within its height: squeezed out of their room, the name
  // and the set stood over its top, one over the other.
  engine::Handle<engine::SceneObject> banner;
  for (const auto& text : ShownTextsUnder(recipes->Object()))
    for (auto up = text->Object().Parent(); up && !banner; up = up->Parent())
      if (up->Name() == "Crafting") banner = up;
  ASSERT_TRUE(banner);
  const auto said = ShownTextsUnder(*banner);
  EXPECT_GE(said.size(), 3u) << "the piece's name, its set and the timer's words";
  for (const auto& text : said)
    ExpectWithinTheHeightOf(DrawnRectOf(*text), banner->Transform().WorldRect(), text->GetText());
  player.Picture("ForgeRecipesCrafting");
  // The iron helmet's row: its name stands in the steel helmet's ingredients too.
  for (const auto& row : player.Stage().FindObjectsOfType<Forge_EquipmentItem>())
    if (row->Object().ActiveInHierarchy() && row->GetTutorialValue() == "Equipment1021") row->Craft();
  player.Frames(kSettle);
  player.Tap("CraftForTime");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The forge is busy with another piece. Speed up the craft that runs?"));
  player.Picture("CraftRefusedBusy");
  player.Tap("No");
  player.Frames(kSettle);

  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    ASSERT_TRUE(owner.State->CraftQueue && owner.State->CraftQueue->CraftingTimer);
    world.Timers().FinishNow(owner, *owner.State->CraftQueue->CraftingTimer, pushes);
  });
  player.Frames(kSettle);
  EXPECT_TRUE(Game::State().CraftQueue().State()->CraftingEquipment.empty());
  const auto pieces = Game::State().Equipment().GetAllItems();
  EXPECT_TRUE(std::ranges::any_of(pieces, [](const Ref<EquipmentItem>& piece) {
    return ItemId(piece->EquipmentDescriptorWithLevelCroppedId).CroppedId() == "Equipment1033";
  }));

  // For gold at once: refused without gold, then made.
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    InventoryItems changed;
    sandbox::ChangeInventory(owner, "Gold", -static_cast<std::int64_t>(sandbox::InventoryCount(owner, "Gold")),
                             world.Now(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  player.Tap("CraftForGold");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("You do not have enough gold.") || player.Sees("Not enough gold"));
  player.Picture("CraftRefusedGold");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    InventoryItems changed;
    sandbox::ChangeInventory(owner, "Gold", 1000, world.Now(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  const auto before = Game::State().Equipment().GetAllItems().size();
  player.Tap("CraftForGold");
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().Equipment().GetAllItems().size(), before + 1);
  player.Picture("CraftedForGold");
}

// The rows a container shows: its widgets that are live in the scene.
int RowsShownIn(const engine::Handle<engine::SceneObject>& container) {
  int count = 0;
  for (const auto& row : container->GetComponentsInChildren<GenericBindableWidget>())
    if (row->Object().ActiveInHierarchy()) ++count;
  return count;
}

// Without a forge the menu's entry shows the quest that builds it, named; once the forge stands it opens the forge.
// A recipe row lists all its ingredients and bonuses, and a piece of a set shows the whole set: its two bonuses and its
// four pieces, the first of each among them, also when the screen is filled again for another piece.
TEST_P(ForgeJourney, ThePieceOfASetShowsAllTheSetsBonusesAndPieces) {
  Player player = Start();
  OpenForgeTab(player, "Recipes");
  auto recipes = ShownScreen<Forge_EquipmentTab>(player);
  ASSERT_TRUE(recipes);
  player.Tap("CategoryArmor");
  player.Frames(kSettle);
  // Each recipe row lists every ingredient of its recipe and every bonus of its product.
  int rows = 0;
  for (const auto& row : recipes->Object().GetComponentsInChildren<Forge_EquipmentItem>()) {
    if (!row->Object().ActiveInHierarchy() || !row->RecipeDesc() || !row->_requirementsContainer) continue;
    ++rows;
    EXPECT_EQ(RowsShownIn(row->_requirementsContainer), std::ssize(row->RecipeDesc()->CroppedIngredientIds));
    const auto piece = Game::Data().GetEquipmentItemDescriptor(row->RecipeDesc()->EquipmentDescriptorCroppedId.Value());
    ASSERT_TRUE(piece && !piece->Levels.empty() && piece->Levels.front());
    EXPECT_EQ(RowsShownIn(row->_bonusesContainer), std::ssize(piece->Levels.front()->ProvidedBoosts));
  }
  EXPECT_GT(rows, 0);
  player.TapBeside("Iron armour", "CraftRecipe");
  player.Frames(kSettle);
  auto craft = ShownScreen<Forge_CraftItemTab>(player);
  ASSERT_TRUE(craft);
  ASSERT_TRUE(craft->_setBonusesContainer && craft->_previewsContainer);
  EXPECT_EQ(RowsShownIn(craft->_setBonusesContainer), 2) << "the set adds attack and defence";
  EXPECT_EQ(RowsShownIn(craft->_previewsContainer), 4) << "head, neck, chest and legs";
  EXPECT_GT(RowsShownIn(craft->_itemsContainer), 0) << "the piece's own bonuses";
  EXPECT_TRUE(player.Sees("Troop attack"));
  player.Picture("CraftEquipmentItemSet");
  // Each rarity's figures stand in one column, the set's under the piece's own, whatever the length of a bonus's
  // name: the first rarity's figure of every row of bonuses at one place across.
  std::vector<float> firstRarity;
  for (const auto& container : {craft->_itemsContainer, craft->_setBonusesContainer})
    for (const auto& row : container->Children()) {
      if (!row->ActiveSelf()) continue;
      const auto labels = row->GetComponentsInChildren<engine::ui::Text>();
      ASSERT_GE(labels.size(), 2u);
      firstRarity.push_back(labels[1]->Object().Transform().WorldRect().Center().x);
    }
  ASSERT_GE(firstRarity.size(), 3u);
  for (const float x : firstRarity) EXPECT_NEAR(x, firstRarity.front(), 0.5f) << "a row's figures stand off the column";

  // Another piece of the set, from the row of its pieces: the same set, shown whole again.
  std::vector<engine::Handle<GenericBindableWidget>> pieces;
  for (const auto& piece : craft->_previewsContainer->GetComponentsInChildren<GenericBindableWidget>())
    if (piece->Object().ActiveInHierarchy()) pieces.push_back(piece);
  ASSERT_FALSE(pieces.empty());
  player.TapControl(engine::HandleOf(pieces.front()->Object()));
  player.Frames(kSettle);
  EXPECT_EQ(RowsShownIn(craft->_setBonusesContainer), 2);
  EXPECT_EQ(RowsShownIn(craft->_previewsContainer), 4);
  EXPECT_GT(RowsShownIn(craft->_itemsContainer), 0) << "filled again from the template that stands among them";
}

TEST_P(ForgeJourney, TheMenusForgeShowsTheQuestThatBuildsItUntilItStands) {
  Player player = Enter();
  ASSERT_FALSE(Game::State().City().BuildingContstructed(BuildingType::Forge));
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowForge");
  player.Frames(kSettle);
  auto info = ShownScreen<QuestInfoTab>(player);
  ASSERT_TRUE(info);
  ASSERT_TRUE(info->Quest());
  ASSERT_TRUE(info->Quest()->TriggerBuilding);
  EXPECT_EQ(info->Quest()->TriggerBuilding->BuildingType, BuildingType::Forge);
  EXPECT_EQ(info->Quest()->TriggerBuilding->Level, 1);
  const std::string name = RichText::Unescape(QuestScreens::Name(*info->Quest()).Markup());
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(player.Sees(name));
  EXPECT_TRUE(player.Sees("Go"));
  player.Picture("MenuForgeQuest");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    sandbox::GiveForgeAndWorkshop(owner, world.GameData().Bundle(), world.Now(), pushes);
  });
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Forge")) << "the quest's window goes back to the menu";
  player.Tap("ShowForge");
  player.Wait(2s);
  EXPECT_FALSE(ShownScreen<QuestInfoTab>(player));
  EXPECT_TRUE(player.Sees("Materials"));
}

// The forge's research of higher tiers, not begun, needs an academy the city lacks: the requirement's card names the
// academy whole on one line beside its Go button.
TEST_P(ForgeJourney, TheTierResearchNamesTheAcademyItNeedsWhole) {
  Player player = Start();
  OpenForgeTab(player, "Recipes");
  if (GetParam() == BuildKind::Phone) {
    player.Tap("CategoryArmor");
    player.Frames(kSettle);
  }
  player.Tap("Research of higher tiers");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Go"));
  const std::string academy = "Academy";
  bool shown = false;
  for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!label->Object().ActiveInHierarchy() || label->GetText() != academy) continue;
    const auto layout = label->CurrentLayout();
    ASSERT_TRUE(layout);
    shown = true;
    EXPECT_EQ(layout->LineCount(), 1) << "the academy's name is broken across lines";
  }
  EXPECT_TRUE(shown) << "the requirement names the academy";
  player.Picture("ForgeTierResearch");
}

// Before its research the forge shows no recipe: the empty list says that research opens them, where a size of set
// that the forge never makes says there is none to forge rather than sending the player to research.
TEST_P(ForgeJourney, AnEmptyListSaysWhetherResearchWouldOpenIt) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    const auto& data = world.GameData().Bundle();
    const auto cell = sandbox::FirstFreePlate(owner, data, BuildingType::Forge);
    ASSERT_TRUE(cell);
    sandbox::PlaceBuilding(owner, data, *cell, BuildingType::Forge, 1, world.Now(), pushes);
  });
  player.Frames(kSettle);
  LetToastsPass(player);
  OpenForgeTab(player, "Recipes");
  auto recipes = ShownScreen<Forge_EquipmentTab>(player);
  ASSERT_TRUE(recipes);
  struct Case {
    const char* tap;
    const char* says;
  };
  for (const auto& [tap, says] : {Case{"CategoryArmor", "No recipe of this kind is open to you yet."},
                                  Case{"CategorySets", "There is no set of this size to forge yet."},
                                  Case{"SetsOf4", "No set of this size is open to you yet."}}) {
    SCOPED_TRACE(tap);
    player.Tap(tap);
    player.Frames(kSettle);
    EXPECT_FALSE(recipes->AnyEquipmentAvailable());
    EXPECT_TRUE(player.Sees(says));
    if (GetParam() == BuildKind::Phone && std::string_view(tap) == "CategoryArmor") {
      player.Press(engine::keys::kEscape);
      player.Frames(kSettle);
    }
  }
  player.Picture("ForgeSetsLocked");
}

// The sets of four pieces under their size tab; a set row expanded shows its pieces' recipes, and comes back expanded
// after another size tab.
TEST_P(ForgeJourney, TheSetTabsKeepTheirExpandedRows) {
  Player player = Start();
  OpenForgeTab(player, "Recipes");
  auto recipes = ShownScreen<Forge_EquipmentTab>(player);
  ASSERT_TRUE(recipes);
  player.Tap("CategorySets");
  player.Frames(kSettle);
  EXPECT_TRUE(recipes->FilteredSets().empty()) << "no set of two pieces";
  EXPECT_FALSE(recipes->AnyEquipmentAvailable());
  // The forge makes no set of two pieces at any tier: research would open none.
  EXPECT_TRUE(player.Sees("There is no set of this size to forge yet."));
  EXPECT_FALSE(player.Sees("research")) << "no research opens a set of this size";
  player.Picture("ForgeSetsEmpty");
  player.Tap("SetsOf4");
  player.Frames(kSettle);
  ASSERT_EQ(recipes->FilteredSets().size(), 1u) << "the iron set; the steel set's tier is not open";
  player.Tap("SetDetails");
  player.Frames(kSettle);
  EXPECT_EQ(recipes->OpenedSets().size(), 1u);
  EXPECT_TRUE(player.Sees("Hide recipes"));
  player.Picture("ForgeSetExpanded");
  player.Tap("SetsOfAll");
  player.Frames(kSettle);
  EXPECT_TRUE(recipes->OpenedSets().empty());
  player.Tap("SetsOf4");
  player.Frames(kSettle);
  EXPECT_EQ(recipes->OpenedSets().size(), 1u) << "the size tab's expanded row came back";
  EXPECT_TRUE(player.Sees("Hide recipes"));
}

// On a phone each of the recipes' six categories is a card that holds its picture and its name, and takes a tap on
// its name as one on its picture: the kind's recipes, or the sets, and back to the cards.
TEST_P(ForgeJourney, EachCategoryCardTakesATapOnItsName) {
  if (GetParam() == BuildKind::Pc) GTEST_SKIP() << "the PC's recipes have no cards of categories";
  Player player = Start();
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    sandbox::LearnResearch(owner, world.GameData().Bundle(), sandbox::kForgeResearch, 1, pushes);
  });
  OpenForgeTab(player, "Recipes");
  auto recipes = ShownScreen<Forge_EquipmentTab>(player);
  ASSERT_TRUE(recipes);
  ASSERT_TRUE(recipes->IsInCategory());
  EXPECT_EQ(Describe(PicturesOutOfShape(player.Stage())), "") << "pictures drawn out of their shape";
  struct Category {
    const char* name;
    const char* card;
    EquipmentKind kind;
  };
  for (const auto& [name, card, kind] : {Category{"Helmets", "CategoryHelmets", EquipmentKind::Helmets},
                                         Category{"Armour", "CategoryArmor", EquipmentKind::Armor},
                                         Category{"Weapons", "CategoryWeapon", EquipmentKind::Weapon},
                                         Category{"Boots", "CategoryBoots", EquipmentKind::Boots},
                                         Category{"Amulets", "CategoryAmulets", EquipmentKind::Amulets},
                                         Category{"Sets", "CategorySets", EquipmentKind::Sets}}) {
    SCOPED_TRACE(name);
    ScreenReader reader(player.Stage());
    std::optional<ShownText> label;
    for (const auto& text : reader.Texts())
      if (text.text == name) label = text;
    ASSERT_TRUE(label) << "the name is not shown";
    std::string why;
    const auto target = reader.Find(card, why);
    ASSERT_TRUE(target) << why;
    const auto top = reader.TopAt(label->screen.Center());
    EXPECT_TRUE(top && (top == target->control || top->IsChildOf(*target->control))) << "the name lies on its card";
    engine::InputInjector(player.Stage()).Tap(label->screen.Center());
    player.Frames(kSettle);
    ASSERT_FALSE(recipes->IsInCategory()) << "the tap on the name opened nothing";
    if (std::string_view(card) == "CategorySets")
      EXPECT_EQ(recipes->OpenedState(), Forge_EquipmentTab::ForgeOpenedState::SetsEquipmentOpened);
    else
      EXPECT_EQ(recipes->Filter(), static_cast<std::int32_t>(kind));
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
    ASSERT_TRUE(recipes->IsInCategory());
  }
}

TEST_P(ForgeJourney, TheSetsTabListsTheOpenSetsAndItsBackReturnsToTheRecipes) {
  Player player = Start();
  OpenForgeTab(player, "Recipes");
  auto recipes = ShownScreen<Forge_EquipmentTab>(player);
  ASSERT_TRUE(recipes);
  player.Tap("CategorySets");
  player.Frames(kSettle);
  player.Tap("AllSets");
  player.Frames(kSettle);
  auto sets = ShownScreen<Forge_SetsTab>(player);
  ASSERT_TRUE(sets);
  EXPECT_FALSE(sets->AnySetAvailable) << "no set of two pieces";
  EXPECT_TRUE(player.Sees("There is no set of this size to forge yet."));
  EXPECT_FALSE(player.Sees("You own no set piece")) << "the stock's words";
  player.Picture("ForgeSetsTabEmpty");
  player.Tap("SetsOf4");
  player.Frames(kSettle);
  ASSERT_EQ(sets->Shown().size(), 1u) << "the iron set; the steel set's tier is not open";
  EXPECT_TRUE(player.Sees("Iron set"));
  // The set's row shows both its bonuses and all four of its pieces.
  int setRows = 0;
  for (const auto& row : sets->Object().GetComponentsInChildren<Forge_SetItem>()) {
    if (!row->Object().ActiveInHierarchy() || !row->_setBonusesContainer || !row->_previewsContainer) continue;
    ++setRows;
    EXPECT_EQ(RowsShownIn(row->_setBonusesContainer), 2);
    EXPECT_EQ(RowsShownIn(row->_previewsContainer), 4);
  }
  EXPECT_EQ(setRows, 1);
  player.Picture("ForgeSetsTab");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_FALSE(ShownScreen<Forge_SetsTab>(player));
  recipes = ShownScreen<Forge_EquipmentTab>(player);
  ASSERT_TRUE(recipes);
  if (GetParam() == BuildKind::Phone) EXPECT_TRUE(recipes->IsInCategory()) << "back at the categories";
}

// No screen of the forge shows a set's row in stock: the test scene hosts one, for the iron set whose pieces the
// hero partly holds.
TEST_P(ForgeJourney, ASetRowInStockShowsThePiecesHeldAndOpensThemOrTheRecipesOfTheOthers) {
  Player player = Start();
  player.ShowTestUi();
  player.Frames(2);
  Ref<SetDescriptor> iron;
  for (const auto& set : Game::Data().GetAllEquipmentSets())
    if (set && LocalizationTerms::Get(std::string(set->CroppedId.Value()) + "_Name") == "Iron set") iron = set;
  ASSERT_TRUE(iron);
  const auto cards = Forge_SetItem::StockCards(Game::Data(), Game::State().Inventory(), *iron);
  const auto held =
      std::ranges::count_if(cards, [](const Forge_SetItem::StockCard& card) { return card.held != nullptr; });
  ASSERT_GT(held, 0);
  ASSERT_LT(held, static_cast<std::ptrdiff_t>(cards.size()));

  auto view = player.Place("Tabs/Forge/Parts/SetRow");
  ASSERT_TRUE(view);
  // As wide as a list's row would be; its height follows what it holds.
  auto& rect = view->Transform();
  rect.SetAnchors({0.05f, 0.5f}, {0.95f, 0.5f});
  rect.SetSizeDelta({0, rect.SizeDelta().y});
  auto row = view->GetComponent<Forge_SetItem>();
  ASSERT_TRUE(row);
  row->Init(iron, true, false, {});
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Iron armour")) << "held";
  EXPECT_TRUE(player.Sees("Iron helmet")) << "not held";
  EXPECT_FALSE(player.Sees("Show recipes")) << "no previews in stock";
  player.Picture("ForgeSetInStock");

  player.TapBeside("Iron armour", "CardPicture");
  player.Frames(kSettle);
  EXPECT_TRUE(ShownScreen<Equipment_ItemInfoTab>(player)) << "a held piece opens its page";
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.TapBeside("Iron helmet", "CardPicture");
  player.Frames(kSettle);
  EXPECT_TRUE(ShownScreen<Forge_CraftItemTab>(player)) << "another opens its recipe";
}

// Four materials combined over a rewritten reply: the client neither crashes nor hangs, and it is in its city again
// once the server behaves.
TEST_P(ForgeJourney, ACombinationOverARewrittenReplyLeavesTheClientStanding) {
  Player player = Start();
  TolerateHostileServer();
  OpenForgeTab(player, "Materials");
  auto tab = ShownScreen<Forge_MaterialsTab>(player);
  ASSERT_TRUE(tab);
  tab->SelectMaterial(Game::State().Inventory().GetEx("Material1_1"));
  player.Frames(kSettle);
  const auto rewritten = UnderRewrittenReplies(Server(), player, 0xF09E, [&] { player.Tap("Combine"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Materials"));
  EXPECT_TRUE(rewritten.contains("CombineMaterials"));
  EXPECT_TRUE(BackInTheCity(Server(), player));
}

ORBISK_JOURNEY_KINDS(ForgeJourney);

}  // namespace
}  // namespace orbisk::journeys
