// The HUD over the city of a new sandbox account, in both layouts: the player's strip and resources, the quest
// line, the buttons the campaign keeps locked, a resource change rising from its card, and the picture of it all
// over the city beside the look's sketches.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <map>
#include "assets/atlas/async_sprite.h"
#include "assets/atlas/engine_texture_atlas.h"
#include "city/scene/building_level_icon_component.h"
#include "city/scene/city_building.h"
#include "city/scene/city_building_tooltip_manager.h"
#include "city/scene/city_button.h"
#include "city/scene/city_root.h"
#include "city/scene/city_root_buildings_manager.h"
#include "city/scene/city_scene.h"
#include "city/scene/city_viewport.h"
#include "city/scene/i_city_host.h"
#include "city/scene/place_component.h"
#include "core/random.h"
#include "engine/input/input_injector.h"
#include "engine/platform/window.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_draw_pass.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "engine/world/world_context.h"
#include "engine/world/world_draw_pass.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirements_manager.h"
#include "model/format/data_format_ex.h"
#include "model/icons/sprite_source.h"
#include "model/localization/localization_service.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_fixture.h"
#include "screens/hud/hud_controller.h"
#include "screens/hud/hud_resources_delta_controller.h"
#include "screens/hud/hud_scene.h"
#include "screens/hud/quest_line_text.h"
#include "screens/hud/town_top_quests_part.h"
#include "state/fake_state_switcher.h"
#include "state/player_state.h"
#include "support/build_paths.h"
#include "support/city_scene_fixture.h"
#include "ui/binding/binding_layer.h"
#include "ui/frames/ui_root.h"
#include "ui/theme/atlas_sprites.h"
#include "ui/theme/theme.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

namespace fs = std::filesystem;

// One screen to run the tests on. The name also serves as the folder for the saved pictures and as
// the ending of the test's name.
struct Layout {
  BuildKind kind;
  const char* name;
  int width, height;
};
// Phone is upright and PC is wide, so the two cases cover both canvas scale modes and both
// viewport sizes chosen in Open.
constexpr Layout kLayouts[] = {{BuildKind::Phone, "phone", 720, 1280}, {BuildKind::Pc, "pc", 1600, 900}};

// A GL context for the pictures, and its batcher, kept to the end of the process: closing the last GL window unloads
// the driver, whose leftovers the leak checker then cannot name.
engine::SpriteBatcher& SharedBatcher() {
  // The window has to come before the batcher because it brings the GL context the batcher works
  // in. Both are static pointers that are never deleted, so all tests in the process share them.
  static auto* window = new engine::Window(engine::WindowOptions{.title = "hud", .width = 64, .height = 64});
  (void)window;
  static auto* batcher = new engine::SpriteBatcher;
  return *batcher;
}

// The widgets' pictures by name from the art step's atlases, as the shell's resource provider gives them.
class ArtSpriteSource final : public ISpriteSource {
 public:
  explicit ArtSpriteSource(AtlasSprites& sprites) : _sprites(sprites) {}
  bool HasSprite(const std::string& name) const override { return _sprites.Find(name).has_value(); }
  assets::AsyncSprite& GetSprite(const std::string& name) override {
    // Dereferences the search result without a check, so the name has to be one for which
    // HasSprite returns true.
    return _atlas.GetSprite(name, *_sprites.Find(name));
  }

 private:
  AtlasSprites& _sprites;
  assets::EngineTextureAtlas _atlas{Lifetime::Eternal()};
};

