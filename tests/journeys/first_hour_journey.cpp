// What a new player meets in the first hour: after the first building every free plate still takes a tap, the
// construction list offers no second citadel, a build that waits for a building says so and leads there, the hero
// hunts a monster for energy that grows back, and a fight with another lord's city writes a report that reads. The
// HUD keeps its parts apart at any width and shows a new name at once, windows and toasts leave its bars alone, and
// the own village takes troops for the campaign.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "city/scene/building_component.h"
#include "city/scene/city_building_tooltip_manager.h"
#include "city/scene/city_button.h"
#include "city/scene/city_root.h"
#include "city/scene/city_viewport.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "gamedata/time_source.h"
#include "journeys/army_journey.h"
#include "journeys/home_city.h"
#include "journeys/inventory_counts.h"
#include "journeys/march_helpers.h"
#include "journeys/screen_pixels.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/text_fit.h"
#include "map/controllers/map_citadel_fire_component.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "model/format/data_format_ex.h"
#include "model/text/rich_text.h"
#include "sandbox/army_changes.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/army/troops_tab.h"
#include "screens/chat/chat_rows.h"
#include "screens/chat/chat_widgets.h"
#include "screens/hud/bottom_panel.h"
#include "screens/hud/hud_scene.h"
#include "screens/hud/resources_ui_panel.h"
#include "screens/hud/town_top_chests_part.h"
#include "screens/hud/town_top_hero_part.h"
#include "screens/hud/town_top_offers_part.h"
#include "screens/hud/town_top_quests_part.h"
#include "screens/hud_panels/client_notification_controller.h"
#include "screens/hud_panels/top_timers_ui_panel.h"
#include "screens/kingdom/capture_blocks.h"
#include "screens/kingdom/kingdom_screens.h"
#include "screens/mail/mail_items.h"
#include "screens/mail/personal_report_blocks.h"
#include "screens/march/choose_army_tab.h"
#include "screens/profile/event_info_tabs.h"
#include "screens/profile/player_info_tab.h"
#include "screens/research/research_tree_tab.h"
#include "state/campaign_manager.h"
#include "state/city_buttons_manager.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/client_notification_manager.h"
#include "state/client_vip_status_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "state/user_army_manager.h"
#include "tutorial/overlays/tutorial_small_popup.h"
#include "ui/behaviours/canvas_containers.h"
#include "ui/frames/window_shell.h"
#include "ui/generic_window.h"
#include "ui/navigation/city_navigation.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/theme/theme.h"
#include "ui/top_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/build_tab_item.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/hero_state_info.h"
#include "ui/widgets/game/report_side_info.h"
#include "ui/widgets/game/smart_slider.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;
using T = KingdomCellObjectType;

// Free places of the starter city: fields outside the walls, a plate inside them, and the menagerie's own.
constexpr int kFreeField = 31;
constexpr int kOtherField = 33;
constexpr int kFreePlate = 7;
constexpr int kMenageriePlace = 11;

class FirstHourJourney : public ArmyJourney {
 protected:
  static void OpenPlace(Player& player, int place) {
    TapPlace(player, place);
    player.Wait(2s);
  }
  // The barracks' troops, and the unit's training there.
  static void OpenBarracksUnit(Player& player, std::string_view unit) {
    OpenPlace(player, 3);  // the barracks
    player.Tap("Troops");
    player.Frames(12);
    OpenUnit(player, unit, "Train");
  }
  // The mail's battles, and the first report in them. A hero who rode along and learned enough from the battle has
  // his level-up window over the city first.
  static void OpenFirstReport(Player& player) {
    std::string why;
    if (ScreenReader(player.Stage()).Find("CloseLevelUp", why)) {
      player.Tap("CloseLevelUp");
      player.Frames(10);
    }
    player.Tap("Mail");
    player.Frames(12);
    const auto row = player.Stage().FindObjectOfType<ReportItem>();
    ASSERT_TRUE(row);
    player.TapControl(row->ObjectHandle());
    player.Frames(12);
  }

  // Sends every troop the open map popup's action offers, waits for the march to end, and gives the report it brought.
  static const ReportWrapperWithId& MarchAllAndReport(Player& player, const char* action, std::chrono::seconds trip) {
    const auto before = Game::State().ReportsManager().PersonalReportsCache().size();
    player.Tap(action);
    player.Frames(12);
    player.Tap("All");
    player.Frames(6);
    player.Tap("March");
    player.Wait(3s);
    EXPECT_EQ(Game::State().MapManager().Context().UserMarches().Count(), 1u) << "the march sets off";
    player.Wait(trip);
    const auto& reports = Game::State().ReportsManager().PersonalReportsCache();
    EXPECT_EQ(reports.size(), before + 1);
    if (reports.size() <= before) throw std::runtime_error("no report came back");
    return *reports.front();
  }

  KingdomLocation Near(std::int32_t dx, std::int32_t dy) const {
    KingdomLocation location = *Game::State().MapManager().Context().User().Location();
    location.X += dx;
    location.Y += dy;
    return location;
  }
  void Put(const KingdomLocation& at, Ref<KingdomCellObjectRpc> object) {
    Server().Run([&](sandbox::SandboxWorld& world) { world.Kingdom().SetObject(at.X, at.Y, std::move(object)); });
  }
  // A city of level 3 whose lord no one plays ("Lord 4242"), six cells up and right of the player's.
  void PutLordsCity() {
    auto city = MakeRef<KingdomCellObjectRpc>();
    city->ObjectType = static_cast<std::int32_t>(T::UserCity);
    city->ObjectLevel = 3;
    city->CityName = "Lord 4242";
    city->CityOwnerId = MakeRef<UserId>();
    city->CityOwnerId->Id = 1'004'242;
    Put(Near(6, 6), city);
  }
  static std::uint64_t Energy() { return Game::State().Inventory().Get("Energy"); }
  // An object's rectangle in screen pixels (origin at the bottom left), cut to the clips above it when `clipped`.
  static Rect Pixels(const engine::SceneObject& object, bool clipped = false) {
    Rect world = object.Transform().WorldRect();
    if (clipped)
      for (auto above = object.Parent(); above; above = above->Parent())
        if (const auto clip = above->GetComponent<engine::ui::RectClip>(); clip && clip->IsActiveAndEnabled())
          world = world.Intersect(above->Transform().WorldRect());
    const auto canvas = object.GetComponentInParent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->Scale().pixelsPerUnit : 1;
    return {world.x * scale, world.y * scale, world.width * scale, world.height * scale};
  }
  // The room a button's face leaves at the nearer end of its drawn text, in parts of the face's height.
  static float RoomBesideText(const KitButton& button) {
    const auto layout = button.label ? button.label->CurrentLayout() : nullptr;
    if (!layout || layout->BoxSize().x <= 0) return 0;
    const Rect face = Pixels(button.Object());
    const Rect box = Pixels(button.label->Object());
    const float perUnit = box.width / layout->BoxSize().x;
    const float left = box.x + layout->Extent().x * perUnit - face.x;
    const float right = face.Right() - (box.x + layout->Extent().Right() * perUnit);
    return face.height > 0 ? std::min(left, right) / face.height : 0;
  }
  template <class Part>
  static Rect PixelsOf(Player& player) {
    const auto part = player.Stage().FindObjectOfType<Part>();
    return part ? Pixels(part->Object()) : Rect{};
  }
  // Where the special offer's end is drawn, in screen pixels: its line, not the label's box.
  static Rect OfferEndDrawn(Player& player) {
    const auto offers = player.Stage().FindObjectOfType<TownTopOffersPart>();
    if (!offers || !offers->SpecialOffer()) return {};
    const std::string end = offers->SpecialOfferTimer();
    for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
      if (text->GetText() != end) continue;
      const auto layout = text->CurrentLayout();
      const Rect box = Pixels(text->Object());
      if (!layout || layout->BoxSize().x <= 0) continue;
      const float perUnit = box.width / layout->BoxSize().x;
      const Rect& line = layout->Extent();
      return {box.x + line.x * perUnit, box.y, line.width * perUnit, line.height * perUnit};
    }
    return {};
  }
  // How the PC chat strip shows its lines, in pixels: the most of a line's text in sight, up to one line of it, and
  // that line's height; and whether the newest line's head (its author, time and translation) stands whole in it.
  struct ChatLineSight {
    float shown = 0, line = 0;
    bool headWhole = false;
  };
  static ChatLineSight ChatLineShown(Player& player) {
    const auto panel = player.Stage().FindObjectOfType<PCChatWidget>();
    const auto strip = panel ? panel->GetComponentInChildren<engine::ui::ScrollView>() : nullptr;
    if (!strip) return {};
    const Rect view = Pixels(strip->Object());
    ChatLineSight sight;
    float newest = std::numeric_limits<float>::max();
    for (const auto& row : panel->Object().GetComponentsInChildren<Chat_Message>()) {
      if (!row->Object().ActiveInHierarchy()) continue;
      bool headWhole = true;
      for (const auto& text : row->Object().GetComponentsInChildren<engine::ui::Text>()) {
        if (!text->Object().ActiveInHierarchy()) continue;
        const Rect box = Pixels(text->Object());
        if (text->GetText() != row->Message()) {
          headWhole = headWhole && box.y >= view.y - 0.5f && box.Top() <= view.Top() + 0.5f;
          continue;
        }
        const auto layout = text->CurrentLayout();
        if (!layout || layout->LineCount() < 1 || layout->BoxSize().x <= 0) continue;
        const float line = layout->Extent().height / layout->LineCount() * (box.width / layout->BoxSize().x);
        const float shown = std::min(box.Intersect(view).height, line);
        if (shown > sight.shown || sight.line == 0) {
          sight.shown = shown;
          sight.line = line;
        }
      }
      // The newest line stands lowest.
      if (const float y = Pixels(row->Object()).y; y < newest) {
        newest = y;
        sight.headWhole = headWhole;
      }
    }
    return sight;
  }
  // The mail, a wide window, in a window of that shape; the shape as words.
  static std::string OpenTheMailAt(Player& player, int width, int height) {
    player.Reshape(width, height);
    player.Tap("Mail");
    player.Frames(12);
    return std::to_string(width) + " x " + std::to_string(height);
  }
  static engine::Handle<GenericWindow> ShownWindow(Player& player) {
    for (const auto& window : player.Stage().FindObjectsOfType<GenericWindow>())
      if (window->Object().ActiveInHierarchy()) return window;
    return {};
  }
  static engine::Handle<CityRoot> City(Player& player) {
    for (const auto& root : player.Stage().FindObjectsOfType<CityRoot>()) return root;
    return {};
  }
  // The map navigation's column of buttons at the right (the part that slides aside while the map is dragged).
  static Rect MapSideButtons(Player& player) {
    for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
      if (button->Object().Name() != "MapGoHome" || !button->Object().ActiveInHierarchy()) continue;
      const auto column = button->Object().Parent();
      return column ? Pixels(*column) : Rect{};
    }
    return {};
  }
  // A timer the sandbox pushes as running, ten minutes from its end.
  void PushRunningTimer(const std::string& id, TimerKind kind) {
    constexpr std::int64_t kSecond = 10'000'000;
    TimerInfo timer;
    timer.Id = MakeRef<TimerId>();
    timer.Id->Id = id;
    timer.TimerKind = kind;
    const std::int64_t now = Game::TimeSource().Now().Ticks();
    timer.StartTime = now - 60 * kSecond;
    timer.FinishTime = now + 600 * kSecond;
    Server().Push<sandbox::push::TimerAdded>(timer);
  }
  // How far, in parts of the screen, the furthest level flag stands from the point of its building.
  static float FlagsOffBy(const CityRoot& city) {
    float worst = 0;
    const auto camera = city.Viewport->Camera();
    for (const int place : {0, 3, 26}) {
      const auto* flag = city.TooltipManager()->Find(place);
      const auto view = city.GetBuildingComponent(place);
      if (!flag || !flag->Instance() || !view || !view->LevelIconPoint()) continue;
      auto world = view->LevelIconPoint()->Transform().WorldPosition();
      world.z = 0;
      const auto screen = camera.WorldToScreen(world);
      if (!screen) continue;
      const Vector2 anchor = flag->Instance()->Transform().AnchorMin();
      worst = std::max({worst, std::abs(anchor.x - screen->x / camera.Viewport().x),
                        std::abs(anchor.y - screen->y / camera.Viewport().y)});
    }
    return worst;
  }
};

