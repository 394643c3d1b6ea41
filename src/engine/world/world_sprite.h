// WorldSprite: a textured quad of the world at its object's world position, which is where its pivot sits.
//
// Facing decides the quad's plane: Ground lies on the ground (y up; the picture's top towards -z), Billboard faces
// the camera, Upright stands in the plane z = const (the city's flat picture, x right and y up). Rotation turns the
// quad about its plane's normal (degrees, counter-clockwise as seen from the front, or from above on the ground):
// march lines are ground quads stretched along their length and turned to their heading. The object's own rotation
// and scale are not applied; size is in world units.
//
// The world draw pass sorts sprites by layer, then order within it, then the height of their position on the screen,
// top first, so that what stands lower (nearer, under a camera that looks down) covers what stands higher; ties keep
// the order in which the scenes hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/world/material.h"

namespace orbisk::engine {

enum class WorldFacing { Ground, Billboard, Upright };
ORBISK_ENUM_NAMES(WorldFacing, Ground, Billboard, Upright)

// A quad's turn about its plane's normal, as its cosine and sine: worked out once for a rotation that stays the same,
// since they cost more than the rest of the corners.
struct QuadTurn {
  float cos = 1, sin = 0;
  bool turned = false;  // false for no turn (0, or a rotation that is not finite)

  static QuadTurn Of(float degrees);
};

class WorldContext;

class WorldSprite : public Component {
 public:
  WorldSprite() { JoinRoster(Roster::WorldSprites); }
  static void Describe(Members<WorldSprite>& members);

  // The picture by name, looked up through the stage's world context when next drawn or hit.
  const std::string& SpriteName() const { return _spriteName; }
  void SetSpriteName(std::string name);
  // A picture given directly; the name is cleared.
  void SetSprite(Sprite sprite);
  // The picture to draw: the given one, or the named one as the context resolves it; null when there is none.
  const Sprite* Picture();
  // The same, through the stage's world context found already: what the world's drawing asks for every sprite.
  const Sprite* Picture(WorldContext& context);
  // The turn of `rotation`, worked out again only when the rotation has changed.
  const QuadTurn& Turn();

  // What drawing reads, each setter marking the sprite for the world's draw list when the value really changes.
  Vector2 Size() const noexcept { return _size; }
  void SetSize(Vector2 size);
  // 0..1 of the size: the point of the picture that sits at the object's position (the foot by default).
  Vector2 Pivot() const noexcept { return _pivot; }
  void SetPivot(Vector2 pivot);
  WorldFacing Facing() const noexcept { return _facing; }
  void SetFacing(WorldFacing facing);
  float Rotation() const noexcept { return _rotation; }
  void SetRotation(float rotation);
  int Layer() const noexcept { return _layer; }
  void SetLayer(int layer);
  int Order() const noexcept { return _order; }
  void SetOrder(int order);
  const engine::Material& GetMaterial() const noexcept { return _material; }
  void SetMaterial(const engine::Material& material);
  // The material to change in place: marks the sprite, whether or not the caller then changes anything. Hold the
  // reference no longer than the call that changes it.
  engine::Material& EditMaterial();

  // False: taps go through it to what lies behind. Only the raycaster reads it, from the sprite itself.
  bool raycastTarget = true;

 private:
  friend struct WorldListAccess;

  // Something the world's draw list keeps of this sprite changed: it refreshes the sprite's entry when next made.
  void MarkDrawn();
  template <class T>
  void SetDrawn(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkDrawn();
  }

  Vector2 _size{1, 1};
  Vector2 _pivot{0.5f, 0};
  WorldFacing _facing = WorldFacing::Upright;
  float _rotation = 0;
  int _layer = 0;
  int _order = 0;
  engine::Material _material;
  std::string _spriteName;
  std::optional<Sprite> _sprite;
  uint64_t _resolvedFor = 0;  // the context's sprite generation the named picture was looked up in
  float _turnFor = 0;         // the rotation _turn is for
  QuadTurn _turn;
  // The draw list's entry for it (an index the list checks), and whether a mark waits for the list. A copy of the
  // sprite has neither.
  struct ListPlace {
    uint32_t slot = UINT32_MAX;
    bool marked = false;
    ListPlace() = default;
    ListPlace(const ListPlace&) noexcept {}
    ListPlace& operator=(const ListPlace&) noexcept { return *this; }
  };
  ListPlace _listPlace;
};

}  // namespace orbisk::engine
