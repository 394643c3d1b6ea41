// The mini-map, opened from the map's navigation: the picture of the sample kingdom with the player's city and what
// the watch tower finds, its filters, dragging and zooming it, a jump to a found object that moves the map there,
// and a reopening that a late answer to the first opening does not fill twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/motion/tweens.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "sandbox/sandbox_world.h"
#include "screens/minimap/minimap_scroll_rect.h"
#include "screens/minimap/minimap_tab.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;
using T = KingdomCellObjectType;

// The watchtower's plate, and the level whose range is nearest the 40 cells these journeys were drawn for.
constexpr std::int32_t kTowerCell = 7;
constexpr std::int32_t kTowerLevel = 16;

class MiniMapJourney : public Journey {
 protected:
  // A watchtower in the player's city, giving the range of its level: the mini-map shows what it watches, here some
  // 40 cells around the city.
  void BuildWatchtower(Player& player) {
    OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      PlaceBuilding(owner, kTowerCell, BuildingType::WatchTower, kTowerLevel, pushes);
      ExtendedBoostList given;
      for (const auto& descriptor : world.GameData().Bundle().BuildingRequirements) {
        if (descriptor->BuildingType != BuildingType::WatchTower) continue;
        for (const auto& level : descriptor->Levels) {
          if (level->Level != kTowerLevel) continue;
          for (const auto& boost : level->Boosts) {
            auto range = MakeRef<BoostValueWithProvider>();
            range->BoostWithProvider = MakeRef<BoostWithProvider>();
            range->BoostWithProvider->BoostKind = boost->Kind;
            range->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
            range->BoostWithProvider->ProviderId->ProviderKind =
                static_cast<std::int32_t>(ProviderKind::BuildingProvider);
            range->Value = boost->Value;
            owner.State->Boosts->Boosts.push_back(range);
            given.Boosts.push_back(range);
          }
        }
      }
      pushes.Push<sandbox::push::BoostChanged>(given);
    });
  }

  Player OpenMiniMap() {
    Player player = SignIn(GetParam());
    BuildWatchtower(player);
    player.ShowKingdom();
    player.Tap("MapMinimap");
    // The window opens, the picture fades in and the first zoom plays towards the city.
    player.Wait(3s);
    return player;
  }

  static engine::Handle<MiniMapTab> Tab(Player& player) { return player.Stage().FindObjectOfType<MiniMapTab>(); }

  // Screen pixels of an object's pivot.
  static Vector2 ScreenOf(Player& player, const engine::SceneObject& object) {
    auto canvas = object.GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
    const float ppu = canvas ? canvas->Scale().pixelsPerUnit : 1.0f;
    const Vector3 world = object.Transform().WorldPosition();
    return {world.x * ppu, world.y * ppu};
  }

  static Vector2 ViewCentre(Player& player) {
    auto view = player.Stage().FindObjectOfType<MiniMapScrollRect>();
    return ScreenOf(player, view->Object());
  }

  static void Press(Player& player, Vector2 at) {
    auto& events = engine::EventSystem::Of(player.Stage());
    events.PointerDown(0, at);
    player.Frame();
    events.PointerUp(0, at);
    player.Frame();
  }

  static void Drag(Player& player, Vector2 from, Vector2 by) {
    auto& events = engine::EventSystem::Of(player.Stage());
    events.PointerDown(0, from);
    player.Frame();
    for (int step = 1; step <= 8; ++step) {
      events.PointerMove(0, {from.x + by.x * float(step) / 8, from.y + by.y * float(step) / 8});
      player.Frame();
    }
    events.PointerUp(0, {from.x + by.x, from.y + by.y});
    player.Frame();
  }

  static std::vector<engine::Handle<MiniMapObject>> Markers(Player& player, T type) {
    std::vector<engine::Handle<MiniMapObject>> found;
    for (const auto& marker : Tab(player)->Objects())
      if (marker && marker->Info().type == type && marker->Info().isWatchTowerObject) found.push_back(marker);
    return found;
  }
};

