// Building in the city: a farm on an empty plate under its counting timer, an upgrade refused while the builders are
// busy, finished for free and shown in the next look, a missing prerequisite followed, missing wood bought and gold
// run out, and both ways of demolishing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/atlas/async_sprite.h"
#include "city/scene/building_component.h"
#include "city/scene/building_level_icon_component.h"
#include "city/scene/city_building_tooltip_manager.h"
#include "city/scene/city_root.h"
#include "city/scene/city_tooltip.h"
#include "city/scene/city_viewport.h"
#include "core/string_ex.h"
#include "engine/input/pointer_event.h"
#include "engine/render/image.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "gamedata/requirement.h"
#include "journeys/home_city.h"
#include "journeys/info_timer_bar.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "journeys/word_fit.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_world.h"
#include "screens/city/buildings_general_info_standalone_tab.h"
#include "screens/city/destroy_building_content.h"
#include "screens/city/generic_requirement_item_widget.h"
#include "screens/city/upgrade_panel.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/behaviours/image_tables.h"
#include "ui/behaviours/world_cover.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/generic_item_hint.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

// The starter city's farms and its first free plate outside the walls.
constexpr int kFarm = 26;
constexpr int kSecondFarm = 27;
constexpr int kFreeField = 31;
// The storehouse inside the walls, whose next level protects more of every resource and more silver.
constexpr int kStoreHouse = 2;

class CityJourney : public Journey {
 protected:
  // The card of the wood that the shown upgrade needs.
  static engine::Handle<GenericRequirementItemWidget> WoodCard(Player& player) {
    for (const auto& card : player.Stage().FindObjectsOfType<GenericRequirementItemWidget>())
      if (card->IsActiveAndEnabled() && card->Required() && card->Required()->Itemid.Value() == "Wood") return card;
    return {};
  }
  // The seconds a timer shows ("1h 5m", "35s"); none for a text that is no time.
  static std::optional<long> SecondsIn(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    long seconds = 0;
    bool any = false;
    while (words >> word) {
      std::size_t digits = 0;
      while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
      if (digits == 0 || digits + 1 != word.size()) return std::nullopt;
      const long count = std::stol(word.substr(0, digits));
      switch (word.back()) {
        case 'd': seconds += count * 86400; break;
        case 'h': seconds += count * 3600; break;
        case 'm': seconds += count * 60; break;
        case 's': seconds += count; break;
        default: return std::nullopt;
      }
      any = true;
    }
    return any ? std::optional(seconds) : std::nullopt;
  }
  // What the HUD's timer row that shows `row` has left.
  static long TimerLeft(Player& player, std::string_view row) {
    const auto left =
        SecondsIn(player.TextBeside(row, [](const std::string& text) { return SecondsIn(text).has_value(); }));
    return left.value_or(-1);
  }
  // A tap on a building opens its information half a real second later; the window takes a few frames.
  static void OpenBuilding(Player& player, int place) {
    TapPlace(player, place);
    player.Wait(2s);
  }
};

// A picture shows what the player sees: the city's ground and plates are drawn from pages that its first drawn frame
// asks for, and the picture waits for them as the switch's cover does, where the first picture of the city showed
// its buildings over a void.
TEST_P(CityJourney, TheFirstPictureOfTheCityShowsItsGround) {
  Player player = Enter();
  const engine::Image picture = player.Capture();
  // The share of the city's band, between the HUD's top and foot, left in the colour the window is cleared with.
  const auto& pixels = picture.Pixels();
  const int top = picture.Height() / 5, foot = picture.Height() * 7 / 10;
  long cleared = 0, looked = 0;
  for (int y = top; y < foot; y += 4) {
    for (int x = 0; x < picture.Width(); x += 4, ++looked) {
      const std::size_t at = (static_cast<std::size_t>(y) * picture.Width() + x) * 4;
      if (pixels[at] == 20 && pixels[at + 1] == 24 && pixels[at + 2] == 31) ++cleared;
    }
  }
  EXPECT_LT(static_cast<double>(cleared) / static_cast<double>(looked), 0.05) << cleared << " of " << looked;
}

