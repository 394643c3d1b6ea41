// The world layer: drawing order, culling, batching, materials, picking and its place under the interface.
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/members/class_info.h"
#include "engine/motion/particle_emitter.h"
#include "engine/templates/scene_cloner.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/world/world_draw_list.h"
#include "engine/world/world_geometry.h"
#include "engine/world/world_pieces.h"
#include "engine/world/world_raycaster.h"
#include "world_fixture.h"

namespace orbisk::engine::testing {
namespace {

// A camera pitched over the ground as the kingdom map has it.
const OrbitView kMapView{.target = {0, 0, 0}, .yaw = 0, .pitch = 50, .distance = 20, .fieldOfView = 40};

std::string Names(const std::vector<WorldEntry>& entries) {
  std::string names;
  for (const WorldEntry& entry : entries) names += (names.empty() ? "" : " ") + entry.drawable->Object().Name();
  return names;
}

class WorldSprites : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    sprites["red"] = Solid(kRed);
    sprites["green"] = Solid(kGreen);
    sprites["blue"] = Solid(kBlue);
    sprites["white"] = Solid(Color::White());
  }
  std::vector<WorldEntry> List() { return WorldDrawList::Build(stage, *WorldContext::Of(stage).CurrentCamera()); }
  std::string FrontMostAt(Vector2 at) {
    auto found = WorldRaycaster::FrontMost(stage, at);
    return found ? found->Object().Name() : std::string("(none)");
  }
  // The sprites that show through the camera, found by a walk of the stage and projected one by one, in drawing
  // order: what the world's list must hold.
  std::vector<WorldEntry> Walked(const Camera& camera) {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    std::vector<WorldEntry> walked;
    for (const auto& sprite : stage.FindObjectsOfType<WorldSprite>()) {
      const Material& look = sprite->GetMaterial();
      if (!sprite->IsActiveAndEnabled() || look.Opacity() <= 0 || look.Tint().a <= 0) continue;
      const Sprite* picture = sprite->Picture();
      if (!picture) continue;
      const Vector3 at = sprite->Transform().WorldPosition();
      auto corners = WorldGeometry::Corners(sprite->Facing(), at, sprite->Size(), sprite->Pivot(),
                                            QuadTurn::Of(sprite->Rotation()), camera);
      // Kept while any corner lies in front of the eye and the screen box of those meets the view.
      float minX = kFar, maxX = -kFar, minY = kFar, maxY = -kFar;
      int behind = 0;
      for (const Vector3& corner : corners) {
        auto p = camera.WorldToScreen(corner);
        if (!p) {
          ++behind;
          continue;
        }
        minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
        minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
      }
      if (behind == 4) continue;
      if (behind == 0 && (maxX < 0 || minX > camera.Viewport().x || maxY < 0 || minY > camera.Viewport().y)) continue;
      const auto screen = camera.WorldToScreen(at);
      walked.push_back({sprite.Get(), sprite.Get(), picture, &sprite->GetMaterial(), corners, sprite->Layer(),
                        sprite->Order(), screen ? screen->y : -kFar, 0});
    }
    std::ranges::stable_sort(walked, [](const WorldEntry& a, const WorldEntry& b) {
      return std::tie(a.layer, a.order, b.screenHeight) < std::tie(b.layer, b.order, a.screenHeight);
    });
    return walked;
  }
  // Each piece as a sprite on an object of its own under `parent`, in the order given.
  static std::vector<Handle<SceneObject>> AsOwnSprites(std::span<const WorldPieces::Piece> laid,
                                                       const Handle<SceneObject>& parent) {
    std::vector<Handle<SceneObject>> own;
    for (const auto& piece : laid) {
      auto object = SceneObject::Create("piece", parent);
      object->Transform().SetLocalPosition(piece.at);
      auto sprite = object->AddComponent<WorldSprite>();
      sprite->SetSpriteName(piece.spriteName);
      sprite->SetSize(piece.size);
      sprite->SetPivot(piece.pivot);
      sprite->SetFacing(piece.facing);
      sprite->SetRotation(piece.rotation);
      sprite->SetOrder(piece.order);
      own.push_back(object);
    }
    return own;
  }
};

TEST_F(WorldSprites, SortByLayerThenOrderThenHeightOnTheScreen) {
  struct Placed {
    const char* name;
    int layer, order;
    float y;
  };
  struct Case {
    const char* what;
    std::vector<Placed> placed;
    const char* drawn;
  };
  const Case cases[] = {
      {"higher on the screen is behind", {{"low", 0, 0, -2}, {"high", 0, 0, 3}, {"mid", 0, 0, 1}}, "high mid low"},
      {"the layer comes first", {{"building", 2, 0, 4}, {"ground", 0, 0, -4}}, "ground building"},
      {"then the order", {{"late", 1, 1, -3}, {"early", 1, 0, -5}}, "early late"},
      {"ties keep the scene's order", {{"a", 0, 0, 1}, {"b", 0, 0, 1}, {"c", 0, 0, 1}}, "a b c"},
  };
  UseCityCamera();
  for (const Case& test : cases) {
    std::vector<Handle<WorldSprite>> made;
    for (const Placed& placed : test.placed) {
      auto sprite = Add(placed.name, {0, placed.y, 0}, "red", WorldFacing::Upright, {0.5f, 0.5f});
      sprite->SetLayer(placed.layer);
      sprite->SetOrder(placed.order);
      made.push_back(sprite);
    }
    EXPECT_EQ(Names(List()), test.drawn) << test.what;
    for (auto& sprite : made) sprite->Object().SetActive(false);
  }
}