TEST_P(FirstHourJourney, EveryFreePlateStillTakesATapAfterTheFirstBuilding) {
  Player player = Enter();
  OpenPlace(player, kFreeField);
  ASSERT_TRUE(player.Sees("Choose what to build here."));
  player.Tap("Farm");
  player.Frames(12);
  player.Tap("Build");
  player.Frames(12);
  player.Wait(6s);
  const auto built = SeesBuildingAt(player, kFreeField);
  ASSERT_TRUE(built);
  EXPECT_FALSE(built->hammer);
  player.Picture("CityAfterTheFirstBuilding");

  for (const int place : {kOtherField, kFreePlate}) {
    OpenPlace(player, place);
    EXPECT_TRUE(player.Sees("Choose what to build here.")) << "place " << place;
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
}

// The seat of rule and the walls stand once: a plate inside the walls offers neither. Nor does it offer again what
// the starter city has of the buildings that never come down, each of which stands once (its Academy, Hero's house
// and Storehouse), where it offered a second Academy; the Barracks and the Hospital may stand more than once, and the
// Staff and the Watchtower are still to come.
TEST_P(FirstHourJourney, APlateInsideTheWallsOffersNoSecondCitadel) {
  Player player = Enter();
  OpenPlace(player, kFreePlate);
  ASSERT_TRUE(player.Sees("Choose what to build here."));
  EXPECT_TRUE(player.Sees("Barracks"));
  EXPECT_FALSE(player.Sees("Citadel"));
  EXPECT_FALSE(player.Sees("Walls"));
  player.Picture("ConstructionInsideTheWalls");
  std::vector<BuildingType> offered;
  for (const auto& row : player.Stage().FindObjectsOfType<BuildTabItem>())
    if (row->Object().ActiveInHierarchy()) offered.push_back(row->Building());
  const auto listed = [&](BuildingType type) { return std::ranges::find(offered, type) != offered.end(); };
  for (const auto type : {BuildingType::Academy, BuildingType::HeroHouse, BuildingType::StoreHouse})
    EXPECT_FALSE(listed(type)) << "a second " << EnumName(type);
  for (const auto type :
       {BuildingType::Barracks, BuildingType::Hospital, BuildingType::Staff, BuildingType::WatchTower})
    EXPECT_TRUE(listed(type)) << EnumName(type);
}

// The forge waits for the citadel at level 6: its "Build" says so and leads to the citadel, and sends nothing.
TEST_P(FirstHourJourney, ABuildThatWaitsForABuildingSaysSoAndLeadsThere) {
  Player player = Enter();
  OpenPlace(player, kMenageriePlace);
  player.Tap("Menagerie");
  player.Frames(12);
  player.Tap("Build");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("Build"), 0);
  ASSERT_TRUE(player.Sees("First you need Citadel at level 10."));
  player.Picture("BuildWaitsForTheCitadel");
  player.TapBeside("Close", "Go");  // the dialog's, over the requirement card's own
  player.Frames(12);
  EXPECT_TRUE(
      player.Sees("The seat of your rule. No building can rise above its level. Higher levels lead larger armies."));
}

// A Farm as high as the citadel waits for the citadel's next level: both its upgrade buttons, for resources and for
// gold, say so and send nothing, where the gold one sent the upgrade.
TEST_P(FirstHourJourney, AnUpgradeThatWaitsForTheCitadelSaysSoFromBothButtons) {
  Player player = Enter();
  OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    PlaceBuilding(owner, 26, BuildingType::Farm, sandbox::StarterCity::CitadelLevel, pushes);
  });
  player.Frames(12);
  for (const char* button : {"Upgrade now", "Upgrade"}) {
    SCOPED_TRACE(button);
    player.Screens()->CloseAll();
    player.Frames(6);
    WidgetServices::OpenTab(WindowId::GeneralInformation, 0, CityNavigation::BuildingData(BuildingType::Farm));
    player.Frames(12);
    ASSERT_TRUE(player.Sees("Citadel")) << "the Farm's next level names the citadel it waits for";
    player.Tap(button);
    player.Frames(12);
    EXPECT_EQ(player.CallsOf("Upgrade") + player.CallsOf("UpgradeForGold"), 0);
    EXPECT_TRUE(
        player.Sees("First you need Citadel at level " + std::to_string(sandbox::StarterCity::CitadelLevel + 1) + "."));
    player.Picture(std::string("FarmUpgradeWaitsForTheCitadel") + (button[7] ? "Gold" : ""));
  }
}

// "Upgrade now" and "Build now", which their row gives less than their width, shrink within their buttons and keep
// room from the faces' sides as other buttons' labels do, where they filled their faces edge to edge; never below
// the look's small size.
TEST_P(FirstHourJourney, UpgradeNowAndBuildNowKeepRoomFromTheirButtonsSides) {
  Player player = Enter();
  const auto expectRoom = [&](const std::string& word) {
    for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
      if (!label->Object().ActiveInHierarchy() || label->GetText() != word) continue;
      const auto button = label->Object().GetComponentInParent<KitButton>();
      ASSERT_TRUE(button && button->face) << word;
      ExpectClearOfTheSides(*label, button->face->Object(), Theme::Gap("s"), word);
      EXPECT_GE(label->CurrentLayout()->FontSize(), 30.0f) << word;
      return;
    }
    ADD_FAILURE() << "\"" << word << "\" is not shown";
  };
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0, CityNavigation::BuildingData(BuildingType::Farm));
  player.Frames(12);
  expectRoom("Upgrade now");
  player.Picture("FarmUpgradeNowRoom");
  player.Screens()->CloseAll();
  player.Frames(6);
  OpenPlace(player, kFreePlate);
  player.Tap("Barracks");
  player.Frames(12);
  expectRoom("Build now");
  player.Picture("BarracksBuildNowRoom");
}

// Spearmen wait for the barracks at level 5: "Train" says so instead of doing nothing.
TEST_P(FirstHourJourney, ATroopThatWaitsForItsBarracksSaysSo) {
  Player player = Enter();
  OpenBarracksUnit(player, "Infantry2");
  player.Tap("TrainTroops");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("TrainUnits"), 0);
  EXPECT_TRUE(player.Sees("First you need Barracks at level 5."));
  player.Picture("TrainWaitsForTheBarracks");
}

// Swordsmen wait for a research: their information names it with a "Go", as the other requirements have, that opens
// the research at the level it asks for.
TEST_P(FirstHourJourney, ATroopThatWaitsForAResearchLeadsToIt) {
  Player player = Enter();
  OpenBarracksUnit(player, "Infantry3");
  ASSERT_TRUE(player.Sees("Research needed"));
  player.Picture("TroopWaitsForAResearch");
  player.Tap("LockingResearch");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Needed for level 1")) << "the research's own window";
  // It brings the tier it opens, which its description tells, and no boost that reads as troops trained from none.
  EXPECT_TRUE(player.Sees("Opens the training of tier 3 troops."));
  EXPECT_FALSE(player.Sees("Troops trained at once"));
  // The building it needs first is named on one line beside its "Go", not broken inside the word.
  bool named = false;
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!text->Object().ActiveInHierarchy() || text->GetText() != "Academy") continue;
    named = true;
    ASSERT_TRUE(text->CurrentLayout());
    EXPECT_EQ(text->CurrentLayout()->LineCount(), 1) << "\"Academy\" is broken over lines";
  }
  EXPECT_TRUE(named);
  player.Picture("TroopsResearchOpened");
}

// What a research's or a building's next level brings fills its share of the bars, as the rows open for the first
// time: at level 0 the bar of now is empty and the next level's shows the first level's share of the top. A share
// thinner than the bar's round ends shows as long as them, where the rows of a new Barracks (0 + 20 of some 1 600) or
// Storehouse and of a Farm's next level (100 + 20 of some 21 000) showed empty bars.
TEST_P(FirstHourJourney, TheNextLevelsBarsShowTheirShare) {
  Player player = Enter();
  // Each bar of the shown rows; the number of rows with bars.
  const auto barsShown = [&player](const std::string& what) {
    int rows = 0;
    for (const auto& row : player.Stage().FindObjectsOfType<BoostItemWidget>()) {
      if (!row->Object().ActiveInHierarchy() || !row->BoostHaveProgress()) continue;
      ++rows;
      const auto bars = row->Object().GetComponentsInChildren<Bar>();
      EXPECT_EQ(bars.size(), 2u) << what;
      for (const auto& bar : bars) {
        const auto fill = bar->Object().FindChild("fill");
        if (!fill) {
          ADD_FAILURE() << what << ": a bar without its fill";
          continue;
        }
        const float width = bar->Transform().Size().x, shown = fill->ActiveSelf() ? fill->Transform().Size().x : 0;
        // The fill is as long as its share of the track, and no shorter than its two round ends, together as wide
        // as the bar is high, when it has any share.
        const float share = bar->Value() * width, ends = bar->Transform().Size().y;
        const float wanted = bar->Value() > 0 ? std::max(share, ends) : 0;
        EXPECT_NEAR(shown, wanted, 1.0f) << what << ": a bar at " << bar->Value() << " of a track " << width << " wide";
      }
    }
    return rows;
  };

  auto id = MakeRef<ResearchId>();
  id->Id = std::string("Tech200");  // food production speed: a tenth of its top with its first level
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0, TabUpgradeData{.id = id});
  player.Frames(12);
  ASSERT_TRUE(player.Sees("0% + 1%"));
  for (const auto& row : player.Stage().FindObjectsOfType<BoostItemWidget>()) {
    if (!row->Object().ActiveInHierarchy() || !row->BoostHaveProgress()) continue;
    const auto bars = row->Object().GetComponentsInChildren<Bar>();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->Value(), 0) << "nothing yet";
    EXPECT_NEAR(bars[1]->Value(), 0.1f, 1e-4f);
  }
  EXPECT_EQ(barsShown("the research"), 1);
  player.Picture("ResearchNextLevelBars");

  // Boosts that grow by a share of themselves reach far at the top level: their first levels are thin slivers.
  int thin = 0;
  for (const BuildingType type : {BuildingType::Barracks, BuildingType::StoreHouse, BuildingType::Farm}) {
    const std::string name(EnumName(type));
    player.Screens()->CloseAll();
    player.Frames(6);
    WidgetServices::OpenTab(WindowId::GeneralInformation, 0, CityNavigation::BuildingData(type));
    player.Frames(12);
    EXPECT_GE(barsShown(name), 1) << name << " shows no rows with bars";
    for (const auto& bar : player.Stage().FindObjectsOfType<Bar>())
      if (bar->Object().ActiveInHierarchy() && bar->Value() > 0 &&
          bar->Value() * bar->Transform().Size().x < bar->Transform().Size().y)
        ++thin;
    player.Picture("BuildingNextLevelBars" + name);
  }
  EXPECT_GE(thin, 1) << "no bar thinner than its ends: the case is not shown";
}

// A boost row's name wraps beside its figures and keeps the row's gap from them: the figures are never narrower than
// their words, where a name too long for one line squeezed the Farm's "100 + 20" to under half its width and the
// figures, drawn whole from the right, ran over the name's last letters whatever gap the row was given.
TEST_P(FirstHourJourney, ABoostsNameKeepsItsGapFromTheFigures) {
  Player player = Enter();
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0, CityNavigation::BuildingData(BuildingType::Farm));
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Food production by buildings per hour"));
  // The left and right of what a text draws, in the units of the canvas.
  const auto drawn = [](engine::ui::Text& text) {
    const auto layout = text.CurrentLayout();
    const Rect local = text.Transform().LocalRect();
    const auto ink = engine::TextRenderer::Bounds(*layout, local.Min());
    EXPECT_TRUE(ink) << text.GetText();
    const Rect box = ink.value_or(local);
    const auto& transform = text.Transform();
    return std::pair{transform.TransformPoint({box.x, box.y, 0}).x,
                     transform.TransformPoint({box.x + box.width, box.y, 0}).x};
  };
  int rows = 0;
  for (const auto& row : player.Stage().FindObjectsOfType<BoostItemWidget>()) {
    if (!row->Object().ActiveInHierarchy()) continue;
    const auto texts = ShownTextsUnder(row->Object());
    ASSERT_EQ(texts.size(), 2u) << "a name and its figures";
    ++rows;
    const auto [nameLeft, nameRight] = drawn(*texts[0]);
    const auto [figuresLeft, figuresRight] = drawn(*texts[1]);
    // The row's gap is 32 units between the rectangles; the letters' own bearings take a little of it.
    EXPECT_GE(figuresLeft - nameRight, Theme::Gap("m") / 2)
        << "\"" << texts[0]->GetText() << "\" ends at " << nameRight << ", \"" << texts[1]->GetText() << "\" begins at "
        << figuresLeft;
    const Rect ink = texts[1]->CurrentLayout()->Extent();
    EXPECT_TRUE(ink.x >= -0.5f && ink.x + ink.width <= texts[1]->Transform().LocalRect().width + 0.5f)
        << "\"" << texts[1]->GetText() << "\" draws " << ink.width << " units wide in a rectangle of "
        << texts[1]->Transform().LocalRect().width;
  }
  EXPECT_GE(rows, 1);
  player.Picture("FarmNextLevelGap");
}