TEST_P(MiniMapJourney, ShowsTheKingdomFiltersZoomsAndJumps) {
  Player player = OpenMiniMap();
  auto tab = Tab(player);
  ASSERT_TRUE(tab && tab->IsActive());
  EXPECT_EQ(player.CallsOf("GetWatchTowerObjects"), std::ssize(MiniMapTab::Searches()));
  const KingdomLocation home = *Game::State().MapManager().Context().User().Location();
  const auto city = std::ranges::find_if(tab->Objects(), [](const auto& marker) {
    return marker && marker->Info().type == T::UserCity && marker->Info().userCityRelation == UserCityRelation::My;
  });
  ASSERT_NE(city, tab->Objects().end());
  EXPECT_EQ((*city)->Info().location, home);
  ASSERT_FALSE(Markers(player, T::ResourceGenerator).empty());
  ASSERT_FALSE(Markers(player, T::Monster).empty());
  // Opened at a little over the smallest scale: what the watch tower found still hides, and takes no taps.
  EXPECT_GT(tab->CurrentScale(), tab->_minScale);
  for (const auto& marker : Markers(player, T::Monster)) EXPECT_FALSE(marker->TakesTaps());
  player.Picture("MiniMap");  // the opened window, once its picture has faded in

  // The filters unfold; turning monsters off hides them, and only them.
  player.Tap("MiniMapFilters");
  player.Wait(1s);
  EXPECT_TRUE(tab->IsSortingButtonsOpened());
  player.Tap("MiniMapSortingMonsters");
  player.Wait(1s);
  for (const auto& marker : Markers(player, T::Monster)) EXPECT_FALSE(marker->IsShown());
  for (const auto& marker : Markers(player, T::ResourceGenerator)) EXPECT_TRUE(marker->IsShown());

  // Zoom in with the wheel past three times the smallest scale: found objects show, hidden monsters stay hidden.
  auto& events = engine::EventSystem::Of(player.Stage());
  const float before = tab->CurrentScale();
  for (int notch = 0; notch < 4; ++notch) {
    events.Wheel(ScreenOf(player, (*city)->Object()), {0, 1});
    player.Wait(400ms);
  }
  EXPECT_GT(tab->CurrentScale(), before);
  EXPECT_GT(tab->CurrentScale() / tab->_minScale, 3.0f);
  for (const auto& marker : Markers(player, T::ResourceGenerator)) EXPECT_TRUE(marker->TakesTaps());
  for (const auto& marker : Markers(player, T::Monster)) EXPECT_FALSE(marker->TakesTaps());
  player.Picture("minimap_zoomed");

  // A tap on a found field closes the window and moves the map to the field.
  engine::Handle<MiniMapObject> target;
  auto view = player.Stage().FindObjectOfType<MiniMapScrollRect>();
  auto canvas = view->Object().GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  const Rect shownRect = view->Object().Transform().WorldRect();
  const float ppu = canvas->Scale().pixelsPerUnit;
  for (const auto& marker : Markers(player, T::ResourceGenerator)) {
    const Vector2 at = ScreenOf(player, marker->_image->Object());
    const Vector2 inView{at.x / ppu, at.y / ppu};
    if (marker->TakesTaps() && inView.x > shownRect.x + 40 && inView.x < shownRect.Right() - 40 &&
        inView.y > shownRect.y + 40 && inView.y < shownRect.Top() - 40) {
      target = marker;
      break;
    }
  }
  ASSERT_TRUE(target) << "no field on screen to tap";
  const KingdomLocation field = target->Info().location;
  Press(player, ScreenOf(player, target->_image->Object()));
  player.Wait(3s);
  EXPECT_FALSE(tab->IsActive());
  auto root = player.Stage().FindObjectOfType<MapRoot>();
  ASSERT_TRUE(root && root->ViewManager());
  const MapPoint shown = root->ViewManager()->Position();
  // The cell under the screen's centre: within a few rows of the field, the camera being pitched.
  EXPECT_LE(std::abs(shown.x - field.X), 2);
  EXPECT_LE(std::abs(shown.y - field.Y), 4);
  player.Picture("minimap_jumped");

  // Opened again from the HUD, dragged and zoomed, and closed with the back key.
  player.Tap("MapMinimap");
  player.Wait(2s);
  EXPECT_TRUE(tab->IsActive());
  // It kept its picture. A drag scrolls the picture; a double tap zooms in one more step.
  const Vector2 placed = tab->_itemToZoom->Transform().AnchoredPosition();
  Drag(player, ViewCentre(player), {-120, 90});
  player.Wait(1s);
  EXPECT_NE(tab->_itemToZoom->Transform().AnchoredPosition(), placed);
  const float dragged = tab->CurrentScale();
  Press(player, ViewCentre(player));
  Press(player, ViewCentre(player));
  player.Wait(1s);
  EXPECT_GT(tab->CurrentScale(), dragged);

  player.Press(engine::keys::kEscape);
  player.Wait(1s);
  EXPECT_FALSE(tab->IsActive());
}