TEST_P(CityJourney, AFarmRisesOnAnEmptyPlateAndProduces) {
  Player player = Enter();
  TapPlace(player, kFreeField);
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Choose what to build here."));
  player.Tap("Farm");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Needed to build"));
  ExpectWordsAtOneSize(player, "Build now", "Build");
  player.Tap("Build");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("Build"), 1);
  const auto building = SeesBuildingAt(player, kFreeField);
  ASSERT_TRUE(building);
  EXPECT_EQ(building->type, BuildingType::Farm);
  EXPECT_TRUE(building->hammer);
  // The HUD's timer row counts the build down while the hammer shows.
  const long first = TimerLeft(player, "to level");
  EXPECT_GT(first, 0);
  player.Picture("FarmBuilding");
  player.Wait(2s);
  EXPECT_TRUE(SeesBuildingAt(player, kFreeField)->hammer);
  const long later = TimerLeft(player, "to level");
  EXPECT_GT(later, 0);
  EXPECT_LT(later, first);

  player.Wait(4s);
  const auto built = SeesBuildingAt(player, kFreeField);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->level, 1);
  EXPECT_FALSE(built->hammer);
  OpenBuilding(player, kFreeField);
  EXPECT_TRUE(player.Sees("Level 1 of 25"));
  EXPECT_TRUE(player.Sees("Food production by buildings per hour"));
  player.Picture("FarmLevel1");
}

TEST_P(CityJourney, TheFarmsBoostRowsShowTheIconsOfTheirKinds) {
  Player player = Enter();
  OpenBuilding(player, kFarm);
  ASSERT_TRUE(player.Sees("Food production by buildings per hour"));
  player.Frames(6);  // the icons load
  int rows = 0;
  for (const auto& row : player.Stage().FindObjectsOfType<BoostItemWidget>()) {
    if (!row->Object().ActiveInHierarchy()) continue;
    ++rows;
    const std::string kind(EnumName(row->Boost().Kind));
    // The interface's table of boost kinds names the picture of each kind, and the row draws it.
    EXPECT_EQ(EnumToImageMap::SpriteNameOnStage(row->Boost().Kind), "BoostKind" + kind);
    auto icon = row->GetComponentInChildren<Icon>();
    ASSERT_TRUE(icon && icon->Picture()) << kind;
    EXPECT_EQ(icon->Picture()->Name(), "boost_kind_" + StringEx::ToUnderscore(kind));
    EXPECT_TRUE(icon->Object().ActiveInHierarchy() && icon->ShownSprite().Valid()) << kind;
  }
  EXPECT_GT(rows, 0);
  player.Picture("FarmBoostIcons");
}

// The bars of what the next level brings begin and end at one place in every row, whatever the width of the row's
// figures beside them: the storehouse's protection of 3 100 and 780, each with its gain.
TEST_P(CityJourney, TheStorehousesBarsEndTogether) {
  Player player = Enter();
  OpenBuilding(player, kStoreHouse);
  ASSERT_TRUE(player.Sees("Resources kept safe"));
  ASSERT_TRUE(player.Sees("3\u2005100 + 800"));
  ASSERT_TRUE(player.Sees("780 + 200"));
  std::vector<std::pair<float, float>> spans;
  for (const auto& row : player.Stage().FindObjectsOfType<BoostItemWidget>()) {
    if (!row->Object().ActiveInHierarchy() || !row->BoostHaveProgress()) continue;
    for (const auto& bar : row->Object().GetComponentsInChildren<Bar>()) {
      const auto corners = bar->Transform().WorldCorners();
      spans.emplace_back(corners[0].x, corners[2].x);
    }
  }
  ASSERT_EQ(spans.size(), 4u) << "two rows of two bars";
  for (const auto& [left, right] : spans) {
    EXPECT_NEAR(left, spans.front().first, 1.0f) << "a bar's left end";
    EXPECT_NEAR(right, spans.front().second, 1.0f) << "a bar's right end";
  }
  player.Picture("StorehouseNextLevel");
}

