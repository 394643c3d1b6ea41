// The views of a march on the map: the figure that walks from its origin to its target (MapViewMarch, with the
// MapViewMarchTemplate component of its template), the dotted line of arrows between the two (MapViewMarchLine)
// and the marker that travels along the march's middle (MapViewMarchCenter). MapViewMarchContainer fills the three
// from one march with one progress provider, and is what the march controller pools.
//
// The figure and the marker interpolate between the ends of the path every frame by the march's progress, and ask
// for the next frame while the march is under way. The line shows only the stretch inside the camera's view (grown
// by three cells), recomputed only when that rectangle changes; its arrows come from the line template's pool and go
// back under "Pool". Each line lies at its own small height above the ground, by its colour, so that crossing lines
// do not fight for the same depth.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/map_viewport.h"
#include "map/view/map_view_cell_base.h"
#include "protocol/messages.h"
#include "state/map/map_kinds.h"
#include "state/map/march_progress_provider.h"

namespace orbisk {

namespace engine {
class Animator;
class WorldSprite;
}  // namespace engine
namespace assets {
class AsyncAudioSource;
class AudioManager;
}  // namespace assets

enum class Axis3 : std::int32_t { X = 1, Y = 2, Z = 4 };

// The rotation by `degrees` about one axis; none for any other axis value.
engine::Quaternion AxisRotation(Axis3 axis, float degrees);

// On the root of a march figure's or centre marker's template.
class MapViewMarchTemplate : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewMarchTemplate>& members);

  // The movable root's local position follows the progress from origin to target (locked axes keep theirs).
  void Set(Vector3 origin, Vector3 target, const IMarchProgressProvider* progress);
  void StartFight();
  void StopFight();
  void KillAudio(bool fade);
  void Dispose();
  // The sounds play through `audio`, heard from `listener`; none plays without them.
  void SetAudio(assets::AudioManager* audio, engine::Handle<engine::SceneObject> listener);
  void ClearProgress() noexcept { _progress = nullptr; }
  bool PlaysSound() const noexcept { return static_cast<bool>(_sound); }
  const IMarchProgressProvider* Progress() const noexcept { return _progress; }

  // The figure's own object when none is given.
  engine::Handle<engine::SceneObject> MovableRoot;
  engine::SceneObject& Movable() const {
    return MovableRoot ? *MovableRoot : const_cast<engine::SceneObject&>(Object());
  }
  bool Rotate = true;
  Axis3 Axis = Axis3::Y;
  bool LockX = false, LockY = false, LockZ = false;
  std::vector<engine::Handle<engine::Animator>> Animators;
  std::string AttackTrigger, WalkTrigger;

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  void Play(std::int32_t audioId);

  Vector3 _origin{}, _target{};
  const IMarchProgressProvider* _progress = nullptr;
  assets::AudioManager* _audio = nullptr;
  engine::Handle<engine::SceneObject> _listener;
  engine::Handle<assets::AsyncAudioSource> _sound;
};

// Turns an object `yaw` degrees about the vertical axis, and the ground pictures of its subtree with it (ground
// pictures do not follow their object's turn; unturned they point up the screen, towards the map's north).
void FaceGround(engine::SceneObject& object, float yaw);
// The turn that a ground picture takes for an object turned `yaw` degrees.
inline float GroundTurn(float yaw) { return -yaw - 180; }

// On the root of an arrow of a march line: ground pictures do not follow their object's turn, so it turns them.
class MapMarchLineTemplate : public engine::Component {
 public:
  static void Describe(engine::Members<MapMarchLineTemplate>&) {}
  // The arrow's local rotation becomes `yaw` degrees about the vertical axis, and its pictures point that way.
  void Face(float yaw);
  // Shows or hides the arrow's pictures. An arrow out of sight stays live with its pictures off: switching a few
  // sprites costs less than taking the arrow out of the live tree and back, which walks it and counts a tree change.
  void Show(bool shown);

 protected:
  void OnCreated() override;

 private:
  std::vector<engine::Handle<engine::WorldSprite>> _sprites;
};

// A view that travels with a march: it hangs under the marches' transform and its template is laid along the
// march's path from its origin to its target, at the march's progress.
class MapViewMarchPiece : public MapViewCellBase {
 public:
  MapPoint From, To;
  Ref<MarchId> Id;

 protected:
  // Takes the march's cells, its id and its progress; the caller then loads its own template.
  void Follow(MapViewContext& context, const MarchVisualData& data, const MarchProgressProvider& progress);
  engine::Handle<engine::SceneObject> ParentTransform() const override;
  // Lays the template along the path; false when there is no template to lay.
  bool PlaceTemplate();

  const MarchProgressProvider* _progress = nullptr;
  engine::Handle<MapViewMarchTemplate> _template;
};

class MapViewMarch final : public MapViewMarchPiece {
 public:
  MapViewMarch& SetContent(MapViewContext& context, const MarchVisualData& data, const MarchProgressProvider& progress);
  void StartFight(MapPoint origin, MapPoint target);
  void ReleaseView() override;
  void OnDispose() override;