// The tutorial's acts keep the alliance locked: its greyed button says so when tapped, on the lock that stands over
// its top edge as on the rest of it. Past the tutorial it is open and opens the alliances.
TEST_P(FirstHourJourney, ALockedButtonSaysWhyWhenTappedAndTheAllianceOpensAfterTheTutorial) {
  Player player = Enter();
  auto& buttons = Game::State().CityButtonsManager();
  ASSERT_EQ(buttons.GetButtonState(ButtonKind::BottomAlliance), CityButtonState::Active);
  const auto panel = player.Stage().FindObjectOfType<BottomPanel>();
  ASSERT_TRUE(panel);
  engine::Handle<engine::SceneObject> alliance;
  for (const auto& button : panel->Object().GetComponentsInChildren<CityButton>())
    if (button->kind == ButtonKind::BottomAlliance) alliance = button->Object().Parent();
  ASSERT_TRUE(alliance);

  // As a tutorial's act leaves it.
  buttons.SetButtonState(ButtonKind::BottomAlliance, CityButtonState::Inactive);
  player.Frames(2);
  engine::Handle<engine::SceneObject> lock;
  for (const auto& image : alliance->GetComponentsInChildren<engine::ui::Image>())
    if (image->SpriteName() == "icon_lock") lock = image->ObjectHandle();
  ASSERT_TRUE(lock) << "the locked button shows its lock";
  // A locked button takes no tap as a control: the finger lands on its middle, then on the part of its lock that
  // stands above it.
  const Rect button = Pixels(*alliance), padlock = Pixels(*lock);
  ASSERT_GT(padlock.Top(), button.Top() + 4) << "the lock stands over the button's top edge";
  for (const Vector2 at : {button.Center(), Vector2{padlock.Center().x, (padlock.Top() + button.Top()) / 2}}) {
    engine::InputInjector(player.Stage()).Tap(at);
    player.Frames(12);
    EXPECT_TRUE(player.Sees("This opens as your campaign goes on.")) << at.y;
    player.Picture("LockedAllianceSaysWhy");
    player.Tap("Ok");
    player.Frames(12);
  }

  buttons.SetButtonState(ButtonKind::BottomAlliance, CityButtonState::Active);
  player.Frames(2);
  player.TapControl(alliance);
  player.Frames(12);
  EXPECT_FALSE(player.Sees("This opens as your campaign goes on."));
  EXPECT_TRUE(ShownWindow(player)) << "the alliance opens";
  player.Picture("AllianceOpensAfterTheTutorial");
}

// No city on the map has been attacked: none burns, the player's own least of all.
TEST_P(FirstHourJourney, ACityNeverAttackedDoesNotBurn) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  player.Frames(30);
  const auto cities = player.Stage().FindObjectsOfType<MapCitadelFireComponent>();
  EXPECT_FALSE(cities.empty());
  for (const auto& city : cities)
    for (const auto& level : city->fires)
      for (const auto& fire : level.Fires) EXPECT_FALSE(fire && fire->ActiveSelf()) << "fires of level " << level.Level;
  player.Picture("NoCityBurns");
}

// The hero's energy is full, a hit spends some, a card adds more, and the time until it is back runs down.
TEST_P(FirstHourJourney, TheHeroHuntsAMonsterForEnergyThatGrowsBack) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  const auto full = Energy();
  EXPECT_EQ(full, 30u) << "the hero's house of level 3";
  const auto experience = Game::State().Inventory().Get("XP");
  const KingdomLocation troll = Near(-4, -1);  // the monster of level 1 beside every city
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(troll));
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Troll"));
  // Some four cells at the hero's ten seconds a cell: less than a minute.
  const auto way = player.TextBeside("On the way:", [](const std::string& text) { return text.ends_with("s"); });
  EXPECT_TRUE(way.find('m') == std::string::npos && way.find('h') == std::string::npos) << way;
  player.Tap("Hit");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("StartHeroMarch"), 1);
  EXPECT_EQ(Energy(), full - 6);
  EXPECT_TRUE(Game::State().Hero().InMarch());

  // There and back: the monster has lost a quarter of its health, and the report has come.
  ASSERT_TRUE(WaitUntilHome(player));
  EXPECT_FALSE(Game::State().Hero().InMarch());
  EXPECT_EQ(Game::State().ReportsManager().UnreadReportsTotal(), 1u);
  EXPECT_EQ(Game::State().Inventory().Get("XP"), experience + 250) << "a point for each of the 250 taken";
  // The report gives the energy the hero set off with, not that and what grew back on the way.
  const auto& reports = Game::State().ReportsManager().PersonalReportsCache();
  ASSERT_EQ(reports.size(), 1u);
  const auto& hunt = reports.front()->Report->MonsterBattleReport;
  ASSERT_TRUE(hunt && hunt->EnergyDelta);
  EXPECT_EQ(hunt->Energy, static_cast<std::int64_t>(full));
  EXPECT_EQ(hunt->EnergyDelta->Delta, -6);
  // The experience raises the new hero, and the player closes the level-up as it comes.
  player.Frames(12);
  EXPECT_GT(Game::State().Hero().HeroInfo()->Level, 1u);
  ASSERT_TRUE(player.Sees("Level up!"));
  player.Tap("Splendid");
  player.Frames(12);
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(troll));
  player.Frames(12);
  EXPECT_TRUE(player.Sees("75%"));
  player.Picture("MonsterHitOnce");
  // The hunt's report does not call the troll defeated: it stands at three quarters.
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  player.Tap("Mail");
  player.Frames(12);
  EXPECT_FALSE(player.Sees("Monster defeated"));
  EXPECT_TRUE(player.Sees("Monster hunt"));
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(troll));
  player.Frames(12);

  // A series takes what the energy pays for; the rest of a hit is missing, and comes back by the minute.
  player.Tap("Series");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("StartHeroMarch"), 2);
  EXPECT_LT(Energy(), 6u) << "four hits of 6, and what grew back on the way";
  WaitForArrival(player, troll);
  ASSERT_TRUE(player.Sees("Level up!")) << "the series' 750 raise the hero again";
  player.Tap("Splendid");
  player.Frames(12);
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Near(4, 3)));  // the monster of level 2
  player.Frames(12);
  EXPECT_TRUE(player.Sees("100%")) << "an unhurt monster has the health of its level";
  player.Tap("Hit");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Recovered in"));
  const auto before = player.TextBeside("Recovered in", [](const std::string& text) { return text.ends_with("s"); });
  player.Wait(3s);
  const auto after = player.TextBeside("Recovered in", [](const std::string& text) { return text.ends_with("s"); });
  EXPECT_NE(before, after) << "the time left runs down";
  player.Picture("RemainEnergy");

  // The energy cards share one picture: each says its own amount over it.
  player.Tap("Get energy");
  player.Frames(20);
  std::vector<std::string> amounts;
  for (const auto& card : player.Stage().FindObjectsOfType<GenericItemWidget>())
    if (!card->PictureAmount().empty()) amounts.push_back(card->PictureAmount());
  std::ranges::sort(amounts);
  EXPECT_EQ(amounts, (std::vector<std::string>{"10", "200", "50"}));
  player.Picture("EnergyCards");
}

// A lord no account plays keeps a city some eight cells away; the fight costs troops and writes a report that reads.
TEST_P(FirstHourJourney, AFightWithALordsCityWritesAReport) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  auto city = MakeRef<KingdomCellObjectRpc>();
  city->ObjectType = static_cast<std::int32_t>(T::UserCity);
  city->ObjectLevel = 3;
  city->CityName = "Thornwall";
  Put(Near(6, 6), city);
  SendOneUnit(player, Near(6, 6));
  WaitForArrival(player, Near(6, 6));
  EXPECT_EQ(Game::State().ReportsManager().UnreadReportsTotal(), 1u);
  const auto& reports = Game::State().ReportsManager().PersonalReportsCache();
  ASSERT_EQ(reports.size(), 1u) << "the report was read";
  ASSERT_TRUE(reports.front()->Report->SiegeBattleReport);
  EXPECT_EQ(reports.front()->Report->SiegeBattleReport->BattleResult, BattleResult::DefenderWon);
  // The hero stayed at home: the report's hero row shows no hero on either side.
  OpenFirstReport(player);
  EXPECT_TRUE(player.Sees("No hero"));
  EXPECT_FALSE(player.Stage().FindObjectOfType<PersonalReportHeroInfoShort>()) << "the hero marched in the report";
}