// Runs a real client against the sandbox server and puts the city and the HUD on one stage. A test
// calls Open first, then moves time with Frames or Until, reads the screen with Sees and Button,
// and may save it with Picture. The constructor only plugs in the services that the scenes look up
// while they are built.
class HudOverCity : public sandbox::testing::SandboxTest, public ::testing::WithParamInterface<Layout> {
 protected:
  HudOverCity() {
    Theme::Install(stage);
    // Interface pictures are looked up through this function, which notes each name the atlases
    // lack. A missing picture thus fails a test by name instead of leaving a blank spot.
    engine::ui::UiContext::Of(stage).SetSprites([this](std::string_view name) {
      auto found = sprites.Find(name);
      if (!found) missingSprites.insert(std::string(name));
      return found;
    });
    // Sprites of the world come from the same atlases, but misses are not noted here, so
    // missingSprites speaks for the interface alone.
    engine::WorldContext::Of(stage).SetSprites([this](std::string_view name) { return sprites.Find(name); });
    texts->MissingTerm().Subscribe(game.Lifetime(),
                                   [this](const std::string& term, const std::string&) { missingTerms.insert(term); });
    engine::TemplateInstantiator::ServeBuiltIns(stage, library);
    WidgetServices::Plug({.sprites = &spriteSource});
    data = testing::LoadGameData("orbisk-hud-gd");
  }
  // Ends the game's lifetime while the members still exist, then clears what is shared by the
  // whole process: the widget services, the Game statics and the PC switch. Otherwise the next
  // test would start with pointers into this fixture.
  ~HudOverCity() override {
    game.Terminate();
    WidgetServices::Plug({});
    Game::Internal::Reset();
    Game::SetIsPCVersion(false);
  }