// The names of the city and of the halls stand under their pictures, where neither covers the other.
TEST_P(MiniMapJourney, NamesStandUnderTheirPictures) {
  Player player = OpenMiniMap();
  auto tab = Tab(player);
  ASSERT_TRUE(tab);
  int named = 0;
  for (const auto& marker : tab->Objects()) {
    if (!marker || !marker->ShowLabel()) continue;
    const auto names = marker->Object().GetComponentsInChildren<engine::ui::Text>();
    ASSERT_EQ(names.size(), 1u) << marker->LabelText();
    const Rect picture = marker->_image->Object().Transform().WorldRect();
    const Rect name = names.front()->Object().Transform().WorldRect();
    // Side by side, but for the rounding of a float far from the origin.
    const Rect overlap = picture.Intersect(name);
    EXPECT_TRUE(overlap.width <= 0.01f || overlap.height <= 0.01f) << marker->LabelText();
    EXPECT_LT(name.Center().y, picture.y) << marker->LabelText();
    EXPECT_NEAR(name.Center().x, picture.Center().x, 1.0f) << marker->LabelText();
    ++named;
  }
  EXPECT_GT(named, 1) << "the city and the halls are named";
}

// The names show at the small size at least, and only where they cover no other name: at the opening, where the
// halls stand close, the player's city keeps its name and some halls clear theirs; zoomed in to the most, every name
// has room and shows.
TEST_P(MiniMapJourney, NamesShowAtTheSmallSizeWhereTheyHaveRoom) {
  Player player = OpenMiniMap();
  auto tab = Tab(player);
  ASSERT_TRUE(tab);
  const auto expectNamesApart = [&](const char* when) {
    std::vector<std::pair<std::string, Rect>> shown;
    for (const auto& marker : tab->Objects()) {
      if (!marker || !marker->NameShown()) continue;
      const auto rect = marker->NameRect();
      if (!rect) continue;
      for (const auto& [other, at] : shown)
        EXPECT_TRUE(at.Intersect(*rect).Empty()) << when << ": " << marker->LabelText() << " covers " << other;
      for (const auto& named : tab->Objects())
        if (named != marker && named->ShowLabel())
          EXPECT_TRUE(named->_image->Object().Transform().WorldRect().Intersect(*rect).Empty())
              << when << ": " << marker->LabelText() << " covers the picture of " << named->LabelText();
      shown.emplace_back(marker->LabelText(), *rect);
    }
    for (const SizedText& text : ScreenReader(player.Stage()).TextsSmallerThan(30))
      ADD_FAILURE() << when << ": " << text.size << " " << text.path << " \"" << text.text << "\"";
    return shown.size();
  };
  const auto named = std::ranges::count_if(tab->Objects(), [](const auto& marker) { return marker->ShowLabel(); });
  const auto own = std::ranges::find_if(tab->Objects(), [](const auto& marker) {
    return marker->Info().type == T::UserCity && marker->Info().userCityRelation == UserCityRelation::My;
  });
  ASSERT_NE(own, tab->Objects().end());
  EXPECT_TRUE((*own)->NameShown()) << "the player's city keeps its name";
  EXPECT_LT(expectNamesApart("at the opening"), static_cast<std::size_t>(named)) << "the halls stand close";

  auto& events = engine::EventSystem::Of(player.Stage());
  for (int notch = 0; notch < 12; ++notch) {
    events.Wheel(ViewCentre(player), {0, 1});
    player.Wait(400ms);
  }
  EXPECT_FLOAT_EQ(tab->CurrentScale(), tab->_maxScale);
  EXPECT_EQ(expectNamesApart("zoomed in"), static_cast<std::size_t>(named)) << "every name has room";
  player.Picture("minimap_names");
}

