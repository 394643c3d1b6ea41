// The world drawn from the built art: a small pitched-perspective scene of ground cells and standing objects into a
// picture to look at (engine/world.png under the screens folder), and the time of a frame of 5,000 quads.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/render_target.h"
#include "support/build_paths.h"
#include "world_fixture.h"

namespace orbisk::engine::testing {
namespace {

// Fills the fixture's sprite table from the built atlases, so that tests name pictures as the art
// does, and draws the stage into an off-screen target whose pixels can be read back.
class WorldPicture : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::ifstream in(std::string(test_paths::ArtDir()) + "/atlases.json");
    // A missing or empty index stops the test here, as parse throws when there is nothing to read.
    auto index = nlohmann::json::parse(in);
    // The map's pictures, on however many pages the packer needed.
    for (const auto& [page, atlas] : index["atlases"].items()) {
      if (!page.starts_with("atlas_map_")) continue;
      // One texture for each page, given to every sprite cut from it, so that sprites of a page
      // can share a draw call.
      auto texture = Texture::FromImage(
          engine::Image::Load(std::string(test_paths::ArtDir()) + "/" + atlas["texture"].get<std::string>()));
      float w = atlas["width"].get<float>(), h = atlas["height"].get<float>();
      for (const auto& entry : atlas["sprites"]) {
        float x = entry["x"].get<float>(), y = entry["y"].get<float>();
        float width = entry["width"].get<float>(), height = entry["height"].get<float>();
        // The index gives pixels and the sprite wants fractions of the page: x = 512 on a page
        // 2048 wide becomes 0.25. The size stays in pixels.
        sprites[entry["name"].get<std::string>()] = {
            texture, {x / w, y / h, width / w, height / h}, {width, height}, {}};
      }
    }
    // The terrain pictures are diamonds for a flat map; a quad lying on the ground takes a square from the middle.
    for (const char* name : {"terrain_grass", "terrain_dirt", "terrain_grass_dark"}) {
      // Throws if the art lacks the picture, where the index operator would quietly add an empty
      // sprite.
      Sprite& sprite = sprites.at(name);
      // With a region 0.2 of the page wide, side is 0.03 and the cut starts 0.085 in from the
      // left; halving what remains centres it both ways.
      float side = sprite.uv.width * 0.15f;
      sprite.uv = {sprite.uv.x + (sprite.uv.width - side) / 2, sprite.uv.y + (sprite.uv.height - side * 0.6f) / 2, side,
                   side * 0.6f};
    }
  }

  engine::Image DrawInto(RenderTarget& target) {
    Batcher().Begin(target, Color{0.078f, 0.094f, 0.122f, 1});
    // The step makes the draw passes queue their quads in the batcher, so it has to run between
    // Begin and End; the pixels are read only after End.
    stage.Step(1.0 / 60);
    Batcher().End();
    return target.Read();
  }

  static std::string PictureDir() {
    std::string dir = std::string(test_paths::ScreensRoot()) + "/engine";
    std::filesystem::create_directories(dir);
    return dir;
  }
};

