// The labels over map objects: what each kind shows, that players' texts stay text, that they follow the camera
// (zoom included), that recycled instances never show two cells at once, that a record coming again keeps the
// drawing order, and that a language or alliance change rebuilds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "map/controllers/map_gui_cell_tooltips.h"
#include "map/controllers/map_gui_monster_healthbar.h"
#include "map/controllers/map_gui_tooltip.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_march_animation_component.h"
#include "map/controllers/map_view_tooltip_controller.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_cells.h"
#include "map/view/map_view_context.h"
#include "map_view_fixture.h"
#include "model/localization/localization_service.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "support/build_paths.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"

namespace orbisk {
namespace {

using T = KingdomCellObjectType;

// Puts the loaded texts and game data under the map view's fixture and offers helpers that build
// cell records, write them to the kingdom's grid and fetch the label that results. A test signs
// in, shows the map, puts records, and then reads the labels; the controllers exist only once the
// view is shown.
struct MapTooltipTest : MapViewTest {
  std::unique_ptr<LocalizationService> texts = LocalizationService::Load(game.Lifetime(), test_paths::TextsDir());
  // The scope refers to the texts above, so it has to be declared after them; members are
  // destroyed in reverse order, which closes the scope first.
  LocalizationService::CurrentScope textsScope{*texts};
  TestMapTexts languages;
  std::unique_ptr<GameDataStorage> data = LoadMapGameData();
  // Hides the base fixture's method of the same name and adds the game data. The services get a
  // plain pointer, and the fixture keeps the ownership.
  MapViewServices Services() {
    auto services = MapViewTest::Services();
    services.data = data.get();
    return services;
  }
  MapViewManager& Show() { return MapViewTest::Show(Services()); }
  // The localization provider is set before the view is shown, so the view can register its
  // listener with it; tests that use Show run without one.
  MapViewManager& ShowWithLanguage() {
    auto services = Services();
    providers.Localization = &languages;
    return MapViewTest::Show(services);
  }
  MapViewTooltipController& Tooltips() { return *view->ViewContext()->Get<MapViewTooltipController>(); }
  // Fetches a cell's label as the type the test expects, so a label of the wrong kind is reported
  // with its cell. The checks are expectations because a fatal assertion cannot stand in a
  // function that returns a value.
  template <class V>
  V& Label(MapPoint point) {
    auto* holder = Tooltips().Get(point);
    EXPECT_TRUE(holder) << point.ToString();
    EXPECT_TRUE(holder && holder->View()) << point.ToString();
    auto* label = dynamic_cast<V*>(holder->View().Get());
    EXPECT_TRUE(label) << point.ToString();
    return *label;
  }
  // Only type, level and name are filled in; tests set further fields, such as the monster's kind,
  // before the record goes into the grid.
  Ref<KingdomCellObjectRpc> Object(T type, std::int32_t level, std::string name = {}) {
    auto object = MakeRef<KingdomCellObjectRpc>();
    object->ObjectType = static_cast<std::int32_t>(type);
    object->ObjectLevel = level;
    object->CityName = std::move(name);
    return object;
  }
  // A city of alliance `id`, with the alliance's record beside it.
  Ref<KingdomCellObjectRpc> AllianceCity(std::int32_t level, std::string name, std::int32_t id, std::string tag) {
    // Both the id on the city and the cropped record are filled, since a label shows its alliance
    // part only when it has the two of them.
    auto city = Object(T::UserCity, level, std::move(name));
    city->CityAllianceId = MakeRef<AllianceId>();
    city->CityAllianceId->Id = id;
    city->ContextAllianceInfoCropped = Alliance(id, std::move(tag));
    return city;
  }
  // The two frames let the view take up the change, so a label can be read as soon as this
  // returns.
  void Put(MapPoint point, const Ref<KingdomCellObjectRpc>& object) {
    Kingdom().Grid().Update(point, object, true);
    Frames(2);
  }
  static Ref<AllianceInfoCropped> Alliance(std::int32_t id, std::string tag) {
    auto alliance = MakeRef<AllianceInfoCropped>();
    alliance->AllianceId = MakeRef<AllianceId>();
    alliance->AllianceId->Id = id;
    alliance->AllianceTag = std::move(tag);
    alliance->AllianceBanner = MakeRef<AllianceBanner>();
    return alliance;
  }
};

// Names are compared character by character with what the player typed: braces must not be taken
// for placeholders nor tags for markup. Level 0 is shown as 1, while 2, 3 and 7 stay as they are.
// Ruins of a computer player drop the city's name for a general text, and other ruins put the name
// into a sentence, where its braces must survive the formatting too.
TEST_F(MapTooltipTest, CitiesAndRuinsShowTheirNamesAsTextAndTheirLevelFromOne) {
  SignIn(100, 200);
  Show();
  struct Case {
    MapPoint at;
    T type;
    std::int32_t level;
    std::string cityName;
    bool npc;
    std::string name, shownLevel;
  };
  const std::vector<Case> cases{
      {{101, 200}, T::UserCity, 0, "Aldric", false, "Aldric", "1"},
      {{102, 200}, T::UserCity, 7, "{0} {1:n0} <b>x</b>", false, "{0} {1:n0} <b>x</b>", "7"},
      {{103, 200}, T::UserCity, 2, "", false, "", "2"},
      {{101, 202}, T::PassiveRuins, 3, "Morwen", true, "Forgotten ruins", "3"},
      {{102, 202}, T::PassiveRuins, 3, "{0}{9}", false, "Ruins of {0}{9}", "3"},
  };
  for (const auto& c : cases) {
    auto object = Object(c.type, c.level, c.cityName);
    object->IsNpc = c.npc;
    Put(c.at, object);
    auto& label = Label<MapGUICellCityTooltip>(c.at);
    EXPECT_EQ(label.name->GetText(), c.name) << c.at.ToString();
    // The tags in the second name would pass the text comparison even if they were drawn as
    // formatting, so the mode of the text is checked as well.
    EXPECT_FALSE(label.name->IsMarkup()) << c.at.ToString();
    EXPECT_EQ(label.level->GetText(), c.shownLevel) << c.at.ToString();
    EXPECT_TRUE(label.levelTransform->ActiveSelf()) << "a city's badge always shows";
  }
}

TEST_F(MapTooltipTest, TheAlliancePartNeedsBothTheIdAndTheRecordAndBadgesHideAtLevelZero) {
  SignIn(100, 200);
  Show();
  Put({101, 200}, AllianceCity(4, "Morwen", 9, "ASH"));
  auto& shown = Label<MapGUICellCityTooltip>({101, 200});
  EXPECT_TRUE(shown.allianceName->Object().ActiveSelf());
  EXPECT_EQ(shown.allianceName->GetText(), "[ASH]");
  EXPECT_TRUE(shown.allianceBanner->Banner());

  // This city has an alliance id but no record of the alliance, so there is no tag or banner to
  // show and the part stays hidden.
  auto idOnly = Object(T::UserCity, 4, "Lone");
  idOnly->CityAllianceId = MakeRef<AllianceId>();
  Put({102, 200}, idOnly);
  auto& hidden = Label<MapGUICellCityTooltip>({102, 200});
  EXPECT_FALSE(hidden.allianceName->Object().ActiveSelf());
  EXPECT_FALSE(hidden.allianceBanner->Banner());

  // Both levels go to the same cell in turn, so the badge also has to appear on a cell that was
  // shown without one.
  for (const auto& [type, level, badge] : {std::tuple{T::NPC_Village, 0, false}, std::tuple{T::NPC_Village, 2, true}}) {
    Put({103, 202}, Object(type, level));
    EXPECT_EQ(Label<MapGUINpcTooltip>({103, 202}).levelTransform->ActiveSelf(), badge) << level;
  }
  Put({104, 202}, Object(T::AllianceHall, 0));
  auto& hall = Label<MapGUICellAllianceHallTooltip>({104, 202});
  EXPECT_FALSE(hall.levelTransform->ActiveSelf());
  EXPECT_EQ(hall.name->GetText(), "") << "a hall the hall list does not hold has no name";

  auto monster = Object(T::Monster, 6);
  monster->MonsterKindId = 1;
  Put({106, 202}, monster);
  auto& beast = Label<MapGUICellMonsterTooltip>({106, 202});
  EXPECT_EQ(beast.level->GetText(), "6");
  EXPECT_FALSE(beast.name->GetText().empty()) << KingdomCellObjectClientEx::GetNameKey(*data, monster.Get());
  // Term keys are recognised by their underscore, so this catches a missing translation that would
  // show the key itself.
  EXPECT_EQ(beast.name->GetText().find('_'), std::string::npos) << "a text, not a term key: " << beast.name->GetText();

  Put({105, 202}, Object(T::EmptyKingdomCell, 0));
  // Either a missing holder or a holder without a view will do.
  EXPECT_FALSE(Tooltips().Get({105, 202}) && Tooltips().Get({105, 202})->View()) << "nothing to show, no label";
}

TEST_F(MapTooltipTest, LabelsFollowTheCameraAndAZoomAloneMovesThem) {
  SignIn(100, 200);
  Show();
  Put({100, 200}, Object(T::UserCity, 5, "Aldric"));
  auto& label = Label<MapGUICellCityTooltip>({100, 200});
  // The badge and the name plate, in that order.
  ASSERT_EQ(label.Shown().size(), 2u);
  // The position is copied, because the label's own value changes with the next frames.
  const Vector2 rest = label.Shown()[0];
  EXPECT_LT(std::abs(rest.x), 200) << "the player's city is near the middle of the screen";

  Template().SetZoom(Template().MinZoom());
  Frames(3);
  const Vector2 zoomed = label.Shown()[0];
  EXPECT_NE(zoomed.y, rest.y) << "zooming in moves the badge away from the middle";

  // The camera goes four cells to the right at the same zoom, so the comparison is with the zoomed
  // position and not with the one at rest.
  Jump({104, 200});
  Frames(3);
  EXPECT_LT(label.Shown()[0].x, zoomed.x) << "the city moves left";
  // Canvas heights grow upwards, so the larger y is the higher part.
  EXPECT_GT(label.Shown()[0].y, label.Shown()[1].y) << "the badge stands above the name";
}

TEST_F(MapTooltipTest, CellsThatLeaveAndEnterInOneStepReuseLabelsWithoutSharingThem) {
  SignIn(100, 200);
  Show();
  Put({100, 200}, Object(T::UserCity, 1, "Here"));
  // This cell is far from where the camera stands, so its record is in the grid before it ever
  // needs a label.
  Put({300, 600}, Object(T::UserCity, 1, "There"));
  Frames(1);
  auto& controller = Tooltips();
  // A jump makes one city leave and the other enter in the same step. Three rounds of two jumps
  // send the labels to and fro, so text left over from an earlier use would come to light.
  for (int round = 0; round < 3; ++round) {
    for (const auto& [cell, name] : {std::pair{MapPoint(300, 600), "There"}, std::pair{MapPoint(100, 200), "Here"}}) {
      Jump(cell);
      Frames(2);
      auto* holder = controller.Get(cell);
      ASSERT_TRUE(holder && holder->View()) << cell.ToString();
      // The cast is to a reference, so a label of another kind throws here instead of yielding
      // null.
      EXPECT_EQ(dynamic_cast<MapGUICellCityTooltip&>(*holder->View()).name->GetText(), name);
      std::size_t showing = 0;
      // The whole canvas is searched, not just the holder's label, so a recycled instance that was
      // left showing the other city would be counted.
      for (auto& text : Tooltips().Canvas()->Object().GetComponentsInChildren<engine::ui::Text>()) {
        if (text->GetText() == "Here" || text->GetText() == "There") ++showing;
      }
      EXPECT_EQ(showing, 1u) << "only the label of the cell in view is in the canvas";
    }
  }
}

// Every label shows where the camera of that frame puts its cell, while the camera is dragged, glides, is zoomed and
// moved and cells come into view and leave it. The monsters' bars show over their anchors with the same camera, also
// while the camera steps itself within the frame (the glide, the move), and follow their walking monsters under a
// still camera.
TEST_F(MapTooltipTest, EveryLabelAndBarStandsWhereTheCameraPutsItsCellAsCellsComeAndGo) {
  SignIn(100, 200);
  Show();
  const T kinds[] = {T::UserCity, T::Monster, T::ResourceGenerator, T::NPC_Village, T::AllianceHall};
  std::vector<MapPoint> crowd;
  // This makes 30 columns of 13 cells, 390 in all. The running size of the crowd picks the kind,
  // so the five kinds take turns and come to 78 objects each.
  for (std::int32_t x = 90; x < 120; ++x) {
    for (std::int32_t y = 190; y < 216; y += 2) {
      auto object = Object(kinds[crowd.size() % std::size(kinds)], 2, "C");
      object->GeneratorKind = static_cast<std::int32_t>(KingdomCellGeneratorType::FoodGenerator);
      object->MonsterKindId = 1;
      object->MonsterHealth = 10;
      // The grid is written directly and not through Put, so no frames run between the records and
      // the whole crowd arrives together.
      Kingdom().Grid().Update(MapPoint(x, y), object, true);
      crowd.emplace_back(x, y);
    }
  }
  Frames(2);
  auto& context = *view->ViewContext();
  auto& bars = *context.Get<MapViewMonsterHealthbarTooltipController>();
  const auto& canvas = Tooltips().Canvas();
  // The smallest count starts at the largest possible value, so the first check replaces it.
  std::size_t barsSeen = 0, mostLabels = 0, fewestLabels = crowd.size();
  // Works out anew where the labels and bars belong, using the camera as it stands after the
  // frame, and compares that with what they show. A fatal assertion in it ends this call only, not
  // the test.
  const auto check = [&](const std::string& step, bool withBars) {
    const auto camera = Template().Camera();
    ASSERT_TRUE(camera);
    std::size_t labels = 0;
    for (const MapPoint cell : crowd) {
      const auto* holder = Tooltips().Get(cell);
      // A cell out of view has no label, which is no failure; it just does not count.
      if (!holder || !holder->View()) continue;
      ++labels;
      const DVector3 world = context.Converter().MapToWorld(cell);
      const Vector3 point{static_cast<float>(world.x), static_cast<float>(world.y), static_cast<float>(world.z)};
      // The upper part is projected from 0.9 above the cell's point, the lower one from a third of
      // a cell towards negative z. Both are shifted in the world before the projection, so their
      // distance on the canvas changes with the zoom.
      const auto top = MapGUICellTooltip::WorldToCanvas(*canvas, point + Vector3{0, 0.9f, 0}, *camera);
      const auto bottom = MapGUICellTooltip::WorldToCanvas(
          *canvas, point + Vector3{0, 0, -context.Converter().CellSize() / 3}, *camera);
      ASSERT_TRUE(top && bottom);
      // A label of one part shows by its root: a monster's under its figure, a deposit's above it.
      std::vector<Vector2> expected{*top, *bottom};
      if (dynamic_cast<const MapGUICellMonsterTooltip*>(holder->View().Get())) expected = {*bottom};
      if (dynamic_cast<const MapGUICellDepositTooltip*>(holder->View().Get())) expected = {*top};
      // The comparison is exact, with no tolerance: the expected points come from the same
      // projection and the same camera. A label placed with the camera of the frame before would
      // differ as soon as the camera moves.
      EXPECT_EQ(holder->View()->Shown(), expected) << step << " " << cell.ToString();
      const auto* bar = bars.Get(cell);
      if (!withBars || !bar || !bar->View()) continue;
      ++barsSeen;
      // The bar's anchor is a child of the monster's figure, which stands on the cell's view.
      const auto animation =
          context.Get<MapViewCellController>()->Get(cell)->View()->GetComponent<MapViewMonsterAnimationComponent>();
      ASSERT_TRUE(animation);
      const engine::SceneObject& anchor = animation->HealthBar();
      Vector3 at = anchor.Transform().LocalPosition();
      // The anchor's position is relative to the figure, so the figure's own offset is added. An
      // anchor that hangs straight under the cells' parent is taken as it is.
      if (anchor.Parent() && anchor.Parent() != context.TransformProvider().CellTransform()) {
        at = anchor.Parent()->Transform().LocalPosition() + at;
      }
      // The bar follows the walking anchor in x and z but keeps a fixed height of 0.9, so up and
      // down movement of the figure does not shake it.
      const auto placed = MapGUICellTooltip::WorldToCanvas(*canvas, {at.x, 0.9f, at.z}, *camera);
      ASSERT_TRUE(placed);
      // The offset is added after the projection, so it is a distance on the canvas and stays the
      // same at any zoom.
      EXPECT_EQ(bar->View()->Shown(), (Vector2{placed->x, placed->y + bar->View()->canvasOffset}))
          << step << " " << cell.ToString();
    }
    mostLabels = std::max(mostLabels, labels);
    fewestLabels = std::min(fewestLabels, labels);
  };
  check("at rest", true);
  Vector2 at{800, 450};
  // The pointer stays down for the whole drag, so the camera is checked while it follows the
  // finger.
  Camera().PointerDown(0, at);
  for (int frame = 0; frame < 60; ++frame) {
    // Thirty frames lead from (800, 450) to (1160, 630) and thirty back to the start, so cells
    // leave and enter on both sides.
    const float step = frame < 30 ? 12.0f : -12.0f;
    at = at + Vector2{step, step / 2};
    Camera().PointerMove(0, at);
    Frames(1);
    check("drag, frame " + std::to_string(frame), true);
  }
  // The pointer is released right after a move, while the camera still has speed, and that starts
  // the glide.
  Camera().PointerUp(0, at);
  int glideFrames = 0;
  // The limit of 30 frames ends the loop even if the glide goes on; the count is tested below to
  // be sure there was one.
  for (; Camera().IsGliding() && glideFrames < 30; ++glideFrames) {
    Frames(1);
    check("glide, frame " + std::to_string(glideFrames), true);
  }
  EXPECT_GT(glideFrames, 1) << "the drag ends in a glide";
  // Whatever is left of the glide is stopped, so the zoom alone moves the camera in the next
  // check.
  Camera().StopScrolling();
  Template().SetZoom(Template().MinZoom());
  Frames(1);
  check("zoom", true);
  // The camera now travels by itself over several frames, with no pointer to drive it, and is
  // checked on the way.
  view->MoveTo({108, 206});
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    check("move, frame " + std::to_string(frame), true);
  }
  // The camera rests; the monsters go on walking, and their bars with them.
  std::unordered_map<MapPoint, Vector2> barsAt;
  std::size_t barsMoved = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    check("still, frame " + std::to_string(frame), true);
    for (const MapPoint cell : crowd) {
      const auto* bar = bars.Get(cell);
      if (!bar || !bar->View()) continue;
      const Vector2 now = bar->View()->Shown().value_or(Vector2{});
      // Inserting does not overwrite, so the entry still holds the place from the frame before. A
      // bar seen for the first time is marked fresh and not counted as moved.
      const auto [seen, fresh] = barsAt.emplace(cell, now);
      if (!fresh && seen->second != now) ++barsMoved;
      seen->second = now;
    }
  }
  EXPECT_GT(barsMoved, 0u) << "no monster walked under the still camera";
  // A missing bar is skipped without a failure, so this makes sure that the comparison of bars ran
  // at all.
  EXPECT_GT(barsSeen, 0u);
  EXPECT_LT(fewestLabels, mostLabels) << "cells came into view and left it";
}