TEST_F(WorldSprites, CullsWhatTheCameraCannotSee) {
  struct Case {
    const char* name;
    Vector3 at;
    WorldFacing facing;
    Vector2 size;
    bool shown;
  };
  const Case cases[] = {
      {"centre", {0, 0, 0}, WorldFacing::Ground, {1, 1}, true},
      {"offRight", {100, 0, 0}, WorldFacing::Ground, {1, 1}, false},
      {"behindTheEye", {0, 0, 60}, WorldFacing::Ground, {1, 1}, false},
      {"pastTheTop", {0, 0, -400}, WorldFacing::Billboard, {2, 2}, false},
      {"reachingIn", {30, 0, 0}, WorldFacing::Ground, {64, 1}, true},
      {"standing", {-3, 0, -2}, WorldFacing::Billboard, {1, 2}, true},
  };
  UseCamera(kMapView);
  for (const Case& test : cases) Add(test.name, test.at, "green", test.facing, test.size);
  WorldListStats stats;
  auto entries = WorldDrawList::Build(stage, *WorldContext::Of(stage).CurrentCamera(), &stats);
  for (const Case& test : cases) {
    bool shown = std::ranges::any_of(entries, [&](auto& e) { return e.drawable->Object().Name() == test.name; });
    EXPECT_EQ(shown, test.shown) << test.name;
  }
  EXPECT_EQ(stats.sprites, 6);
  EXPECT_EQ(stats.culled, 3);
}

TEST_F(WorldSprites, SkipsWhatDoesNotShow) {
  UseCityCamera();
  Add("unknown", {}, "no_such_picture");
  Add("clear", {}, "red")->EditMaterial().Set("opacity", 0.f);
  Add("disabled", {}, "red")->SetEnabled(false);
  Add("shown", {}, "red");
  EXPECT_EQ(Names(List()), "shown");
  EXPECT_EQ(Names(List()), "shown");
  EXPECT_EQ(log.Warnings().size(), 1u);  // the missing picture is told once
}

TEST_F(WorldSprites, TwoThousandSpritesDrawInOneCall) {
  UseCamera(kMapView);
  // The kingdom map's view: 56 × 36 ground cells, one picture page.
  for (int x = 0; x < 56; ++x)
    for (int z = 0; z < 36; ++z)
      Add("cell", {float(x - 28) * 0.5f, 0, float(z - 30) * 0.5f}, "green", WorldFacing::Ground);
  Draw();
  EXPECT_EQ(world.LastStats().sprites, 2016);
  EXPECT_GT(world.LastStats().drawn, 1000);
  EXPECT_EQ(Batcher().LastFrame().drawCalls, 1);

  // Standing objects of a second page on a layer above sample it from a unit of their own in the same call.
  for (int i = 0; i < 40; ++i) {
    const int row = i / 8;
    Add("object", {float(i % 8 - 4), 0, float(row - 3)}, "blue", WorldFacing::Billboard)->SetLayer(1);
  }
  Draw();
  EXPECT_EQ(Batcher().LastFrame().drawCalls, 1);
}

TEST_F(WorldSprites, MaterialsShadeThroughTheBatcher) {
  struct Case {
    const char* what;
    std::function<void(Material&)> set;
    Color seen;
  };
  const Case cases[] = {
      {"plain", [](Material&) {}, Color::White()},
      {"tint", [](Material& m) { m.SetText("tint", "#0000ff"); }, kBlue},
      {"opacity over red", [](Material& m) { m.Set("opacity", 0.5f); }, {1, 0.5f, 0.5f, 1}},
      {"additive over red",
       [](Material& m) {
         m.shader = MaterialShader::Additive;
         m.SetText("tint", "#00ff00");
       },
       {1, 1, 0, 1}},
      {"grey",
       [](Material& m) {
         m.SetText("tint", "#ff0000");
         m.Set("grey", 1.f);
       },
       {0.3f, 0.3f, 0.3f, 1}},
      {"mix a quarter of the way from blue to green",
       [](Material& m) {
         m.shader = MaterialShader::Mix;
         m.Set("_Color_01", kBlue);
         m.Set("_Color_02", Color{0, 1, 0, 1});
         m.Set("_Ratio", 0.25f);
       },
       {0, 0.25f, 0.75f, 1}},
  };
  UseCityCamera();
  auto under = Add("under", {0, -5, 0}, "red", WorldFacing::Upright, {10, 10});
  for (const Case& test : cases) {
    auto over = Add("over", {0, -1, 0}, "white", WorldFacing::Upright, {2, 2});
    over->SetLayer(1);
    test.set(over->EditMaterial());
    ExpectColor(At(Draw(), 100, 100), test.seen, test.what);
    over->Object().SetActive(false);
  }
}

// Each stage has a context of its own: one made after another has gone, at the same address or not, starts afresh.
TEST(WorldContextOf, EachStageStartsWithItsOwn) {
  for (int round = 0; round < 3; ++round) {
    Stage stage;
    WorldContext& context = WorldContext::Of(stage);
    EXPECT_EQ(context.OwnerStage(), &stage);
    EXPECT_EQ(context.SpritesGeneration(), 1u) << "round " << round;
    context.SetSprites([](std::string_view) -> std::optional<Sprite> { return std::nullopt; });
    EXPECT_EQ(&WorldContext::Of(stage), &context);
    EXPECT_EQ(context.SpritesGeneration(), 2u);
  }
}

