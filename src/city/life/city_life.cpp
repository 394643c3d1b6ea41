/*
 * Assembles the moving figures and effects of the city out of scene objects, components and small
 * animator graphs. Build creates one inactive parent, hangs everything under it through the local
 * helpers, and only then lets the setting decide whether it is active. The helpers pass positions
 * through CityLayout::ToWorld, so the layout is written in grid coordinates. States, triggers,
 * bones and clips are tied together by name, so a name changed in one place has to be changed in
 * its partner too.
 */
#include "city/life/city_life.h"

#include <memory>
#include <string>
#include <vector>

#include "city/life/ambient_effects.h"
#include "city/life/animator_state_behaviour.h"
#include "city/life/city_counselor_controller.h"
#include "city/life/city_unit.h"
#include "city/life/councelor_path_finder.h"
#include "city/life/mark_rotator.h"
#include "city/life/path_node.h"
#include "city/life/run_by_path_state_behaviour.h"
#include "city/life/sine_curve_sc.h"
#include "city/life/skeletal_animation_controller.h"
#include "city/scene/city_collider.h"
#include "city/scene/city_layout.h"
#include "city/scene/city_root.h"
#include "core/random.h"
#include "engine/motion/animator.h"
#include "engine/motion/animator_controller.h"
#include "engine/motion/skeleton.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/vector_math.h"
#include "engine/world/world_context.h"
#include "engine/world/world_sprite.h"