// The PC's navigator of resource buildings draws each type's picture beside its name as square as the buildings'
// own pictures beside it, where it drew it squashed to a flat strip.
TEST_P(CityJourney, TheResourceBuildingsNavigatorDrawsEachTypesPictureUnsquashed) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "a PC's building window alone lists the resource buildings";
  Player player = Enter();
  OpenBuilding(player, kFarm);
  ASSERT_TRUE(player.Sees("Resource buildings"));
  player.Wait(1s);  // the pictures load
  int types = 0;
  for (const auto& type : player.Stage().FindObjectsOfType<TypeBuildingsPanel>()) {
    if (!type->Object().ActiveInHierarchy()) continue;
    const auto picture = type->GetComponentInChildren<Icon>();
    ASSERT_TRUE(picture);
    SCOPED_TRACE(type->TypeName());
    ++types;
    const auto corners = picture->Transform().WorldCorners();
    const float width = corners[2].x - corners[0].x, height = corners[2].y - corners[0].y;
    EXPECT_GT(width, 0);
    EXPECT_NEAR(height, width, 1.0f) << "the type's picture is drawn " << width << " wide and " << height << " high";
  }
  EXPECT_EQ(types, 5) << "farms, sawmills, quarries, mines and villas";
  player.Picture("ResourceBuildingsTypes");
}

TEST_P(CityJourney, ABusyBuilderIsFinishedForFreeAndTheFarmGrows) {
  Player player = Enter();
  const auto before = SeesBuildingAt(player, kFarm);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->view, "Farm_1");
  OpenBuilding(player, kFarm);
  ASSERT_TRUE(player.Sees("Level 3 of 25"));
  ExpectWordsAtOneSize(player, "Upgrade now", "Upgrade");
  player.Tap("Upgrade now");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("UpgradeForGold"), 1);
  EXPECT_TRUE(player.Sees("Level 4 of 25"));
  player.Tap("Upgrade");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("Upgrade"), 1);
  ASSERT_TRUE(player.Sees("Upgrading to level 5"));
  if (GetParam() == BuildKind::Pc) {
    // The navigator of resource buildings gives the farm being raised its full arrow and the buildings that could
    // be raised, for what they cost, their arrow; a free cell offers a new building.
    int upgrading = 0, raisable = 0, free = 0;
    for (const auto& cell : engine::Stage::Current().FindObjectsOfType<CityCellTypeBuilding>()) {
      upgrading += cell->IsCellUpgrading() ? 1 : 0;
      raisable += cell->ShowArrows() ? 1 : 0;
      free += cell->ButtonState() == ButtonType::AddNew ? 1 : 0;
    }
    EXPECT_EQ(upgrading, 1);
    EXPECT_GE(raisable, 1);
    EXPECT_GE(free, 1);
    EXPECT_TRUE(player.Sees("New"));
    player.Picture("ResourceBuildingsNavigator");
  }
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  // The second farm is refused while the first one builds.
  OpenBuilding(player, kSecondFarm);
  player.Tap("Upgrade");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("Upgrade"), 1);
  ASSERT_TRUE(player.Sees("Builders busy"));
  player.Frames(40);
  player.Picture("BuildersBusy");
  player.Tap("Finish for free");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("FreeBoostTimer"), 1);
  EXPECT_FALSE(player.Sees("Builders busy"));
  const auto farm = SeesBuildingAt(player, kFarm);
  ASSERT_TRUE(farm);
  EXPECT_EQ(farm->level, 5);
  EXPECT_FALSE(farm->hammer);
  // Level 5 starts the next band of the farm's look: the view is remade from that band's template, in its picture.
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  const auto grown = SeesBuildingAt(player, kFarm);
  ASSERT_TRUE(grown);
  EXPECT_EQ(grown->view, "Farm_5");
  EXPECT_EQ(grown->picture, "city_building_farm2");
  EXPECT_NE(grown->picture, before->picture);
  player.Picture("FarmLevel5");
}