TEST(WorldMaterial, NamedValuesTypedAndChecked) {
  Material material;
  material.SetText("tiling", "4 1.5");
  material.SetText("offset", "0.25, 0");
  material.SetText("tint", "#ff000080");
  material.Set("grey", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(material.Tiling(), (Vector2{4, 1.5f}));
  EXPECT_EQ(material.Text("offset"), "0.25 0");
  EXPECT_EQ(material.Text("tint"), "#ff000080");
  EXPECT_EQ(material.Grey(), 0);
  EXPECT_THROW(material.Set("glow", 1.f), KeyNotFoundError);
  EXPECT_THROW(material.Set("tiling", 2.f), InvalidCastError);
  for (auto [name, text] : {std::pair{"tiling", "4"}, {"opacity", "half"}, {"tint", "#12"}, {"grey", "1 2"}})
    EXPECT_THROW(material.SetText(name, text), FormatError) << name << " " << text;
}

// A shader's properties: set by scripts or templates with any name that starts with '_', typed by the first value.
TEST(WorldMaterial, ShaderPropertiesAreMadeBySettingThemAndKeepTheirType) {
  Material material = Material::Parse("shader=Mix; _Ratio=0.5; _Color_02=#0000ff; _Color_01=#ff0000ff");
  EXPECT_EQ(material.shader, MaterialShader::Mix);
  EXPECT_EQ(material.Number("_Ratio"), 0.5f);
  EXPECT_EQ(material.Colour("_Color_02"), (Color{0, 0, 1, 1}));
  EXPECT_EQ(material.ToText(), "shader=Mix; _Color_01=#ff0000ff; _Color_02=#0000ffff; _Ratio=0.5");
  EXPECT_EQ(Material::Parse(material.ToText()), material);
  const Color mixed = material.DrawTint();
  EXPECT_NEAR(mixed.r, 0.5f, 1e-6f);
  EXPECT_NEAR(mixed.b, 0.5f, 1e-6f);

  material.Set("_Ratio", std::numeric_limits<float>::infinity());
  EXPECT_EQ(material.Number("_Ratio"), 0.5f);
  EXPECT_THROW(material.Set("_Ratio", Color::White()), InvalidCastError);
  EXPECT_FALSE(material.Colour("_Ratio"));
  EXPECT_FALSE(material.Has("_Shine"));
  EXPECT_THROW(material.Get("_Shine"), KeyNotFoundError);
  material.SetText("_Shine", "1 2");
  EXPECT_EQ(std::get<Vector2>(material.Get("_Shine")), (Vector2{1, 2}));
  EXPECT_THROW(material.SetText("_Ratio", "half"), FormatError);
  // What no shader reads stays outside the draw: a plain sprite draws its tint alone.
  material.shader = MaterialShader::Sprite;
  EXPECT_EQ(material.DrawTint(), Color::White());
}

TEST(WorldMaterial, TilingCutsTheQuadAtTheRepeats) {
  std::array<Vector3, 4> corners{Vector3{0, 0, 0}, Vector3{4, 0, 0}, Vector3{4, 1, 0}, Vector3{0, 1, 0}};
  Rect uv{0.5f, 0.25f, 0.25f, 0.5f};  // a region of an atlas page
  std::vector<SpriteQuad> pieces;
  WorldGeometry::Pieces(corners, uv, {2, 1}, {0.5f, 0}, pieces);
  ASSERT_EQ(pieces.size(), 3u);
  // A half repeat, a whole one and a half, across the four units; each shows the matching part of the region.
  float lefts[] = {0, 1, 3}, rights[] = {1, 3, 4}, uLefts[] = {0.625f, 0.5f, 0.5f}, uRights[] = {0.75f, 0.75f, 0.625f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(pieces[i].positions[0].x, lefts[i]) << i;
    EXPECT_FLOAT_EQ(pieces[i].positions[1].x, rights[i]) << i;
    EXPECT_FLOAT_EQ(pieces[i].uvs[0].x, uLefts[i]) << i;
    EXPECT_FLOAT_EQ(pieces[i].uvs[1].x, uRights[i]) << i;
    EXPECT_FLOAT_EQ(pieces[i].uvs[0].y, 0.75f) << i;  // the picture's bottom at the quad's bottom
    EXPECT_FLOAT_EQ(pieces[i].uvs[3].y, 0.25f) << i;
  }
  pieces.clear();
  WorldGeometry::Pieces(corners, uv, {1e9f, -1}, {}, pieces);
  EXPECT_EQ(pieces.size(), static_cast<size_t>(WorldGeometry::kMaxRepeats));
}

TEST_F(WorldSprites, TemplatesSetTheMaterialsValuesByName) {
  auto sprite = Add("line", {}, "red", WorldFacing::Ground);
  MemberTarget target = TargetOf(*sprite);
  target.Set("tiling", std::any(std::string("8 1")));
  target.Set("shader", std::any(MaterialShader::Additive));
  target.Set("width", std::any(3.f));
  EXPECT_EQ(sprite->GetMaterial().Tiling(), (Vector2{8, 1}));
  EXPECT_EQ(sprite->GetMaterial().shader, MaterialShader::Additive);
  EXPECT_EQ(sprite->Size().x, 3);
}

TEST_F(WorldSprites, TheFrontMostSpriteIsHit) {
  UseCityCamera();
  // 20 pixels a unit, the origin in the middle: "back" covers y 120..160, "front" 100..140.
  auto back = Add("back", {0, 1, 0}, "red", WorldFacing::Upright, {2, 2});
  auto front = Add("front", {0, 0, 0}, "green", WorldFacing::Upright, {2, 2});
  auto hit = [&](Vector2 at) { return FrontMostAt(at); };
  EXPECT_EQ(hit({100, 130}), "front");
  EXPECT_EQ(hit({100, 150}), "back");
  EXPECT_EQ(hit({100, 90}), "(none)");
  front->raycastTarget = false;
  EXPECT_EQ(hit({100, 130}), "back");
  front->raycastTarget = true;
  back->SetLayer(1);
  EXPECT_EQ(hit({100, 130}), "back");
  // What is hit is what is drawn on top.
  ExpectColor(At(Draw(), 100, 130), kRed);
}

TEST_F(WorldSprites, BetweenFramesWhatIsHitIsTheDrawingUntilSpritesComeOrGoOrTheCameraMoves) {
  UseCityCamera();
  auto back = Add("back", {0, 1, 0}, "red", WorldFacing::Upright, {2, 2});
  auto front = Add("front", {0, 0, 0}, "green", WorldFacing::Upright, {2, 2});
  auto hit = [&](Vector2 at) { return FrontMostAt(at); };
  Draw();
  EXPECT_EQ(hit({100, 130}), "front");
  front->SetEnabled(false);
  EXPECT_EQ(hit({100, 130}), "back") << "a sprite that leaves is not hit";
  front->SetEnabled(true);
  Add("top", {0, 0, 0}, "blue", WorldFacing::Upright, {2, 2})->SetLayer(1);
  EXPECT_EQ(hit({100, 130}), "top") << "nor is a new one missed";
  back->Destroy();
  Draw();
  EXPECT_EQ(hit({100, 150}), "(none)");
  UseCamera({.target = {0, 1, 0}, .yaw = 0, .pitch = 0, .distance = 10, .orthoHeight = 10});
  EXPECT_EQ(hit({100, 130}), "(none)") << "through the camera as it is now, which shows the sprites lower";
}

TEST_F(WorldSprites, TheInterfaceIsHitBeforeTheWorld) {
  UseCamera(kMapView);
  Add("city", {0, 0, 0}, "blue", WorldFacing::Billboard, {2, 2})->SetLayer(1);
  Add("ground", {0, 0, 4}, "green", WorldFacing::Ground, {8, 8});
  auto screen = Camera::Orbit(kMapView, {kSize, kSize}).WorldToScreen({0, 0.5f, 0});
  ASSERT_TRUE(screen);
  Vector2 point{screen->x, screen->y};
  auto hits = EventSystem::Of(stage).RaycastAll(point);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->Name(), "city");
  EXPECT_EQ(hits[1].object->Name(), "ground");
  EXPECT_NEAR(hits[1].worldPoint.x, 0, 0.05f);  // the ground is hit on the ground plane, x and z
  Panel(root, "hud", {point.x - 10, point.y - 10, 20, 20}, kRed);
  EXPECT_EQ(HitAt(point), "hud");
  EXPECT_EQ(EventSystem::Of(stage).RaycastAll(point).size(), 3u);
}

