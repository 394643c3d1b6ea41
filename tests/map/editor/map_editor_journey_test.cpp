// The editor as its user plays it: paint, lock, fill, undo, redo and save over a copy of the sample map, then the
// game's map, reading the saved files, shows what was made. Pictures of the editor and of the game's map after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/whole_file.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_batcher.h"
#include "engine/world/world_context.h"
#include "engine/world/world_draw_pass.h"
#include "map/data/map_background_cell_serializer.h"
#include "map/editor/map_editor_input.h"
#include "map/editor/map_editor_start.h"
#include "map/editor/map_view_background_cell_controller.h"
#include "map/editor/map_view_random_fill_controller.h"
#include "map/map_view_fixture.h"
#include "map/view/map_view_context.h"
#include "map_editor_fixture.h"
#include "support/build_paths.h"
#include "ui/theme/atlas_sprites.h"

namespace orbisk {
namespace {

namespace fs = std::filesystem;

// Plays a whole session on one stage: the editor changes and saves a copied map, is closed, and
// then the game's view loads the same files. Click goes through Point, which moves the camera and
// writes the projected cell into the input state the editor reads on the next frames. The test
// keeps plain values from the editor's side, such as the filled count and the template at the
// mountain, and compares them with what the game's controllers report. Picture draws either view
// to an image for looking at; no check depends on it.
struct MapEditorJourney : MapViewTest {
  MapEditorJourney() {
    root = fs::temp_directory_path() / "orbisk-map-editor" / "journey";
    fs::remove_all(root);
    fs::create_directories(root / "map");
    fs::create_directories(root / "resources");
    for (const auto& entry : fs::directory_iterator(test_paths::MapDataDir())) {
      fs::copy_file(entry.path(), root / "map" / entry.path().filename());
    }
    engine::WorldContext::Of(stage).SetSprites([this](std::string_view name) { return art.Find(name); });
  }
  // Covers a test that stops at a failed ASSERT with the editor still open: it closes before the
  // base fixture's stage and dispatcher go. After the test's own reset this does nothing.
  ~MapEditorJourney() override { editor.reset(); }

  void Picture(const engine::Camera& camera, const std::string& name) {
    // Made on the first call, shared by later pictures and never deleted, so its destructor does
    // not run at process exit, when the graphics context may be gone.
    static auto* batcher = new engine::SpriteBatcher;
    engine::WorldDrawPass pass(stage, *batcher);
    pass.enabled = false;
    engine::RenderTarget target(1600, 900);
    batcher->Begin(target, engine::Color{0.31f, 0.45f, 0.24f, 1});
    pass.Draw(camera);
    batcher->End();
    const fs::path dir = fs::path(test_paths::ScreensRoot()) / "pc";
    fs::create_directories(dir);
    target.Read().SavePng((dir / (name + ".png")).string());
    std::printf("pc/%s: %d sprites drawn\n", name.c_str(), pass.LastStats().drawn);
  }
  void Point(MapPoint cell) {
    editor->View().MoveToImmediately(cell);
    Frames(2);
    // Projected after the move and its two frames, since the screen position depends on the
    // camera.
    const auto world = editor->View().Converter().MapToWorld(cell);
    const auto camera = editor->View().Template()->Camera();
    const auto screen = camera->WorldToScreen(MapViewTemplate::ToEngine(
        {static_cast<float>(world.x), static_cast<float>(world.y), static_cast<float>(world.z)}));
    input.pointer = Vector2{screen->x, screen->y};
  }
  void Click(MapPoint cell) {
    Point(cell);
    input.buttons[0] = true;
    Frames(1);
    input.buttons[0] = false;
    Frames(1);
  }

