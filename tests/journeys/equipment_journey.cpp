// The hero's equipment, played from the doll: a kind's pieces with the worn ones first, a piece's page with its
// boosts and its set's, put on (the doll shows it) and taken off, a worn piece locked while the hero marches, a piece
// refused while marching, and a piece dismantled after the question (a worn one refused); another player's piece
// shown without actions.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "core/lifetime.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "journeys/hero_gear.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "sandbox/hero_outfit.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_gear.h"
#include "screens/hero/equipment_item_info_tab.h"
#include "screens/hero/equipment_items_tab.h"
#include "screens/hero/equipment_widgets.h"
#include "state/client_equipment.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class EquipmentJourney : public Journey {
 protected:
  Player Start() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    return player;
  }

  static void Settle(Player& player) { player.Frames(kSettle); }

  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    return ShownScreen<T>(player);
  }

  // The sandbox's hero leaves on a march or comes home, pushed as the march pushes it.
  void SetMarching(Player& player, bool marching) {
    HeroInfo hero;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      if (marching) {
        owner->State->Hero->InMarch = MakeRef<MarchId>();
        owner->State->Hero->InMarch->Id = MakeRef<ProtoGuid>();
        owner->State->Hero->InMarch->Id->FirstPart = 4242;
      } else {
        owner->State->Hero->InMarch = nullptr;
      }
      owner->State->HeroInCity = !marching;
      hero = *owner->State->Hero;
    });
    Server().Push<sandbox::push::HeroChanged>(hero);
    player.Frames(2);
  }

  static Ref<EquipmentItem> Piece(const std::string& id) {
    for (const auto& piece : Game::State().Equipment().GetAllItems())
      if (piece && piece->EquipmentDescriptorWithLevelCroppedId.Value() == id) return piece;
    return nullptr;
  }

  static void OpenArmour(Player& player) {
    player.Tap("HeroPortrait");
    Settle(player);
    player.Tap("ArmorSlot");
    Settle(player);
  }

  // How far below its view's top the list's content stood when the frame of `tap` drew it (not when the frame ended):
  // 0 when the list shows from its top.
  static float DrawnBelowTheTop(Player& player, const std::function<void()>& tap) {
    const auto hook = Lifetimes::Define(Lifetime::Eternal());
    std::optional<float> below;
    player.Stage().AddFrameHook(engine::FrameHook::BeforeEndOfFrame, hook.Lifetime(), [&] {
      auto list = player.Stage().FindObjectOfType<Equipment_ItemsTab>();
      auto view = list ? list->Object().GetComponentInChildren<engine::ui::ScrollView>(engine::Inactive::Include)
                       : engine::Handle<engine::ui::ScrollView>();
      if (below || !view || !view->content) return;
      const auto& frame = view->viewport ? view->viewport->Transform() : view->Object().Transform();
      below = frame.WorldCorners()[1].y - view->content->Transform().WorldCorners()[1].y;
    });
    tap();
    hook.Terminate();
    EXPECT_TRUE(below) << "no list drawn";
    return below.value_or(0);
  }

  static void OpenPiece(Player& player, const std::string& name) {
    player.TapBeside(name, "EquipmentInfo");
    Settle(player);
  }
};