TEST_F(WorldSprites, EmittersDrawAmongTheSprites) {
  UseCityCamera();
  Add("ground", {0, -5, 0}, "red", WorldFacing::Upright, {10, 10});
  auto object = SceneObject::Create("smoke");
  object->Transform().SetWorldPosition({0, 0, 0});
  ParticleSettings settings;
  settings.rate = 0;
  settings.bursts = {{0, 1}};
  settings.speedMin = settings.speedMax = 0;
  settings.lifetimeMin = settings.lifetimeMax = 10;
  settings.startSize = 2;
  settings.sprite = sprites["blue"];
  auto emitter = object->AddComponent<ParticleEmitter>(settings);
  emitter->layer = 1;
  Draw();
  ExpectColor(At(Draw(), 100, 100), kBlue);
  emitter->layer = -1;
  ExpectColor(At(Draw(), 100, 100), kRed);
  // Drawn while it moves, it asks for the next frame; put away, or with nothing left to move, it lets the loop sleep.
  EXPECT_EQ(stage.NextWake(), 0.0);
  object->SetActive(false);
  Draw();
  EXPECT_FALSE(stage.NextWake()) << "put away";
  object->SetActive(true);
  emitter->Stop(true);
  Draw();
  EXPECT_FALSE(stage.NextWake()) << "stopped and cleared";
  emitter->Play();
  Draw();
  EXPECT_EQ(stage.NextWake(), 0.0) << "playing again";
}

// A template writes an emitter: its settings as attributes, its picture by name among the world's; a clone of the
// object (as pools make them) draws the same, and a value that does not read names the attribute.
TEST_F(WorldSprites, AnEmitterWrittenInATemplateDrawsItsNamedPicture) {
  UseCityCamera();
  Add("ground", {0, -5, 0}, "red", WorldFacing::Upright, {10, 10});
  TemplateLibrary library("/nonexistent");
  library.AddSource("Smoke", R"(<SceneObject name="smoke" with="ParticleEmitter" sprite="blue" layer="1" rate="0"
      bursts="0 3, 0.5 2" speedMin="0" speedMax="0" lifetimeMin="10" lifetimeMax="10" startSize="2" box="0.5 0 0"
      startColor="#ffffffff" endColor="#ffffff80" playOnEnable="true"/>)");
  library.AddSource("Wrong", R"(<SceneObject with="ParticleEmitter" box="1 2"/>)");
  TemplateInstance made = TemplateInstantiator::Instantiate(*library.Load("Smoke"));
  auto emitter = made.root->GetComponent<ParticleEmitter>();
  ASSERT_TRUE(emitter);
  const ParticleSettings& settings = emitter->Settings();
  ASSERT_EQ(settings.bursts.size(), 2u);
  EXPECT_EQ(settings.bursts[1].time, 0.5f);
  EXPECT_EQ(settings.bursts[1].count, 2);
  EXPECT_EQ(settings.box, (Vector3{0.5f, 0, 0}));
  EXPECT_EQ(settings.endColor.a, 128 / 255.f);
  EXPECT_EQ(emitter->ParticleCount(), 3u) << "played when the template's root came alive";
  // Born within the box around the emitter, not all at one spot.
  float least = 1, most = -1;
  for (const auto& particle : emitter->Pool()) {
    if (!particle.alive) continue;
    least = std::min(least, particle.position.x);
    most = std::max(most, particle.position.x);
    EXPECT_EQ(particle.position.y, 0);
  }
  EXPECT_TRUE(least >= -0.25f && most <= 0.25f && least < most) << least << " " << most;
  ExpectColor(At(Draw(), 100, 100), kBlue);

  auto copy = SceneCloner::Clone(*made.root);
  made.root->SetActive(false);
  ASSERT_EQ(copy->GetComponent<ParticleEmitter>()->SpriteName(), "blue");
  copy->GetComponent<ParticleEmitter>()->Play();
  ExpectColor(At(Draw(), 100, 100), kBlue);
  copy->GetComponent<ParticleEmitter>()->SetSpriteName("no such picture");
  // A name the world lacks draws nothing.
  ExpectColor(At(Draw(), 100, 100), kRed);

  try {
    TemplateInstantiator::Instantiate(*library.Load("Wrong"));
    ADD_FAILURE() << "a box of two numbers reads";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("'1 2' is no vector"), std::string::npos) << error.what();
  }
}