TEST_F(WorldPicture, APitchedSceneOfGroundAndStandingObjects) {
  Vector2 size{1000, 640};
  UseCamera({.target = {0, 0, -1}, .yaw = 0, .pitch = 42, .distance = 13, .fieldOfView = 45}, size);
  for (int x = -9; x <= 9; ++x) {
    for (int z = -12; z <= 5; ++z) {
      // The roads form a cross, the column x = 1 and the row z = -2, and win over the dark cells.
      // A negative sum still works in the test for dark, since -10 % 5 is 0 too.
      bool road = x == 1 || z == -2;
      bool dark = (x * 7 + z * 3) % 5 == 0;
      // A ground quad reaches away from the camera from its default pivot, so the added half
      // centres the cell: z = 0 covers 0.5 to -0.5.
      Add("cell", {static_cast<float>(x), 0, static_cast<float>(z) + 0.5f},
          road   ? "terrain_dirt"
          : dark ? "terrain_grass_dark"
                 : "terrain_grass",
          WorldFacing::Ground);
    }
  }
  struct Standing {
    const char* picture;
    float x, z, size;
  } standing[] = {
      {"user_city3", 0, 0, 2.4f},      {"npc_village3", -4, -1, 1.8f}, {"iron_generator5", 4, -1, 1.6f},
      {"invader_camp4", 3, -6, 1.8f},  {"npc_citadel", -3, -6, 2.4f},  {"mountain", 6, 2, 1.6f},
      {"mountain", -6, -4, 1.6f},      {"forest", -6, 2, 1.6f},        {"tree_conifer", 2.5f, 2.5f, 1},
      {"tree_conifer", 3.2f, 2.9f, 1}, {"tree_conifer", -2, 3, 1},     {"forest", 6, -8, 1.6f},
  };
  for (const Standing& s : standing) {
    auto sprite = Add(s.picture, {s.x, 0, s.z}, s.picture, WorldFacing::Billboard, {s.size, s.size});
    // A quarter of the height lies below the placed point: 0.6 of a picture 2.4 high.
    sprite->SetPivot({0.5f, 0.25f});
    // The layer is compared before the height on the screen, so no ground cell, however near,
    // covers an object.
    sprite->SetLayer(1);
  }
  // A march line: a ground quad stretched and turned towards its goal, its dashes repeated along it and scrolled.
  auto line = Add("march", {0, 0.01f, 0}, "terrain_dirt", WorldFacing::Ground, {0.15f, 5});
  // The line starts at its position and turns about that end, not about its middle.
  line->SetPivot({0.5f, 0});
  line->SetRotation(-40);
  // Eight repeats over 5 units make each 0.625 long. The picture is a region of an atlas page, so
  // the quad is cut at the repeats instead of wrapping the texture.
  line->EditMaterial().Set("tiling", Vector2{1, 8});
  line->EditMaterial().Set("offset", Vector2{0, 0.3f});
  line->EditMaterial().SetText("tint", "#e2b45a");
  line->SetLayer(0);
  // Still in the ground's layer but after the cells, whose order is lower, and under the objects
  // of layer 1.
  line->SetOrder(1);

  RenderTarget target(static_cast<int>(size.x), static_cast<int>(size.y));
  engine::Image picture = DrawInto(target);
  std::string path = PictureDir() + "/world.png";
  picture.SavePng(path);
  std::printf("world: %s, %d sprites, %d culled, %d draw calls\n", path.c_str(), world.LastStats().sprites,
              world.LastStats().culled, Batcher().LastFrame().drawCalls);
  // The ground is one page; the standing objects come from two, interleaved by depth.
  EXPECT_LE(Batcher().LastFrame().drawCalls, 8);
  // The field is wider than the view, so some of its cells must be dropped.
  EXPECT_GT(world.LastStats().culled, 0);
}

// Times a still world of 56 × 36 = 2016 ground cells and 2984 trees. The times are printed and not
// checked, so a slow machine does not fail the test; only the counts are.
TEST_F(WorldPicture, AFrameOfFiveThousandQuads) {
  Vector2 size{1600, 900};
  UseCamera({.target = {0, 0, 0}, .yaw = 0, .pitch = 50, .distance = 30, .fieldOfView = 45}, size);
  for (int x = 0; x < 56; ++x)
    for (int z = 0; z < 36; ++z)
      Add("cell", {float(x) - 28.f, 0, float(z) - 24.f}, (x + z) % 7 ? "terrain_grass" : "terrain_dirt",
          WorldFacing::Ground);
  for (int i = 0; i < 2984; ++i) {
    // Rows 0 to 53, the last one part full; at 0.68 apart they end near z = 12, about where the
    // ground ends.
    const int row = i / 56;
    auto tree = Add("tree", {float(i % 56) - 28.f + 0.5f, 0, float(row) * 0.68f - 24.f}, "tree_conifer",
                    WorldFacing::Billboard, {0.8f, 0.8f});
    tree->SetLayer(1);
  }
  RenderTarget target(static_cast<int>(size.x), static_cast<int>(size.y));
  // An untimed frame first, which keeps the work of building the whole list for the first time out
  // of the average.
  DrawInto(target);
  constexpr int kFrames = 20;
  using Clock = std::chrono::steady_clock;
  Clock::duration stepping{}, whole{};
  for (int i = 0; i < kFrames; ++i) {
    auto start = Clock::now();
    Batcher().Begin(target, Color{0, 0, 0, 1});
    stage.Step(1.0 / 60);
    auto stepped = Clock::now();
    Batcher().End();
    // Reading a pixel back waits for the drawing to finish, so its cost falls within the measured
    // time; one pixel keeps the copy itself small.
    ReadPixels(1, 1);
    // Only the step, which collects and queues the quads; whole also takes in End and the read.
    stepping += stepped - start;
    whole += Clock::now() - start;
  }
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / kFrames; };
  std::printf("world: 5000 quads (%d drawn, %d culled), %d draw calls, %.2f ms a frame, %.2f of it collecting\n",
              world.LastStats().drawn, world.LastStats().culled, Batcher().LastFrame().drawCalls, ms(whole),
              ms(stepping));
  // Counts the culled sprites as well as the drawn ones.
  EXPECT_EQ(world.LastStats().sprites, 5000);
  EXPECT_LE(Batcher().LastFrame().drawCalls, 3);
}

}  // namespace
}  // namespace orbisk::engine::testing