// An area's reply repeats the records of cells already shown. A label whose record came again unchanged goes behind
// the others, as one made afresh would; one whose record changed shows the new one.
TEST_F(MapTooltipTest, ARecordThatComesAgainKeepsTheDrawingOrderOfALabelMadeAfresh) {
  SignIn(100, 200);
  Show();
  Put({100, 200}, AllianceCity(3, "Aldric", 9, "OAK"));
  Put({101, 200}, Object(T::UserCity, 4, "Morwen"));
  Put({102, 200}, Object(T::UserCity, 5, "Brand"));
  const auto& canvas = Tooltips().Canvas()->Object();
  // Later children are drawn over earlier ones, so the last index means that the label lies on top
  // of the others.
  const auto last = [&](MapPoint point) {
    return Label<MapGUICellCityTooltip>(point).Object().SiblingIndex() == canvas.ChildCount() - 1;
  };
  // The order before the repeat is pinned: the label put last is on top, so the first city can
  // only get there by its record coming again.
  ASSERT_TRUE(last({102, 200}));

  // The helper builds new objects with equal values, so the repeated record is the same in content
  // but not in identity.
  Put({100, 200}, AllianceCity(3, "Aldric", 9, "OAK"));
  EXPECT_TRUE(last({100, 200}));
  EXPECT_EQ(Label<MapGUICellCityTooltip>({100, 200}).name->GetText(), "Aldric");
  EXPECT_EQ(Label<MapGUICellCityTooltip>({100, 200}).allianceName->GetText(), "[OAK]");

  Put({101, 200}, Object(T::UserCity, 4, "Morwen the Second"));
  EXPECT_TRUE(last({101, 200}));
  EXPECT_EQ(Label<MapGUICellCityTooltip>({101, 200}).name->GetText(), "Morwen the Second");
  // The city's own fields and the alliance's id are equal to those before, and only the tag inside
  // the nested record differs. A comparison that stopped at the outer record would leave the old
  // tag standing.
  Put({100, 200}, AllianceCity(3, "Aldric", 9, "ASH"));
  EXPECT_TRUE(last({100, 200}));
  EXPECT_EQ(Label<MapGUICellCityTooltip>({100, 200}).allianceName->GetText(), "[ASH]") << "a nested record changed";
  // The third city's record never came again, so its label must have kept its text through the
  // changes around it.
  EXPECT_EQ(Label<MapGUICellCityTooltip>({102, 200}).name->GetText(), "Brand");
}