// An outline laid as pieces of one object looks and sorts as the same quads laid as sprites of their own, among other
// sprites of their layer, turned and tinted; the pieces far out of view are culled with the rest.
TEST_F(WorldSprites, PiecesDrawAsSpritesOfTheirOwnWould) {
  UseCamera(kMapView);
  auto parent = SceneObject::Create("outlines");
  parent->Transform().SetWorldPosition({0.5f, 0, -1});
  const WorldPieces::Piece laid[] = {
      {"red", {-2, 0, 0}, {0.2f, 1.42f}, {0.5f, 0.5f}, WorldFacing::Ground, 45, 0, 0},
      {"blue", {0, 0, 1}, {1.48f, 1.48f}, {0.5f, 0.5f}, WorldFacing::Ground, -135, 0, 0},
      {"red", {2, 0, -3}, {0.2f, 1.42f}, {0.5f, 0.5f}, WorldFacing::Ground, 225, 0, 0},
      {"blue", {2, 0, -3}, {1.48f, 1.48f}, {0.5f, 0.5f}, WorldFacing::Ground, 0, 0, 1},
      {"green", {300, 0, 0}, {1, 1}, {0.5f, 0.5f}, WorldFacing::Ground, 0, 0, 0},
  };
  // A sprite of another object between the pieces on the screen, in their layer.
  Add("between", {0.5f, 0, -1.5f}, "white", WorldFacing::Ground, {0.6f, 0.6f})->SetPivot({0.5f, 0.5f});
  const Color tint{1, 0.5f, 0.25f, 0.8f};

  const std::vector<Handle<SceneObject>> own = AsOwnSprites(laid, parent);
  for (const auto& object : own) {
    auto sprite = object->GetComponent<WorldSprite>();
    sprite->raycastTarget = false;
    sprite->EditMaterial().Set("tint", tint);
  }
  WorldListStats stats;
  const auto asSprites = WorldDrawList::Build(stage, *WorldContext::Of(stage).CurrentCamera(), &stats);
  EXPECT_EQ(stats.culled, 1);
  const engine::Image expected = Draw();
  for (auto& object : own) object->SetActive(false);

  auto set = SceneObject::Create("outline", parent)->AddComponent<WorldPieces>();
  for (const auto& piece : laid) set->Add(piece);
  set->material.Set("tint", tint);
  const auto asPieces = WorldDrawList::Build(stage, *WorldContext::Of(stage).CurrentCamera(), &stats);
  EXPECT_EQ(stats.sprites, 6);
  EXPECT_EQ(stats.culled, 1);
  ASSERT_EQ(asPieces.size(), asSprites.size());
  for (size_t i = 0; i < asPieces.size(); ++i) {
    EXPECT_EQ(asPieces[i].corners, asSprites[i].corners) << i;
    EXPECT_EQ(asPieces[i].picture->texture, asSprites[i].picture->texture) << i;
    EXPECT_EQ(asPieces[i].screenHeight, asSprites[i].screenHeight) << i;
  }
  EXPECT_EQ(Draw().Pixels(), expected.Pixels());
  EXPECT_EQ(FrontMostAt({100, 100}), "(none)") << "taps go through pieces";

  // A set wholly out of view is passed over; one that comes back into view shows again.
  parent->Transform().SetWorldPosition({400, 0, 0});
  WorldDrawList::Build(stage, *WorldContext::Of(stage).CurrentCamera(), &stats);
  EXPECT_EQ(stats.culled, 5);
  parent->Transform().SetWorldPosition({0.5f, 0, -1});
  EXPECT_EQ(Draw().Pixels(), expected.Pixels());
}
// An outline around a large territory crosses the view with a few of its runs of pieces. Wherever the camera looks,
// the pieces that show, their corners, heights and pictures, and the counts of what shows and what is culled, are
// those of sprites of their own at the same places.
TEST_F(WorldSprites, PiecesOfALongOutlineShowWhereSpritesOfTheirOwnWould) {
  auto parent = SceneObject::Create("outlines");
  parent->Transform().SetWorldPosition({0.25f, 0, 0.5f});
  // Three lines of pieces side by side: one turned at every step, one of pictures that face the camera with a
  // stretch missing, and one behind the camera unless it turns round.
  std::vector<WorldPieces::Piece> laid;
  for (int i = 0; i < 3 * static_cast<int>(WorldPieces::kRun) + 7; ++i) {
    const auto step = static_cast<float>(i);
    const float x = -60 + 1.1f * step;
    WorldPieces::Piece turned{i % 3 == 0 ? "red" : "blue", {x, 0, -2}, {1.2f, 0.3f}, {0.5f, 0.5f}};
    turned.facing = WorldFacing::Ground;
    turned.rotation = 30 * static_cast<float>(i % 4);
    WorldPieces::Piece facing{i % 5 == 0 ? "no_such_picture" : "green", {x / 2, 0, 3 - 0.2f * step}, {0.4f, 1}};
    facing.facing = WorldFacing::Billboard;
    facing.order = i % 2;
    WorldPieces::Piece behind{"red", {x, 0, 40}, {1, 1}, {0.5f, 0.5f}};
    behind.facing = WorldFacing::Ground;
    laid.insert(laid.end(), {turned, facing, behind});
  }
  const std::vector<Handle<SceneObject>> own = AsOwnSprites(laid, parent);
  auto set = SceneObject::Create("outline", parent)->AddComponent<WorldPieces>();
  for (const auto& piece : laid) set->Add(piece);
  ASSERT_EQ(set->RunCount(), 10u);

  const Vector3 targets[] = {{-58, 0, 0}, {-30, 0, -2}, {0, 0, 0}, {9.5f, 0, 4}, {21, 0, -2}, {52, 0, -8}, {300, 0, 0}};
  for (const Vector3 target : targets) {
    for (const float yaw : {0.f, 70.f, 180.f}) {
      OrbitView view = kMapView;
      view.target = target;
      view.yaw = yaw;
      UseCamera(view);
      const Camera camera = *WorldContext::Of(stage).CurrentCamera();
      auto list = [&](bool asPieces, WorldListStats& stats) {
        for (auto& object : own) object->SetActive(!asPieces);
        set->Object().SetActive(asPieces);
        return WorldDrawList::Build(stage, camera, &stats);
      };
      WorldListStats spriteStats, pieceStats;
      const auto asSprites = list(false, spriteStats);
      const auto asPieces = list(true, pieceStats);
      const std::string where = "target x " + std::to_string(target.x) + ", yaw " + std::to_string(yaw);
      EXPECT_EQ(pieceStats.sprites, spriteStats.sprites) << where;
      EXPECT_EQ(pieceStats.culled, spriteStats.culled) << where;
      ASSERT_EQ(asPieces.size(), asSprites.size()) << where;
      for (size_t i = 0; i < asPieces.size(); ++i) {
        EXPECT_EQ(asPieces[i].corners, asSprites[i].corners) << where << ": " << i;
        EXPECT_EQ(asPieces[i].screenHeight, asSprites[i].screenHeight) << where << ": " << i;
        EXPECT_EQ(asPieces[i].picture->texture, asSprites[i].picture->texture) << where << ": " << i;
      }
    }
  }

  // A stray point that is not a number, first of its run and of the set, hides none of the pieces after it.
  set->Clear();
  set->Add({"red", {std::numeric_limits<float>::quiet_NaN(), 0, 0}});
  set->Add({"red", {0, 0, 0}});
  UseCamera(kMapView);
  WorldListStats stats;
  EXPECT_EQ(WorldDrawList::Build(stage, *WorldContext::Of(stage).CurrentCamera(), &stats).size(), 1u);
  EXPECT_EQ(stats.culled, 1);
}