  // Signs in a new account, loads its state, runs the start-up queue and shows the city with the HUD over it.
  void Open() {
    // The ASSERTs leave this method early but not the test that called it. After a failure the
    // handles to the city and the HUD are still empty, so a test should check them before use.
    const Layout& layout = GetParam();
    // The layout switch, screen size and viewport are set before anything is built, because the
    // scenes below are built for one layout.
    Game::SetIsPCVersion(layout.kind == BuildKind::Pc);
    stage.SetScreenSize(layout.width, layout.height);
    engine::ui::UiContext::Of(stage).SetViewport({static_cast<float>(layout.width), static_cast<float>(layout.height)});
    ASSERT_TRUE(SignIn());
    const auto snapshot = Await(client->GetFullState(MakeRef<Void>()));
    ASSERT_TRUE(snapshot);
    // Loads the snapshot together with the client's notifications, so that changes the server
    // pushes later, such as new inventory counts, reach the same state.
    state->Load(snapshot, client->Notifications());
    Game::Internal::SetLifetime(game.Lifetime());
    Game::Internal::SetState(state);
    // The HUD shows the connection it finds; this one lives as long as the test.
    Game::Internal::SetRpc(std::shared_ptr<RpcClient2>(client.get(), [](RpcClient2*) {}));
    // The fixture owns the switcher as a plain member, so the shared pointer gets a deleter that
    // does nothing; the default one would delete a member.
    Game::Internal::SetManager(std::shared_ptr<IStateSwitcher>(&switches, [](IStateSwitcher*) {}));
    // The start-up queue is a routine and advances as the stage steps. Until does that stepping
    // while it also lets the network deliver.
    routines.StartRoutine(state->Schedule().Initialize());
    ASSERT_TRUE(Until([&] { return state->Schedule().AllInitialized(); }));

    // The city takes raw pointers to the data and the requirements, and requirements stays null
    // until the player state hands one to the callback given to it below. That is why the city is
    // built after the load and the start-up queue.
    city = CityScene::Build({.lifetime = game.Lifetime(),
                             .city = &state->City(),
                             .data = data.get(),
                             .templates = &library,
                             .routines = &routines,
                             .host = &host,
                             .levelFlags = true,
                             .requirements = requirements.get(),
                             .now = [this] { return LocalTicks(clock.UtcNow().Ticks()); }});
    auto ui = engine::SceneObject::CreateRect("UI");
    uiCanvas = ui->AddComponent<engine::ui::Canvas>();
    // The reference size holds along the short side of the screen: the height on a wide PC screen,
    // the width on an upright phone.
    uiCanvas->scaleMode = layout.kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight
                                                       : engine::ui::CanvasScaleMode::FixedWidth;
    uiCanvas->referenceUnits = Theme::CanvasUnits(layout.kind);
    // Applied after the scale mode and the reference units are set, since the scale is worked out
    // from them.
    uiCanvas->ApplyScreen();
    auto screens = engine::SceneObject::CreateRect("Screens", ui);
    // Anchors at opposite corners with no size difference stretch the screens over the whole
    // canvas, whatever its size.
    screens->Transform().SetAnchors({0, 0}, {1, 1});
    screens->Transform().SetSizeDelta({0, 0});
    uiRoot = screens->AddComponent<UIRoot>(layout.kind, library, UnbuiltScreens{});
    hud = HudScene::Build(layout.kind, library);
    // Upright screens get 13 and wide ones 9: 720 by 1280 takes the first, 1600 by 900 the second.
    city->Viewport->SetSize(layout.height > layout.width ? 13 : 9);
    city->Viewport->SetPosition({0, -1.5f, 0});
    // Gives the new HUD some frames to start, bind and lay itself out before a test reads it.
    Frames(10);
  }
  // Waits on the server and on the stage at once: each poll steps the stage by a thirtieth of a
  // second and then asks for the result. It returns false if the wait ends without it. The draw
  // pass is off meanwhile, as no batch has been begun.
  bool Until(const std::function<bool()>& done) {
    pass.enabled = false;
    const bool reached = PumpUntil([&] {
      stage.Step(1.0 / 30);
      return done();
    });
    pass.enabled = true;
    return reached;
  }
  // Frames without drawing.
  void Frames(int count) {
    // Each turn first delivers what the network has ready, then steps the stage, then runs the
    // layout, so changes are in place when the loop ends. Thirty frames make one second of stage
    // time.
    pass.enabled = false;
    for (int i = 0; i < count; ++i) {
      PumpFor(std::chrono::milliseconds(0));
      stage.Step(1.0 / 30);
      engine::ui::LayoutRebuilder::RunPending(stage);
    }
    pass.enabled = true;
  }
  // Collects the texts that are not empty. The search does not ask for inactive objects, unlike
  // the one in Button.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const auto& text : stage.FindObjectsOfType<engine::ui::Text>()) {
      if (!text->GetText().empty()) shown.push_back(text->GetText());
    }
    return shown;
  }
  // Matches part of a text, so a short piece such as "+1" is found inside a longer figure.
  bool Sees(std::string_view wanted) const {
    for (const auto& text : Shown())
      if (text.find(wanted) != std::string::npos) return true;
    return false;
  }
  engine::Handle<CityButton> Button(ButtonKind kind) const {
    // Includes inactive objects, because some locked buttons are hidden and a test still needs to
    // find them. With no button of that kind the returned handle is empty.
    for (const auto& button : stage.FindObjectsOfType<CityButton>(engine::Inactive::Include)) {
      if (button->kind == kind) return button;
    }
    return {};
  }
  // Turns canvas units into screen pixels, which is what the injected taps use.
  Vector2 CentreOf(const engine::SceneObject& object) const {
    return object.Transform().WorldRect().Center() * uiCanvas->Scale().pixelsPerUnit;
  }
  // Draws the city and the HUD into one target and saves it under the layout's folder. It moves
  // the stage on by three frames, a tenth of a second, so anything that fades or rises goes on
  // during the picture.
  void Picture(const std::string& name) {
    const Layout& layout = GetParam();
    engine::ui::LayoutRebuilder::RunPending(stage);
    engine::RenderTarget target(layout.width, layout.height);
    for (int i = 0; i < 3; ++i) {
      batcher.Begin(target, engine::Color{0.3f, 0.45f, 0.25f, 1});
      // The world is drawn first. The interface follows from the step below, because the draw pass
      // is enabled here and draws during it, so the HUD lands on top of the city in the same
      // batch.
      world.Draw(city->Viewport->Camera());
      stage.Step(1.0 / 30);
      batcher.End();
    }
    auto folder = fs::path(test_paths::ScreensRoot()) / layout.name;
    fs::create_directories(folder);
    target.Read().SavePng((folder / (name + ".png")).string());
  }

  // Declared before the stage: the images give their pictures back when the stage ends.
  AtlasSprites sprites{test_paths::ArtDir()};
  ArtSpriteSource spriteSource{sprites};
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 720, .screenHeight = 1280, .dpi = 96, .processorCount = 4}};
  // This object and the routine provider need the stage, so they are declared after it.
  engine::Handle<engine::SceneObject> gameObject = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{gameObject->AddComponent<engine::EmptyBehaviour>()};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  FakeStateSwitcher switches{game.Lifetime()};
  std::shared_ptr<GameDataStorage> data;
  std::shared_ptr<RequirementsManager> requirements;
  // The services are functions that read the members when called. So data, which the constructor
  // body loads later, and the client, which exists after signing in, are seen at their current
  // values.
  std::shared_ptr<PlayerState> state = std::make_shared<PlayerState>(
      game.Lifetime(), PlayerState::Services{.Routines = routines,
                                             .Now = [this] { return LocalTicks(clock.UtcNow().Ticks()); },
                                             .Data = [this] { return data.get(); },
                                             .InstallRequirements =
                                                 [this](std::shared_ptr<RequirementsManager> installed) {
                                                   // Keeps the requirements alive for the city, which
                                                   // holds only a raw pointer to them.
                                                   requirements = std::move(installed);
                                                 },
                                             .Rpc = [this] { return client.get(); },
                                             .Wall = &clock,
                                             .States = &switches});
  std::unique_ptr<LocalizationService> texts = LocalizationService::Load(game.Lifetime(), test_paths::TextsDir());
  // Makes the loaded texts the current ones for as long as the scope lives; declared after texts,
  // it ends before they do.
  LocalizationService::CurrentScope textsScope{*texts};
  engine::TemplateLibrary library{test_paths::TemplatesDir()};
  BindingLayer bindings;
  engine::SpriteBatcher& batcher = SharedBatcher();
  engine::TextRenderer text;
  // While enabled, this pass draws with every stage step, which is why Frames and Until switch it
  // off and back on.
  engine::ui::CanvasDrawPass pass{stage, batcher, text};
  engine::WorldDrawPass world{stage, batcher};
  engine::InputInjector input{stage};
  testing::QuietCityHost host;
  engine::Handle<CityRoot> city;
  engine::Handle<engine::ui::Canvas> uiCanvas;
  engine::Handle<UIRoot> uiRoot;
  engine::Handle<HudController> hud;
  std::set<std::string> missingTerms, missingSprites;
};