TEST_P(EquipmentJourney, APieceIsPutOnFromTheDollTakenOffAndLockedWhileTheHeroMarches) {
  Player player = Start();
  player.Tap("HeroPortrait");
  Settle(player);
  // The frame of the tap draws the list from its top already, on the PC in the doll's panel too.
  EXPECT_NEAR(DrawnBelowTheTop(player, [&] { player.Tap("ArmorSlot"); }), 0, 1) << "the list starts mid-panel";
  Settle(player);
  auto list = Shown<Equipment_ItemsTab>(player);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Kind(), EquipmentKind::Armor);
  ASSERT_EQ(list->Shown().size(), 2u);
  EXPECT_TRUE(player.Sees("Iron armour"));
  EXPECT_TRUE(player.Sees("Steel armour"));
  if (GetParam() == BuildKind::Pc)
    EXPECT_FALSE(player.Sees("Armour")) << "the list in the doll's panel keeps its title";
  player.Picture("EquipmentItems");

  OpenPiece(player, "Iron armour");
  auto info = Shown<Equipment_ItemInfoTab>(player);
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->IsInfo());
  EXPECT_TRUE(info->IsItemOnSet());
  EXPECT_TRUE(info->CanDismantle());
  EXPECT_TRUE(player.Sees("Put on"));
  EXPECT_TRUE(player.Sees("Set bonuses"));
  player.Picture("EquipmentItemInfo");

  // Put on, the piece shows on the doll; its list then has it first, worn.
  player.Tap("Equip");
  Settle(player);
  EXPECT_EQ(player.CallsOf("EquipItem"), 1);
  ASSERT_TRUE(Piece("Equipment1023_4"));
  EXPECT_TRUE(Piece("Equipment1023_4")->IsEquipped);
  EXPECT_TRUE(player.Sees("Rename")) << "back on the doll";
  player.Tap("ArmorSlot");
  Settle(player);
  list = Shown<Equipment_ItemsTab>(player);
  ASSERT_TRUE(list);
  ASSERT_FALSE(list->Shown().empty());
  EXPECT_EQ(list->Shown().front()->EquipmentDescriptorWithLevelCroppedId.Value(), "Equipment1023_4");
  EXPECT_TRUE(player.Sees("Worn"));
  player.Picture("EquipmentItemsWorn");

  // Taken off, the page stays and offers to put it on again.
  OpenPiece(player, "Iron armour");
  EXPECT_TRUE(player.Sees("Take off"));
  player.Tap("Equip");
  Settle(player);
  EXPECT_EQ(player.CallsOf("UnequipItem"), 1);
  EXPECT_FALSE(Piece("Equipment1023_4")->IsEquipped);
  EXPECT_TRUE(player.Sees("Put on"));
  player.Tap("Equip");
  Settle(player);
  EXPECT_TRUE(Piece("Equipment1023_4")->IsEquipped);

  // While the hero marches the worn piece is locked: the page says so and taking it off asks nothing of the server.
  SetMarching(player, true);
  player.Tap("ArmorSlot");
  Settle(player);
  OpenPiece(player, "Iron armour");
  info = Shown<Equipment_ItemInfoTab>(player);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->IsEquipmentLocked());
  EXPECT_TRUE(player.Sees("Your hero is on a march: worn equipment cannot be changed until the hero is back."));
  player.Picture("EquipmentItemInfoLocked");
  player.Tap("Equip");
  Settle(player);
  EXPECT_TRUE(player.Sees("Equipment is changed while the hero is in the city."));
  EXPECT_EQ(player.CallsOf("UnequipItem"), 1);
  player.Tap("Ok");
  Settle(player);

  // A piece not worn is sent, and the server's refusal is shown on its page, which stays.
  player.Press(engine::keys::kEscape);
  Settle(player);
  OpenPiece(player, "Steel armour");
  player.Tap("Equip");
  Settle(player);
  EXPECT_EQ(player.CallsOf("EquipItem"), 3);
  EXPECT_TRUE(player.Sees("This item cannot be used that way now."));
  player.Picture("EquipmentEquipRefused");
  player.Tap("Ok");
  Settle(player);
  EXPECT_TRUE(Shown<Equipment_ItemInfoTab>(player));
  EXPECT_FALSE(Piece("Equipment1033_2")->IsEquipped);
  SetMarching(player, false);
}