// A lord's city that no one plays names its lord and his influence, and the new city's spies scout it: the march
// takes only spies, and the report finds what the city holds.
TEST_P(FirstHourJourney, ALordsCityNamesItsLordAndTheNewCitysSpiesScoutIt) {
  Player player = SignIn(GetParam());
  PutLordsCity();
  player.ShowKingdom();
  // Until the city's facts come, its holder's card says it is loading, with no empty name or bare influence.
  Server().Delay("GetKingdomCellInfo");
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Near(6, 6)));
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Loading…"));
  EXPECT_FALSE(player.Sees(DataFormatEx::ToCommaString(4'500)));
  player.Picture("LordsCityPopupLoading");
  Server().Release("GetKingdomCellInfo");
  player.Frames(12);
  const auto holder = player.Stage().FindObjectOfType<CaptureInfo>();
  ASSERT_TRUE(holder);
  EXPECT_FALSE(player.Sees("Loading…"));
  EXPECT_EQ(holder->PlayerName(), "Lord 4242");
  EXPECT_EQ(holder->PowerText(), DataFormatEx::ToCommaString(4'500)) << "500 times the level squared";
  EXPECT_TRUE(player.Sees(DataFormatEx::ToCommaString(4'500)));
  EXPECT_TRUE(player.Sees("Attack"));
  EXPECT_FALSE(player.Sees("Capture")) << "a city is attacked, never taken";
  // Neither the capture's state nor the friendly actions have anything to show here: they leave no gaps, and the
  // actions follow the holder at the popup's one gap.
  const auto actions = player.Stage().FindObjectOfType<CaptureAction>();
  ASSERT_TRUE(actions);
  EXPECT_NEAR(holder->Object().Transform().WorldRect().y - actions->Object().Transform().WorldRect().Top(),
              Theme::Gap("m"), 1.0f);
  player.Picture("LordsCityPopup");
  player.Tap("HolderInfo");
  player.Wait(2s);
  EXPECT_FALSE(player.Sees("This player could not be found."));
  const auto window = player.Stage().FindObjectOfType<PlayerInfoTab>();
  ASSERT_TRUE(window && window->Profile() && window->Profile()->UserInfo) << "the lord's own window";
  EXPECT_EQ(window->Profile()->UserInfo->UserName.Value(), "Lord 4242");
  player.Picture("DrawnLordsWindow");
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  player.Tap("Scout");
  player.Frames(12);
  EXPECT_FALSE(
      player.Sees("There are no troops in the city that could go. Soldiers march to fight; only spies go scouting."));
  EXPECT_TRUE(player.Sees("Informants")) << "the spies at home";
  player.Tap("All");
  player.Frames(6);
  player.Picture("ScoutingChooser");
  player.Tap("March");
  player.Wait(3s);
  ASSERT_EQ(Game::State().MapManager().Context().UserMarches().Count(), 1u) << "the scouts set off";
  WaitForArrival(player, Near(6, 6));
  const auto& reports = Game::State().ReportsManager().PersonalReportsCache();
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_TRUE(reports.front()->Report->EspionageReport);
  EXPECT_TRUE(reports.front()->Report->EspionageReport->Succeeded) << "a hundred scouts against a city of level 3";
  // The hero rode with the scouts, as the chooser had it: the report's hero row shows the hero.
  OpenFirstReport(player);
  EXPECT_TRUE(player.Stage().FindObjectOfType<PersonalReportHeroInfoShort>()) << "the report says no hero went";
}

// A city whose spies are all gone, with its soldiers at home, cannot scout: the popup says that only spies go
// scouting, and no chooser opens.
TEST_P(FirstHourJourney, ACityWithoutSpiesIsToldThatScoutingTakesSpies) {
  Player player = SignIn(GetParam());
  sandbox::Outbox pushes;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    auto delta = MakeRef<UserArmyDelta>();
    for (auto& troop : sandbox::ArmyOf(*owner).CityTroops) {
      if (!troop->CombatUnitType || troop->CombatUnitType->Kind != CombatUnitKind::Spies) continue;
      delta->CityDelta.push_back(sandbox::DeltaOf(*troop, false));
      troop->Amount = 0;
    }
    sandbox::PushArmy(pushes, UserArmyStateChangeType::Dismissed, delta);
  });
  for (auto& push : pushes.Take()) Server().PushToAll(push.Name, std::move(push.Data));
  player.Frames(12);
  PutLordsCity();
  player.ShowKingdom();
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Near(6, 6)));
  player.Frames(12);
  player.Tap("Scout");
  player.Frames(12);
  EXPECT_TRUE(
      player.Sees("There are no troops in the city that could go. Soldiers march to fight; only spies go "
                  "scouting."));
  EXPECT_FALSE(player.Sees("Informants")) << "no chooser opened";
  player.Picture("ScoutingWithoutSpies");
}

// An orc camp beside the player's city is the player's own: its popup offers the scouting and the attack, and the
// attack fights it. Another lord's camp answers to him and offers nothing.
TEST_P(FirstHourJourney, TheLordsOwnOrcCampIsAttackedAndAnotherLordsOffersNothing) {
  Player player = SignIn(GetParam());
  auto other = MakeRef<KingdomCellObjectRpc>();
  other->ObjectType = static_cast<std::int32_t>(T::NPC_Orcs);
  other->ObjectLevel = 2;
  other->MonsterKindId = 101;
  other->IsNpc = true;
  Put(Near(-5, 0), other);
  player.ShowKingdom();
  const auto own = Near(4, -2);
  const auto camp = KingdomScreens::GetCellData(own);
  ASSERT_TRUE(camp && camp->ObjectType == static_cast<std::int32_t>(T::NPC_Orcs) && camp->IsMyNpc)
      << "the camp beside the city is the lord's own";

  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Near(-5, 0)));
  player.Frames(12);
  EXPECT_TRUE(player.Sees("This settlement answers to another lord."));
  EXPECT_FALSE(player.Sees("Scout"));
  player.Picture("AnotherLordsOrcCamp");
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  ASSERT_TRUE(KingdomNavigation::OpenMapObject(own));
  player.Frames(12);
  EXPECT_FALSE(player.Sees("This settlement answers to another lord."));
  EXPECT_TRUE(player.Sees("Scout"));
  player.Picture("OwnOrcCamp");
  const auto& siege = MarchAllAndReport(player, "Capture", 90s).Report->NPCSiegeReport;
  ASSERT_TRUE(siege);
  EXPECT_EQ(siege->BattleResult, BattleResult::AttackerWon);
  // The camp's guard fought and fell with the camp: the report shows it with its losses.
  ASSERT_TRUE(siege->SurvivedDefenderArmy && siege->DefenderLosses);
  ASSERT_EQ(siege->SurvivedDefenderArmy->Troops.size(), 1u);
  EXPECT_EQ(siege->SurvivedDefenderArmy->Troops.front()->Amount, 0u) << "the whole hundred fell";
  EXPECT_FALSE(KingdomScreens::GetCellData(own) && KingdomScreens::GetCellData(own)->ObjectType != 0)
      << "the beaten camp is gone until it comes back";
  // The hero went along and learned the camp's health: the level-up comes first.
  ASSERT_TRUE(player.Sees("Level up!"));
  player.Tap("Splendid");
  player.Frames(12);
  OpenFirstReport(player);
  EXPECT_FALSE(player.Sees("No troops"));
  player.Picture("OwnCampBattleReport");
}

// Ruins fight with their guard: "Scout" brings the spies' report of the guard and of what the ruins hold, and
// "Capture" the siege's, which shows the fight and the loot; beaten, the ruins decline.
TEST_P(FirstHourJourney, RuinsBringTheReportsOfTheirScoutingAndTheirSiege) {
  Player player = SignIn(GetParam());
  const auto at = Near(-5, 0);
  auto ruins = MakeRef<KingdomCellObjectRpc>();
  ruins->ObjectType = static_cast<std::int32_t>(T::PassiveRuins);
  ruins->ObjectLevel = 1;
  ruins->RuinsData = MakeRef<CompressedRuinsData>();
  ruins->RuinsData->PassiveRuinState = static_cast<std::int32_t>(PassiveRuinState::GeneratingReinforcements);
  Put(at, ruins);
  player.ShowKingdom();
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(at));
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Forgotten ruins"));
  player.Picture("Ruins");

  const auto& spying = MarchAllAndReport(player, "Scout", 120s).Report->RuinEspionageReport;
  ASSERT_TRUE(spying && spying->DefenderArmy);
  EXPECT_EQ(spying->BattleResult, BattleResult::AttackerWon);
  EXPECT_EQ(spying->DefenderArmy->Troops.size(), 3u) << "the guard's three kinds";
  OpenFirstReport(player);
  EXPECT_TRUE(player.Sees("Forgotten ruins"));
  EXPECT_FALSE(player.Sees("No troops"));
  EXPECT_TRUE(player.Sees("Troops found"));
  player.Picture("RuinsScoutingReport");
  // Back to the map: the phone's report stands over the list, the PC's beside it.
  for (int i = GetParam() == BuildKind::Pc ? 1 : 2; i > 0; --i) {
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);

  ASSERT_TRUE(KingdomNavigation::OpenMapObject(at));
  player.Frames(12);
  const auto& siege = MarchAllAndReport(player, "Capture", 120s).Report->RuinSiegeBattleReport;
  ASSERT_TRUE(siege && siege->SurvivedDefenderArmy && siege->StolenLoot);
  EXPECT_EQ(siege->BattleResult, BattleResult::AttackerWon);
  EXPECT_EQ(siege->SurvivedDefenderArmy->Troops.size(), 3u);
  EXPECT_FALSE(siege->StolenLoot->Items.empty()) << "the ruins' loot taken";
  const auto cell = KingdomScreens::GetCellData(at);
  ASSERT_TRUE(cell && cell->RuinsData);
  EXPECT_EQ(cell->RuinsData->PassiveRuinState, static_cast<std::int32_t>(PassiveRuinState::InDecline));
  OpenFirstReport(player);
  EXPECT_TRUE(player.Sees("Forgotten ruins"));
  EXPECT_FALSE(player.Sees("No troops"));
  // The defence's picture fills its frame as a camp's or a monster's does in their reports, not a speck in its middle.
  const engine::SceneObject* defence = nullptr;
  for (const auto& side : player.Stage().FindObjectsOfType<PersonalReportNpcInfo>())
    if (side->Object().ActiveInHierarchy())
      if (const auto icon = side->GetComponentInChildren<Icon>()) defence = &icon->Object();
  ASSERT_TRUE(defence);
  EXPECT_GT(DrawnShare(player, *defence), 0.7f) << "the ruins' picture is drawn small in its frame";
  player.Picture("RuinsBattleReport");
}

// The act after the tutorial asks for troops for the village beside the city: its "Go" shows the village, whose
// "Send troops" sends a reinforcing march of at most what the act still wants; the troops that arrive count for the
// act, and come home.
TEST_P(FirstHourJourney, TheOwnVillageTakesTroopsForTheCampaignsAct) {
  Player player = SignIn(GetParam());
  const auto act = [] { return Game::State().Campaign().CurrentAct(); };
  ASSERT_TRUE(act() && act()->Descriptor);
  ASSERT_EQ(act()->Descriptor->ActKind, static_cast<std::int32_t>(CampaignActKindEnum::A_HelpNpc));
  const auto inCity = Game::State().UserArmy().GetAmountInCityTotal();
  ASSERT_GT(inCity, 50u);
  player.Tap("Menu");
  player.Frames(30);
  player.Tap("ShowCampaign");
  player.Wait(2s);
  EXPECT_TRUE(player.Sees("Send 50 troops to your village"));
  player.Picture("CampaignVillageAct");
  player.Tap("Go");
  player.Wait(3s);
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom) << "the act shows the village on the map";
  const auto village = Near(-4, 3);
  {
    const auto map = player.Stage().FindObjectOfType<MapRoot>();
    ASSERT_TRUE(map && map->ViewManager());
    const MapPoint centre = map->ViewManager()->Position();
    EXPECT_LE(std::abs(centre.x - village.X), 1) << "the village stands in the middle of the screen";
    EXPECT_LE(std::abs(centre.y - village.Y), 1) << "the village stands in the middle of the screen";
  }
  player.Picture("CampaignGoToTheVillage");
  const auto cell = KingdomScreens::GetCellData(village);
  ASSERT_TRUE(cell && cell->ObjectType == static_cast<std::int32_t>(T::NPC_Village) && cell->IsMyNpc)
      << "the village beside the city is the lord's own";

  ASSERT_TRUE(KingdomNavigation::OpenMapObject(village));
  player.Frames(12);
  EXPECT_FALSE(player.Sees("This settlement answers to another lord."));
  player.Picture("OwnVillage");
  player.Tap("Send troops");
  player.Frames(12);
  player.Tap("All");
  player.Frames(6);
  EXPECT_TRUE(player.Sees("50")) << "no more than the act wants";
  // The chooser gives the way's time by the army's speed, as for any march, not a march of no time.
  std::int64_t told = 0;
  for (const auto& tab : player.Stage().FindObjectsOfType<ChooseArmyTab>()) {
    if (!tab->Object().ActiveInHierarchy()) continue;
    told = tab->MarchSpeed();
    EXPECT_TRUE(player.Sees(tab->RemainTime())) << tab->RemainTime();
  }
  EXPECT_GT(told, 0) << "the chooser tells a march of no time";
  player.Tap("March");
  player.Wait(3s);
  EXPECT_EQ(Game::State().MapManager().Context().UserMarches().Count(), 1u) << "the march sets off";
  EXPECT_EQ(Game::State().UserArmy().GetAmountInCityTotal(), inCity - 50);
  WaitForArrival(player, village);
  ASSERT_TRUE(act());
  EXPECT_EQ(act()->CurrentPoints, 50);
  EXPECT_EQ(act()->Status, CampaignItemStatus::CI_Completed);
  // With the act's goal met the village wants nobody more, and its button says so rather than doing nothing.
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(village));
  player.Frames(12);
  player.Tap("Send troops");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Your village needs no more troops for now.")) << "the button does nothing, silently";
  for (const auto& tab : player.Stage().FindObjectsOfType<ChooseArmyTab>())
    EXPECT_FALSE(tab->Object().ActiveInHierarchy()) << "a chooser for no troops";
  player.Picture("OwnVillageHelped");
  player.Tap("Ok");
  player.Frames(12);
  EXPECT_FALSE(player.Sees("Your village needs no more troops for now."));
  EXPECT_TRUE(WaitUntilHome(player)) << "the troops are home";
  EXPECT_EQ(Game::State().UserArmy().GetAmountInCityTotal(), inCity);
}

// Scouting the lord's own camp reports the guard that a fight there meets: at level 1 its 3,000 health in foot
// soldiers of 100, thirty, not "No troops".
TEST_P(FirstHourJourney, TheOwnCampsScoutingReportCountsItsGuard) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Near(4, -2)));
  player.Frames(12);
  const auto& spying = MarchAllAndReport(player, "Scout", 120s).Report->NPCEspionageReport;
  ASSERT_TRUE(spying && spying->DefenderArmy);
  EXPECT_EQ(spying->BattleResult, BattleResult::AttackerWon);
  ASSERT_EQ(spying->DefenderArmy->Troops.size(), 1u);
  EXPECT_EQ(spying->DefenderArmy->Troops.front()->Amount, 30u);

  OpenFirstReport(player);
  EXPECT_FALSE(player.Sees("No troops"));
  EXPECT_TRUE(player.Sees("30"));
  player.Picture("OwnCampScoutingReport");
}

// Emptying the count to type another: the chooser's "1" stays out of the way, so "20" trains twenty.
TEST_P(FirstHourJourney, ACountEmptiedAndTypedAgainReadsAsTyped) {
  Player player = Enter();
  TapPlace(player, 3);  // the barracks
  player.Wait(2s);
  player.Tap("Troops");
  player.Frames(12);
  OpenUnit(player, "Infantry1", "Train");
  player.Tap("Amount");
  player.Press(engine::keys::kEnd);
  for (int i = 0; i < 4; ++i) player.Press(engine::keys::kBackspace);
  player.Frames(2);
  player.Type("20");
  player.Frames(2);
  engine::Handle<SmartSlider> chooser;
  for (const auto& found : player.Stage().FindObjectsOfType<SmartSlider>()) chooser = found;
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->Value(), 20u);
  const auto fields = chooser->Object().GetComponentsInChildren<engine::ui::InputField>();
  ASSERT_FALSE(fields.empty());
  EXPECT_EQ(fields.front()->GetText(), "20");
  player.Picture("ACountTypedAgain");
}

