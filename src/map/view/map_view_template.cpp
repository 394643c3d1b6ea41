/*
 * Owns what the map shows apart from its cells: the camera, grid, border and highlight, and the
 * signals that tell the view of moves, zooms and taps. OnCreated finds these parts in the template
 * or builds them, and SetCellSize then fits them to the map. From there OnLateUpdate compares the
 * camera with the position and zoom of the last frame and raises the signals, while Click turns a
 * tap into a point on the ground. The ground rectangle seen is kept in _viewport, so code here
 * that moves the camera has to reset it before listeners ask for it again.
 */
#include "map/view/map_view_template.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/motion/touch_camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "engine/world/world_raycaster.h"
#include "engine/world/world_sprite.h"
#include "map/controllers/map_grid_shader_component.h"
#include "map/controllers/map_view_march_animation_component.h"
#include "map/controllers/map_view_select_component.h"
#include "map/view/made.h"

namespace orbisk {

namespace {

constexpr float DegToRad = 0.017453292f;
constexpr float AnimatedMoveSeconds = 0.6f;

}  // namespace

void MapViewTemplate::Describe(engine::Members<MapViewTemplate>& members) {
  // The two background lists have no plain member form, so they are read and written as one text
  // with the names separated by spaces.
  members.Property("pitch", &MapViewTemplate::pitch)
      .Property("fieldOfView", &MapViewTemplate::fieldOfView)
      .Property("zoom", &MapViewTemplate::zoom)
      .Property("minZoom", &MapViewTemplate::minZoom)
      .Property("maxZoom", &MapViewTemplate::maxZoom)
      .Property(
          "backgrounds", [](const MapViewTemplate& self) { return NamesText(self._backgrounds); },
          [](MapViewTemplate& self, const std::string& text) { self._backgrounds = NamesOf(text); })
      .Property(
          "tiledBackgrounds", [](const MapViewTemplate& self) { return NamesText(self._tiledBackgrounds); },
          [](MapViewTemplate& self, const std::string& text) { self._tiledBackgrounds = NamesOf(text); });
}

// An unset pitch reads as 0, but writing any value sets it. A written 0 therefore counts as a real
// pitch, while two unset pitches make UpdateAngle leave the camera alone.
void MapCameraAngleComponent::Describe(engine::Members<MapCameraAngleComponent>& members) {
  members
      .Property(
          "pitchAtMinZoom", [](const MapCameraAngleComponent& self) { return self.pitchAtMinZoom.value_or(0.0f); },
          [](MapCameraAngleComponent& self, const float& pitch) { self.pitchAtMinZoom = pitch; })
      .ForCode()
      .Property(
          "pitchAtMaxZoom", [](const MapCameraAngleComponent& self) { return self.pitchAtMaxZoom.value_or(0.0f); },
          [](MapCameraAngleComponent& self, const float& pitch) { self.pitchAtMaxZoom = pitch; })
      .ForCode();
}

float MapCameraAngleComponent::PitchFor(float zoom, float minZoom, float maxZoom) const {
  const float fallback = _camera ? _camera->View().pitch : 0.0f;
  const float near = pitchAtMinZoom.value_or(fallback), far = pitchAtMaxZoom.value_or(fallback);
  const float span = maxZoom - minZoom;
  // The pitch runs in a straight line between the two ends: with 40 at a zoom of 10 and 60 at 30,
  // a zoom of 15 gives t = 0.25 and a pitch of 45. Zooms outside the limits take the nearer end,
  // and equal limits take the first end instead of dividing by zero.
  const float t = span > 0 ? std::clamp((zoom - minZoom) / span, 0.0f, 1.0f) : 0.0f;
  return near + (far - near) * t;
}

void MapCameraAngleComponent::UpdateAngle() {
  if (!_camera || (!pitchAtMinZoom && !pitchAtMaxZoom)) return;
  engine::OrbitView view = _camera->View();
  const float pitch = PitchFor(_camera->Zoom(), _camera->MinZoom(), _camera->MaxZoom());
  // A pitch that is already right is not written back, so calling this repeatedly at one zoom
  // leaves the view untouched.
  if (std::abs(view.pitch - pitch) < 0.0001f) return;
  view.pitch = pitch;
  _camera->SetView(view);
}

// A copy is a new template: it wakes with signals and a camera of its own.
MapViewTemplate::MapViewTemplate(const MapViewTemplate& other)
    : engine::Component(other),
      pitch(other.pitch),
      fieldOfView(other.fieldOfView),
      zoom(other.zoom),
      minZoom(other.minZoom),
      maxZoom(other.maxZoom),
      ground(other.ground),
      _backgrounds(other._backgrounds),
      _tiledBackgrounds(other._tiledBackgrounds) {}

// The inverse of NamesOf as long as no name holds white space: a name "old grass" would come back
// as two.
std::string MapViewTemplate::NamesText(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

std::vector<std::string> MapViewTemplate::NamesOf(const std::string& text) {
  std::vector<std::string> names;
  // Reading by words drops runs of spaces and line ends, so "grass  sand" gives two names and a
  // blank text gives an empty list.
  std::istringstream words(text);
  for (std::string word; words >> word;) names.push_back(word);
  return names;
}

const std::vector<std::string>& MapViewTemplate::BackgroundTemplates() const {
  // The tiled list serves OpenGL ES 2 devices only, and even there an empty one falls back to the
  // ordinary backgrounds.
  const bool tiled = Object().Stage().Device().graphicsDevice == engine::GraphicsDeviceType::OpenGLES2;
  return tiled && !_tiledBackgrounds.empty() ? _tiledBackgrounds : _backgrounds;
}

bool MapViewTemplate::EnableCanvas() const { return _canvas ? _canvas->Enabled() : _canvasEnabled; }

void MapViewTemplate::SetEnableCanvas(bool enabled) {
  // The wish is remembered even without a canvas, and SetCanvas applies it to one that arrives
  // later.
  _canvasEnabled = enabled;
  if (_canvas) _canvas->SetEnabled(enabled);
}

void MapViewTemplate::SetCanvas(const engine::Handle<engine::ui::Canvas>& canvas) {
  _canvas = canvas;
  if (_canvas) _canvas->SetEnabled(_canvasEnabled);
}

void MapViewTemplate::OnCreated() {
  // The lifetime comes first, because the signals and the tap subscription below are bound to it;
  // OnDestroyed ends it.
  _lifetime.emplace(Lifetimes::Define(Lifetime::Eternal(), "MapViewTemplate"));
  const auto& lifetime = _lifetime->Lifetime();
  // Two loops, since one braced list can hold pointers of a single type only: these five signals
  // carry a point, the three below carry nothing.
  for (auto* signal : {&_onStartMove, &_onStopMove, &_onMove, &_onZoom, &_onClick}) signal->emplace(lifetime);
  for (auto* signal : {&_onFadeIn, &_onFadeOut, &_onLateUpdate}) signal->emplace(lifetime);

  // Inactive children are searched too, so a camera that the template keeps switched off is used
  // instead of a second one being added.
  _touchCamera = GetComponentInChildren<engine::TouchCamera>(engine::Inactive::Include);
  if (!_touchCamera) _touchCamera = Object().AddComponent<engine::TouchCamera>();
  engine::OrbitView view;
  view.pitch = pitch;
  view.yaw = 0;
  view.fieldOfView = fieldOfView;
  view.distance = zoom;
  // RaycastGround refuses hits beyond RaycastDistance, so ground that a tap can reach lies well
  // within the far plane.
  view.farPlane = 2 * RaycastDistance;
  _touchCamera->SetZoomLimits(minZoom, maxZoom);
  _touchCamera->SetView(view);
  _touchCamera->SetPlane(engine::PanPlane::Ground);
  _cameraAngle = GetComponentInChildren<MapCameraAngleComponent>(engine::Inactive::Include);
  if (_cameraAngle) _cameraAngle->SetCamera(_touchCamera);

  _gridShader = GetComponentInChildren<MapGridShaderComponent>(engine::Inactive::Include);
  // Without a grid in the template one is made here, disabled and fully transparent. Its size and
  // tiling are left to SetCellSize and PlaceGrid.
  if (!_gridShader) {
    auto gridObject = engine::SceneObject::Create("Grid", ObjectHandle());
    auto sprite = gridObject->AddComponent<engine::WorldSprite>();
    sprite->SetSpriteName(GridSprite);
    sprite->SetFacing(engine::WorldFacing::Ground);
    sprite->SetPivot({0.5f, 0.5f});
    sprite->raycastTarget = false;
    sprite->SetLayer(-15);
    sprite->EditMaterial().Set("tint", engine::Color{1, 1, 1, 0});
    sprite->SetEnabled(false);
    _gridShader = gridObject->AddComponent<MapGridShaderComponent>();
  }
  // A grid brought by the template may have no sprite on its object, so _grid can be null while
  // _gridShader is set; later uses check the one they need.
  _grid = _gridShader->GetComponent<engine::WorldSprite>();
  if (_grid) _gridMaterials = {_grid};

  _target = Object().FindChild("Target");
  if (!_target) _target = engine::SceneObject::Create("Target", ObjectHandle());
  _target->SetActive(false);
  _cameraTarget = engine::SceneObject::Create("CameraTarget", ObjectHandle());
  _select = GetComponent<MapViewSelectComponent>();
  if (_select) {
    // A copy of a woken template brings its highlight along: it takes the copy's pictures.
    if (auto highlight = Object().FindChild("Selection")) {
      _select->SetMaterials(highlight->GetComponents<engine::WorldSprite>());
    }
  } else {
    auto highlight = engine::SceneObject::Create("Selection", ObjectHandle());
    // Lifted a little above the ground plane, at height 0, so that the two do not share one depth.
    highlight->Transform().SetLocalPosition({0, 0.03f, 0});
    auto sprite = highlight->AddComponent<engine::WorldSprite>();
    sprite->SetSpriteName(MapViewSelectComponent::Sprite);
    sprite->SetFacing(engine::WorldFacing::Ground);
    sprite->SetSize({2, 2});
    sprite->SetPivot({0.5f, 0.5f});
    sprite->raycastTarget = false;
    sprite->SetLayer(-4);
    sprite->EditMaterial().Set("tint", engine::Color{1.0f, 0.86f, 0.45f, 1});
    _select = Object().AddComponent<MapViewSelectComponent>();
    _select->SetMaterials({sprite});
  }
  // The starting zoom and position are taken as already seen; otherwise the first OnLateUpdate
  // would report the camera's initial placement as a zoom and a move.
  _lastZoom = _touchCamera->Zoom();
  _lastPosition = CameraPosition();
  _touchCamera->SubscribeTapped(lifetime, [this](Vector2 at) { Click(at); });
}

void MapViewTemplate::Select(Vector3 point, float duration) {
  if (_select) _select->Animate(point, duration);
}

void MapViewTemplate::OnDestroyed() {
  // Ends the tap subscription, whose handler holds a bare `this`.
  if (_lifetime) _lifetime->Terminate();
}

std::optional<engine::Camera> MapViewTemplate::Camera() const {
  if (!_touchCamera) return std::nullopt;
  return _touchCamera->Camera();
}

bool MapViewTemplate::EnableCamera() const { return _touchCamera && _touchCamera->Enabled(); }
void MapViewTemplate::SetEnableCamera(bool enabled) {
  if (_touchCamera) _touchCamera->SetEnabled(enabled);
}
// Locking differs from disabling: it stops the camera's input only, while SetEnableCamera switches
// the component itself. Without a camera both getters answer false.
bool MapViewTemplate::LockCamera() const { return _touchCamera && !_touchCamera->InputEnabled(); }
void MapViewTemplate::SetLockCamera(bool locked) {
  if (_touchCamera) _touchCamera->SetInputEnabled(!locked);
}
// Before OnCreated has found a camera, these three answer with the template's own settings, which
// are the values that the camera is then given.
float MapViewTemplate::MinZoom() const { return _touchCamera ? _touchCamera->MinZoom() : minZoom; }
float MapViewTemplate::MaxZoom() const { return _touchCamera ? _touchCamera->MaxZoom() : maxZoom; }
float MapViewTemplate::Zoom() const { return _touchCamera ? _touchCamera->Zoom() : zoom; }
void MapViewTemplate::SetZoom(float value) {
  if (_touchCamera) _touchCamera->SetZoom(value);
}

// Gives the ground point that the camera looks at, not the one below it, as x and minus the world
// z, so the second value grows as z falls. At a height of 10, a pitch of 60 and z = -50, the tilt
// is 30 degrees, the shift 10 * tan 30 = 5.77 and the result 44.23. Without a field of view the
// shift is left out.
Vector2 MapViewTemplate::CameraPosition() const {
  if (!_touchCamera) return {};
  const Vector3 p = FromEngine(_touchCamera->Position());
  if (!_touchCamera->View().fieldOfView) return {p.x, -p.z};
  const float tilt = std::abs(90 - _touchCamera->View().pitch) * DegToRad;
  return {p.x, -p.z - p.y * std::tan(tilt)};
}

// The way back from CameraPosition, but in world z: for a ground point at z = -44.23, with the
// camera 10 high at a pitch of 60, it gives z = -50 at height 10.
Vector3 MapViewTemplate::GetCameraView(Vector3 point) const {
  const float h = _touchCamera ? FromEngine(_touchCamera->Position()).y : 0;
  float z = point.z;
  if (_touchCamera && _touchCamera->View().fieldOfView) {
    z -= h * std::tan(std::abs(90 - _touchCamera->View().pitch) * DegToRad);
  }
  return {point.x, h, z};
}

std::optional<Vector3> MapViewTemplate::RaycastGround(const engine::Ray& ray) const {
  const auto hit = engine::Camera::HitGround(ray);
  if (!hit) return std::nullopt;
  // The distance is measured before the hit is converted, while it and the ray's origin are still
  // in the engine's coordinates.
  const Vector3 d = *hit - ray.origin;
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > RaycastDistance) return std::nullopt;
  const Vector3 point = FromEngine(*hit);
  // `ground` is laid out with y running against z, so a hit at z = -50 is tested as y = 50. Hits
  // on the rectangle's edges count as inside.
  const Vector2 plane{point.x, -point.z};
  if (plane.x < ground.x || plane.x > ground.Right() || plane.y < ground.y || plane.y > ground.Top()) {
    return std::nullopt;
  }
  return point;
}

std::optional<Vector3> MapViewTemplate::TryGetWorldPositionByCameraPixel(Vector2 pixel) const {
  const auto camera = Camera();
  if (!camera) return std::nullopt;
  return RaycastGround(camera->ScreenRay(pixel));
}

Vector3 MapViewTemplate::CameraCenterView() const {
  const auto camera = Camera();
  if (!camera) return {};
  const Vector2 size = camera->Viewport();
  // When the middle of the screen meets no ground, the answer is the origin, which is also a
  // corner of the map, so callers cannot tell the two apart.
  return TryGetWorldPositionByCameraPixel({size.x * 0.5f, size.y * 0.5f}).value_or(Vector3{});
}

bool MapViewTemplate::InViewport(Vector3 point, const engine::Camera& camera) const {
  const auto screen = camera.WorldToScreen(ToEngine(point));
  if (!screen) return false;
  const Vector2 size = camera.Viewport();
  const float x = screen->x / size.x, y = screen->y / size.y;
  // The screen's edges count as inside. The test on z drops points behind the camera, whose x and
  // y could otherwise fall on the screen.
  return x >= 0 && x <= 1 && y >= 0 && y <= 1 && screen->z > 0;
}

WorldViewport MapViewTemplate::GetWorldViewport() {
  if (_viewport) return *_viewport;
  const auto seen = GroundUnderCorners();
  // A failed attempt is not kept, so the next call tries again; only a full rectangle is cached.
  if (!seen) return WorldViewport::Empty();
  _viewport = *seen;
  return *_viewport;
}

std::optional<WorldViewport> MapViewTemplate::GroundUnderCorners() const {
  const auto camera = Camera();
  if (!camera) return std::nullopt;
  const Vector2 size = camera->Viewport();
  const auto corner = [&](float u, float v) { return RaycastGround(camera->ScreenRay({u * size.x, v * size.y})); };
  const auto tl = corner(0, 1), tr = corner(1, 1), bl = corner(0, 0), br = corner(1, 0);
  // One corner that looks past the horizon, too far or outside `ground` is enough to give no
  // rectangle at all, so the four points are complete whenever there is a value.
  if (!tl || !tr || !bl || !br) return std::nullopt;
  return WorldViewport{*tl, *tr, *bl, *br};
}

void MapViewTemplate::SetCellSize(MapSize size, float cellSize) {
  const float width = static_cast<float>(size.Width), height = static_cast<float>(size.Height);
  // Columns lie half a cell apart and rows a whole one: 512 columns and 1024 rows at a cell size
  // of 2 span 512 by 2048 units.
  if (_touchCamera) _touchCamera->SetBounds(Rect{0, 0, width * cellSize * 0.5f, height * cellSize});
  const auto bounds = _touchCamera ? _touchCamera->Bounds() : std::nullopt;
  const float bx = bounds ? bounds->x : 0, by = bounds ? bounds->y : 0;
  // The number of grid pictures: one per two columns and one per row, plus what an offset of the
  // bounds adds on both sides. With bounds starting at 0, a map of 512 by 1024 gives a = 256 and b
  // = 1024.
  const float a = (width + 2 * std::abs(bx)) * 0.5f, b = height + 2 * std::abs(by);
  for (const auto& target : {_grid ? _grid->ObjectHandle() : engine::Handle<engine::SceneObject>{}, _background}) {
    if (!target) continue;
    auto& transform = target->Transform();
    transform.SetLocalScale({a * cellSize, b * cellSize, 1});
    // The middle of the map, with z negative because the map extends from 0 towards -height *
    // cellSize. The height above the ground stays as it was.
    transform.SetLocalPosition(
        {width * 0.5f * cellSize * 0.5f, transform.LocalPosition().y, -height * cellSize * 0.5f});
  }
  if (_grid) {
    _grid->SetSize({a * cellSize, b * cellSize});
    _grid->EditMaterial().Set("tiling", Vector2{a, b});
  }
  SetBorder(width * cellSize * 0.5f, height * cellSize);
  // The new bounds may have shifted the camera, so the rectangle seen before no longer counts.
  _viewport.reset();
}

// The kingdom's rim: the ground beyond it dimmed, and a line along it.
void MapViewTemplate::SetBorder(float width, float depth) {
  constexpr float margin = 100, line = 0.35f;
  struct Piece {
    Vector3 at;
    Vector2 size;
    bool edge;
  };
  // The side strips run a margin past both ends of the map and fill the corners; the other two are
  // only as wide as the map. So no two strips overlap, which would show as a darker patch since
  // they are translucent. With a width of 512 the left strip covers x from -100 to 0. The edge
  // lines along x are longer by one line width, 0.175 at each end, to close the corners.
  const Piece pieces[] = {
      {{-margin / 2, 0, -depth / 2}, {margin, depth + 2 * margin}, false},
      {{width + margin / 2, 0, -depth / 2}, {margin, depth + 2 * margin}, false},
      {{width / 2, 0, margin / 2}, {width, margin}, false},
      {{width / 2, 0, -depth - margin / 2}, {width, margin}, false},
      {{0, 0, -depth / 2}, {line, depth}, true},
      {{width, 0, -depth / 2}, {line, depth}, true},
      {{width / 2, 0, 0}, {width + line, line}, true},
      {{width / 2, 0, -depth}, {width + line, line}, true},
  };
  // The sprites are made once; a later call with another map size only moves and resizes them.
  if (_border.empty()) {
    auto border = engine::SceneObject::Create("Border", ObjectHandle());
    for (const Piece& piece : pieces) {
      auto sprite =
          engine::SceneObject::Create(piece.edge ? "Edge" : "Beyond", border)->AddComponent<engine::WorldSprite>();
      sprite->SetSpriteName("map_line");
      sprite->SetFacing(engine::WorldFacing::Ground);
      sprite->SetPivot({0.5f, 0.5f});
      sprite->raycastTarget = false;
      sprite->SetLayer(piece.edge ? -8 : -9);
      sprite->EditMaterial().Set(
          "tint", piece.edge ? engine::Color{0.89f, 0.83f, 0.66f, 1} : engine::Color{0.08f, 0.09f, 0.12f, 1});
      sprite->EditMaterial().Set("opacity", piece.edge ? 0.85f : 0.45f);
      _border.push_back(sprite);
    }
  }
  // Sprites and pieces are matched by index, so `_border` has to keep the order in which it was
  // filled.
  for (std::size_t i = 0; i < _border.size(); ++i) {
    if (!_border[i]) continue;
    _border[i]->Transform().SetLocalPosition(pieces[i].at);
    _border[i]->SetSize(pieces[i].size);
  }
}

void MapViewTemplate::MoveTo(Vector3 point) { MoveTo(point, AnimatedMoveSeconds); }

void MapViewTemplate::MoveTo(Vector3 point, float time) {
  _viewport.reset();
  if (_touchCamera) _touchCamera->MoveTo(ToEngine({point.x, 0, point.z}), time);
}

void MapViewTemplate::MoveToImmediately(Vector3 point) {
  _viewport.reset();
  if (!_touchCamera) return;
  _touchCamera->MoveToImmediately(ToEngine({point.x, 0, point.z}));
  // The pitch goes into CameraPosition, so it must be settled before the position is recorded.
  if (_cameraAngle) _cameraAngle->UpdateAngle();
  // With the jump recorded as the last position, OnLateUpdate sees no move and raises no signals
  // for it; AnnounceJump is there to tell the listeners.
  _lastPosition = CameraPosition();
}

void MapViewTemplate::AnnounceJump() {
  // Before OnCreated there is no signal to raise, so the call does nothing.
  if (!_onMove) return;
  _viewport.reset();
  const Vector2 at = CameraPosition();
  _onMove->Fire({at.x, 0, at.y});
  Made(_onStopMove).Fire({at.x, 0, at.y});
}

void MapViewTemplate::Click(Vector2 screen) {
  if (const auto camera = Camera()) {
    // Figures are asked before the ground, and the return keeps one tap from raising two clicks.
    if (const auto home = FigureHome(*camera, screen)) {
      Made(_onClick).Fire({home->x, 0, home->z});
      return;
    }
  }
  if (const auto hit = TryGetWorldPositionByCameraPixel(screen)) Made(_onClick).Fire({hit->x, 0, hit->z});
}

// A figure stands up from its cell, so what it shows above its foot is drawn over the cells behind: a tap there is a
// tap on the figure's own cell. A monster wanders around its cell, so any part of its figure stands for the cell it
// was placed on. Below its foot, a figure's picture lies over its own cell and those in front, as the ground does.
std::optional<Vector3> MapViewTemplate::FigureHome(const engine::Camera& camera, Vector2 screen) const {
  const auto monster = engine::WorldRaycaster::FrontMost(Stage(), camera, screen, [](const engine::WorldSprite& s) {
    return static_cast<bool>(s.Object().GetComponentInParent<MapViewMonsterAnimationComponent>());
  });
  if (monster) {
    // A monster without a home falls through to the general test below, which may still find it as
    // a figure.
    if (const auto home = monster->Object().GetComponentInParent<MapViewMonsterAnimationComponent>()->Home())
      return home;
  }
  // SetFigures names the parent of the cells' objects; until then taps go to the ground.
  if (!_figures) return std::nullopt;
  const auto figure = engine::WorldRaycaster::FrontMost(Stage(), camera, screen, [&](const engine::WorldSprite& s) {
    if (s.Facing() == engine::WorldFacing::Ground) return false;
    const auto root = FigureRoot(s.Object());
    if (!root) return false;
    const Vector3 foot = root->Transform().WorldPosition();
    // Projecting the foot and a point one unit above it gives the direction in which the figure
    // stands on the screen, whichever way the screen's y runs.
    const auto base = camera.WorldToScreen(foot), up = camera.WorldToScreen(foot + Vector3{0, 1, 0});
    if (!base || !up) return false;
    const Vector2 upward{up->x - base->x, up->y - base->y}, tapped{screen.x - base->x, screen.y - base->y};
    // Positive when the tap lies on the upper side of the foot. With the foot at (400, 300) and
    // the point above it at (400, 340), a tap at (420, 330) gives 40 * 30 = 1200 and counts; one
    // at (420, 290) gives -400 and is left to the ground.
    return upward.x * tapped.x + upward.y * tapped.y > 0;
  });
  if (!figure) return std::nullopt;
  const auto root = FigureRoot(figure->Object());
  if (!root) return std::nullopt;
  return root->Transform().LocalPosition();
}

// The instance right under the parent of the cells' objects that holds `object`; none for anything else on the map.
engine::Handle<engine::SceneObject> MapViewTemplate::FigureRoot(const engine::SceneObject& object) const {
  for (const engine::SceneObject* at = &object;;) {
    // The climb looks at the parent first, so `_figures` itself is not taken for a figure: it runs
    // on to the top and yields none.
    const auto parent = at->Parent();
    if (!parent) return {};
    if (parent.Get() == _figures.Get()) return engine::HandleOf(const_cast<engine::SceneObject&>(*at));
    at = parent.Get();
  }
}

void MapViewTemplate::FadeIn() {
  // OnLateUpdate calls this in every frame of a move, so the check keeps the fade and its signal
  // to one per change.
  if (!_gridShader || _gridShader->IsFadeIn()) return;
  _gridShader->FadeIn();
  Made(_onFadeIn).Fire();
}

void MapViewTemplate::FadeOut() {
  if (!_gridShader || !_gridShader->IsFadeIn()) return;
  _gridShader->FadeOut();
  Made(_onFadeOut).Fire();
}

void MapViewTemplate::OnLateUpdate() {
  if (!_touchCamera) return;
  // The target follows the ground under the middle of the screen, also in frames without a move.
  if (_cameraTarget) _cameraTarget->Transform().SetLocalPosition(CameraCenterView());
  const Vector2 position = CameraPosition();
  const float currentZoom = _touchCamera->Zoom();
  const std::int64_t frame = Stage().Clock().FrameCount();
  // A zoom alone is no move: it raises the zoom signal and keeps the viewport seen; what follows the zoom listens to
  // that signal.
  if (std::abs(currentZoom - _lastZoom) > 0.0001f) {
    _lastZoom = currentZoom;
    Made(_onZoom).Fire({});
  }
  if (position.x != _lastPosition.x || position.y != _lastPosition.y) {
    // A move starts when the frame before had none. With the camera moving in frames 10 and 11,
    // frame 10 raises the start with the position left behind, frame 11 sees 10 < 10 fail and
    // raises only a move, and frame 12 raises the stop below. A pause of a single frame thus ends
    // one move and starts another.
    if (_lastMoveFrame < frame - 1) {
      Made(_onStartMove).Fire({_lastPosition.x, 0, _lastPosition.y});
      _moving = true;
    }
    _lastMoveFrame = frame;
    _lastPosition = position;
    // Dropped before the signal, so that a listener asking for the viewport gets the one at the
    // new position.
    _viewport.reset();
    Made(_onMove).Fire({position.x, 0, position.y});
    FadeIn();
  } else if (frame == _lastMoveFrame + 1) {
    _viewport.reset();
    Made(_onMove).Fire({_lastPosition.x, 0, _lastPosition.y});
    Made(_onStopMove).Fire({_lastPosition.x, 0, _lastPosition.y});
    _moving = false;
  }
  // A finger that rests on the screen keeps the grid visible: it fades only once the move has
  // stopped and neither a drag nor a pinch is going on.
  if (!_moving && _gridShader && _gridShader->IsFadeIn() && !_touchCamera->IsDragging() &&
      !_touchCamera->IsPinching()) {
    FadeOut();
  }
  PlaceGrid();
  // Raised last, so its listeners find this frame's position, zoom and grid in place.
  Made(_onLateUpdate).Fire();
}

// The grid covers the whole map in its settings, but is drawn only over a window around the ground under the
// view, one picture per two columns and one row, laid so that its diamonds fall on the cells. The window stays where
// it lies for as long as it holds the ground seen with a picture to spare: each move cuts its thousands of pictures
// and queues them afresh, and laid around the view's middle it moved by a picture every few frames of a pan. Wherever
// it lies, its pictures fall on the same places of the ground. The ground seen is taken as the camera stands, since
// the viewport kept for the cells stays through a zoom that widens it.
void MapViewTemplate::PlaceGrid() {
  if (!_grid || !_grid->Enabled()) return;
  constexpr float width = 96, depth = 144;
  // Pictures of 2 by 2 units, 48 across and 72 deep, the same scale as SetCellSize gives at a cell
  // size of 2.
  const Vector2 tiling{width / 2, depth / 2};
  // Right after SetCellSize the sprite spans the whole map, so this test fails and the window is
  // laid anew.
  if (_grid->Size() == Vector2{width, depth} && _grid->GetMaterial().Tiling() == tiling) {
    const Vector3 at = _grid->Transform().LocalPosition();
    constexpr float spare = 2;
    const auto holds = [&](Vector3 corner) {
      // The limits are 46 and 70 units from the window's middle, one picture short of its edges.
      return std::abs(corner.x - at.x) <= width / 2 - spare && std::abs(corner.z - at.z) <= depth / 2 - spare;
    };
    const auto seen = GroundUnderCorners();
    if (seen && holds(seen->TopLeft) && holds(seen->TopRight) && holds(seen->BottomLeft) && holds(seen->BottomRight))
      return;
  }
  const Vector3 centre = CameraCenterView();
  // The left edge lands on an odd number and the top on an even one, so the window shifts by whole
  // pictures. A centre at x = 100.7 and z = -200.3 gives left = 51 and top = -130, and so a window
  // centred on (99, -202). Rounding has to go down, not towards zero, or the negative z values
  // would snap the other way.
  const float left = std::floor((centre.x - width / 2 + 1) / 2) * 2 - 1;
  const float top = std::floor((centre.z + depth / 2) / 2) * 2;
  _grid->Transform().SetLocalPosition({left + width / 2, _grid->Transform().LocalPosition().y, top - depth / 2});
  _grid->SetSize({width, depth});
  // Written only when it differs: a material edited marks the sprite for the world's list to read again.
  if (!(_grid->GetMaterial().Tiling() == tiling)) _grid->EditMaterial().Set("tiling", tiling);
}

#define MAP_VIEW_TEMPLATE_SUBSCRIBE(Name, signal, Handler)                               \
  void MapViewTemplate::Name(const Lifetime& lifetime, std::function<Handler> handler) { \
    Made(signal).Subscribe(lifetime, std::move(handler));                                \
  }
// The start, stop and move handlers get CameraPosition's pair in x and z, so their z is minus the
// world's, while a click carries the world z itself. The zoom signal brings an empty point; its
// listeners have to read Zoom().
MAP_VIEW_TEMPLATE_SUBSCRIBE(SubscribeOnStartMove, _onStartMove, void(const Vector3&))
MAP_VIEW_TEMPLATE_SUBSCRIBE(SubscribeOnStopMove, _onStopMove, void(const Vector3&))
MAP_VIEW_TEMPLATE_SUBSCRIBE(SubscribeOnMove, _onMove, void(const Vector3&))
MAP_VIEW_TEMPLATE_SUBSCRIBE(SubscribeOnZoom, _onZoom, void(const Vector3&))
MAP_VIEW_TEMPLATE_SUBSCRIBE(SubscribeOnClick, _onClick, void(const Vector3&))
MAP_VIEW_TEMPLATE_SUBSCRIBE(SubscribeOnFadeIn, _onFadeIn, void())
MAP_VIEW_TEMPLATE_SUBSCRIBE(SubscribeOnFadeOut, _onFadeOut, void())
MAP_VIEW_TEMPLATE_SUBSCRIBE(SubscribeOnLateUpdate, _onLateUpdate, void())
#undef MAP_VIEW_TEMPLATE_SUBSCRIBE

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapViewTemplate)
ORBISK_REGISTER_COMPONENT(orbisk::MapCameraAngleComponent)