// A tap on a card's words opens its piece, as a tap on its picture does, where only the picture took a tap.
TEST_P(EquipmentJourney, ATapOnACardsWordsOpensItsPiece) {
  Player player = Start();
  OpenArmour(player);
  ASSERT_TRUE(Shown<Equipment_ItemsTab>(player));
  const auto texts = ScreenReader(player.Stage()).Texts();
  const auto name = std::ranges::find(texts, std::string("Steel armour"), &ShownText::text);
  ASSERT_NE(name, texts.end());
  engine::InputInjector(player.Stage()).Tap(name->screen.Center());
  Settle(player);
  auto info = Shown<Equipment_ItemInfoTab>(player);
  ASSERT_TRUE(info) << "the card's name took no tap";
  EXPECT_TRUE(player.Sees("Put on"));
  // The card at the head of the piece's own page opens nothing and offers no tap.
  const auto card = info->Object().GetComponentInChildren<Equipment_ItemWidget>();
  ASSERT_TRUE(card);
  for (const auto& button : card->Object().GetComponentsInChildren<KitButton>())
    if (button->Object().Name() == "EquipmentCard") EXPECT_FALSE(button->Object().ActiveInHierarchy());
}

TEST_P(EquipmentJourney, PiecesAreDismantledAfterTheQuestionToAnEmptyListAndAWornOneIsRefused) {
  Player player = Start();
  OpenArmour(player);
  OpenPiece(player, "Steel armour");
  player.Tap("Dismantle");
  Settle(player);
  EXPECT_TRUE(player.Sees("Dismantle this piece? It is lost, and the forge gives back some of its materials."));
  player.Picture("EquipmentDismantleQuestion");
  player.Tap("No");
  Settle(player);
  EXPECT_EQ(player.CallsOf("DismantleItem"), 0);
  const auto material = Game::State().Inventory().Get("Material6_1");
  player.Tap("Dismantle");
  Settle(player);
  player.Tap("Yes");
  Settle(player);
  EXPECT_EQ(player.CallsOf("DismantleItem"), 1);
  EXPECT_FALSE(Piece("Equipment1033_2"));
  EXPECT_FALSE(Shown<Equipment_ItemInfoTab>(player)) << "the page closed";
  // The steel armour's recipe gives back one simple piece of each of its materials.
  EXPECT_EQ(Game::State().Inventory().Get("Material6_1"), material + 1);
  auto list = Shown<Equipment_ItemsTab>(player);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Shown().size(), 1u);
  EXPECT_FALSE(player.Sees("Steel armour"));

  // The last armour gone, the list shows its empty state.
  OpenPiece(player, "Iron armour");
  player.Tap("Dismantle");
  Settle(player);
  player.Tap("Yes");
  Settle(player);
  list = Shown<Equipment_ItemsTab>(player);
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->AnyEquipmentAvailable);
  EXPECT_TRUE(player.Sees("You have no equipment of this kind yet. The forge crafts it."));
  player.Picture("EquipmentItemsEmpty");

  // A worn piece is refused, and its page stays.
  if (GetParam() == BuildKind::Phone) {
    player.Press(engine::keys::kEscape);  // the phone's list is a window over the doll
    Settle(player);
  }
  player.Tap("AmuletsSlot");
  Settle(player);
  OpenPiece(player, "Iron amulet");
  player.Tap("Equip");
  Settle(player);
  ASSERT_TRUE(Piece("Equipment1022_2") && Piece("Equipment1022_2")->IsEquipped);
  player.Tap("AmuletsSlot");
  Settle(player);
  OpenPiece(player, "Iron amulet");
  player.Tap("Dismantle");
  Settle(player);
  player.Tap("Yes");
  Settle(player);
  EXPECT_TRUE(player.Sees("Take the item off your hero before you dismantle it."));
  player.Tap("Ok");
  Settle(player);
  EXPECT_TRUE(Shown<Equipment_ItemInfoTab>(player));
  EXPECT_TRUE(Piece("Equipment1022_2"));
}