// The phone's layout in a wide window: the city shows no void beyond its edge, the level flags stay on their
// buildings and the windows fit; back in a tall window the flags follow at once, without a drag.
TEST_P(FirstHourJourney, AWideWindowShowsTheTownAndItsFlagsInPlace) {
  Player player = Enter();
  auto city = City(player);
  ASSERT_TRUE(city && city->Viewport && city->TooltipManager());
  const auto town = city->Viewport->Settings();
  player.Reshape(1400, 800);
  city->Viewport->SetSize(100);  // zoomed out as far as it goes
  player.Frames(2);
  EXPECT_LE(city->Viewport->Width(), 2 * town.townHalfWidth + 1e-3f);
  EXPECT_LT(FlagsOffBy(*city), 0.01f);
  player.Picture("AWideWindowCity");

  player.Tap("Troops");
  player.Frames(12);
  const auto canvases = player.Stage().FindObjectsOfType<engine::ui::Canvas>();
  for (const auto& canvas : canvases)
    if (canvas->IsRoot() && canvas->ObjectHandle()->Name() == "UI")
      EXPECT_GE(canvas->Scale().size.y, GetParam() == BuildKind::Pc ? 0 : HudScene::kPhoneMinimumHeight - 1);
  // The rows' orders keep their width; the room goes to the unit's texts.
  int rows = 0;
  for (const auto& row : player.Stage().FindObjectsOfType<TroopItem>()) {
    if (IsPc()) break;
    // The orders are the row's last column.
    const size_t count = row->Object().ChildCount();
    const auto orders = count ? row->Object().Child(count - 1) : engine::Handle<engine::SceneObject>();
    if (!orders) continue;
    ++rows;
    EXPECT_LE(orders->Transform().LocalRect().width, 230) << "a row's \"Train\" stretched across it";
  }
  if (!IsPc()) EXPECT_GT(rows, 0);
  player.Picture("AWideWindowBarracks");
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  player.Reshape(540, 960);
  EXPECT_LT(FlagsOffBy(*city), 0.01f) << "the flags followed the window";
}

// On a PC the barracks' kinds and unit types keep their column's width whichever unit is shown beside them.
TEST_P(FirstHourJourney, ThePcBarracksKeepsTheWidthOfItsUnitColumn) {
  if (!IsPc()) GTEST_SKIP() << "the phone lists the troops in rows";
  Player player = Enter();
  TapPlace(player, 3);  // the barracks
  player.Wait(2s);
  player.Tap("Troops");
  player.Frames(12);
  engine::Handle<TroopsStandaloneTab> tab;
  for (const auto& found : player.Stage().FindObjectsOfType<TroopsStandaloneTab>()) tab = found;
  ASSERT_TRUE(tab);
  const auto column = tab->Object().Child(0);
  ASSERT_TRUE(column);
  const float width = column->Transform().LocalRect().width;
  for (const char* kind : {"Cavalry", "Archers", "Spies", "Infantry"}) {
    player.Tap(kind);
    player.Frames(6);
    EXPECT_FLOAT_EQ(column->Transform().LocalRect().width, width) << kind;
  }
  player.Picture("PcBarracksUnitColumn");
}

// The barracks' window says how many troops train at once, and a training takes no more than that, for resources or
// for gold.
TEST_P(FirstHourJourney, TheBarracksTrainsAtOnceWhatItsWindowSays) {
  Player player = Enter();
  TapPlace(player, 3);  // the barracks, level 3
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Troops trained at once"));
  // "29 + 6": what it trains now, and what the next level adds.
  const std::string shown =
      player.TextBeside("Troops trained at once", [](const std::string& text) { return text.starts_with("29"); });
  EXPECT_EQ(shown.substr(0, 3), "29 ");
  player.Tap("Troops");
  player.Frames(12);
  OpenUnit(player, "Infantry1", "Train");
  engine::Handle<SmartSlider> chooser;
  for (const auto& found : player.Stage().FindObjectsOfType<SmartSlider>()) chooser = found;
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->MaxValue(), 29u);
}

// On the map the box that shows where the camera looks opens the go-to, as the button beside it does.
TEST_P(FirstHourJourney, TheMapsPositionBoxOpensTheGoTo) {
  Player player = Enter();
  player.ShowKingdom();
  player.Frames(2);
  EXPECT_FALSE(player.Sees("Go to coordinates"));
  player.Tap("MapPosition");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Go to coordinates"));
  player.Picture("MapPositionGoTo");
}

// The player's own city on the map bears its lord's name, as the profile does, not its number.
TEST_P(FirstHourJourney, TheOwnCityBearsItsLordsName) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Near(0, 0)));
  player.Frames(12);
  ASSERT_TRUE(player.Sees("This is your city."));
  EXPECT_TRUE(player.Sees(Game::State().PlayerName() + "'s hold"));
  EXPECT_FALSE(player.Sees("City 1"));
  player.Picture("OwnCityNamed");
}

// A new name shows in the HUD's top bar once the rename's popup has closed, whether typed or generated (the generated
// one reaches the own record with the server's push): on a PC while the profile stays open over the city, on both
// in every frame after the menu closes; and a name that the server pushes on its own at once.
TEST_P(FirstHourJourney, TheHudShowsANewNameAtOnce) {
  Player player = SignIn(GetParam());
  journeys::SetCounts(Server(), player, {{"CardChangePlayerName", 2}});
  // Whether the HUD's top bar shows that name.
  const auto shows = [&](const std::string& name) {
    const auto part = player.Stage().FindObjectOfType<TownTopHeroPart>();
    if (!part) return false;
    for (const auto& text : part->Object().GetComponentsInChildren<engine::ui::Text>())
      if (text->GetText() == name) return true;
    return false;
  };
  const std::string first = Game::State().PlayerName();
  ASSERT_TRUE(shows(first));
  player.Tap("Menu");
  player.Frames(12);
  player.Tap("ShowProfile");
  player.Frames(12);

  player.Tap("ChangePlayerName");
  player.Frames(12);
  player.Tap("NameInput");
  player.Press('a', engine::kModCtrl);
  player.Type("Newcomer");
  player.Press(engine::keys::kReturn);
  player.Tap("Use");
  player.Frames(12);
  ASSERT_EQ(Game::State().PlayerName(), "Newcomer");
  if (IsPc()) EXPECT_TRUE(shows("Newcomer")) << "the typed name";

  player.Tap("ChangePlayerName");
  player.Frames(12);
  player.Tap("RandomName");
  player.Frames(12);
  player.Tap("Use");
  player.Frames(12);
  ASSERT_EQ(player.CallsOf("ChangeNameData"), 1);
  const std::string generated = Game::State().PlayerName();
  ASSERT_NE(generated, "Newcomer");
  if (IsPc()) EXPECT_TRUE(shows(generated)) << "the generated name";

  player.Press(engine::keys::kEscape);  // back to the menu
  player.Frames(12);
  player.Press(engine::keys::kEscape);
  for (int frame = 0; frame < 60; ++frame) {
    player.Frame();
    for (const std::string& old : {first, std::string("Newcomer")})
      EXPECT_FALSE(shows(old)) << "frame " << frame << " after the menu closed shows " << old;
  }
  EXPECT_TRUE(shows(generated));
  player.Picture("HudAfterRename");

  // A name the server pushes on its own (the generated name's way) shows in the next frame, with no window to close.
  UserNameChangedNotification renamed;
  renamed.NewName = "Pushed Name";
  Server().Push<sandbox::push::UserNameChanged>(renamed);
  player.Frames(2);
  EXPECT_TRUE(shows("Pushed Name"));
  EXPECT_FALSE(shows(generated));
}

// A toast rises into its place above the bottom bar: at no frame of its way does it cover the bar's buttons.
TEST_P(FirstHourJourney, ARisingToastNeverCoversTheBottomBar) {
  Player player = Enter();
  const auto toast = player.Stage().FindObjectOfType<ClientNotificationController>();
  ASSERT_TRUE(toast && toast->notificationPanel);
  const Rect bar = PixelsOf<BottomPanel>(player);
  ASSERT_FALSE(bar.Empty());
  Game::State().NotificationManager().ShowCustomTextNotification(RichText::Plain("Your troops are home."));
  int shown = 0;
  for (int frame = 0; frame < 15; ++frame) {
    player.Frame();
    if (!toast->notificationPanel->ActiveInHierarchy()) continue;
    ++shown;
    EXPECT_TRUE(Pixels(*toast->notificationPanel, true).Intersect(bar).Empty()) << "frame " << frame;
  }
  EXPECT_GT(shown, 5);
  EXPECT_TRUE(player.Sees("Your troops are home."));
  player.Picture("ToastAboveTheBar");
}

// A toast that comes while a window is open shows over it at once, on the middle of the window's title bar between
// its back and close buttons and clear of its orders, and a tap on it dismisses it and leaves the window open: it
// waited until every window was closed, and a building's "has reached level" came minutes after it did. A longer text
// keeps to one line within the bar: at the HUD's width it took a second line, which lay over the window's tabs.
TEST_P(FirstHourJourney, AToastComesAtOnceOverAnOpenWindowOnItsTitleBar) {
  Player player = Enter();
  const auto toast = player.Stage().FindObjectOfType<ClientNotificationController>();
  ASSERT_TRUE(toast && toast->notificationPanel);
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0, CityNavigation::BuildingData(BuildingType::Farm));
  player.Frames(12);
  ASSERT_TRUE(player.Screens()->HasWindowActiveController());
  struct Case {
    const char* text;
    const char* picture;
  };
  for (const auto& [text, picture] :
       {Case{"Farm has reached level 3.", "ToastOverAWindow"},
        Case{"Completed: Give 1 000 food to the people", "ToastOfALongerTextOverAWindow"}}) {
    SCOPED_TRACE(text);
    Game::State().NotificationManager().ShowCustomTextNotification(RichText::Plain(text));
    int shown = 0;
    for (int frame = 0; frame < 15; ++frame) {
      player.Frame();
      if (toast->notificationPanel->ActiveInHierarchy()) ++shown;
    }
    EXPECT_GT(shown, 5) << "the toast waits for the window to close";
    EXPECT_TRUE(player.Sees(text));
    const Rect drawn = Pixels(*toast->notificationPanel, true);
    ASSERT_FALSE(drawn.Empty());
    const auto shell = player.Screens()->windowShell;
    ASSERT_TRUE(shell && shell->titleBlock);
    const Rect title = Pixels(shell->titleBlock->Object());
    EXPECT_NEAR(drawn.Top(), title.Top(), 2) << "the toast's head on the title bar's";
    EXPECT_GE(drawn.y, title.y - 8) << "the toast reaches below the title bar";
    std::string why;
    for (const char* control : {"WindowClose", "back", "Upgrade", "Upgrade now"}) {
      const auto found = ScreenReader(player.Stage()).Find(control, why);
      ASSERT_TRUE(found) << control << ": " << why;
      EXPECT_TRUE(Pixels(*found->control).Intersect(drawn).Empty()) << control << " lies under the toast";
    }
    player.Picture(picture);
    player.Tap(text);
    player.Frames(20);
    EXPECT_FALSE(Game::State().NotificationManager().HaveNotifications()) << "the tap did not reach the toast";
    EXPECT_TRUE(player.Screens()->HasWindowActiveController()) << "the tap went through to the window";
  }
}

// On a PC the tutorial's hint, above or below, leaves the HUD's top bar (the player and the resources) and its bottom
// bar's buttons in sight: the upper hint covered the resources, the lower one the buttons.
TEST_P(FirstHourJourney, APcTutorialHintLeavesTheHudsBarsInSight) {
  if (!IsPc()) GTEST_SKIP() << "the phone's hints have their own places";
  Player player = Enter();
  const std::vector<std::pair<const char*, Rect>> bars = {{"the player", PixelsOf<TownTopHeroPart>(player)},
                                                          {"the resources", PixelsOf<ResourcesUIPanel>(player)},
                                                          {"the bottom bar", PixelsOf<BottomPanel>(player)}};
  auto hint = TutorialSmallPopup::GetInstance();
  ASSERT_TRUE(hint && hint->tutorialObject);
  for (const auto at : {PopupPosition::Upper, PopupPosition::Bottom}) {
    SCOPED_TRACE(std::string(EnumName(at)));
    hint->Show("Your Farm can grow: tap it and upgrade it.", at);
    player.Wait(1s);
    const Rect panel = Pixels(*hint->tutorialObject);
    for (const auto& [name, bar] : bars) {
      ASSERT_FALSE(bar.Empty()) << name;
      EXPECT_TRUE(panel.Intersect(bar).Empty()) << "the hint covers " << name;
    }
    player.Picture(at == PopupPosition::Upper ? "PcUpperHintBelowTheTopBar" : "PcLowerHintAboveTheBottomBar");
    hint->Hide({});
    player.Wait(1s);
  }
}