  AtlasSprites art{test_paths::ArtDir()};
  fs::path root;
  MapEditorInputState input;
  std::unique_ptr<MapEditorStart> editor;
};

TEST_F(MapEditorJourney, WhatTheEditorSavesTheGameShows) {
  editor = std::make_unique<MapEditorStart>(MapEditorStart::Services{.Dispatcher = dispatcher,
                                                                     .Routines = routines,
                                                                     .Resources = resources,
                                                                     .Input = &input,
                                                                     .Folders = {root / "map", root / "resources"}},
                                            host);
  // These references, and brush below, lead into the editor and must not be used after
  // editor.reset(). What the game's half needs, atMountain and filled, is held by value.
  auto& view = *editor->View().ViewContext();
  auto& decor = *view.Get<MapViewGridDecorController>();
  auto& locks = *view.Get<MapGridLockCellsController>();
  PumpUntil([&] { return decor.Loaded() && locks.Loaded(); });
  auto& brush = editor->Brush();

  // A clearing beside the player's city-to-be, painted with a mountain and a ring of rocks, one cell locked.
  const MapPoint mountain{110, 210}, locked{114, 214};
  // Clears and unlocks x 104 to 119 and y 204 to 221, which holds each cell clicked below, so the
  // sample map's own decor and locks there cannot affect the checks.
  for (std::int32_t x = 104; x < 120; ++x) {
    for (std::int32_t y = 204; y < 222; ++y) {
      decor.Remove({x, y});
      locks.UnLock({x, y});
    }
  }
  // A suite of one template makes the painted result certain, so the check can name the exact
  // path.
  brush.SetBrushSuite(Suite({kMountain}));
  Click(mountain);
  EXPECT_EQ(TemplateAt(decor, mountain), kMountain.Path);
  brush.SetBrushSuite(Suite({kRock}));
  for (const MapPoint cell : {MapPoint{106, 206}, MapPoint{114, 206}, MapPoint{106, 216}, MapPoint{116, 216}}) {
    Click(cell);
  }
  // With Shift held the same click locks the cell; the key is released right after so that it does
  // not affect later input.
  input.keys[static_cast<int>(IMapEditorInput::Key::LeftShift)] = true;
  Click(locked);
  input.keys[static_cast<int>(IMapEditorInput::Key::LeftShift)] = false;
  EXPECT_TRUE(locks.IsLocked(locked));

  // A sprinkling of pines over the map; undone, then redone.
  brush.SetBrushSuite(Suite({kPine, kFir}));
  const auto before = decor.ToArray().size();
  brush.Fill(0.002f);
  auto& fill = *view.Get<MapViewRandomFillController>();
  // Fill returns while cells may still be pending. Counting before they reach zero would give a
  // number that the redo, and later the saved map, could not match.
  PumpUntil([&] { return fill.Pending() == 0; });
  const auto filled = decor.ToArray().size();
  EXPECT_GT(filled, before);
  // The fill is random and now and then lands on the mountain; the redo must give back what the fill made.
  const auto atMountain = TemplateAt(decor, mountain);
  brush.Undo();
  // A single Undo restores the earlier count, so the whole fill is one entry in the history,
  // however many decors it placed.
  EXPECT_EQ(decor.ToArray().size(), before);
  EXPECT_EQ(TemplateAt(decor, mountain), kMountain.Path) << "the undo gives back what was painted before the fill";
  brush.Redo();
  EXPECT_EQ(decor.ToArray().size(), filled);
  EXPECT_EQ(TemplateAt(decor, mountain), atMountain) << "the fill's redo keeps what was painted before it";

  brush.BackgroundRandimize();
  // Captured after the random change and before saving, to be compared by cell with the bytes read
  // back from disk.
  const auto ground = view.Get<MapViewBackgroundCellController>()->Capture();
  editor->View().MoveToImmediately(MapPoint{112, 212});
  Frames(3);
  Picture(*editor->View().Camera(), "MapEditor");

  // The saves are asserted, not just expected, because everything after them reads the files they
  // write.
  ASSERT_TRUE(brush.Save());
  ASSERT_TRUE(brush.SaveLocks());
  ASSERT_TRUE(brush.BackgroundSave());
  // New bytes are first written under a name ending in .saving; one still here would mean a write
  // that never replaced its target.
  for (const auto& entry : fs::directory_iterator(root / "map")) {
    EXPECT_FALSE(entry.path().string().ends_with(".saving")) << entry.path();
  }
  const auto saved =
      MapBackgroundCellSerializer::FromBytes(*ReadWholeFile<std::vector<std::byte>>(brush.BackgroundWriter().File()));
  ASSERT_EQ(saved.Width(), 7);
  for (const auto& cell : ground) EXPECT_EQ(saved.At(cell.Point.x, cell.Point.y)->Id, cell.Id);
  // The editor goes before the game's view is shown, as both use the same stage, and two frames
  // let its end settle.
  editor.reset();
  Frames(2);

  // The game's map over the saved files.
  MapDataFolder folder{(root / "map").string(), &dispatcher, nullptr, game.Lifetime()};
  MapDecorProvider savedDecor(folder, MapSize{512, 1024});
  MapLockCellProvider savedLocks(folder, MapSize{512, 1024});
  SignIn(100, 200);
  auto services = Services();
  // The providers are swapped before Show, so the view opens on the saved decor and locks and not
  // on the fixture's usual ones.
  providers.Decor = &savedDecor;
  providers.LockCells = &savedLocks;
  auto& shown = Show(services);
  auto& gameDecor = *shown.ViewContext()->Get<MapViewGridDecorController>();
  auto& gameLocks = *shown.ViewContext()->Get<MapGridLockCellsController>();
  PumpUntil([&] { return gameDecor.Loaded() && gameLocks.Loaded(); });
  // Compared with the recorded template and not with the mountain's path, since the fill may have
  // replaced the mountain.
  EXPECT_EQ(TemplateAt(gameDecor, mountain), atMountain);
  EXPECT_EQ(TemplateAt(gameDecor, {106, 206}), kRock.Path);
  EXPECT_TRUE(gameLocks.IsLocked(locked));
  // The total shows that the rest of the decor came through saving and loading too, beyond the
  // cells checked by name.
  EXPECT_EQ(gameDecor.ToArray().size(), filled);
  // The same spot as in the editor's picture, so the two images can be compared side by side.
  shown.MoveToImmediately(MapPoint{112, 212});
  Frames(3);
  Picture(*shown.Camera(), "MapAfterEditor");
}

}  // namespace
}  // namespace orbisk