// Thousands of armours: the list sets up the cards in view only, and a card brought into view far down shows its own
// piece and opens it.
TEST_P(EquipmentJourney, AListOfThousandsOfPiecesSetsUpOnlyTheCardsInView) {
  constexpr int kGiven = 3000;
  Player player = Start();
  static constexpr const char* kArmours[] = {"Equipment1023_4", "Equipment1033_2"};
  OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    sandbox::GivePiecesInTurn(owner, kArmours, kGiven, 7'700'000'000, pushes);
  });
  OpenArmour(player);
  auto list = Shown<Equipment_ItemsTab>(player);
  ASSERT_TRUE(list);
  ASSERT_GE(list->Shown().size(), static_cast<std::size_t>(kGiven));
  ASSERT_TRUE(list->_infiniteScroll);
  const auto cards = [&] {
    return list->_infiniteScroll->content->GetComponentsInChildren<Equipment_ItemWidget>(engine::Inactive::Include);
  };
  EXPECT_LT(cards().size(), 40u) << "a card for every piece";
  ASSERT_FALSE(list->_infiniteScroll->GetVisibleIndexList().empty());
  EXPECT_EQ(list->_infiniteScroll->GetVisibleIndexList().front(), 0);

  const int far = kGiven - 10;
  list->_infiniteScroll->GoToListItem(far);
  Settle(player);
  const auto shown = list->_infiniteScroll->GetVisibleIndexList();
  ASSERT_FALSE(shown.empty());
  EXPECT_LE(shown.front(), far);
  EXPECT_GE(shown.back(), far);
  EXPECT_LT(cards().size(), 40u) << "the cards scrolled past are not kept";
  std::size_t matched = 0;
  for (const auto& card : cards()) {
    if (!card->Object().ActiveInHierarchy() || !card->Item() || !card->Item()->UID) continue;
    for (const int index : shown) {
      const auto& piece = list->Shown()[static_cast<std::size_t>(index)];
      if (piece->UID && piece->UID->Uid == card->Item()->UID->Uid) ++matched;
    }
  }
  EXPECT_EQ(matched, shown.size()) << "each card in view shows its own row's piece";
  const auto& target = list->Shown()[static_cast<std::size_t>(far)];
  for (const auto& card : cards()) {
    if (card->Object().ActiveInHierarchy() && card->Item() && card->Item()->UID &&
        card->Item()->UID->Uid == target->UID->Uid) {
      card->OpenEquipmentInfo();
      break;
    }
  }
  Settle(player);
  auto info = Shown<Equipment_ItemInfoTab>(player);
  ASSERT_TRUE(info);
  ASSERT_TRUE(info->Item() && info->Item()->UID);
  EXPECT_EQ(info->Item()->UID->Uid, target->UID->Uid);
}

// A piece dismantled and one put on, each over a rewritten reply: the client neither crashes nor hangs, and it is
// in its city again once the server behaves.
TEST_P(EquipmentJourney, DismantlingAndPuttingOnOverRewrittenRepliesLeaveTheClientStanding) {
  Player player = Start();
  TolerateHostileServer();
  OpenArmour(player);
  OpenPiece(player, "Steel armour");
  player.Tap("Dismantle");
  Settle(player);
  auto rewritten = UnderRewrittenReplies(Server(), player, 0xE902, [&] { player.Tap("Yes"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "armour"));
  EXPECT_TRUE(rewritten.contains("DismantleItem"));
  ASSERT_TRUE(BackInTheCity(Server(), player));
  CloseEverything(player);
  OpenArmour(player);
  OpenPiece(player, "Iron armour");
  rewritten = UnderRewrittenReplies(Server(), player, 0xE901, [&] { player.Tap("Equip"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Hero"));
  EXPECT_TRUE(rewritten.contains("EquipItem"));
  EXPECT_TRUE(BackInTheCity(Server(), player));
}

ORBISK_JOURNEY_KINDS(EquipmentJourney);

}  // namespace
}  // namespace orbisk::journeys