// The list a frame builds is the one a plain walk of the stage gives: every live sprite with a picture that shows, its
// corners where its placement, size, pivot, facing and turn put them, less what lies wholly outside the view, in
// layer, order and height on the screen, ties in the scene's order. After each step of the table the two agree.
// A sprite that neither changed nor moved since the last frame is taken up from the batcher's queue as it lay, in
// runs of such sprites; what changed, moved or came between is queued afresh, and the frame shows what the world
// queued afresh shows.
TEST_F(WorldSprites, WhatDidNotChangeIsTakenUpFromTheFrameBefore) {
  UseCityCamera();
  std::vector<Handle<WorldSprite>> row;
  for (int i = 0; i < 6; ++i)
    row.push_back(Add("s" + std::to_string(i), {i - 3.f, i * 0.5f - 2, 0}, i % 2 ? "red" : "green"));
  struct Step {
    const char* what;
    std::function<void()> act;
    int takenUp;
  };
  const Step steps[] = {
      {"the first frame", [] {}, 0},
      {"nothing changed", [] {}, 6},
      {"one moved",
       [&] {
         row[2]->Transform().SetWorldPosition({-1, -1.2f, 0});
       },
       5},
      {"one tinted",
       [&] {
         row[4]->EditMaterial().Set("tint", Color{0.5f, 0.5f, 1, 1});
       },
       5},
      // What follows it in the drawing lay where the frame's queue has reached since: it is queued afresh.
      {"one came between",
       [&] {
         Add("new", {0, 0, 0}, "blue");
       },
       2},
      {"settled again", [] {}, 7},
      {"the camera panned",
       [&] {
         UseCamera({.target = {0.5f, 0, 0}, .yaw = 0, .pitch = 0, .distance = 10, .orthoHeight = 10});
       },
       7},
      // The others keep their places in the list as one leaves: what they queued is taken up, lower in the queue.
      {"one hidden", [&] { row[0]->Object().SetActive(false); }, 6},
      {"shown again, the lowest, so drawn last", [&] { row[0]->Object().SetActive(true); }, 6},
  };
  for (const Step& step : steps) {
    step.act();
    const engine::Image taken = Draw();
    EXPECT_EQ(world.LastStats().takenUp, step.takenUp) << step.what;
    world.takeUp = false;
    EXPECT_EQ(Draw().Pixels(), taken.Pixels()) << step.what;
    world.takeUp = true;
    // Drawn afresh, the frame before is of no use to the next: drawn once more with it taken up.
    Draw();
  }
}