// The same for a monster's health bar, which goes in front of the canvas's children, under the labels.
TEST_F(MapTooltipTest, AMonsterRecordThatComesAgainKeepsItsBarInFrontOfTheCanvas) {
  SignIn(100, 200);
  Show();
  const auto descriptor = data->GetMonsterDescriptor(1, 3);
  // The health must be above zero, or four fifths and two fifths would give the same bar.
  ASSERT_TRUE(descriptor && descriptor->Health > 0);
  const auto monster = [&](std::uint64_t fifths) {
    auto object = Object(T::Monster, 3);
    object->MonsterKindId = 1;
    // The multiplication comes before the division, so only the final fraction is lost: a health
    // of 100 gives 80 for four fifths and 40 for two.
    object->MonsterHealth = descriptor->Health * fifths / 5;
    return object;
  };
  Put({101, 200}, monster(4));
  Put({103, 200}, monster(4));
  auto& bars = *view->ViewContext()->Get<MapViewMonsterHealthbarTooltipController>();
  const auto bar = [&](MapPoint point) -> MapGUIMonsterHealthbarTooltip& {
    auto* holder = bars.Get(point);
    EXPECT_TRUE(holder && holder->View()) << point.ToString();
    return *holder->View();
  };
  // Bars are ordered the other way round from labels: the newest goes to index 0, where it is
  // drawn first and so lies beneath the canvas's other children.
  ASSERT_EQ(bar({103, 200}).Object().SiblingIndex(), 0u);
  // The text is copied as it is at four fifths, so it can be compared after the bars have changed.
  const std::string full = bar({101, 200})._percentText->GetText();

  // An equal record still moves the bar from behind the newer one to index 0, with its text
  // unchanged.
  Put({101, 200}, monster(4));
  EXPECT_EQ(bar({101, 200}).Object().SiblingIndex(), 0u);
  EXPECT_EQ(bar({101, 200})._percentText->GetText(), full);
  Put({103, 200}, monster(2));
  EXPECT_EQ(bar({103, 200}).Object().SiblingIndex(), 0u);
  // Both monsters started at four fifths, so the text taken from the first one serves as the old
  // value of the second.
  EXPECT_NE(bar({103, 200})._percentText->GetText(), full) << "the new health shows";
}

