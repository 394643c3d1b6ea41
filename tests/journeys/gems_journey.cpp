// Gems in the hero's equipment, in a city with a workshop: a piece's free slot takes a gem of its type (the phone
// picks it in the gem stash and inserts it from its information, the PC picks and inserts it beside the piece), the
// relic slot takes a relic gem (sent as the fourth slot, 3), and a gem in a slot is destroyed to free it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/hero_gear.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "journeys/support/text_fit.h"
#include "sandbox/forge_and_workshop.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "screens/hero/equipment_item_info_tab.h"
#include "screens/hero/workshop_cache_tabs.h"
#include "screens/shop/gem_popups.h"
#include "state/client_equipment.h"
#include "state/player_state.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class GemsJourney : public Journey {
 protected:
  Player Start() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    sandbox::Outbox pushes;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      sandbox::GiveForgeAndWorkshop(*owner, world.GameData().Bundle(), world.Now(), pushes);
    });
    for (auto& push : pushes.Take()) Server().PushToAll(push.Name, std::move(push.Data));
    player.Frames(kSettle);
    // The toasts of the forge and the workshop built pass before the pictures, which they would cover.
    LetToastsPass(player);
    return player;
  }

  static void Settle(Player& player) { player.Frames(kSettle); }

  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    return ShownScreen<T>(player);
  }

  static Ref<EquipmentItem> Armour() {
    for (const auto& piece : Game::State().Equipment().GetAllItems())
      if (piece && piece->EquipmentDescriptorWithLevelCroppedId.Value() == "Equipment1023_4") return piece;
    return nullptr;
  }

  static std::vector<std::int64_t> Slots() {
    std::vector<std::int64_t> slots;
    if (const auto armour = Armour())
      for (const auto& gem : armour->InsertedGems) slots.push_back(gem->SlotNumber);
    std::ranges::sort(slots);
    return slots;
  }

  // Where the shown button of that name lies on screen; an empty rectangle when none is shown.
  static Rect PlaceOf(Player& player, std::string_view name) {
    for (const auto& button : player.Stage().FindObjectsOfType<engine::ui::Button>())
      if (button->Object().ActiveInHierarchy() && button->Object().Name() == name)
        return button->Object().Transform().WorldRect();
    return {};
  }

  // Each shown gem's row names its gem whole, clear of its figures (beside the name or under it), all inside the
  // row, the figures drawn whole in their places.
  static void ExpectNamesWholeAndClearOfTheFigures(Player& player) {
    int rows = 0;
    for (const auto& row : player.Stage().FindObjectsOfType<GenericItemWidget>()) {
      if (!row->Object().ActiveInHierarchy()) continue;
      const auto texts = ShownTextsUnder(row->Object());
      if (texts.size() < 2 || texts[0]->Overflow() != engine::TextOverflow::Ellipsis) continue;
      ++rows;
      const Rect card = row->Object().Transform().WorldRect();
      const std::string& name = texts[0]->GetText();
      const auto layout = texts[0]->CurrentLayout();
      ASSERT_TRUE(layout) << name;
      EXPECT_FALSE(layout->Truncated()) << "\"" << name << "\" cut";
      const Rect nameDrawn = DrawnRectOf(*texts[0]);
      for (size_t i = 1; i < texts.size(); ++i) {
        const Rect drawn = DrawnRectOf(*texts[i]);
        EXPECT_TRUE(drawn.x >= nameDrawn.Right() - 0.5f || drawn.Top() <= nameDrawn.y + 0.5f)
            << "\"" << texts[i]->GetText() << "\" over the name " << name;
        EXPECT_LE(drawn.Right(), card.Right()) << "\"" << texts[i]->GetText() << "\" past the row of " << name;
        EXPECT_GE(drawn.y, card.y) << "\"" << texts[i]->GetText() << "\" below the row of " << name;
        const Rect extent = texts[i]->CurrentLayout()->Extent();
        EXPECT_LE(extent.width, texts[i]->Transform().LocalRect().width + 0.5f)
            << "\"" << texts[i]->GetText() << "\" squeezed in " << name;
      }
    }
    EXPECT_GE(rows, 1) << "no gem's row shown";
  }

  static std::vector<std::string> Ids(const std::vector<Ref<InventoryItem>>& gems) {
    std::vector<std::string> ids;
    for (const auto& gem : gems) ids.emplace_back(gem->Itemid.Value());
    return ids;
  }

  static void OpenArmour(Player& player) {
    player.Tap("HeroPortrait");
    Settle(player);
    player.Tap("ArmorSlot");
    Settle(player);
    player.TapBeside("Iron armour", "EquipmentInfo");
    Settle(player);
  }

  // The phone: the card's slot opens the stash of the gems that fit, whose pick, a tap on its row, is inserted from its
  // information.
  static void InsertFromStash(Player& player, const std::string& slot, const std::string& gem,
                              const std::vector<std::string>& offered, const std::string& picture) {
    player.Tap(slot);
    Settle(player);
    auto stash = Shown<Workshop_CacheTab>(player);
    ASSERT_TRUE(stash);
    EXPECT_TRUE(stash->ShowMaxGemWarning());
    EXPECT_EQ(Ids(stash->Listed()), offered);
    player.Picture(picture);
    player.Tap(gem);  // the gem's name on its row, where a player taps
    Settle(player);
    auto info = Shown<GemInfoContent>(player);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->WindowState(), GemInfoPopupState::Insert);
    EXPECT_FALSE(info->Bonuses().empty());
    if (picture == "GemsCacheInsert") player.Picture("GemInfoInsert");
    player.Tap("InsertGem");
    Settle(player);
  }
};