// While the same sprites are live and the camera stays, the list holds the last one again and makes only the
// entries of what changed or moved, where they stand, or moved to their places past the others; a sprite that comes
// into view or leaves it, or a camera that moves, makes it whole. Either way it lists what a walk of the stage
// finds.
TEST_F(WorldSprites, AStillWorldsListMakesAgainOnlyWhatChanged) {
  UseCityCamera();
  std::vector<Handle<WorldSprite>> row;
  for (int i = 0; i < 6; ++i) row.push_back(Add("s" + std::to_string(i), {i - 3.f, i * 0.5f - 2, 0}));
  // Sprites far off, under one object, so that the walk for what moved has objects enough to look at.
  auto far = SceneObject::Create("far");
  for (int i = 0; i < 40; ++i) Add("far" + std::to_string(i), {1000.f + i, 0, 0})->Object().SetParent(far);
  struct Step {
    const char* what;
    std::function<void()> act;
    bool patched;
    std::vector<std::string> remade;
  };
  const Step steps[] = {
      {"the first list", [] {}, false, {}},
      {"nothing changed", [] {}, true, {}},
      {"one moved in its place",
       [&] {
         row[2]->Transform().SetWorldPosition({-1.2f, -1.1f, 0});
       },
       true,
       {"s2"}},
      {"one tinted, one resized",
       [&] {
         row[4]->EditMaterial().Set("tint", Color{0.5f, 0.5f, 1, 1});
         row[1]->SetSize({1.5f, 1});
       },
       true,
       {"s4", "s1"}},
      // It moves to its place in the list, and the one it passed stands elsewhere too.
      {"one passed another",
       [&] {
         row[2]->Transform().SetWorldPosition({-1, -0.25f, 0});
       },
       true,
       {"s2", "s3"}},
      {"one passed all the others",
       [&] {
         row[0]->Transform().SetWorldPosition({-3, 2, 0});
       },
       true,
       {"s0", "s1", "s2", "s3", "s4", "s5"}},
      {"one left the view",
       [&] {
         row[5]->Transform().SetWorldPosition({40, 0, 0});
       },
       false,
       {}},
      {"it moved out of view",
       [&] {
         row[5]->Transform().SetWorldPosition({40, 1, 0});
       },
       true,
       {}},
      {"the camera panned",
       [&] {
         UseCamera({.target = {0.5f, 0, 0}, .yaw = 0, .pitch = 0, .distance = 10, .orthoHeight = 10});
       },
       false,
       {}},
  };
  uint32_t last = 0;
  for (const Step& step : steps) {
    step.act();
    const Camera camera = *WorldContext::Of(stage).CurrentCamera();
    WorldListStats stats;
    const auto listed = WorldDrawList::Build(stage, camera, &stats);
    EXPECT_EQ(Names(listed), Names(Walked(camera))) << step.what;
    EXPECT_EQ(stats.repeats, step.patched ? last : 0) << step.what;
    std::vector<std::string> remade;
    for (uint32_t at : stats.remade) remade.push_back(listed.at(at).drawable->Object().Name());
    std::vector<std::string> expected = step.remade;
    std::ranges::sort(expected, [&](const std::string& a, const std::string& b) {
      return Names(listed).find(a) < Names(listed).find(b);
    });
    EXPECT_EQ(remade, expected) << step.what;
    last = stats.list;
  }
}