// A button that the campaign hides leaves no room in the HUD's side column: on a new account the events are locked,
// and the survey stands right under the daily chest.
TEST_P(FirstHourJourney, TheSideColumnKeepsNoRoomForAHiddenButton) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(12);
  ASSERT_TRUE(Game::State().HaveSurvey());
  ASSERT_EQ(Game::State().CityButtonsManager().GetButtonState(ButtonKind::HudLadders), CityButtonState::Inactive);
  engine::Handle<engine::SceneObject> chest, survey;
  for (const auto& button : player.Stage().FindObjectsOfType<CityButton>())
    if (button->kind == ButtonKind::BottomDailyChest) chest = button->Object().Parent();
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>())
    if (button->Object().Name() == "OpenSurvey") survey = button->ObjectHandle();
  ASSERT_TRUE(chest && survey);
  const Rect above = Pixels(*chest), below = Pixels(*survey);
  EXPECT_LT(above.y - (below.y + below.height), above.height / 2) << "an empty slot stands between them";
  player.Picture("SideColumnWithoutTheEvents");
}

// On a PC the upper hint stands beside an open window of the usual width, at its left, and hides nothing of it; a
// window too wide for that keeps the hint over its head, where it stood before.
TEST_P(FirstHourJourney, APcUpperHintStandsBesideAnOpenWindow) {
  if (!IsPc()) GTEST_SKIP() << "a phone's window takes the screen";
  Player player = Enter();
  const Rect topBar = PixelsOf<ResourcesUIPanel>(player);
  auto hint = TutorialSmallPopup::GetInstance();
  ASSERT_TRUE(hint && hint->tutorialObject && hint->text);
  const std::string message = "Every VIP level adds bonuses. Collect VIP points to rise higher.";
  OpenPlace(player, 0);  // the citadel, a window of the usual width
  const auto window = ShownWindow(player);
  ASSERT_TRUE(window);
  hint->Show(message, PopupPosition::Upper);
  player.Wait(1s);
  const Rect panel = Pixels(*hint->tutorialObject);
  EXPECT_TRUE(panel.Intersect(Pixels(window->Object())).Empty()) << "the hint covers the window";
  EXPECT_GE(panel.x, 0.f);
  EXPECT_TRUE(panel.Intersect(topBar).Empty()) << "the hint covers the top bar";
  EXPECT_LE(hint->text->LayoutSizes(1).preferred, hint->text->Transform().Size().y + 0.5f)
      << "the narrower panel grows with its text";
  player.Picture("PcUpperHintBesideTheWindow");
  hint->Hide({});
  player.Wait(1s);
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  player.Tap("Mail");
  player.Frames(12);
  const auto wide = ShownWindow(player);
  ASSERT_TRUE(wide);
  hint->Show(message, PopupPosition::Upper);
  player.Wait(1s);
  const Rect over = Pixels(*hint->tutorialObject);
  const Rect mail = Pixels(wide->Object());
  EXPECT_NEAR(over.x + over.width / 2, mail.x + mail.width / 2, 2.f) << "no room beside the mail";
  hint->Hide({});
  player.Wait(1s);
}

// On a PC a window leaves the HUD's top bar in sight, in the city and on the map (the bookmarks).
TEST_P(FirstHourJourney, APcWindowStandsBelowTheTopBar) {
  if (!IsPc()) GTEST_SKIP() << "a phone's window takes the screen";
  Player player = Enter();
  const auto resources = player.Stage().FindObjectOfType<ResourcesUIPanel>();
  ASSERT_TRUE(resources && resources->Object().Parent());
  const float barBottom = Pixels(*resources->Object().Parent()).y;
  TapPlace(player, 3);  // the barracks, a wide window
  player.Wait(2s);
  auto window = ShownWindow(player);
  ASSERT_TRUE(window);
  EXPECT_LE(Pixels(window->Object()).Top(), barBottom + 0.5f);
  player.Picture("PcWindowBelowTheTopBar");
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  player.ShowKingdom();
  player.Tap("MapBookmarks");
  player.Frames(12);
  window = ShownWindow(player);
  ASSERT_TRUE(window);
  EXPECT_LE(Pixels(window->Object()).Top(), barBottom + 0.5f);
  player.Picture("PcBookmarksBelowTheTopBar");
}

// In a narrow PC window the HUD's top bar stacks its parts and grows: a window opens below it all the same, and moves
// back up once the bar is one row again.
TEST_P(FirstHourJourney, APcWindowStandsBelowTheStackedTopBar) {
  if (!IsPc()) GTEST_SKIP() << "a phone's window takes the screen";
  Player player = Enter();
  const auto resources = player.Stage().FindObjectOfType<ResourcesUIPanel>();
  ASSERT_TRUE(resources && resources->Object().Parent());
  const auto& bar = *resources->Object().Parent();
  const float rowBottom = Pixels(bar).y;
  player.Reshape(1200, 900);
  const float stackedBottom = Pixels(bar).y;
  ASSERT_LT(stackedBottom, rowBottom - 50) << "the bar stacks and grows downwards";
  player.Picture("PcStackedTopBarOfferEnd");
  const Rect offerEnd = OfferEndDrawn(player);
  ASSERT_FALSE(offerEnd.Empty()) << "the special offer shows its end";
  EXPECT_GE(offerEnd.x, -0.5f);
  EXPECT_LE(offerEnd.Right(), 1200.5f) << "the special offer's end is cut at the window's edge";
  OpenPlace(player, 0);  // the citadel, a window of the usual width
  auto window = ShownWindow(player);
  ASSERT_TRUE(window);
  EXPECT_LE(Pixels(window->Object()).Top(), stackedBottom + 0.5f);
  player.Picture("PcWindowBelowTheStackedTopBar");
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  player.Reshape(1600, 900);
  OpenPlace(player, 0);
  window = ShownWindow(player);
  ASSERT_TRUE(window);
  const float top = Pixels(window->Object()).Top();
  EXPECT_LE(top, rowBottom + 0.5f);
  EXPECT_GT(top, stackedBottom + 20) << "the window takes the room again";
}

// A PC window narrower than the HUD's rows stacks their parts instead of shrinking them: the numbers keep their size
// and no part lies over another. Wide again, the rows come back.
TEST_P(FirstHourJourney, ANarrowPcWindowStacksTheHud) {
  if (!IsPc()) GTEST_SKIP() << "the phone's HUD is a column";
  Player player = Enter();
  const auto hud = [&] {
    for (const auto& canvas : player.Stage().FindObjectsOfType<engine::ui::Canvas>())
      if (canvas->IsRoot() && canvas->ObjectHandle()->Name() == "Hud") return canvas;
    return engine::Handle<engine::ui::Canvas>();
  }();
  ASSERT_TRUE(hud);
  const float wideScale = hud->Scale().pixelsPerUnit;
  player.Reshape(700, 900);
  player.Frames(6);
  EXPECT_GE(hud->Scale().pixelsPerUnit, wideScale * 0.99f) << "the HUD shrank";
  const std::vector<std::pair<const char*, Rect>> parts = {{"the player", PixelsOf<TownTopHeroPart>(player)},
                                                           {"the resources", PixelsOf<ResourcesUIPanel>(player)},
                                                           {"the quest line", PixelsOf<TownTopQuestsPart>(player)},
                                                           {"the bottom bar", PixelsOf<BottomPanel>(player)}};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Rect& part = parts[i].second;
    EXPECT_FALSE(part.Empty()) << parts[i].first;
    EXPECT_GE(part.x, -0.5f) << parts[i].first << " leaves the window";
    EXPECT_LE(part.Right(), 700.5f) << parts[i].first << " leaves the window";
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_TRUE(part.Intersect(parts[j].second).Empty()) << parts[i].first << " lies over " << parts[j].first;
  }
  EXPECT_TRUE(player.Sees("20K")) << "the food";
  player.Picture("NarrowPcHud");

  player.Reshape(1600, 900);
  player.Frames(6);
  const Rect hero = PixelsOf<TownTopHeroPart>(player), resources = PixelsOf<ResourcesUIPanel>(player);
  EXPECT_GT(resources.x, hero.Right()) << "the top bar is one row again";
}

// A PC window narrower than 16:9 keeps the stacked HUD within its height: the bars and the side columns stand whole
// in the window and the map's own space in the middle gives way, the side buttons going on in a second column where
// they are short of height. The stacked rows ran past the window's foot, the bottom bar's labels cut and the free
// shield below it; the special offer's end was squeezed under the chat strip; on the map the navigation under the
// timers ran behind the chat strip and the bottom bar; the stacked bottom bar stood left of the middle; and the chat
// strip under its tabs was squeezed to a sliver, no line of it showing, and then showed its newest line's text with
// the line's head cut off at its top. Unfolded in the city, over the quest line, the chat lay over the side column's
// foot (the survey under the daily chest).
TEST_P(FirstHourJourney, ANarrowPcWindowKeepsTheHudInItsHeight) {
  if (!IsPc()) GTEST_SKIP() << "the phone's HUD is a column";
  Player player = Enter();
  const std::pair<int, int> shapes[] = {{1200, 700}, {1100, 800}, {700, 900}};
  const auto inWindow = [](const std::pair<int, int>& shape, const char* name, const Rect& part) {
    EXPECT_FALSE(part.Empty()) << name;
    EXPECT_GE(part.y, -0.5f) << name << " leaves the window at its foot";
    EXPECT_LE(part.Top(), shape.second + 0.5f) << name << " leaves the window at its top";
    EXPECT_LE(part.Right(), shape.first + 0.5f) << name << " leaves the window at its right";
  };
  // The chat strip keeps a whole line of text in sight, and the newest line's head; the map's own space gives way
  // instead.
  const auto chatLineWhole = [&] {
    const ChatLineSight sight = ChatLineShown(player);
    ASSERT_GT(sight.line, 0) << "the chat strip shows no line";
    EXPECT_GE(sight.shown + 0.5f, sight.line)
        << "the chat strip's line is cut to " << sight.shown << " of " << sight.line << " px";
    EXPECT_TRUE(sight.headWhole) << "the newest line's author, time and translation are cut at the strip's edge";
  };
  const auto sideColumnClearOf = [&](const Rect& unfolded) {
    EXPECT_TRUE(PixelsOf<TownTopChestsPart>(player).Intersect(unfolded).Empty())
        << "the chests lie under the unfolded chat";
    EXPECT_TRUE(PixelsOf<TownTopOffersPart>(player).Intersect(unfolded).Empty())
        << "the offers lie under the unfolded chat";
  };
  // The bar stands in the middle of a window wide enough (at 700 the help row beside it leaves no room for that).
  const auto barInTheMiddle = [&](const std::pair<int, int>& shape) {
    const Rect bar = PixelsOf<BottomPanel>(player), help = PixelsOf<TownBottomUIPanel>(player);
    if (shape.first >= 1200)
      EXPECT_NEAR(bar.x + bar.width / 2, shape.first / 2.0f, 1.0f) << "the bottom bar stands off the middle";
    EXPECT_LE(bar.Right(), help.x + 0.5f) << "the bottom bar lies over the help row";
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE("the city at " + std::to_string(shape.first) + " x " + std::to_string(shape.second));
    player.Reshape(shape.first, shape.second);
    const Rect chat = PixelsOf<PCChatWidget>(player);
    inWindow(shape, "the top bar", PixelsOf<TownTopHeroPart>(player));
    inWindow(shape, "the bottom bar", PixelsOf<BottomPanel>(player));
    inWindow(shape, "the help row", PixelsOf<TownBottomUIPanel>(player));
    inWindow(shape, "the chat", chat);
    chatLineWhole();
    barInTheMiddle(shape);
    // The special offer's end stands whole on its plate, above the chat strip.
    const Rect end = OfferEndDrawn(player);
    const auto offers = player.Stage().FindObjectOfType<TownTopOffersPart>();
    ASSERT_FALSE(end.Empty()) << "the special offer shows its end";
    for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
      if (text->GetText() != offers->SpecialOfferTimer()) continue;
      const Rect plate = Pixels(*text->Object().Parent());
      EXPECT_GE(plate.height + 0.5f, end.height) << "the offer's end is squeezed off its plate";
      EXPECT_TRUE(plate.Intersect(chat).Empty()) << "the offer's end lies under the chat strip";
    }
    player.Picture("NarrowPcHudInTheCity" + std::to_string(shape.first));
    // Unfolded over the quest line, the chat leaves the side column whole above it.
    player.Tap("PCChatCollapse");
    player.Frames(12);
    sideColumnClearOf(PixelsOf<PCChatWidget>(player));
    player.Picture("NarrowPcHudInTheCityChatUnfolded" + std::to_string(shape.first));
    player.Tap("PCChatCollapse");
    player.Frames(12);
  }
  // On the map, with timers running, the navigation's buttons stand whole in the window, clear of the timers, the
  // chat strip and the bottom bar.
  player.ShowKingdom();
  PushRunningTimer("j-train", TimerKind::TrainTimer);
  PushRunningTimer("j-heal", TimerKind::HealTimer);
  PushRunningTimer("j-research", TimerKind::ResearchTimer);
  for (const auto& shape : shapes) {
    SCOPED_TRACE("the map at " + std::to_string(shape.first) + " x " + std::to_string(shape.second));
    player.Reshape(shape.first, shape.second);
    const Rect bar = PixelsOf<BottomPanel>(player), side = MapSideButtons(player);
    inWindow(shape, "the bottom bar", bar);
    inWindow(shape, "the map's buttons", side);
    EXPECT_TRUE(side.Intersect(bar).Empty()) << "the map's buttons lie over the bottom bar";
    EXPECT_TRUE(side.Intersect(PixelsOf<PCChatWidget>(player)).Empty()) << "the map's buttons lie under the chat";
    EXPECT_TRUE(side.Intersect(PixelsOf<TopTimersUIPanel>(player)).Empty()) << "the map's buttons lie over the timers";
    chatLineWhole();
    barInTheMiddle(shape);
    player.Picture("NarrowPcHudOnTheMap" + std::to_string(shape.first));
    // Unfolded, the chat takes the map's own space; the navigation's columns give way, not the HUD's bars.
    player.Tap("PCChatCollapse");
    player.Frames(12);
    inWindow(shape, "the top bar", PixelsOf<TownTopHeroPart>(player));
    inWindow(shape, "the resources", PixelsOf<ResourcesUIPanel>(player));
    inWindow(shape, "the unfolded chat", PixelsOf<PCChatWidget>(player));
    inWindow(shape, "the bottom bar", PixelsOf<BottomPanel>(player));
    inWindow(shape, "the map's buttons beside the unfolded chat", MapSideButtons(player));
    inWindow(shape, "the chests beside the unfolded chat", PixelsOf<TownTopChestsPart>(player));
    inWindow(shape, "the offers beside the unfolded chat", PixelsOf<TownTopOffersPart>(player));
    sideColumnClearOf(PixelsOf<PCChatWidget>(player));
    player.Picture("NarrowPcHudOnTheMapChatUnfolded" + std::to_string(shape.first));
    player.Tap("PCChatCollapse");
    player.Frames(12);
  }
}