namespace orbisk {
namespace {

using engine::Handle;
using engine::SceneObject;
using engine::WorldSprite;

// A figure's height in the city's units: a third of a tree.
constexpr float kFigure = 0.95f;

// The pivot is the middle of the bottom edge, so an object's position is where its figure stands.
// The picture is returned so that a caller can change these defaults, as Pennant does with the
// pivot.
Handle<WorldSprite> Picture(const Handle<SceneObject>& object, const char* sprite, Vector2 size,
                            CityLayer layer = CityLayer::Buildings, int order = 0) {
  auto picture = object->AddComponent<WorldSprite>();
  picture->SetSpriteName(sprite);
  picture->SetSize(size);
  picture->SetPivot({0.5f, 0});
  picture->SetFacing(engine::WorldFacing::Upright);
  picture->SetLayer(static_cast<int>(layer));
  picture->SetOrder(order);
  // Pictures take no taps themselves; an object that should answer one gets a CityCollider of its
  // own.
  picture->raycastTarget = false;
  return picture;
}

Handle<SceneObject> At(const char* name, const Handle<SceneObject>& parent, Vector3 at) {
  auto object = SceneObject::Create(name, parent);
  object->Transform().SetLocalPosition(at);
  return object;
}

// A rest of a second or three, after which the draw says whether a walk follows; the walk ends on arrival.
std::shared_ptr<const engine::AnimatorController> WalkerController() {
  using engine::ConditionMode;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters = {{"Arrived", engine::ParameterType::Trigger}, {"Next", engine::ParameterType::Int}};
  controller->states = {{.name = "Rest"}, {.name = "Walk"}, {.name = "Look"}};
  // Next at 1 leads to Walk and at 2 to Look; 0 meets neither condition, so the walker stays in
  // Rest until the value changes. Walk has no time set and is left only on the Arrived trigger.
  controller->transitions = {
      {"Rest", "Walk", {{"Next", ConditionMode::Equals, 1}}, 1.2f},
      {"Rest", "Look", {{"Next", ConditionMode::Equals, 2}}, 2.0f},
      {"Look", "Rest", {}, 1.5f},
      {"Walk", "Rest", {{"Arrived", ConditionMode::If, 0}}, std::nullopt},
  };
  return controller;
}

// `points` must not be empty, since the first one is also the starting place.
void Walker(const Handle<SceneObject>& life, const char* name, const char* sprite, std::vector<Vector3> points,
            float speed, uint64_t seed) {
  // The points hang beside the figure, not under it, or they would move along with the walker.
  // This parent is left unmoved, so the local positions CityUnit::GetTargetPoint returns are in
  // the same space as the figure's own.
  auto pointsObject = SceneObject::Create(std::string(name) + "Points", life);
  auto object = At(name, life, points.front());
  // Inactive while it is put together: AnimatorStateBehaviours looks up the Animator in OnEnabled
  // and does nothing further if there is none.
  object->SetActive(false);
  Picture(object, sprite, {kFigure * 2 / 3, kFigure});
  auto unit = object->AddComponent<CityUnit>();
  unit->_speed = speed;
  unit->random = std::make_shared<Random>(seed);
  for (size_t i = 0; i < points.size(); ++i) {
    unit->_points.push_back(At(("Point" + std::to_string(i)).c_str(), pointsObject, points[i]));
  }
  object->AddComponent<UnitComponent>()->_clickItem = {.library = "UI_Sounds", .clip = 2};
  auto animator = object->AddComponent<engine::Animator>();
  animator->SetController(WalkerController());
  auto behaviours = object->AddComponent<AnimatorStateBehaviours>();
  auto walk = std::make_shared<RunByPathStateBehaviour>();
  // Must be the trigger that ends Walk in WalkerController; with another name the walker would not
  // get back to Rest.
  walk->_offStateTrigger = "Arrived";
  // Matched with the animator's state by plain string comparison: a misspelt name raises no error,
  // the behaviour is just not called.
  behaviours->Add("Walk", walk);
  // The empty name attaches the draw to the whole machine. Of a total weight of 7, 5 go to a walk
  // (1), 1 to a look (2) and 1 to staying at rest (0). The draw has its own Random, so the picks
  // of points do not disturb its sequence.
  behaviours->Add("",
                  std::make_shared<RandomizerStateBehaviour>("Next", std::vector<StateChance>{{1, 5}, {2, 1}, {0, 1}},
                                                             std::make_shared<Random>(seed + 1)));
  object->SetActive(true);
}

// Both ends are included when the step divides the way: 4 to 22 by 3 gives seven points, 4, 7, 10
// and so on to 22. The step must be above zero or the loop does not end, and `from` above `to`
// gives an empty list, which Walker cannot take.
std::vector<Vector3> Along(bool xRoad, float from, float to, float step) {
  std::vector<Vector3> points;
  for (float at = from; at <= to; at += step)
    points.push_back(xRoad ? CityLayout::ToWorld(at, 1.2f) : CityLayout::ToWorld(1.2f, at));
  return points;
}

void Counselor(CityRoot& root, const Handle<SceneObject>& life) {
  auto graph = SceneObject::Create("CounselorPath", life);
  std::vector<Handle<PathNode>> nodes;
  for (auto [gx, gy] : {std::pair{9.0f, 1.5f}, {5.0f, 2.5f}, {2.5f, 5.0f}, {1.5f, 9.0f}, {5.5f, 5.5f}}) {
    nodes.push_back(At("Node", graph, CityLayout::ToWorld(gx, gy))->AddComponent<PathNode>());
  }
  // Links are entered on both nodes, so a path can use them in either direction.
  auto link = [&nodes](size_t a, size_t b) {
    nodes[a]->Links.push_back(nodes[b]);
    nodes[b]->Links.push_back(nodes[a]);
  };
  // Nodes 1, 2 and 4 form a triangle, with 0 and 3 as dead ends off 1 and 2. Each node can be
  // reached from every other one.
  link(0, 1), link(1, 2), link(2, 3), link(1, 4), link(2, 4);

  auto figure = At("Counselor", life, nodes[1]->Transform().LocalPosition());
  Picture(figure, "city_counselor", {kFigure * 2 / 3, kFigure});
  auto wanderer = figure->AddComponent<CouncelorPathFinder>();
  wanderer->_allPoints = nodes;
  // Paths are searched from Current, so it has to be the node the figure was placed on above.
  wanderer->Current = nodes[1];
  wanderer->Speed = 0.35f;
  // The figure answers a tap as his bubble does. He stands among the buildings, so he takes a building's priority:
  // the one nearer the viewer of the two takes the tap.
  figure->AddComponent<CityCollider>(Rect{-0.45f, 0, 0.9f, kFigure}, CityCollider::kBuildingPriority);
  figure->AddComponent<CounselorBubbleButton>()->host = root.Host();

  // The bubble is drawn over the buildings and takes the taps on it, on exactly the picture's rectangle.
  constexpr Vector2 kBubble{0.8f, 0.71f};
  // The position is only provisional: CityCounselorController moves the bubble over the figure in
  // its updates.
  auto bubble = At("CounselorBubble", life, {});
  Picture(bubble, "city_bubble", kBubble, CityLayer::Effects);
  // Starting at -0.4 with a width of 0.8, the area matches a picture whose pivot is the middle of
  // its bottom edge. The controller later scales both by the same factor.
  bubble->AddComponent<CityCollider>(Rect{-kBubble.x / 2, 0, kBubble.x, kBubble.y}, 5);
  bubble->AddComponent<CounselorBubbleButton>()->host = root.Host();

  // Placed on the life object, since the controller switches the figure and the bubble off and
  // must not go inactive with them.
  auto controller = life->AddComponent<CityCounselorController>();
  controller->_counselorObject = figure;
  controller->_buttonObject = bubble;
  // The bubble's bottom edge sits 0.95 + 0.1 = 1.05 above the figure's foot, just clear of his
  // head.
  controller->_deltaPosition = {0, kFigure + 0.1f, 0};
  controller->viewport = root.Viewport;
}

// A pennant on a tower: the pole holds it to the wind's quarter, and the cloth sways in the wind about its foot.
void Pennant(const Handle<SceneObject>& life, float gx, float gy) {
  // Pole and cloth are separate objects so that each has a transform of its own: the heading goes
  // on the pole, the sway on the cloth, and neither overwrites the other.
  auto pole = At("Pennant", life, CityLayout::ToWorld(gx, gy));
  pole->AddComponent<FlagAutoOrient>()->SetRotation({0, 30, 0});
  // The tower's spire ends 1.5 units above its foot (three of the art kit's heights of half a unit); the picture's
  // pole, at its left edge, stands on that tip.
  auto flag = SceneObject::Create("Cloth", pole);
  flag->Transform().SetLocalPosition({0, 1.5f, 0});
  // The pivot moves from the middle to the foot of the drawn pole: 6/48 of 0.6 is 0.075 from the
  // left edge, and 2/64 of 0.8 is 0.025 up. The cloth turns about this point.
  Picture(flag, "city_pennant", {0.6f, 0.8f}, CityLayer::Buildings, 2)->SetPivot({6.0f / 48, 2.0f / 64});
  auto sway = flag->AddComponent<MarkRotator>();
  sway->_Amp = 8;
  sway->_Freq = 2.5f;
}

// A banner-bearer by the gate, a figure with bones: his body, the arm that holds the pole, and the banner at its top.
// He raises the banner twice when the life starts, then lets it sway for as long as the life runs.
void BannerBearer(const Handle<SceneObject>& life, float gx, float gy) {
  using engine::AnimationClip;
  using engine::AnimationCurve;
  using engine::ClipProperty;
  auto figure = At("BannerBearer", life, CityLayout::ToWorld(gx, gy));
  auto& world = engine::WorldContext::Of(figure->Stage());
  auto attachment = [&world](const char* sprite, Vector2 size, Vector2 pivot) {
    // A sprite that is not found becomes a default Sprite, so the skeleton is still built with the
    // same slots and sizes.
    return engine::SlotAttachment{
        .name = sprite, .sprite = world.FindSprite(sprite).value_or(engine::Sprite{}), .size = size, .pivot = pivot};
  };
  auto data = std::make_shared<engine::SkeletonData>();
  // Each bone is placed relative to its parent, so a turn of the arm carries the banner with it.
  // The arm sits 0.95 * 0.4 = 0.38 above the foot.
  data->bones = {{.name = "body"},
                 {.name = "arm", .parent = "body", .position = {0.12f, kFigure * 0.4f, 0}},
                 {.name = "banner", .parent = "arm"}};
  data->slots = {
      {.name = "body",
       .bone = "body",
       .attachments = {attachment("city_walker_red", {kFigure * 2 / 3, kFigure}, {0.5f, 0})}},
      {.name = "banner", .bone = "banner", .attachments = {attachment("city_pennant", {0.5f, 0.67f}, {0.12f, 0})}}};
  auto raise = std::make_shared<AnimationClip>();
  raise->name = "raise";
  raise->length = 1.2f;
  // The turn starts and ends at 0, so the second raise follows the first without a jump.
  raise->tracks.push_back(
      {"arm", ClipProperty::RotationZ, AnimationCurve({{0, 0}, {0.4f, 25}, {0.8f, -10}, {1.2f, 0}})});
  // The first and last keys equal the arm bone's own height of 0.38, with 0.5225 between them; if
  // that bone is moved, these keys must follow.
  raise->tracks.push_back({"arm", ClipProperty::PositionY,
                           AnimationCurve({{0, kFigure * 0.4f}, {0.4f, kFigure * 0.55f}, {1.2f, kFigure * 0.4f}})});
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "idle";
  idle->length = 2.4f;
  idle->loop = true;
  // Equal first and last keys close the loop smoothly. Only the banner bone is moved, which leaves
  // the arm to the raise.
  idle->tracks.push_back({"banner", ClipProperty::RotationZ, AnimationCurve({{0, 0}, {1.2f, 9}, {2.4f, 0}})});
  data->animations = {raise, idle};
  // The height is the arm's 0.38 plus the banner's 0.67, that is 1.05, since the banner reaches
  // above the body.
  data->size = {0.9f, kFigure * 0.4f + 0.67f};
  auto skeleton = figure->AddComponent<engine::Skeleton>();
  skeleton->layer = static_cast<int>(CityLayer::Buildings);
  skeleton->SetData(data);
  auto controller = figure->AddComponent<SkeletalAnimationController>();
  controller->_skeleton = skeleton;
  // The names must be those of the clips above. Two raises of 1.2 seconds take 2.4 seconds of
  // playing.
  controller->_animationList = {{.AnimationName = "raise", .RepeatCount = 2, .Delay = 0},
                                {.AnimationName = "idle", .RepeatCount = 0, .Delay = 1}};
}
}  // namespace

Handle<SceneObject> CityLife::Build(CityRoot& root, Switch lifeSwitch) {
  auto life = SceneObject::Create("Life", root.ObjectHandle());
  // Inactive until the last step, so nothing runs while the scene is half built, or at all when
  // the setting is off.
  life->SetActive(false);

  // The seeds are fixed and differ between walkers, so they do not all make the same picks in
  // step.
  Walker(life, "WalkerEast", "city_walker_red", Along(true, 4, 22, 3), 0.6f, 21);
  Walker(life, "WalkerNorth", "city_walker_blue", Along(false, 4, 22, 3), 0.55f, 22);
  Walker(life, "WalkerFar", "city_walker_green", Along(true, 14, 30, 4), 0.5f, 23);
  Walker(life, "WalkerSquare", "city_walker_blue",
         {CityLayout::ToWorld(3, -1.5f), CityLayout::ToWorld(-1.5f, 3), CityLayout::ToWorld(3.5f, 3.5f)}, 0.45f, 24);
  Counselor(root, life);

  // On the towers either side of the two front gates, halfway along their walls.
  const float edge = CityLayout::kWalls;
  Pennant(life, -edge / 2, edge);
  Pennant(life, edge / 2, edge);
  Pennant(life, edge, -edge / 2);
  Pennant(life, edge, edge / 2);
  BannerBearer(life, 2.2f, edge - 1.5f);

  auto guard = At("Guard", life, CityLayout::ToWorld(edge - 1.5f, 2.2f));
  Picture(guard, "city_walker_red", {kFigure * 2 / 3, kFigure});
  auto guardAnimator = guard->AddComponent<engine::Animator>();
  {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"active", engine::ParameterType::Trigger}};
    controller->states = {{.name = "Stand"}, {.name = "Salute"}};
    // Stand is left only on the `active` trigger, while the way back has no condition, just its
    // 0.8. The guard therefore always returns by himself.
    controller->transitions = {{"Stand", "Salute", {{"active", engine::ConditionMode::If, 0}}, std::nullopt},
                               {"Salute", "Stand", {}, 0.8f}};
    guardAnimator->SetController(controller);
  }
  guard->AddComponent<SwordAnimationRandomizerCompponent>()->animator = guardAnimator;

  auto chest = At("Chest", life, CityLayout::ToWorld(-2.6f, 2.6f));
  Picture(chest, "city_chest", {0.9f, 0.79f})->EditMaterial().shader = engine::MaterialShader::Mix;
  chest->AddComponent<ChestColorMixer>();

  // The citadel works: its chimney smokes and its windows glow.
  const Vector3 citadel = CityLayout::ToWorld(0, 0);
  // The offsets are added after ToWorld, so they are world units and not grid steps.
  auto smoke = At("CitadelSmoke", life, {citadel.x + 0.7f, citadel.y + 3.6f, citadel.z});
  Picture(smoke, "city_smoke", {0.7f, 0.7f}, CityLayer::Effects);
  auto drift = smoke->AddComponent<SineCurveSC>();
  drift->Speed = 0;
  drift->CurveAxis = {0.15f, 0.25f, 0};
  drift->Frequency = 1.3f;
  drift->Amplitude = 1;
  auto glow = At("CitadelGlow", life, {citadel.x, citadel.y + 1.2f, citadel.z});
  auto glowPicture = Picture(glow, "city_glow", {2.6f, 2.6f}, CityLayer::Effects);
  // Additive drawing brightens the citadel beneath instead of covering it, and the low opacity
  // keeps its walls visible.
  glowPicture->EditMaterial().shader = engine::MaterialShader::Additive;
  glowPicture->EditMaterial().Set("opacity", 0.35f);
  auto pulse = glow->AddComponent<SineRGBMultiplier>();
  pulse->_amp = 0.35f;
  pulse->_freq = 1.5f;
  pulse->_addColor = {0.3f, 0.2f, 0, 0};
  pulse->viewport = root.Viewport;

  // The handle and the callback are captured by copy because `lifeSwitch` ends with Build while
  // the listener may be called later. An empty `on` counts as on, and the handle is tested in case
  // the life is already gone.
  auto apply = [life, on = lifeSwitch.on] {
    if (life) life->SetActive(!on || on());
  };
  if (lifeSwitch.listen) lifeSwitch.listen(root.Existence(), apply);
  // Sets the starting state; without this call the life would stay inactive until the setting next
  // changed.
  apply();
  return life;
}

}  // namespace orbisk