TEST_P(HudOverCity, ShowsThePlayerTheResourcesAndTheQuestToDoNext) {
  Open();
  ASSERT_TRUE(hud);
  EXPECT_TRUE(Sees(state->PlayerName())) << ::testing::PrintToString(Shown());
  EXPECT_TRUE(Sees("20K")) << ::testing::PrintToString(Shown());  // food and wood of the starting city
  const auto& quest = state->Quests().RecommendedQuest();
  ASSERT_TRUE(quest);
  // Outside the tutorial the line names the campaign's task now and then; odd draws hold it on the recommended quest.
  auto line = stage.FindObjectOfType<TownTopQuestsPart>();
  ASSERT_TRUE(line);
  // Static, so that it outlives the test body: the quest line belongs to the fixture's stage,
  // which is destroyed after the locals here.
  static ScriptedRandom odd({0x30000000u});
  line->SetRandom(odd);
  // The line made its choice while Open ran; binding again makes it choose with the scripted
  // draws.
  line->RebindAll();
  Frames(2);
  // The quest line keeps its words together: its spaces do not break.
  EXPECT_TRUE(Sees(DataFormatEx::ToNoBreakSpaces(HudQuestText(*quest)))) << ::testing::PrintToString(Shown());
  for (const auto& shown : Shown()) {
    // A brace left on screen points to a placeholder that was not filled in, an underscore to a
    // term key shown in place of its text.
    EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
    EXPECT_EQ(shown.find('_'), std::string::npos) << shown;
  }
  EXPECT_TRUE(missingTerms.empty()) << ::testing::PrintToString(missingTerms);
  EXPECT_TRUE(missingSprites.empty()) << ::testing::PrintToString(missingSprites);
  Picture("HudOverCity");
}