TEST_P(CityJourney, AMissingPrerequisiteLeadsToItsBuilding) {
  Player player = Enter();
  OpenBuilding(player, kFarm);
  player.Tap("Upgrade now");
  player.Frames(12);
  player.Tap("Upgrade now");
  player.Frames(12);
  // Level 6 of a farm needs the citadel at 6; the card leads to the citadel.
  ASSERT_TRUE(player.Sees("Level 5 of 25"));
  ASSERT_TRUE(player.Sees("Citadel"));
  // The two levels' toasts pass before the picture, which they would cover.
  LetToastsPass(player);
  player.Picture("FarmNeedsCitadel");
  player.Tap("Go");
  player.Frames(12);
  EXPECT_TRUE(
      player.Sees("The seat of your rule. No building can rise above its level. Higher levels lead larger armies."));
}

// On the PC the information tab of a building about to be built follows the city: a requirement that another
// building reaches while the tab shows leaves its cards. (The phone's tab for a new building listens to nothing.)
TEST_P(CityJourney, APrerequisiteThatGrowsLeavesTheBuildContentsCards) {
  if (GetParam() == BuildKind::Phone) GTEST_SKIP() << "the phone's content for a new building keeps its cards";
  Player player = Enter();
  TapPlace(player, kFreeField);
  player.Wait(2s);
  player.Tap("Villa");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Needed to build"));
  const auto failedBuildings = [&] {
    std::vector<BuildingType> failed;
    for (const auto& panel : player.Stage().FindObjectsOfType<UpgradePanel>()) {
      if (!panel->IsActiveAndEnabled() || !panel->Result()) continue;
      for (const auto& requirement : panel->Result()->FailedRequirements())
        if (const auto* building = dynamic_cast<const BuildingRequirement*>(requirement.get()))
          failed.push_back(building->Type);
    }
    return failed;
  };
  // A villa needs the citadel at 6 and a mine at 2.
  ASSERT_EQ(failedBuildings(), (std::vector{BuildingType::Citadel, BuildingType::Mine}));
  OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    for (const auto& entry : owner.State->Buildings->Buildings) {
      if (!entry->CellId || entry->CellId->Id != 0) continue;
      entry->Cell->Building->Level = 6;
      BuildingChangedNotification grown;
      grown.CellId = entry->CellId;
      grown.Building = entry->Cell;
      grown.Action = BuildAction::Builded;
      pushes.Push<sandbox::push::BuildingChanged>(grown);
    }
  });
  EXPECT_EQ(failedBuildings(), (std::vector{BuildingType::Mine})) << "the citadel at 6 is no longer asked for";
  player.Picture("VillaNeedsAMine");
}

// Wood runs short: the order for resources is refused on the client, the shop sells the wood, and the order goes.
// The gold that paid for the wood was the last: the order for gold sends nothing.
TEST_P(CityJourney, MissingWoodIsBoughtAndTheLastGoldSendsNothing) {
  Player player = Enter();
  // The storehouse burns down: a little wood and two gold, the price of the smallest pack of wood, are left.
  InventoryItems left;
  for (const auto& [id, count] : {std::pair{"Wood", 10}, std::pair{"Gold", 2}}) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = static_cast<std::uint64_t>(count);
    left.Items.push_back(item);
  }
  Server().Run([&](sandbox::SandboxWorld& world) {
    for (const auto& account : world.Accounts().Accounts())
      for (const auto& item : world.PlayerOf(account).State->Inventory->Items)
        for (const auto& set : left.Items)
          if (item->Itemid.Value() == set->Itemid.Value()) item->Count = set->Count;
  });
  Server().Push<sandbox::push::InventoryChanged>(left);
  player.Frames(3);
  OpenBuilding(player, kFarm);
  ASSERT_TRUE(player.Sees("Level 3 of 25"));
  const auto wood = WoodCard(player);
  ASSERT_TRUE(wood);
  EXPECT_FALSE(wood->Enough());
  player.Picture("FarmShortOfWood");
  // The order for resources meets the shortage and sends nothing.
  player.Tap("Upgrade");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Still needed"));
  EXPECT_EQ(player.CallsOf("Upgrade"), 0);
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  player.Tap("Get what is missing");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Resources")) << "the shop opens on the missing wood";
  player.Picture("ShopForMissingWood");
  player.TapBeside("Adds 1\u2005000 wood", "Buy");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("BuyAndApplyItem"), 1);
  // The pack is used as it is bought, and the shop gives the farm back.
  ASSERT_TRUE(player.Sees("Level 3 of 25"));
  EXPECT_TRUE(WoodCard(player)->Enough()) << "the wood card is met";
  EXPECT_FALSE(player.Sees("Get what is missing"));
  player.Picture("FarmWoodBought");

  player.Tap("Upgrade now");
  player.Frames(12);
  player.Picture("UpgradeWithoutGold");
  EXPECT_TRUE(player.Sees("Not enough gold"));
  EXPECT_EQ(player.CallsOf("UpgradeForGold"), 0);
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  player.Tap("Upgrade");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("Upgrade"), 1);
  EXPECT_TRUE(player.Sees("Upgrading to level 4"));
}