  bool Fighting() const noexcept { return _fight; }
  const engine::Handle<MapViewMarchTemplate>& Template() const noexcept { return _template; }

 protected:
  void OnSetView() override;
  void OnSetPosition(Vector3 localPosition, engine::Quaternion localRotation, Vector3 localScale) override;

 private:
  void UpdateFight();

  bool _fight = false;
  MapPoint _fightFrom, _fightTo;
};

class MapViewMarchCenter final : public MapViewMarchPiece {
 public:
  MapViewMarchCenter& SetContent(MapViewContext& context, const MarchVisualData& data,
                                 const MarchProgressProvider& progress);
  void OnDispose() override;

 protected:
  void OnSetView() override;
  void OnSetPosition(Vector3 localPosition, engine::Quaternion localRotation, Vector3 localScale) override;
};

class MapViewMarchLine {
 public:
  static constexpr double Size = 0.325;
  static constexpr float Speed = 1.0f;

  MapViewMarchLine& SetContent(MapViewContext& context, const MarchVisualData& march);
  void Dispose();
  void UpdateLine();
  void ClearArrows();

  // The base of the line's height by its colour and owner; the line lies between it and 0.02 above.
  static float BaseHeight(std::int32_t color, bool own);
  float HeightOffset() const noexcept { return _height; }
  // The arrows shown, from the line's end back.
  std::vector<engine::Handle<engine::SceneObject>> Arrows() const;

 private:
  // An arrow and the face it turns and shows by, found once when it is made.
  struct Arrow {
    engine::Handle<engine::SceneObject> object;
    engine::Handle<MapMarchLineTemplate> face;
  };
  void TemplateLoaded();
  // The top arrow (or the one at `at`) goes out of sight: kept in place, its pictures off, for when the line grows
  // again.
  void Hide();
  void Hide(std::vector<Arrow>::iterator at);
  static void ShowArrow(const Arrow& arrow, bool shown);
  // Every arrow, shown or kept, goes back to the line template's pool.
  void GiveBackAll();
  MapViewport VisibleCells() const;

  MapViewContext* _context = nullptr;
  std::optional<LifetimeDefinition> _lifetime;
  std::vector<Arrow> _arrows;
  // Arrows out of sight: the visible stretch changes with nearly every move of the view, and keeping them where they
  // are costs nothing, while a trip through the pool moves them in and out of the live tree.
  std::vector<Arrow> _hidden;
  Vector3 _origin{}, _target{};
  float _height = 0;
  MapViewport _viewport;
  assets::ResourceResult* _result = nullptr;
  // The stretch of the line the shown arrows were last placed along: the same stretch again needs no placing.
  struct Stretch {
    std::int64_t count = 0, first = 0, last = 0;
    Vector3 origin{}, target{};
    float height = 0;
    bool operator==(const Stretch&) const = default;
    // Along the same line, at the same height, in the same steps.
    bool SameLine(const Stretch& other) const {
      return count == other.count && origin == other.origin && target == other.target && height == other.height;
    }
  };
  std::optional<Stretch> _placed;
};

class MapViewMarchContainer {
 public:
  MapViewMarchContainer() = default;
  MapViewMarchContainer(const MapViewMarchContainer&) = delete;
  MapViewMarchContainer& operator=(const MapViewMarchContainer&) = delete;

  MapViewMarchContainer& SetContent(MapViewContext& context, const Ref<MarchVisualData>& march);
  // Whether the views already show `march`: a record equal to the one shown in every field they read, standing in
  // the same relation to the player (whose it is, whether it leaves or heads for the city) as when they were set.
  bool Shows(MapViewContext& context, const MarchVisualData& march) const;
  // Takes such a record in place of the one shown; the views stay as they are, the line at its height.
  void Retake(const Ref<MarchVisualData>& march) { _data = march; }
  void Dispose();
  void StartFight(MapPoint origin, MapPoint target) { _march.StartFight(origin, target); }

  const Ref<MarchVisualData>& March() const noexcept { return _data; }
  orbisk::MarchKind MarchKind() const noexcept { return _kind; }
  const MarchProgressProvider& Progress() const noexcept { return _progress; }
  const MapViewMarch& Figure() const noexcept { return _march; }
  const MapViewMarchLine& Line() const noexcept { return _line; }
  const MapViewMarchCenter& Center() const noexcept { return _center; }

 private:
  MarchProgressProvider _progress;
  MapViewMarch _march;
  MapViewMarchLine _line;
  MapViewMarchCenter _center;
  Ref<MarchVisualData> _data;
  orbisk::MarchKind _kind = orbisk::MarchKind::ArmyMarch;
  MapMarchOwnerType _owner = MapMarchOwnerType::None;
  MarchMoveType _move = MarchMoveType::Move;
};

}  // namespace orbisk