TEST_P(GemsJourney, GemsGoIntoAFreeSlotAndTheRelicSlotAndOneIsDestroyed) {
  Player player = Start();
  OpenArmour(player);
  ASSERT_TRUE(Armour());
  if (GetParam() == BuildKind::Phone) {
    // The rare armour takes common gems up to rare, the rarest first.
    InsertFromStash(player, "GemSlot1", "Emerald", {"Gem13_3", "Gem12_2", "Gem11_1", "Gem14_1"}, "GemsCacheInsert");
    EXPECT_TRUE(Shown<Equipment_ItemInfoTab>(player)) << "back on the piece";
    InsertFromStash(player, "GemSlot4", "War relic", {"Gem22_3", "Gem21_1"}, "GemsCacheRelics");
  } else {
    auto info = Shown<Equipment_ItemInfoStandaloneTab>(player);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->SelectedGem(), 0) << "the first free slot";
    EXPECT_EQ(Ids(info->Offered()), (std::vector<std::string>{"Gem13_3", "Gem12_2", "Gem11_1", "Gem14_1"}));
    player.Picture("EquipmentItemInfoGems");
    ExpectNamesWholeAndClearOfTheFigures(player);
    // Each slot's name is drawn within its slot.
    for (const char* slot : {"GemPlace1", "GemPlace2", "GemPlace3", "GemPlace4"}) {
      const Rect place = PlaceOf(player, slot);
      for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
        const auto button = text->GetComponentInParent<engine::ui::Button>();
        if (!text->Object().ActiveInHierarchy() || !button || button->Object().Name() != slot) continue;
        const Rect drawn = DrawnRectOf(*text);
        EXPECT_GE(drawn.x, place.x - 0.5f) << "\"" << text->GetText() << "\" past its slot";
        EXPECT_LE(drawn.Right(), place.Right() + 0.5f) << "\"" << text->GetText() << "\" past its slot";
      }
    }
    player.TapBeside("Emerald", "GemChoice");
    Settle(player);
    EXPECT_TRUE(info->CanInsert(0));
    player.Picture("EquipmentItemInfoGemPreview");
    const Rect slotBefore = PlaceOf(player, "GemPlace1");
    const Rect nextBefore = PlaceOf(player, "GemPlace2");
    const Rect equipBefore = PlaceOf(player, "Equip");
    player.Tap("InsertGem1");
    Settle(player);
    // The filled slot's wider button keeps to its quarter: neither the slots nor the piece's side move.
    const Rect slotAfter = PlaceOf(player, "GemPlace1");
    EXPECT_NEAR(slotAfter.x, slotBefore.x, 1.0f);
    EXPECT_NEAR(slotAfter.width, slotBefore.width, 1.0f);
    EXPECT_NEAR(PlaceOf(player, "GemPlace2").x, nextBefore.x, 1.0f);
    EXPECT_NEAR(PlaceOf(player, "Equip").Right(), equipBefore.Right(), 1.0f);
    // The relic slot offers relic gems only.
    player.Tap("GemPlace4");
    Settle(player);
    EXPECT_EQ(Ids(info->Offered()), (std::vector<std::string>{"Gem22_3", "Gem21_1"}));
    player.TapBeside("War relic", "GemChoice");
    Settle(player);
    player.Tap("InsertGem4");
    Settle(player);
    // The second slot is chosen next; once it holds a gem too, no slot is left to choose, and the list asks for one
    // rather than saying that no gem fits.
    EXPECT_EQ(info->SelectedGem(), 1);
    player.TapBeside("Sapphire", "GemChoice");
    Settle(player);
    player.Tap("InsertGem2");
    Settle(player);
    EXPECT_EQ(info->SelectedGem(), -1);
    EXPECT_FALSE(player.Sees("None of your gems fits this slot"));
    EXPECT_TRUE(player.Sees("Choose a slot of the piece to see the gems that fit it."));
    player.Picture("EquipmentItemInfoEverySlotFilled");
  }
  const bool pc = GetParam() == BuildKind::Pc;
  EXPECT_EQ(player.CallsOf("EmbedGem"), pc ? 3 : 2);
  EXPECT_EQ(Slots(), pc ? (std::vector<std::int64_t>{0, 1, 3}) : (std::vector<std::int64_t>{0, 3}));
  EXPECT_EQ(Game::State().Inventory().Get("Gem13_3"), 2u);
  if (GetParam() == BuildKind::Phone) EXPECT_TRUE(player.Sees("Emerald")) << "the gem's row under the card";
  player.Picture("EquipmentItemInfoWithGems");
  if (GetParam() == BuildKind::Phone) ExpectNamesWholeAndClearOfTheFigures(player);

  // The gem of the first slot destroyed frees it.
  player.Tap("TakeOutGem1");
  Settle(player);
  EXPECT_TRUE(Shown<GemExtractContent>(player));
  EXPECT_TRUE(player.Sees("Knives that cut it: 0"));
  player.Picture("GemExtract");
  player.Tap("DestroyGem");
  Settle(player);
  EXPECT_EQ(player.CallsOf("DestroyGem"), 1);
  EXPECT_EQ(Slots(), pc ? (std::vector<std::int64_t>{1, 3}) : (std::vector<std::int64_t>{3}));
  EXPECT_FALSE(Shown<GemExtractContent>(player));
}

ORBISK_JOURNEY_KINDS(GemsJourney);

}  // namespace
}  // namespace orbisk::journeys