// One farm comes down at once for a demolition card that the player buys on the way, the other in time.
TEST_P(CityJourney, ABuildingComesDownAtOnceWithACardOrInTime) {
  Player player = Enter();
  OpenBuilding(player, kFarm);
  player.Tap("Demolish");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Take the building down slowly, or at once with a demolition card?"));
  // The two ways stand side by side on one foot and as tall, the time above the slow one.
  ExpectOnOneFoot(player, "At once", "Slowly");
  player.Picture("DemolishChoice");
  player.Tap("At once");
  player.Frames(6);
  EXPECT_EQ(player.CallsOf("DestroyBuildingImmediately"), 0) << "no card: it is offered for sale";
  player.Frames(12);
  ASSERT_TRUE(player.Sees("A card is needed"));
  player.Picture("DemolitionCardOffered");
  player.Tap("Buy");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("BuyItem"), 1);
  EXPECT_EQ(player.CallsOf("DestroyBuildingImmediately"), 1) << "the card bought is used at once";
  EXPECT_FALSE(SeesBuildingAt(player, kFarm));
  EXPECT_FALSE(player.Sees("A card is needed"));
  EXPECT_EQ(Game::State().Inventory().Get("CardDeleteBuilding"), 0u) << "the card went on the demolition";
  player.Picture("FarmDemolishedAtOnce");

  OpenBuilding(player, kSecondFarm);
  player.Tap("Demolish");
  player.Frames(12);
  player.Tap("Slowly");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("DeconstructBuilding"), 1);
  EXPECT_TRUE(player.Sees("Demolition"));
  ExpectTheTimersBarTakesMostOfItsRow(player);
  player.Picture("FarmDemolishing");
  player.Wait(10s);
  EXPECT_FALSE(SeesBuildingAt(player, kSecondFarm));
  player.Picture("FarmDemolishedInTime");
}

// A farm of level 23 took gem fragments to build; its demolition gives them back, and a tap names them.
TEST_P(CityJourney, ADemolitionShowsTheGemFragmentsItGivesBack) {
  Player player = Enter();
  Server().Run([](sandbox::SandboxWorld& world) {
    for (const auto& account : world.Accounts().Accounts())
      for (const auto& entry : world.PlayerOf(account).State->Buildings->Buildings)
        if (entry->CellId->Id == kFarm) entry->Cell->Building->Level = 23;
  });
  player.Restart();
  player.Frames(30);
  OpenBuilding(player, kFarm);
  player.Tap("Demolish");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("12"));
  auto named = [&] {
    return std::ranges::count_if(
        player.Screen(), [](const std::string& line) { return line.find("Gem fragments") != std::string::npos; });
  };
  const auto before = named();
  player.Tap("FragmentsInfo");
  player.Frames(6);
  EXPECT_EQ(named(), before + 1) << "the bubble names them";
  // It covers none of the card's own texts.
  const auto popup = player.Stage().FindObjectOfType<DestroyBuildingContent>();
  ASSERT_TRUE(popup && popup->gemFragmentWidget);
  const auto hints = player.Stage().FindObjectsOfType<GenericItemHint>();
  ASSERT_EQ(hints.size(), 1u);
  const Rect bubble = hints[0]->Object().Transform().WorldRect();
  for (const auto& text : popup->gemFragmentWidget->Object().GetComponentsInChildren<engine::ui::Text>())
    EXPECT_TRUE(text->Object().Transform().WorldRect().Intersect(bubble).Empty()) << text->GetText();
  player.Picture("DemolishGemFragmentHint");
  player.Wait(3s);
  EXPECT_EQ(named(), before) << "and goes";
}