// From the first frame of the opening to the end of the first zoom, no marker shows ahead of the kingdom's picture
// and no shown name covers another: the markers stood alone on the empty view until the picture faded in, their
// names over each other until the zoom began.
TEST_P(MiniMapJourney, TheOpeningShowsTheMarkersWithThePictureAndTheirNamesApart) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  player.Tap("MapMinimap");
  // How opaque the canvas groups at and above an object leave it.
  const auto opacity = [](const engine::SceneObject& object) {
    float alpha = 1;
    for (const engine::SceneObject* at = &object; at; at = at->Parent().Get())
      for (const auto& group : at->GetComponents<engine::ui::CanvasGroup>())
        if (group->IsActiveAndEnabled()) alpha *= group->Alpha();
    return alpha;
  };
  int checked = 0;
  for (int frame = 0; frame < 90; ++frame) {
    player.Frame();
    auto tab = Tab(player);
    if (!tab || !tab->Object().ActiveInHierarchy() || !tab->_backImage) continue;
    ++checked;
    const float picture = opacity(tab->_backImage->Object());
    std::vector<std::pair<std::string, Rect>> names;
    for (const auto& marker : tab->Objects()) {
      if (!marker || !marker->_image) continue;
      EXPECT_LE(opacity(marker->_image->Object()), picture + 0.01f)
          << "frame " << frame << ": " << marker->LabelText() << " shows ahead of the kingdom's picture";
      const auto rect = marker->NameShown() ? marker->NameRect() : std::nullopt;
      if (!rect) continue;
      for (const auto& [other, at] : names)
        EXPECT_TRUE(at.Intersect(*rect).Empty())
            << "frame " << frame << ": " << marker->LabelText() << " covers " << other;
      for (const auto& named : tab->Objects())
        if (named && named != marker && named->ShowLabel())
          EXPECT_TRUE(named->_image->Object().Transform().WorldRect().Intersect(*rect).Empty())
              << "frame " << frame << ": " << marker->LabelText() << " covers the picture of " << named->LabelText();
      names.emplace_back(marker->LabelText(), *rect);
    }
  }
  EXPECT_GT(checked, 60);
}

TEST_P(MiniMapJourney, ALateAnswerToAnEarlierOpeningAddsNothing) {
  Player player = SignIn(GetParam());
  BuildWatchtower(player);
  player.ShowKingdom();
  Server().Delay("GetWatchTowerObjects");
  player.Tap("MapMinimap");
  player.Wait(2s);
  player.Press(engine::keys::kEscape);
  player.Wait(1s);
  player.Tap("MapMinimap");
  player.Wait(2s);
  // Both openings asked; the answers to the first come while the second is shown.
  EXPECT_EQ(player.CallsOf("GetWatchTowerObjects"), 2 * std::ssize(MiniMapTab::Searches()));
  Server().Release("GetWatchTowerObjects");
  player.Wait(1s);
  auto tab = Tab(player);
  ASSERT_TRUE(tab);
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  for (const auto& marker : tab->Objects())
    if (marker && marker->Info().isWatchTowerObject)
      cells.emplace_back(marker->Info().location.X, marker->Info().location.Y);
  ASSERT_FALSE(cells.empty());
  std::ranges::sort(cells);
  EXPECT_EQ(std::ranges::adjacent_find(cells), cells.end()) << "a cell has two markers";
}

ORBISK_JOURNEY_KINDS(MiniMapJourney);

}  // namespace
}  // namespace orbisk::journeys