TEST_F(WorldSprites, EachStepListsWhatAWalkOfTheStageFinds) {
  const Camera* camera = nullptr;
  std::optional<Camera> current;
  auto a = Add("a", {0, 0, 0}, "red", WorldFacing::Ground);
  auto b = Add("b", {1, 0, 0}, "green", WorldFacing::Billboard);
  auto c = Add("c", {-1, 0, -1}, "blue", WorldFacing::Upright, {2, 1});
  auto d = Add("d", {2, 0, -1}, "red", WorldFacing::Ground, {3, 0.2f});
  auto e = Add("e", {1, 0, 0}, "white", WorldFacing::Billboard);
  Handle<WorldSprite> f;
  OrbitView view = kMapView;
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"as laid", [] {}},
      {"turned", [&] { d->SetRotation(30); }},
      {"turned again", [&] { d->SetRotation(-75); }},
      {"turned back", [&] { d->SetRotation(0); }},
      {"moved",
       [&] {
         a->Transform().SetWorldPosition({0.5f, 0, 1});
       }},
      {"its parent moved",
       [&] {
         b->Object().SetParent(c->ObjectHandle());
         c->Transform().SetWorldPosition({-2, 0, -1});
       }},
      {"resized and pivoted",
       [&] {
         c->SetSize({0.5f, 4});
         c->SetPivot({0, 1});
       }},
      {"laid on the ground", [&] { c->SetFacing(WorldFacing::Ground); }},
      {"two change places",
       [&] {
         const Vector3 was = a->Transform().WorldPosition();
         a->Transform().SetWorldPosition(c->Transform().WorldPosition());
         c->Transform().SetWorldPosition(was);
       }},
      {"a layer up", [&] { a->SetLayer(2); }},
      {"an order down", [&] { e->SetOrder(-1); }},
      {"a layer below zero", [&] { c->SetLayer(-3); }},
      {"an order beyond 16 bits", [&] { b->SetOrder(70000); }},
      {"a layer far below zero", [&] { b->SetLayer(-40000); }},
      {"back within 16 bits",
       [&] {
         b->SetOrder(0);
         b->SetLayer(0);
       }},
      {"another picture", [&] { e->SetSpriteName("blue"); }},
      {"a picture that is missing", [&] { b->SetSpriteName("no_such_picture"); }},
      {"disabled", [&] { d->SetEnabled(false); }},
      {"enabled again", [&] { d->SetEnabled(true); }},
      {"its object hidden", [&] { e->Object().SetActive(false); }},
      {"added in the middle of the tree",
       [&] {
         f = SceneObject::Create("f", a->ObjectHandle())->AddComponent<WorldSprite>();
         f->SetSpriteName("white");
         f->SetRotation(10);
       }},
      {"made clear", [&] { a->EditMaterial().Set("opacity", 0.f); }},
      {"clear by its tint, then opaque again",
       [&] {
         a->EditMaterial().Set("opacity", 1.f);
         c->EditMaterial().Set("tint", Color{1, 1, 1, 0});
       }},
      {"tinted back", [&] { c->SetMaterial(Material{}); }},
      {"changed while hidden, then shown",
       [&] {
         e->Transform().SetWorldPosition({-1, 0, 2});
         e->SetSize({2, 0.5f});
         e->Object().SetActive(true);
       }},
      {"changed while disabled, then enabled",
       [&] {
         f->SetEnabled(false);
         f->SetPivot({1, 1});
         f->SetEnabled(true);
       }},
      {"the parent of a sprite below moved",
       [&] {
         a->Transform().SetWorldPosition({1, 0, 2});
       }},
      {"two at one place, the later first in the tree",
       [&] {
         e->Transform().SetWorldPosition(b->Transform().WorldPosition());
         e->SetSize(b->Size());
         e->Object().SetAsFirstSibling();
       }},
      {"a picture given directly", [&] { e->SetSprite(*a->Picture()); }},
      {"set through the template's properties",
       [&] {
         MemberTarget target = TargetOf(*c);
         target.Set("width", std::any(1.5f));
         target.Set("facing", std::any(WorldFacing::Billboard));
         target.Set("opacity", std::any(std::string("0")));
       }},
      {"destroyed", [&] { d->Object().Destroy(); }},
      {"the camera panned",
       [&] {
         view.target = {3, 0, -2};
       }},
      {"the camera turned", [&] { view.yaw = 40; }},
      {"the camera pulled away", [&] { view.distance = 60; }},
      {"out of the view",
       [&] {
         view.target = {300, 0, 0};
       }},
  };
  for (const Step& step : steps) {
    step.act();
    UseCamera(view);
    current = WorldContext::Of(stage).CurrentCamera();
    camera = &*current;
    Draw();
    const auto listed = WorldDrawList::Build(stage, *camera);
    const auto walked = Walked(*camera);
    EXPECT_EQ(Names(listed), Names(walked)) << step.what;
    if (listed.size() != walked.size()) continue;
    for (size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].corners, walked[i].corners) << step.what << ": " << i;
      EXPECT_EQ(listed[i].screenHeight, walked[i].screenHeight) << step.what << ": " << i;
      EXPECT_EQ(listed[i].picture, walked[i].picture) << step.what << ": " << i;
    }
  }
}
// A camera that pans keeps most of the world out of view from frame to frame: the list passes over what lies far
// outside, and must still take in each quad the frame it reaches the edge of the view, under a camera in perspective
// and an orthographic one, as it pans, pulls back and turns by a hair, with quads that face it and quads that move.
TEST_F(WorldSprites, APanningCameraListsWhatAWalkFindsAtEveryStep) {
  const WorldFacing facings[] = {WorldFacing::Ground, WorldFacing::Billboard, WorldFacing::Upright};
  std::vector<Handle<WorldSprite>> field;
  for (int x = -12; x <= 12; ++x) {
    for (int z = -6; z <= 6; ++z) {
      const auto at = static_cast<size_t>((x + 12) * 13 + (z + 6));
      auto sprite = Add("s" + std::to_string(at), {x * 7.f, 0, z * 9.f}, "green", facings[at % 3], {1.5f, 2});
      if (at % 5 == 0) sprite->SetRotation(35);
      if (at % 11 == 0) sprite->SetSize({40, 1});
      field.push_back(sprite);
    }
  }
  struct Look {
    const char* what;
    OrbitView view;
  };
  const Look looks[] = {{"in perspective", kMapView},
                        {"orthographic", {.yaw = 0, .pitch = 50, .distance = 20, .orthoHeight = 14}}};
  for (const Look& look : looks) {
    OrbitView view = look.view;
    for (int step = 0; step < 120; ++step) {
      // Across the field and back, at a screen's width every few steps at first, then by a fraction of a quad.
      const float pan = step < 40   ? -90.f + step * 4.5f
                        : step < 80 ? 90.f - (step - 40) * 1.3f
                                    : 38.f - (step - 80) * 0.37f;
      view.target = {pan, 0, std::sin(step * 0.3f) * 25};
      if (step == 60) view.distance = 45;
      if (step == 70) view.yaw += 1e-4f;
      if (step == 100) view.distance = 20;
      field[static_cast<size_t>(step) % field.size()]->Transform().SetWorldPosition({pan + 12, 0, -3});
      UseCamera(view);
      const Camera camera = *WorldContext::Of(stage).CurrentCamera();
      Draw();
      const auto listed = WorldDrawList::Build(stage, camera);
      const auto walked = Walked(camera);
      ASSERT_EQ(Names(listed), Names(walked)) << look.what << ", step " << step;
      for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].corners, walked[i].corners) << look.what << ", step " << step << ": " << i;
        EXPECT_EQ(listed[i].screenHeight, walked[i].screenHeight) << look.what << ", step " << step << ": " << i;
      }
    }
  }
}
}  // namespace
}  // namespace orbisk::engine::testing