TEST_P(HudOverCity, TheCampaignsLockedButtonsAreGreyAndSaySo) {
  // The tutorial's acts keep the alliance locked; past them it opens.
  StartServer();
  // Has to come before Open, which signs in the new account; the server is started by hand because
  // this call needs it running.
  server->Run([](sandbox::SandboxWorld& world) { world.SetNewAccountsInTutorial(true); });
  Open();
  auto alliance = Button(ButtonKind::BottomAlliance);
  auto items = Button(ButtonKind::BottomItems);
  ASSERT_TRUE(alliance && items);
  EXPECT_EQ(alliance->State(), CityButtonState::Inactive);
  EXPECT_EQ(items->State(), CityButtonState::Active);
  // The CanvasGroup is on the button itself, the parent of the object that carries CityButton.
  auto group = alliance->Object().Parent()->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_FALSE(group->Interactable());
  // A locked button greys its own pictures.
  bool grey = false;
  for (const auto& image : alliance->Object().Parent()->GetComponentsInChildren<engine::ui::Image>())
    grey = grey || (image->GetMaterial() && image->GetMaterial()->Grey() > 0);
  EXPECT_TRUE(grey);
  // The events button is hidden while locked.
  auto events = Button(ButtonKind::HudLadders);
  ASSERT_TRUE(events);
  EXPECT_FALSE(events->Object().Parent()->ActiveInHierarchy());

  // The group takes no input while locked, yet the tap on the lock's own object must still be
  // answered. The frames after it give the message time to appear.
  input.Tap(CentreOf(alliance->Object()));
  Frames(20);

  EXPECT_TRUE(Sees("This opens as your campaign goes on.")) << ::testing::PrintToString(Shown());
}

TEST_P(HudOverCity, AResourceChangeRisesFromItsCard) {
  Open();
  const std::uint64_t food = state->Inventory().Get("Food");
  auto items = MakeRef<InventoryItems>();
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::string("Food");
  // The push carries the new total, not the gain. The HUD has to work out the 1500 from the count
  // it knew before.
  item->Count = food + 1500;
  items->Items.push_back(item);
  server->Push<sandbox::push::InventoryChanged>(*items);
  // Waits until the state holds the new total, since the push arrives over the connection and not
  // at once.
  ASSERT_TRUE(Until([&] { return state->Inventory().Get("Food") == food + 1500; }));
  Frames(3);
  EXPECT_TRUE(Sees("+1")) << ::testing::PrintToString(Shown());
  Picture("HudOverCityResourceDelta");
  // Ninety frames are three seconds, by which time the rising figure must be gone again.
  Frames(90);
  EXPECT_FALSE(Sees("+1"));
}

// Walks all places of the city and compares each flag with its building: an empty place has no
// flag, a built one shows its level, and the flag is red exactly when the next level is open.
TEST_P(HudOverCity, EveryBuiltBuildingCarriesItsLevelFlag) {
  Open();
  ASSERT_TRUE(city->TooltipManager());
  int flags = 0;
  for (const auto& place : city->BuildingsManager()->Places()) {
    CityBuilding* building = city->GetBuilding(place->PlaceID);
    CityTooltip* flag = city->TooltipManager()->Find(place->PlaceID);
    if (!building) {
      EXPECT_FALSE(flag) << place->PlaceID;
      continue;
    }
    ASSERT_TRUE(flag && flag->Instance()) << place->PlaceID;
    auto number = flag->Instance()->LevelTextNumber;
    EXPECT_EQ(number->GetText(), std::to_string(building->Level()));
    EXPECT_EQ(flag->Instance()->IsRed(), city->IsNextLevelOpen(building->GetBuildingType(), building->Level()));
    ++flags;
  }
  // Without this the loop would also pass for a city where hardly anything is built.
  EXPECT_GT(flags, 5);
  // The citadel's next level waits for no other building here; a farm's next level waits for nothing but resources.
  const int citadelLevel = state->City().GetMaxLevelBuildingByType(BuildingType::Citadel)->Level;
  EXPECT_FALSE(city->IsNextLevelOpen(BuildingType::Farm, 25));  // the last level has no next one
  EXPECT_TRUE(city->IsNextLevelOpen(BuildingType::Farm, 1));
  EXPECT_FALSE(city->IsNextLevelOpen(BuildingType::Farm, citadelLevel + 1));  // above the citadel's level
  // Flags follow their buildings when the camera moves.
  auto flag = city->TooltipManager()->Find(0)->Instance();
  // Kept as a value before the camera moves. The move goes from 0 to 2 along x, so the horizontal
  // anchor is the one that has to change.
  const Vector2 before = flag->Transform().AnchorMin();
  city->Viewport->SetPosition({2, 0, 0});
  Frames(2);
  EXPECT_NE(flag->Transform().AnchorMin().x, before.x);
}

// Runs each test once per layout. The names end in phone or pc, which keeps them unique and within
// the letters and digits that gtest allows.
INSTANTIATE_TEST_SUITE_P(, HudOverCity, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orbisk