// On a narrow PC screen a window of the usual width keeps the interface's full size, and so does a wide window, which
// takes the screen's width and stands whole on it.
TEST_P(FirstHourJourney, ANarrowPcScreenShowsANarrowWindowAtFullSize) {
  if (!IsPc()) GTEST_SKIP() << "a phone's window takes the screen's width";
  Player player = Enter();
  player.Reshape(1000, 900);
  const auto interface = [&] {
    for (const auto& canvas : player.Stage().FindObjectsOfType<engine::ui::Canvas>())
      if (canvas->IsRoot() && canvas->ObjectHandle()->Name() == "UI") return canvas;
    return engine::Handle<engine::ui::Canvas>();
  }();
  ASSERT_TRUE(interface);
  OpenPlace(player, 0);  // the citadel, a window of the usual width
  auto window = ShownWindow(player);
  ASSERT_TRUE(window);
  EXPECT_NEAR(interface->Scale().pixelsPerUnit, 900.0f / 1800, 1e-4) << "the interface at the height's own scale";
  Rect shown = Pixels(window->Object());
  EXPECT_GE(shown.x, -0.5f);
  EXPECT_LE(shown.Right(), 1000.5f);
  player.Picture("NarrowPcScreenCitadel");
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  OpenPlace(player, 3);  // the barracks, a wide window
  window = ShownWindow(player);
  ASSERT_TRUE(window);
  EXPECT_NEAR(interface->Scale().pixelsPerUnit, 900.0f / 1800, 1e-4) << "the wide window at the full size too";
  shown = Pixels(window->Object());
  EXPECT_GE(shown.x, -0.5f);
  EXPECT_LE(shown.Right(), 1000.5f) << "the wide window stands whole on the screen";
  player.Picture("NarrowPcScreenBarracks");
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  EXPECT_NEAR(interface->Scale().pixelsPerUnit, 900.0f / 1800, 1e-4) << "closed, the full size again";
}

// The hero sent at a monster over a rewritten reply: the client neither crashes nor hangs, and it is in its city
// again once the server behaves.
TEST_P(FirstHourJourney, AHeroSentAtAMonsterOverARewrittenReplyLeavesTheClientStanding) {
  Player player = SignIn(GetParam());
  TolerateHostileServer();
  player.ShowKingdom();
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Near(-4, -1)));
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Troll"));
  const auto rewritten = UnderRewrittenReplies(Server(), player, 0x4E91, [&] { player.Tap("Hit"); });
  EXPECT_TRUE(rewritten.contains("StartHeroMarch"));
  // A hit that is sent closes the screens over the map, where the game may stay.
  EXPECT_TRUE(ShowsAnAnswer(player, "Troll") || Game::Manager().CurrentState() == GameState::Kingdom);
  if (Game::Manager().CurrentState() != GameState::Kingdom) EXPECT_TRUE(BackInTheCity(Server(), player));
}

// On the map the navigation's buttons at the right stay at the top, clear of the timers, however many run, as the HUD's
// other side columns do: on the PC they stood under the timers' panel and came down with it over the cells at the
// right.
TEST_P(FirstHourJourney, TheMapsSideButtonsStayAtTheTopWhileTimersRun) {
  Player player = Enter();
  player.ShowKingdom();
  player.Frames(6);
  const Rect before = MapSideButtons(player);
  ASSERT_FALSE(before.Empty());
  PushRunningTimer("j-train", TimerKind::TrainTimer);
  PushRunningTimer("j-heal", TimerKind::HealTimer);
  PushRunningTimer("j-research", TimerKind::ResearchTimer);
  player.Frames(6);
  const Rect timers = PixelsOf<TopTimersUIPanel>(player);
  const Rect after = MapSideButtons(player);
  EXPECT_NEAR(after.Top(), before.Top(), 1.0f) << "the buttons came down with the timers";
  if (!timers.Empty()) EXPECT_TRUE(after.Intersect(timers).Empty()) << "the buttons lie over the timers";
  player.Picture("MapSideButtonsWithTimers");
}

// A slow drag slides the map's side buttons off the cells they cover, and they come back once the map rests: whether
// the finger moves a little each frame, or only every other or third one (its moves come slower than the frames) and
// the map waits between them, or it holds still a while before it lets go.
TEST_P(FirstHourJourney, TheMapsSideButtonsSlideAsideWhileTheMapIsDragged) {
  Player player = Enter();
  player.ShowKingdom();
  player.Frames(6);
  const Rect shown = MapSideButtons(player);
  ASSERT_FALSE(shown.Empty());
  const Vector2 screen = engine::ui::UiContext::Of(player.Stage()).Viewport();
  const Vector2 from = screen * 0.5f;
  engine::InputInjector input(player.Stage());
  struct Drag {
    int framesPerMove;
    int heldFrames;  // the finger still before it lets go
  };
  for (const Drag drag : {Drag{1, 0}, Drag{2, 0}, Drag{3, 30}}) {
    SCOPED_TRACE(::testing::Message() << "a move every " << drag.framesPerMove << " frames, held " << drag.heldFrames);
    input.Down(from);
    player.Frame();
    Vector2 at = from;
    for (int frame = 1; frame <= 45; ++frame) {
      if (frame % drag.framesPerMove == 0) {
        at = from + Vector2{-2.0f * static_cast<float>(frame), 1.0f * static_cast<float>(frame)};
        input.Move(at);
      }
      player.Frame();
    }
    EXPECT_GE(MapSideButtons(player).x, shown.Right()) << "the buttons stay over the map while it is dragged";
    if (drag.framesPerMove == 1) player.Picture("MapSideButtonsWhileDragged");
    player.Frames(drag.heldFrames);
    input.Up(at);
    player.Wait(3s);
    EXPECT_NEAR(MapSideButtons(player).x, shown.x, 1.0f) << "the buttons come back once the map rests";
  }
}

// The names of a research tree read at one size: a long one ("Food production speed") takes two lines before it
// shrinks, where it shrank to a third of a short one's size ("Building speed"), and the next tree starts afresh.
TEST_P(FirstHourJourney, AResearchTreesNamesReadAtOneSize) {
  Player player = Enter();
  auto tree = engine::HandleCast<ResearchTreeTab>(player.Screens()->GetTab(WindowId::ResearchCards, 0));
  ASSERT_TRUE(tree);
  const auto strong = Theme::FindTextStyle("strong");  // the names' style
  ASSERT_TRUE(strong);
  const float style = strong->size;
  for (const auto group : {ResearchVisualGroup::Economy, ResearchVisualGroup::Military}) {
    tree->Open(group);
    player.Frames(12);
    ASSERT_FALSE(tree->Cards.empty());
    float smallest = style, largest = 0;
    for (const auto& card : tree->Cards)
      for (const auto& name : card->Object().GetComponentsInChildren<engine::ui::Text>()) {
        if (name->GetText() != card->Name()) continue;
        const auto layout = name->CurrentLayout();
        ASSERT_TRUE(layout);
        smallest = std::min(smallest, layout->FontSize());
        largest = std::max(largest, layout->FontSize());
      }
    EXPECT_NEAR(smallest, largest, 0.5f) << "the names of one tree at one size";
    EXPECT_GE(smallest, 0.75f * style) << "a long name wraps before it shrinks";
    player.Picture(group == ResearchVisualGroup::Economy ? "EconomyTreeNames" : "MilitaryTreeNames");
  }
}

// A research card holds its "Details" within its frame, where the button hung out over the card's lower edge.
TEST_P(FirstHourJourney, AResearchCardHoldsItsButton) {
  Player player = Enter();
  auto tree = engine::HandleCast<ResearchTreeTab>(player.Screens()->GetTab(WindowId::ResearchCards, 0));
  ASSERT_TRUE(tree);
  tree->Open(ResearchVisualGroup::Economy);
  player.Frames(12);
  ASSERT_FALSE(tree->Cards.empty());
  const auto bottom = [](const engine::Transform& transform) {
    float low = std::numeric_limits<float>::max();
    for (const auto& corner : transform.WorldCorners()) low = std::min(low, corner.y);
    return low;
  };
  for (const auto& card : tree->Cards) {
    const auto button = card->GetComponentInChildren<engine::ui::Button>();
    ASSERT_TRUE(button);
    EXPECT_GE(bottom(button->Transform()), bottom(card->Transform()) - 0.5f) << card->Name();
  }
  player.Picture("EconomyTreeCards");
}

// In a landscape window the level's popup keeps the hero's name and level beside the picture, at the popup's own width,
// where it spread them across the whole window.
TEST_P(FirstHourJourney, TheLevelUpPopupKeepsItsWidthInALandscapeWindow) {
  Player player = Enter();
  const bool phone = !IsPc();
  if (phone) player.Reshape(960, 540);
  auto window = player.Screens()->GetTopWindow(WindowId::LevelUp);
  ASSERT_TRUE(window);
  window->Open(std::int32_t{2});
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Level up!"));
  const Vector2 screen = engine::ui::UiContext::Of(player.Stage()).Viewport();
  const std::string hero(Game::State().Hero().HeroInfo()->NameInfo->Name.Value());
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!text->Object().ActiveInHierarchy() || text->GetText() != "Level up!") continue;
    const Rect popup = Pixels(*text->Object().Parent());
    EXPECT_LT(popup.width, 0.6f * screen.x) << "the popup spreads across the window";
    EXPECT_NEAR(popup.Center().x, screen.x / 2, 2.0f) << "the popup stands in the middle";
  }
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!text->Object().ActiveInHierarchy() || text->GetText() != hero) continue;
    EXPECT_LT(Pixels(text->Object()).width, 0.4f * screen.x) << "the hero's name spreads across the window";
  }
  if (phone) {
    // The picture has the window's new shape, where it was the phone's upright window with the landscape squeezed in.
    const engine::Image shown = player.Capture();
    EXPECT_EQ(shown.Width(), 960);
    EXPECT_EQ(shown.Height(), 540);
  }
  player.Picture(phone ? "LevelUpInALandscapePhoneWindow" : "LevelUpOnThePc");
}