TEST_F(MapTooltipTest, ALanguageOrAllianceChangeRebuildsTheOwnerIcons) {
  SignIn(100, 200);
  ShowWithLanguage();
  Put({102, 200}, AllianceCity(3, "Neighbour", 9, "OAK"));
  // The player's own city carries no alliance, and the player has none yet either, so the
  // neighbour's icon starts out as an enemy's.
  Put({100, 200}, Object(T::UserCity, 3, "Mine"));
  EXPECT_EQ(Label<MapGUICellCityTooltip>({100, 200}).levelImage->SpriteName(), "map_owner_self");
  EXPECT_EQ(Label<MapGUICellCityTooltip>({102, 200}).levelImage->SpriteName(), "map_owner_enemy");

  // The player joins the alliance with id 9, the neighbour's own. Only the state is changed here,
  // and the labels are rebuilt by the language change that follows.
  state.StartUserInfo()->AllianceInfo = Alliance(9, "OAK");
  // Without a registered listener the change below would reach nobody, and the icon would fail for
  // a less obvious reason.
  ASSERT_FALSE(languages.listeners.empty());
  languages.Changed();
  // No frame runs after the change, so the labels have to be rebuilt within the notification, with
  // the new alliance already taken into account.
  EXPECT_EQ(Label<MapGUICellCityTooltip>({102, 200}).levelImage->SpriteName(), "map_owner_alliance");
}

}  // namespace
}  // namespace orbisk