// The city's level flags keep clear of the side buttons over it: the citadel's flag brought just beside them shows
// whole at their edge rather than under a caption's plate.
TEST_P(CityJourney, ALevelFlagBesideTheSideButtonsReadsWholeOffThem) {
  if (GetParam() == BuildKind::Pc) GTEST_SKIP() << "a PC's wide window keeps the citadel far from the side buttons";
  Player player = Enter();
  auto city = player.Stage().FindObjectOfType<CityRoot>();
  ASSERT_TRUE(city && city->Viewport && city->TooltipManager());
  std::vector<Rect> covers;
  WorldCover::OnScreen(player.Stage(), covers);
  const auto tallest = std::ranges::max_element(covers, {}, &Rect::height);
  ASSERT_NE(tallest, covers.end()) << "the side buttons cover the city";
  const Rect column = *tallest;
  const auto* flag = city->TooltipManager()->Find(0);
  const auto view = city->GetBuildingComponent(0);
  ASSERT_TRUE(flag && flag->Instance() && view && view->LevelIconPoint()) << "the citadel's flag";
  const auto canvas = flag->Instance()->Object().GetComponentInParent<engine::ui::Canvas>();
  ASSERT_TRUE(canvas);
  const float perUnit = canvas->Scale().pixelsPerUnit;
  const float width = flag->Instance()->Transform().Size().x * perUnit;

  int beside = 0;
  for (const float share : {0.1f, 0.25f, 0.4f}) {
    // The camera moved so that the flag's point shows that share of a flag's width left of the column, level with
    // the column's middle.
    Vector3 point = view->LevelIconPoint()->Transform().WorldPosition();
    point.z = 0;
    const auto camera = city->Viewport->Camera();
    const auto at = camera.WorldToScreen(point);
    const auto right = camera.WorldToScreen(point + Vector3{1, 0, 0});
    const auto up = camera.WorldToScreen(point + Vector3{0, 1, 0});
    ASSERT_TRUE(at && right && up);
    const Vector2 target{column.x - share * width, column.Center().y};
    const Vector3 from = city->Viewport->Position();
    city->Viewport->SetPosition(
        {from.x + (at->x - target.x) / (right->x - at->x), from.y + (at->y - target.y) / (up->y - at->y), from.z});
    player.Frames(2);
    const auto shown = city->Viewport->Camera().WorldToScreen(point);
    ASSERT_TRUE(shown);
    if (std::abs(shown->x - target.x) > 2 || std::abs(shown->y - target.y) > 2) continue;  // the camera's bounds
    if (beside++ == 0) player.Picture("CityFlagBesideTheSideButtons");
    const Rect world = flag->Instance()->Transform().WorldRect();
    const Rect drawn{world.x * perUnit, world.y * perUnit, world.width * perUnit, world.height * perUnit};
    EXPECT_LE(drawn.Right(), column.x + 1)
        << "the flag runs under the side buttons, " << share << " of it left of them";
  }
  EXPECT_GT(beside, 0) << "the camera never brought the citadel beside the side buttons";
}

ORBISK_JOURNEY_KINDS(CityJourney);

}  // namespace
}  // namespace orbisk::journeys