// The VIP level's popup stands at a popup's own width in the middle of a landscape window, as the hero's level's
// does, where on a PC it spread across the whole window.
TEST_P(FirstHourJourney, TheVipLevelUpPopupKeepsItsWidthInALandscapeWindow) {
  Player player = Enter();
  const bool phone = !IsPc();
  if (phone) player.Reshape(960, 540);
  auto window = player.Screens()->GetTopWindow(WindowId::VipLevelUp);
  ASSERT_TRUE(window);
  window->Open(Game::State().VipStatusManager().GetState());
  player.Frames(12);
  const Vector2 screen = engine::ui::UiContext::Of(player.Stage()).Viewport();
  int titles = 0;
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!text->Object().ActiveInHierarchy() || !text->GetText().starts_with("VIP level ")) continue;
    ++titles;
    const Rect popup = Pixels(*text->Object().Parent());
    EXPECT_LT(popup.width, 0.6f * screen.x) << "the popup spreads across the window";
    EXPECT_NEAR(popup.Center().x, screen.x / 2, 2.0f) << "the popup stands in the middle";
  }
  EXPECT_EQ(titles, 1) << "the popup names the new level";
  player.Picture(phone ? "VipLevelUpInALandscapePhoneWindow" : "VipLevelUpOnThePc");
}

// The level's popup names each grant whole, at its style's size, where the PC's two grants to a row cut them short
// ("Talent p…", "Invader talent…"), and its level with the hero's name. A level that grants no point against
// invaders says "+0".
TEST_P(FirstHourJourney, TheLevelUpPopupNamesEachGrantWhole) {
  Player player = Enter();
  auto window = player.Screens()->GetTopWindow(WindowId::LevelUp);
  ASSERT_TRUE(window);
  window->Open(std::int32_t{3});  // an odd level: no point against invaders
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Level up!"));
  int names = 0;
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    const std::string shown = text->GetText();
    if (!text->Object().ActiveInHierarchy() ||
        (shown != "Talent points" && shown != "Invader talent points" && shown != "Influence" && shown != "Gold"))
      continue;
    const auto layout = text->CurrentLayout();
    ASSERT_TRUE(layout);
    EXPECT_FALSE(layout->Truncated()) << shown << " is cut short";
    EXPECT_EQ(layout->FontSize(), text->FontSize()) << shown << " is drawn smaller than its style";
    ++names;
  }
  EXPECT_EQ(names, 4) << "the four grants";
  EXPECT_EQ(engine::HandleCast<LevelUpWindow>(window)->InvaderSkillPoints(), "+0");
  EXPECT_TRUE(player.Sees("+0"));
  // The level stands with the hero's name: from the name's start where the name starts at the left (the phone's),
  // under its middle where it is centred (the PC's), where the phone's stood off in the popup's middle.
  const std::string hero(Game::State().Hero().HeroInfo()->NameInfo->Name.Value());
  Rect name, level, levelRow;
  for (const auto& text : window->Object().GetComponentsInChildren<engine::ui::Text>()) {
    const auto layout = text->CurrentLayout();
    if (!text->Object().ActiveInHierarchy() || !layout || layout->BoxSize().x <= 0) continue;
    const Rect box = Pixels(text->Object());
    const float perUnit = box.width / layout->BoxSize().x;
    const Rect drawn{box.x + layout->Extent().x * perUnit, box.y, layout->Extent().width * perUnit, box.height};
    if (text->GetText() == hero) name = drawn;
    if (text->GetText() == "Level") {
      level = drawn;
      levelRow = Pixels(*text->Object().Parent());
    }
  }
  ASSERT_GT(name.width, 0.0f);
  ASSERT_GT(level.width, 0.0f);
  if (IsPc())
    EXPECT_NEAR(levelRow.Center().x, name.Center().x, 2.0f) << "the level under the name's middle";
  else
    EXPECT_NEAR(level.x, name.x, 2.0f) << "the level from the name's start";
  player.Picture(IsPc() ? "LevelUpGrantsOnThePc" : "LevelUpGrants");
}

// The conversation's favourite button keeps its text at the buttons' size with room at both ends, as the card's
// "Profile" beside it does, where "Add to favourites" was squeezed from edge to edge; "In favourites" too.
TEST_P(FirstHourJourney, TheFavouriteButtonKeepsRoomAroundItsText) {
  Server().PlayLords(sandbox::PlayedLords::Schedule{1, TimeSpan::FromHours(10)});
  Player player = Enter();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(12);
  player.Tap("Mail");
  player.Frames(12);
  player.Tap("Contacts");
  player.Frames(12);
  player.Tap("ContactsConversations");
  player.Frames(12);
  constexpr const char* kHerLast = "The iron fields between us are rich enough for both. Write to me when you march.";
  player.Tap(kHerLast);
  player.Frames(12);
  // The size the card's "Profile" is drawn at, the buttons' text at this window's pixels.
  const auto DrawnSize = [&](const std::string& label) {
    for (const auto& button : player.Stage().FindObjectsOfType<KitButton>())
      if (button->Object().ActiveInHierarchy() && button->label && button->label->GetText() == label)
        if (const auto layout = button->label->CurrentLayout()) return layout->FontSize();
    return 0.0f;
  };
  for (const std::string label : {"Add to favourites", "In favourites"}) {
    if (!player.Sees(label)) {  // on the PC a favourite's conversation moves to the favourites
      player.Tap("ContactsFavorites");
      player.Frames(12);
      player.Tap(kHerLast);
      player.Frames(12);
    }
    bool found = false;
    for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
      if (!button->Object().ActiveInHierarchy() || !button->label || button->label->GetText() != label) continue;
      const auto layout = button->label->CurrentLayout();
      ASSERT_TRUE(layout);
      EXPECT_EQ(layout->FontSize(), DrawnSize("Profile")) << label << " is drawn smaller than the card's button";
      EXPECT_GE(RoomBesideText(*button), 0.25f) << label << " runs to the button's edge";
      found = true;
    }
    EXPECT_TRUE(found) << label << " is shown";
    player.Picture(label == "Add to favourites" ? "FavouriteButton" : "FavouriteButtonSet");
    player.Tap(label);
    player.Frames(12);
  }
}

// The PC map's timers offer "Speed up" at the buttons' size with room at both ends, where the button's fixed width
// squeezed it from edge to edge.
TEST_P(FirstHourJourney, TheTimersSpeedUpKeepsRoomAroundItsText) {
  if (!IsPc()) GTEST_SKIP() << "the phone's timers wait in a side panel that slides out";
  Player player = Enter();
  player.ShowKingdom();
  player.Frames(6);
  PushRunningTimer("j-train", TimerKind::TrainTimer);
  player.Frames(12);
  bool found = false;
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
    if (!button->Object().ActiveInHierarchy() || !button->label || button->label->GetText() != "Speed up") continue;
    const auto layout = button->label->CurrentLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->FontSize(), button->label->FontSize()) << "\"Speed up\" is squeezed smaller";
    EXPECT_GE(RoomBesideText(*button), 0.25f) << "\"Speed up\" runs to the button's edge";
    found = true;
  }
  EXPECT_TRUE(found) << "the running timer offers its speeding up";
  player.Picture("MapTimerSpeedUp");
}

// In the army's chooser the hero's name keeps its size while the energy grows back: the line of the time left took the
// name's room, and the name shrank to a few pixels.
TEST_P(FirstHourJourney, TheHerosNameKeepsItsSizeWhileTheEnergyGrowsBack) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Near(-4, -1)));  // the monster of level 1 beside every city
  player.Frames(12);
  player.Tap("Hit");
  player.Frames(12);
  ASSERT_LT(Energy(), 30u);
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Near(4, -2)));  // the lord's own orc camp
  player.Frames(12);
  player.Tap("Capture");
  player.Frames(12);
  const auto hero = player.Stage().FindObjectOfType<HeroStateInfo>();
  ASSERT_TRUE(hero);
  ASSERT_FALSE(hero->IsFullEnergy()) << "the time left shows";
  bool found = false;
  for (const auto& text : hero->Object().GetComponentsInChildren<engine::ui::Text>()) {
    if (text->GetText() != hero->Name()) continue;
    const auto layout = text->CurrentLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->FontSize(), text->FontSize()) << "the name is drawn smaller than its style";
    found = true;
  }
  EXPECT_TRUE(found) << "the hero's name is shown";
  player.Picture("HeroRecoveringInTheChooser");
}

// In a PC window narrower than the wide windows' column and its side room, a wide window gives up the room beside it
// and then its own width before the canvas grows: at 1024 x 640 and at 4 : 3 the mail draws its texts at the look's
// small size or larger, where the canvas grew to 2,000 units high for the column's 300 units a side and drew the
// small texts at 27, and at 4 : 3 it still grew to 1,950 units for the doubled column and drew them at 27.7.
TEST_P(FirstHourJourney, AWideWindowInANarrowPcWindowKeepsItsTextsAtTheSmallSize) {
  if (!IsPc()) GTEST_SKIP() << "a phone's canvas is as wide as its windows";
  Player player = Enter();
  for (const auto& [width, height] : {std::pair{1024, 640}, std::pair{1024, 768}}) {
    const std::string shape = OpenTheMailAt(player, width, height);
    bool wide = false;
    for (const auto& window : player.Stage().FindObjectsOfType<GenericWindow>())
      wide = wide || (window->Object().ActiveInHierarchy() && window->IsWide());
    ASSERT_TRUE(wide) << "the mail is a wide window";
    engine::Handle<engine::ui::Canvas> canvas;
    for (const auto& each : player.Stage().FindObjectsOfType<engine::ui::Canvas>())
      if (each->IsRoot() && each->ObjectHandle()->Name() == "UI") canvas = each;
    ASSERT_TRUE(canvas);
    // The canvas's units drawn as large as 1,800 of them across the window's height draw them.
    const float grown = canvas->Scale().size.y / Theme::CanvasUnits(BuildKind::Pc);
    EXPECT_NEAR(grown, 1, 1e-3f) << shape << ": the canvas grew to " << canvas->Scale().size.y << " units high";
    for (const SizedText& text : ScreenReader(player.Stage()).TextsSmallerThan(30 * grown))
      if (text.path.starts_with("UI/"))
        ADD_FAILURE() << shape << ": \"" << text.text << "\" drawn at " << text.size / grown << " at " << text.path;
    player.Picture(height == 640 ? "AWideWindowInANarrowPcWindow" : "AWideWindowInAFourByThreePcWindow");
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
}

// A wide window in a PC window whose room beside it cannot hold the HUD's side columns stands over them whole: each
// text of the side columns lies wholly under the window's column or wholly beside it, where at 1024 x 640 the column
// stood 140 units from each side and cut the "Survey" label beside it to "urvey". With room for them, the column keeps
// it.
TEST_P(FirstHourJourney, AWideWindowCoversTheHudsSideColumnsWholeOrNotAtAll) {
  if (!IsPc()) GTEST_SKIP() << "a phone's window takes the screen";
  Player player = Enter();
  for (const auto& [width, height] : {std::pair{1024, 640}, std::pair{1600, 900}}) {
    const std::string shape = OpenTheMailAt(player, width, height);
    const auto window = ShownWindow(player);
    ASSERT_TRUE(window && window->IsWide()) << shape << ": the mail is a wide window";
    Rect column;
    for (const auto& container : player.Stage().FindObjectsOfType<PCCanvasContainer>())
      if (container->_isWindowContainer && container->Object().ActiveInHierarchy())
        column = Pixels(container->Object());
    ASSERT_FALSE(column.Empty()) << shape;
    if (height == 900) EXPECT_GT(column.x, 100) << shape << ": the column keeps the room beside it";
    // The side column holds the chests (the survey among them) over the offers.
    const auto chests = player.Stage().FindObjectOfType<TownTopChestsPart>();
    ASSERT_TRUE(chests && chests->Object().Parent()) << shape;
    const engine::SceneObject* side = chests->Object().Parent().Get();
    const auto inSide = [side](const engine::SceneObject* object) {
      for (; object; object = object->Parent().Get())
        if (object == side) return true;
      return false;
    };
    int hud = 0;
    for (const ShownText& text : ScreenReader(player.Stage()).Texts()) {
      if (!text.object || !inSide(text.object.Get())) continue;
      ++hud;
      const Rect overlap = text.screen.Intersect(column);
      const bool whole =
          overlap.Empty() || (overlap.width >= text.screen.width - 0.5f && overlap.height >= text.screen.height - 0.5f);
      EXPECT_TRUE(whole) << shape << ": \"" << text.text << "\" lies in part under the window, " << overlap.width
                         << " of its " << text.screen.width << " pixels";
    }
    EXPECT_GT(hud, 0) << shape << ": no text of the side column shown";
    player.Picture(height == 640 ? "AWideWindowOverTheSideColumns" : "AWideWindowBesideTheSideColumns");
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
}

ORBISK_JOURNEY_KINDS(FirstHourJourney);

}  // namespace
}  // namespace orbisk::journeys
