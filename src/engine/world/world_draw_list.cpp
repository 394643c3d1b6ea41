#include "engine/world/world_draw_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "core/log.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/skeleton.h"
#include "engine/scene/component_calls.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/world/world_context.h"
#include "engine/world/world_geometry.h"
#include "engine/world/world_pieces.h"
#include "engine/world/world_sprite.h"

namespace orbisk::engine {
namespace {

// The camera's WorldToScreen, its matrix read once for the whole list: the same arithmetic, so the same answers.
class Projector {
 public:
  explicit Projector(const Camera& camera)
      : _viewProjection(glm::make_mat4(camera.ViewProjection().data())), _viewport(camera.Viewport()) {}

  std::optional<Vector3> operator()(Vector3 world) const {
    glm::vec4 clip = _viewProjection * glm::vec4{world.x, world.y, world.z, 1};
    if (clip.w <= 1e-6f) return std::nullopt;
    glm::vec3 ndc = glm::vec3{clip} / clip.w;
    return Vector3{(ndc.x + 1) / 2 * _viewport.x, (ndc.y + 1) / 2 * _viewport.y, (ndc.z + 1) / 2};
  }
  Vector2 Viewport() const { return _viewport; }

 private:
  glm::mat4 _viewProjection;
  Vector2 _viewport;
};

float ScreenHeight(const Projector& camera, Vector3 point) {
  auto screen = camera(point);
  return screen ? screen->y : -std::numeric_limits<float>::infinity();
}

// Whether any part of the quad may show: its screen box meets the viewport. A quad reaching behind the camera is
// kept unless all of it is behind. A corner in front of the camera and on the screen settles it at once, since the
// box holds that corner whatever the others give: most quads that show are known by their first corner.
bool Visible(const Projector& camera, const std::array<Vector3, 4>& corners) {
  Vector2 viewport = camera.Viewport();
  float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
  int behind = 0;
  for (const Vector3& corner : corners) {
    auto p = camera(corner);
    if (!p) {
      ++behind;
      continue;
    }
    if (p->x >= 0 && p->x <= viewport.x && p->y >= 0 && p->y <= viewport.y) return true;
    minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
    minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
  }
  if (behind == 4) return false;
  if (behind > 0) return true;
  return maxX >= 0 && minX <= viewport.x && maxY >= 0 && minY <= viewport.y;
}

// The view's four sides as planes of the world, and the eye's plane: a point p lies inside a side while
// Dot(linear, p) + constant >= 0, and in front of the eye while the same for the eye's plane exceeds what Visible
// calls behind. Each is a sum of rows of the camera's matrix (the clip's w with or less its x or y), so a screen box
// wholly past one side of the viewport is a quad whose corners all lie outside that side.
struct Sides {
  static constexpr size_t kEye = 4;
  std::array<Vector3, 5> linear{};
  std::array<float, 5> constant{}, length{};

  explicit Sides(const Mat4& m) {
    auto row = [&m](size_t r) { return std::pair{Vector3{m[r], m[4 + r], m[8 + r]}, m[12 + r]}; };
    const auto [x, xc] = row(0);
    const auto [y, yc] = row(1);
    const auto [w, wc] = row(3);
    linear = {w + x, w - x, w + y, w - y, w};
    constant = {wc + xc, wc - xc, wc + yc, wc - yc, wc};
    for (size_t side = 0; side < 5; ++side) length[side] = Length(linear[side]);
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Length(Vector3 a) { return std::sqrt(Dot(a, a)); }
  static float Spread(Vector3 a) { return std::abs(a.x) + std::abs(a.y) + std::abs(a.z); }
};

// What a set of sides makes of a quad, kept with it while its anchor, size, pivot and turn stay: the quad lies in
// the ball about its anchor that holds its corners, which a billboard turning with the camera never leaves. Kept are
// how far towards the inside of each side the ball reaches (the linear part alone), how near the eye's plane it
// comes, and the largest coordinate within it. The sides it is taken through need not be the camera's of the moment:
// while a camera's sides differ from them by little (a pan moves the constants alone, less the rounding of the eye's
// place), a quad far outside one side is known to be culled from these and the camera's constants, without
// projecting its corners.
struct Reach {
  std::array<float, 4> inward{};
  float nearest = 0;
  float extent = 0;

  static Reach Of(const Sides& sides, Vector3 anchor, const std::array<Vector3, 4>& corners) {
    float radius = 0;
    for (const Vector3& corner : corners) radius = std::max(radius, Sides::Length(corner - anchor));
    // Widened past the rounding of the corners and of axes that are unit vectors only to a few units of the last
    // place.
    radius = radius * (1 + 1e-3f) + 1e-6f;
    Reach reach;
    for (size_t side = 0; side < 4; ++side)
      reach.inward[side] = Sides::Dot(sides.linear[side], anchor) + sides.length[side] * radius;
    reach.nearest = Sides::Dot(sides.linear[Sides::kEye], anchor) - sides.length[Sides::kEye] * radius;
    reach.extent = std::max({std::abs(anchor.x), std::abs(anchor.y), std::abs(anchor.z)}) + radius;
    return reach;
  }
};

// The camera's sides against the sides reaches were taken through: a quad is culled when all of it lies in front
// of the eye and outside one same side, by a margin far wider than the rounding of its projection. Anything nearer
// (or not a number) is left to Visible.
class SideTest {
 public:
  SideTest(const Sides& camera, const Sides& taken) {
    for (size_t side = 0; side < 5; ++side) {
      _constant[side] = camera.constant[side];
      _drift[side] = Sides::Spread(camera.linear[side] - taken.linear[side]);
      _scale[side] = Sides::Spread(camera.linear[side]);
    }
  }
  // Whether the camera's sides are near enough to those taken for the test to pass over a fair share of quads.
  bool Close() const {
    for (size_t side = 0; side < 5; ++side) {
      if (!(_drift[side] <= kClose * _scale[side])) return false;
    }
    return true;
  }
  bool Culled(const Reach& reach) const {
    const float extent = reach.extent;
    const size_t eye = Sides::kEye;
    // Beside the side's own magnitudes, those of the eye's plane (the clip's w, which the projection divides by),
    // so that what lies past a side by the margin lies past it by a fraction of w, as the screen box is worked out.
    const float depth = _scale[eye] * extent + std::abs(_constant[eye]);
    auto margin = [&](size_t side) { return kMargin * (_scale[side] * extent + std::abs(_constant[side]) + depth); };
    if (!(reach.nearest + _constant[eye] - _drift[eye] * extent > kInFront + margin(eye))) return false;
    for (size_t side = 0; side < 4; ++side) {
      if (reach.inward[side] + _constant[side] + _drift[side] * extent < -margin(side)) return true;
    }
    return false;
  }

 private:
  static constexpr float kClose = 1e-3f, kMargin = 1e-4f, kInFront = 1e-6f;
  std::array<float, 5> _constant{}, _drift{}, _scale{};
};

// Asks for every cache line of `bytes` from `at` on: steps of a line never pass one over, and the last byte's line
// may begin after the last step.
void PrefetchBytes(const void* at, size_t bytes) {
  constexpr size_t kLine = 64;
  const auto* from = static_cast<const char*>(at);
  for (size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(from + offset);
  __builtin_prefetch(from + bytes - 1);
}

// What the walk reads of each member of a roster lies all over memory (the handle's anchor, the component, its
// object's placement) and little is worked out between the reads. So the members still alive are first gathered in a
// pass of their own, short enough that the processor asks for many anchors at once; then, going through them, each
// component is asked for kAhead members on, and half way there, once its first line has come, the placement it leads
// to.
constexpr size_t kAhead = 8;

void Gather(const std::vector<Handle<Component>>& listed, std::vector<Component*>& members) {
  members.clear();
  for (const auto& handle : listed) {
    if (Component* member = handle.Get()) members.push_back(member);
  }
}

template <class T>
void PrefetchMember(const std::vector<Component*>& members, size_t index) {
  if (index + kAhead < members.size()) PrefetchBytes(members[index + kAhead], sizeof(T));
  if (index + kAhead / 2 < members.size()) {
    const Component* member = members[index + kAhead / 2];
    if (member->IsAttached()) PrefetchBytes(&member->Transform(), sizeof(Transform));
  }
}

template <class T>
void AddSelfDrawn(Stage& stage, Roster roster, const Projector& camera, std::vector<WorldEntry>& entries) {
  for (const auto& handle : stage.Listed(roster)) {
    Component* member = handle.Get();
    if (!member || !member->IsActiveAndEnabled()) continue;
    auto& drawn = static_cast<T&>(*member);
    Vector3 at = drawn.Transform().WorldPosition();
    entries.push_back({&drawn,
                       nullptr,
                       nullptr,
                       nullptr,
                       {at, at, at, at},
                       drawn.layer,
                       drawn.order,
                       ScreenHeight(camera, at),
                       static_cast<uint32_t>(entries.size())});
  }
}

// What the sort moves about: an entry's keys, and where it stands among those found (its sequence).
struct Placing {
  int layer, order;
  float screenHeight;
  uint32_t sequence;
};

bool DrawsBefore(const Placing& a, const Placing& b) {
  return std::tie(a.layer, a.order, b.screenHeight, a.sequence) <
         std::tie(b.layer, b.order, a.screenHeight, b.sequence);
}

// An entry's layer, order and height folded into one number that orders as they do (heights top first), beside its
// sequence. There is such a number while the layer and the order fit in 16 bits each and the height is a number.
struct PackedPlacing {
  uint64_t key;
  uint32_t sequence;
};

std::optional<uint64_t> PackedKey(const Placing& placing) {
  constexpr int kLow = std::numeric_limits<int16_t>::min(), kHigh = std::numeric_limits<int16_t>::max();
  if (placing.layer < kLow || placing.layer > kHigh || placing.order < kLow || placing.order > kHigh ||
      std::isnan(placing.screenHeight))
    return std::nullopt;
  // Adding zero makes -0 into 0, which compare equal. The bits of a float order as the float does once the sign bit
  // is set on positive values and all bits are flipped on negative ones; flipped again, higher comes first.
  const auto bits = std::bit_cast<uint32_t>(placing.screenHeight + 0.f);
  const uint32_t rising = bits & 0x8000'0000u ? ~bits : bits | 0x8000'0000u;
  const auto layer = static_cast<uint16_t>(placing.layer - kLow), order = static_cast<uint16_t>(placing.order - kLow);
  return uint64_t{layer} << 48 | uint64_t{order} << 32 | ~rising;
}

// Sorts by key, ties in sequence: the placings come in sequence order and each pass of the radix sort keeps the order
// of equal digits. A byte that is the same in every key needs no pass.
void SortPacked(std::vector<PackedPlacing>& placings, std::vector<PackedPlacing>& spare) {
  std::array<std::array<uint32_t, 256>, 8> counts{};
  for (const PackedPlacing& placing : placings) {
    for (size_t digit = 0; digit < 8; ++digit) ++counts[digit][placing.key >> (8 * digit) & 0xff];
  }
  spare.resize(placings.size());
  for (size_t digit = 0; digit < 8; ++digit) {
    std::array<uint32_t, 256>& count = counts[digit];
    if (std::ranges::find(count, placings.size()) != count.end()) continue;
    uint32_t at = 0;
    for (uint32_t& slot : count) at += std::exchange(slot, at);
    for (const PackedPlacing& placing : placings) spare[count[placing.key >> (8 * digit) & 0xff]++] = placing;
    placings.swap(spare);
  }
}

// What the list keeps of a live world sprite between lists: what it read of the sprite and its placement, and what
// the camera made of them. Made again from the sprite only when the sprite is marked, its object moved, the pictures'
// names were looked up anew or the sprites that are live changed; projected again only when the camera changed too.
struct KeptSprite {
  WorldSprite* sprite = nullptr;
  // Its object's placement: kept sprites are live, so they and their objects stay while the roster's count of changes
  // does.
  const engine::Transform* transform = nullptr;
  const Sprite* picture = nullptr;  // null: nothing to draw (no picture, or wholly transparent)
  const Material* material = nullptr;
  Vector3 anchor{};
  std::array<Vector3, 4> corners{};
  Vector2 size{}, pivot{};
  QuadTurn turn;
  WorldFacing facing = WorldFacing::Upright;
  int layer = 0, order = 0;
  float screenHeight = 0;
  bool visible = false;
  bool projected = false;  // visible and screenHeight hold for the camera kept
  uint32_t reachFor = 0;   // the sides reach was taken through (DrawnList::sidesTaken); 0 for none
  uint32_t flagged = 0;    // the list (DrawnList::lists) that found its place may have changed
  uint32_t readIn = 0;     // the list that last read what it draws
  uint32_t noted = 0;      // the list that noted it among those to read again (DrawnList::changed)
  // What the last list made of it: its sequence among what was found, or kCulled or kNothing.
  uint32_t sequence = kNothing;
  Reach reach;

  static constexpr uint32_t kCulled = UINT32_MAX - 1, kNothing = UINT32_MAX;
};

// A mark waiting for the list.
struct Marked {
  Handle<Component> sprite;
};

}  // namespace

// The list's way into the sprite's bookkeeping.
struct WorldListAccess {
  static uint32_t& Slot(WorldSprite& sprite) { return sprite._listPlace.slot; }
  static bool& MarkedFlag(WorldSprite& sprite) { return sprite._listPlace.marked; }
};

namespace {

// The frame's drawing, and what it was made from.
struct DrawnList {
  std::vector<WorldEntry> entries;
  // What the walk found, in its order, and the keys that sort it: storage kept from list to list.
  std::vector<Component*> members;   // the sprites of the roster still alive
  std::vector<const Sprite*> named;  // a set of pieces' pictures, by name
  std::vector<WorldEntry> found;
  std::vector<Placing> placings;
  std::vector<PackedPlacing> packed, spare;
  // The last list's drawing order, as the sequences of what was found: most frames draw in the same order again.
  std::vector<uint32_t> lastOrder;
  bool valid = false;
  int64_t frame = 0;
  uint64_t liveVersion = 0;
  Mat4 viewProjection{};
  Vector2 viewport;

  // What is kept of each live sprite, in a place of its own that it keeps while it stays live (its slot); the
  // places of the live sprites in the order of the roster; places let go, to be given again; for each place, its
  // sprite (none once let go) and the match of the roster that last found it live, side by side, which a match
  // reads without reaching the entries; and the marks since. A match of the roster moves no entry: where sprites
  // come and go in every frame (a dragged map's cells), only the order is made again.
  std::vector<KeptSprite> kept;
  std::vector<const WorldSprite*> owners;
  std::vector<uint32_t> order, freePlaces, matchedIn;
  uint32_t matches = 0;
  std::vector<Marked> marked;
  // The places of the sprites marked or moved since the last list, each once: while the same sprites are live, the
  // pictures and the camera stay, only these can differ from the last list.
  std::vector<uint32_t> changed;
  bool keptValid = false;
  uint64_t keptRoster = 0;      // the roster's count of changes the kept sprites were matched at
  uint64_t keptGeneration = 0;  // the context's sprite generation their pictures were looked up in
  Mat4 keptViewProjection{};    // the camera their projections are for
  Vector2 keptViewport;
  Vector3 keptRight, keptUp;  // the camera's axes their billboards' corners are for
  // The sides the kept sprites' reaches are taken through, counted each time they are taken anew.
  std::optional<Sides> sides;
  uint32_t sidesTaken = 0;
  // The lists made from what is kept, counted; and the draw epoch and live version of the stage when the kept
  // sprites' places were last read (0: never): a later list reads only the places that may have changed since.
  uint32_t lists = 0;
  uint64_t placesRead = 0, placesLive = 0;
  // A walk for the marks that ran out of objects to look at is tried again only from this list on: where much moves
  // in every frame (a dragged map's labels), every place is read without a walk before.
  uint32_t walkFrom = 0;
#ifdef NDEBUG
  static constexpr bool kCheckKept = false;
#else
  static constexpr bool kCheckKept = true;
#endif
  std::vector<WorldEntry> fresh;  // the list made afresh, to compare when checking
  // What the last list holds, to be patched in place by the next where only a few of its entries changed: the list
  // that made it (0: none to patch), where each entry found stands in it (by its sequence), how many of them are
  // sprites' (the first sequences), and what it counted. `remade`: the places patched in the last list that was.
  uint32_t patchable = 0;
  std::vector<uint32_t> positionOf, remade, moving;
  size_t spriteCount = 0;
  WorldListStats spriteCounts;

  // Notes the entry in `changed` for the list `list`, once.
  void Note(KeptSprite& entry, uint32_t slot, uint32_t list) {
    if (entry.noted == list) return;
    entry.noted = list;
    changed.push_back(slot);
  }

  bool Matches(const Stage& stage, const Camera& camera) const {
    return valid && frame == stage.Clock().FrameCount() && liveVersion == stage.LiveVersion() &&
           viewProjection == camera.ViewProjection() && viewport.x == camera.Viewport().x &&
           viewport.y == camera.Viewport().y;
  }
  void Keep(const Stage& stage, const Camera& camera) {
    valid = true;
    frame = stage.Clock().FrameCount();
    liveVersion = stage.LiveVersion();
    viewProjection = camera.ViewProjection();
    viewport = camera.Viewport();
  }
};

// Each set's pictures are found once per name, and what lies outside the view is passed over a run at a time; what
// is passed over counts as culled, piece by piece, as it would looked at one by one (a whole set by the count of each
// name's pieces: the outlines of a kingdom's halls, nearly all out of view, are thousands of pieces).
void AddPieces(Stage& stage, const Camera& camera, const Projector& projector, WorldContext& context,
               std::vector<const Sprite*>& named, std::vector<WorldEntry>& entries, WorldListStats& counted) {
  for (const auto& handle : stage.Listed(Roster::WorldPieces)) {
    Component* member = handle.Get();
    if (!member || !member->IsActiveAndEnabled()) continue;
    auto& set = static_cast<WorldPieces&>(*member);
    if (set.material.Opacity() <= 0 || set.material.Tint().a <= 0) continue;
    const auto& pieces = set.Pieces();
    named.clear();
    for (size_t name = 0; name < set.NameCount(); ++name) named.push_back(set.NamedPicture(name, context));
    auto passOver = [&](size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) {
        if (named[set.NameOf(i)]) ++counted.sprites, ++counted.culled;
      }
    };
    if (!set.MayShow(camera)) {
      for (size_t name = 0; name < named.size(); ++name) {
        if (!named[name]) continue;
        const auto count = static_cast<int>(set.PiecesNamed(name));
        counted.sprites += count, counted.culled += count;
      }
      continue;
    }
    const engine::Transform& transform = set.Transform();
    for (size_t run = 0; run < set.RunCount(); ++run) {
      const size_t from = run * WorldPieces::kRun, to = std::min(from + WorldPieces::kRun, pieces.size());
      if (!set.RunMayShow(run, camera)) {
        passOver(from, to);
        continue;
      }
      for (size_t i = from; i < to; ++i) {
        const WorldPieces::Piece& piece = pieces[i];
        const Sprite* picture = named[set.NameOf(i)];
        if (!picture) continue;
        ++counted.sprites;
        Vector3 anchor = transform.TransformPoint(piece.at);
        auto corners = WorldGeometry::Corners(piece.facing, anchor, piece.size, piece.pivot, set.Turn(i), camera);
        if (!Visible(projector, corners)) {
          ++counted.culled;
          continue;
        }
        entries.push_back({&set, nullptr, picture, &set.material, corners, piece.layer, piece.order,
                           ScreenHeight(projector, anchor), static_cast<uint32_t>(entries.size())});
      }
    }
  }
}

void MakeList(Stage& stage, const Camera& camera, WorldListStats* stats, DrawnList& drawn);

}  // namespace

const std::vector<WorldEntry>& WorldDrawList::Build(Stage& stage, const Camera& camera, WorldListStats* stats) {
  auto& drawn = stage.Local<DrawnList>();
  MakeList(stage, camera, stats, drawn);
  drawn.Keep(stage, camera);
  return drawn.entries;
}

const std::vector<WorldEntry>& WorldDrawList::Drawn(Stage& stage, const Camera& camera) {
  auto& drawn = stage.Local<DrawnList>();
  if (!drawn.Matches(stage, camera)) {
    // Built in the middle of a frame, it is no drawing to keep.
    MakeList(stage, camera, nullptr, drawn);
    drawn.valid = false;
  }
  return drawn.entries;
}

namespace {

// Every live sprite of the roster, read afresh: what the kept sprites must give, and what checking compares them with.
void AddSpritesAfresh(Stage& stage, const Camera& camera, const Projector& projector, WorldContext& context,
                      DrawnList& drawn, std::vector<WorldEntry>& found, WorldListStats& counted) {
  std::vector<Component*>& sprites = drawn.members;
  Gather(stage.Listed(Roster::WorldSprites), sprites);
  for (size_t i = 0; i < sprites.size(); ++i) {
    PrefetchMember<WorldSprite>(sprites, i);
    Component* member = sprites[i];
    if (!member->IsActiveAndEnabled()) continue;
    auto& sprite = static_cast<WorldSprite&>(*member);
    const Material& material = sprite.GetMaterial();
    if (material.Opacity() <= 0 || material.Tint().a <= 0) continue;
    const Sprite* picture = sprite.Picture(context);
    if (!picture) continue;
    ++counted.sprites;
    Vector3 anchor = sprite.Transform().WorldPosition();
    auto corners =
        WorldGeometry::Corners(sprite.Facing(), anchor, sprite.Size(), sprite.Pivot(), sprite.Turn(), camera);
    if (!Visible(projector, corners)) {
      ++counted.culled;
      continue;
    }
    found.push_back({&sprite, &sprite, picture, &material, corners, sprite.Layer(), sprite.Order(),
                     ScreenHeight(projector, anchor), static_cast<uint32_t>(found.size())});
  }
}

// Reads the sprite into its entry, for the camera given, in the list `list`.
void Refresh(KeptSprite& kept, WorldContext& context, const Camera& camera, uint32_t list) {
  WorldSprite& sprite = *kept.sprite;
  kept.readIn = list;
  const Material& material = sprite.GetMaterial();
  kept.material = &material;
  kept.projected = false;
  kept.reachFor = 0;
  kept.picture = material.Opacity() > 0 && material.Tint().a > 0 ? sprite.Picture(context) : nullptr;
  if (!kept.picture) return;
  kept.anchor = kept.transform->WorldPosition();
  kept.size = sprite.Size();
  kept.pivot = sprite.Pivot();
  kept.turn = sprite.Turn();
  kept.facing = sprite.Facing();
  kept.layer = sprite.Layer();
  kept.order = sprite.Order();
  kept.corners = WorldGeometry::Corners(kept.facing, kept.anchor, kept.size, kept.pivot, kept.turn, camera);
}

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// Matches the roster's live members with the entries kept for them, in the roster's order: an entry kept goes with
// its sprite, a sprite that has none gets one made.
void Rematch(Stage& stage, const Camera& camera, WorldContext& context, DrawnList& drawn) {
  std::vector<Component*>& members = drawn.members;
  Gather(stage.Listed(Roster::WorldSprites), members);
  std::vector<KeptSprite>& kept = drawn.kept;
  std::vector<const WorldSprite*>& owners = drawn.owners;
  std::vector<uint32_t>& matchedIn = drawn.matchedIn;
  if (!drawn.keptValid) {
    kept.clear();
    owners.clear();
    matchedIn.clear();
    drawn.freePlaces.clear();
  }
  std::vector<uint32_t>& order = drawn.order;
  order.clear();
  const uint32_t match = ++drawn.matches;
  for (size_t i = 0; i < members.size(); ++i) {
    // Whether a member is live and where its entry is kept lie lines apart in the sprite: both are asked for.
    if (i + kAhead < members.size()) {
      Component* coming = members[i + kAhead];
      __builtin_prefetch(coming);
      __builtin_prefetch(&WorldListAccess::Slot(static_cast<WorldSprite&>(*coming)));
    }
    Component* member = members[i];
    if (!member->IsActiveAndEnabled()) continue;
    auto& sprite = static_cast<WorldSprite&>(*member);
    uint32_t& slot = WorldListAccess::Slot(sprite);
    if (slot >= owners.size() || owners[slot] != &sprite) {
      if (drawn.freePlaces.empty()) {
        slot = static_cast<uint32_t>(kept.size());
        kept.emplace_back();
        owners.push_back(nullptr);
        matchedIn.push_back(0);
      } else {
        slot = drawn.freePlaces.back();
        drawn.freePlaces.pop_back();
      }
      owners[slot] = &sprite;
      kept[slot] = {.sprite = &sprite, .transform = &sprite.Transform()};
      Refresh(kept[slot], context, camera, drawn.lists + 1);
    }
    matchedIn[slot] = match;
    order.push_back(slot);
  }
  // The places of sprites no longer live are let go.
  for (size_t place = 0; place < owners.size(); ++place) {
    if (matchedIn[place] == match || !owners[place]) continue;
    owners[place] = nullptr;
    kept[place].sprite = nullptr;
    drawn.freePlaces.push_back(static_cast<uint32_t>(place));
  }
  drawn.keptRoster = ComponentCalls::RosterChanges(stage, Roster::WorldSprites);
}

// The lists made after a walk for the marks ran out of objects before the next walk is tried.
constexpr uint32_t kWalkAgainAfter = 32;

// Flags the kept sprites whose places may have changed since the draw epoch `since`: those at or below an object
// whose own drawing changed since, as a move of an object moves all below it. The walk goes down only where something
// below has changed, so that a list after a few objects moved reads their places alone, not every sprite's. It
// looks at no more objects than `budget` (false once it has): an object looked at costs about what a sprite's place
// read costs, so a walk is given a quarter of the sprites, and one that needs more leaves every place to be read.
bool FlagMoved(SceneObject& object, bool moved, uint64_t since, DrawnList& drawn, size_t& budget) {
  if (budget == 0) return false;
  --budget;
  if (!object.ActiveInHierarchy()) return true;
  if (!moved) {
    if (object.DrawVersionBelow() <= since) return true;
    moved = object.DrawVersionOwn() > since;
  }
  if (moved) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      Component& component = object.ComponentAt(i);
      if (ComponentCalls::RosterOf(component) != Roster::WorldSprites) continue;
      auto& sprite = static_cast<WorldSprite&>(component);
      const uint32_t slot = WorldListAccess::Slot(sprite);
      if (slot < drawn.owners.size() && drawn.owners[slot] == &sprite) {
        drawn.kept[slot].flagged = drawn.lists;
        drawn.Note(drawn.kept[slot], slot, drawn.lists);
      }
    }
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (!FlagMoved(object.ChildAt(i), moved, since, drawn, budget)) return false;
  }
  return true;
}

// How a list reads what is kept of the sprites.
struct Reading {
  bool looked = false;   // the pictures were not looked up anew since
  bool viewed = false;   // the camera is the one the kept projections are for
  bool faced = false;    // its axes are those the billboards' corners are for
  bool byMarks = false;  // only the places flagged by the walk may have moved
  // The same sprites live, the same pictures and the same camera, and whatever moved found by the walk: only the
  // sprites noted in DrawnList::changed can differ from the last list.
  bool steady = false;
  std::optional<SideTest> test;
};

// Matches the roster again where it changed, reads the marks and walks for what moved: what the sprites' part of
// the list is then made from.
Reading ReadKept(Stage& stage, const Camera& camera, WorldContext& context, DrawnList& drawn) {
  const bool rematched =
      !drawn.keptValid || drawn.keptRoster != ComponentCalls::RosterChanges(stage, Roster::WorldSprites);
  if (rematched) Rematch(stage, camera, context, drawn);
  std::vector<KeptSprite>& kept = drawn.kept;
  drawn.changed.clear();
  for (const Marked& mark : drawn.marked) {
    auto* sprite = static_cast<WorldSprite*>(mark.sprite.Get());
    if (!sprite) continue;
    WorldListAccess::MarkedFlag(*sprite) = false;
    const uint32_t slot = WorldListAccess::Slot(*sprite);
    if (slot < drawn.owners.size() && drawn.owners[slot] == sprite) {
      Refresh(kept[slot], context, camera, drawn.lists + 1);
      drawn.Note(kept[slot], slot, drawn.lists + 1);
    }
  }
  drawn.marked.clear();
  Reading reading;
  reading.looked = drawn.keptValid && drawn.keptGeneration == context.SpritesGeneration();
  reading.viewed = drawn.keptValid && drawn.keptViewProjection == camera.ViewProjection() &&
                   drawn.keptViewport.x == camera.Viewport().x && drawn.keptViewport.y == camera.Viewport().y;
  reading.faced = drawn.keptValid && SameBits(drawn.keptRight, camera.Right()) && SameBits(drawn.keptUp, camera.Up());
  drawn.keptValid = true;
  drawn.keptGeneration = context.SpritesGeneration();
  drawn.keptViewProjection = camera.ViewProjection();
  drawn.keptViewport = camera.Viewport();
  drawn.keptRight = camera.Right();
  drawn.keptUp = camera.Up();
  // A camera that moved on (a pan, a zoom that pulls it back) is tested against the sides the reaches were taken
  // through while it stays close to them. One that turned away from them (or changed its lens) tests nothing in
  // that list, and its sides are taken for the next: a camera that turns on frame after frame takes no reaches.
  if (!reading.viewed) {
    const Sides sides(camera.ViewProjection());
    if (drawn.sides) reading.test.emplace(sides, *drawn.sides);
    if (!reading.test || !reading.test->Close()) {
      drawn.sides = sides;
      ++drawn.sidesTaken;
      reading.test.reset();
    }
  }
  // While the same sprites are live, only the places below what was marked since they were last read can have
  // changed; otherwise every place is read.
  ++drawn.lists;
  bool byMarks = !rematched && reading.looked && drawn.placesRead != 0 && drawn.placesLive == stage.LiveVersion() &&
                 drawn.lists >= drawn.walkFrom;
  if (byMarks) {
    size_t budget = drawn.order.size() / 4;
    ComponentCalls::VisitRoots(stage, [&](SceneObject& root) {
      byMarks = byMarks && FlagMoved(root, false, drawn.placesRead, drawn, budget);
    });
    if (!byMarks) drawn.walkFrom = drawn.lists + kWalkAgainAfter;
  }
  reading.byMarks = byMarks;
  reading.steady = byMarks && reading.viewed && reading.faced;
  return reading;
}

// Brings a kept sprite with a picture up to date for the list: its place read where it may have moved, its corners
// made again where it moved or the camera that billboards face turned, and projected where it changed or the camera
// moved.
void Place(KeptSprite& entry, const Reading& reading, const Camera& camera, const Projector& projector,
           DrawnList& drawn) {
  const bool read = !reading.byMarks || entry.flagged == drawn.lists;
  const Vector3 anchor = read ? entry.transform->WorldPosition() : entry.anchor;
  const bool moved = read && !SameBits(anchor, entry.anchor);
  // Neither made nor changed in this list, nor moved.
  const bool settled = entry.projected && !moved;
  if (moved) entry.reachFor = 0;
  if (moved || (!reading.faced && entry.facing == WorldFacing::Billboard)) {
    entry.anchor = anchor;
    entry.corners = WorldGeometry::Corners(entry.facing, entry.anchor, entry.size, entry.pivot, entry.turn, camera);
    entry.projected = false;
    entry.readIn = drawn.lists;
  }
  if (entry.projected && reading.viewed) return;
  // A quad that stays in place while the camera moves is passed over while it lies far outside one side of the
  // view; it is taken through the sides once, the first time the camera moves after it came, changed or moved.
  bool passed = false;
  if (reading.test && settled) {
    if (entry.reachFor != drawn.sidesTaken) {
      entry.reach = Reach::Of(*drawn.sides, entry.anchor, entry.corners);
      entry.reachFor = drawn.sidesTaken;
    }
    passed = reading.test->Culled(entry.reach);
  }
  // Only what shows needs its height on the screen.
  entry.visible = !passed && Visible(projector, entry.corners);
  if (entry.visible) entry.screenHeight = ScreenHeight(projector, entry.anchor);
  entry.projected = true;
}

WorldEntry EntryOf(const KeptSprite& entry, uint32_t sequence, uint32_t slot) {
  return {entry.sprite, entry.sprite,       entry.picture, entry.material, entry.corners, entry.layer,
          entry.order,  entry.screenHeight, sequence,      slot,           entry.readIn};
}

// The sprites' part of the list from what is kept, each entry made again where its sprite changed.
void AddSprites(const Camera& camera, const Projector& projector, WorldContext& context, const Reading& reading,
                DrawnList& drawn, std::vector<WorldEntry>& found, WorldListStats& counted) {
  std::vector<KeptSprite>& kept = drawn.kept;
  const std::vector<uint32_t>& order = drawn.order;
  for (size_t i = 0; i < order.size(); ++i) {
    // The entries lie in their places, not in the roster's order: each is asked for twice as far ahead as the
    // placement it leads to, whose kept world map lies lines beyond its start, so the whole placement is asked for.
    if (i + 2 * kAhead < order.size()) PrefetchBytes(&kept[order[i + 2 * kAhead]], sizeof(KeptSprite));
    if (!reading.byMarks && i + kAhead < order.size())
      PrefetchBytes(kept[order[i + kAhead]].transform, sizeof(engine::Transform));
    const uint32_t slot = order[i];
    KeptSprite& entry = kept[slot];
    if (!reading.looked) Refresh(entry, context, camera, drawn.lists);
    if (!entry.picture) {
      entry.sequence = KeptSprite::kNothing;
      continue;
    }
    Place(entry, reading, camera, projector, drawn);
    ++counted.sprites;
    if (!entry.visible) {
      ++counted.culled;
      entry.sequence = KeptSprite::kCulled;
      continue;
    }
    entry.sequence = static_cast<uint32_t>(found.size());
    found.push_back(EntryOf(entry, entry.sequence, slot));
  }
}

// Whether a and b, in this order, stand in drawing order; false where a height is not a number, which no order
// holds.
bool InOrder(const WorldEntry& a, const WorldEntry& b) {
  if (std::isnan(a.screenHeight) || std::isnan(b.screenHeight)) return false;
  return DrawsBefore({a.layer, a.order, a.screenHeight, a.sequence}, {b.layer, b.order, b.screenHeight, b.sequence});
}

bool SameEntry(const WorldEntry& a, const WorldEntry& b) {
  return a.drawable == b.drawable && a.sprite == b.sprite && a.picture == b.picture && a.material == b.material &&
         std::memcmp(a.corners.data(), b.corners.data(), sizeof(a.corners)) == 0 && a.layer == b.layer &&
         a.order == b.order && std::memcmp(&a.screenHeight, &b.screenHeight, sizeof(float)) == 0 &&
         a.sequence == b.sequence;
}

// Stops the program where the sprites' part made from what was kept differs from the same made afresh.
void CheckKept(Stage& stage, const Camera& camera, const Projector& projector, WorldContext& context, DrawnList& drawn,
               const std::vector<WorldEntry>& kept, const WorldListStats& keptCounts) {
  std::vector<WorldEntry>& fresh = drawn.fresh;
  fresh.clear();
  WorldListStats counted;
  AddSpritesAfresh(stage, camera, projector, context, drawn, fresh, counted);
  std::string difference;
  if (counted.sprites != keptCounts.sprites || counted.culled != keptCounts.culled) {
    difference = "it counts " + std::to_string(keptCounts.sprites) + " sprites, " + std::to_string(keptCounts.culled) +
                 " culled, against " + std::to_string(counted.sprites) + " and " + std::to_string(counted.culled);
  }
  for (size_t i = 0; difference.empty() && i < std::max(fresh.size(), kept.size()); ++i) {
    if (i < fresh.size() && i < kept.size() && SameEntry(fresh[i], kept[i])) continue;
    const WorldEntry& at = i < fresh.size() ? fresh[i] : kept[i];
    difference = "its entry " + std::to_string(i) + " differs, for " + at.sprite->Object().Path();
  }
  if (difference.empty()) return;
  const std::string message = "The world's draw list kept its sprites, but made afresh " + difference;
  // Stopped here: a frame hook's exception would only be logged, and the frame go on half drawn.
  Log::Error(message);
  std::fputs((message + "\n").c_str(), stderr);
  std::abort();
}

// Makes the list whole: every kept sprite's entry and what is no sprite's, sorted.
void MakeWhole(Stage& stage, const Camera& camera, const Projector& projector, WorldContext& context,
               const Reading& reading, DrawnList& drawn, WorldListStats& counted) {
  std::vector<WorldEntry>& found = drawn.found;
  found.clear();
  counted = {};
  AddSprites(camera, projector, context, reading, drawn, found, counted);
  drawn.placesRead = ComponentCalls::DrawEpoch();
  drawn.placesLive = stage.LiveVersion();
  drawn.spriteCount = found.size();
  drawn.spriteCounts = counted;
  if (DrawnList::kCheckKept) CheckKept(stage, camera, projector, context, drawn, found, counted);
  AddPieces(stage, camera, projector, context, drawn.named, found, counted);
  AddSelfDrawn<Skeleton>(stage, Roster::Skeletons, projector, found);
  AddSelfDrawn<ParticleEmitter>(stage, Roster::ParticleEmitters, projector, found);
  // The sequences are unique, so the order is one and the same whatever the sort moves. Keys packed into numbers sort
  // in a few passes over them; a list with a key that does not pack is sorted by comparing.
  drawn.entries.clear();
  drawn.positionOf.resize(found.size());
  std::vector<PackedPlacing>& packed = drawn.packed;
  packed.clear();
  for (const WorldEntry& entry : found) {
    auto key = PackedKey({entry.layer, entry.order, entry.screenHeight, entry.sequence});
    if (!key) break;
    packed.push_back({*key, entry.sequence});
  }
  const auto place = [&drawn, &found](uint32_t sequence) {
    drawn.positionOf[sequence] = static_cast<uint32_t>(drawn.entries.size());
    drawn.entries.push_back(found[sequence]);
  };
  if (packed.size() == found.size()) {
    // The last order, if it still rises strictly by key and sequence, is the one sorted order: no sort is needed.
    std::vector<uint32_t>& order = drawn.lastOrder;
    bool kept = order.size() == packed.size();
    for (size_t i = 1; kept && i < order.size(); ++i) {
      const PackedPlacing& before = packed[order[i - 1]];
      const PackedPlacing& after = packed[order[i]];
      kept = std::tie(before.key, before.sequence) < std::tie(after.key, after.sequence);
    }
    if (!kept) {
      SortPacked(packed, drawn.spare);
      order.clear();
      for (const PackedPlacing& placing : packed) order.push_back(placing.sequence);
    }
    for (uint32_t sequence : order) place(sequence);
  } else {
    drawn.lastOrder.clear();
    std::vector<Placing>& placings = drawn.placings;
    placings.clear();
    for (const WorldEntry& entry : found)
      placings.push_back({entry.layer, entry.order, entry.screenHeight, entry.sequence});
    std::ranges::sort(placings, DrawsBefore);
    for (const Placing& placing : placings) place(placing.sequence);
  }
}

// Patches the last list in place where, with the same sprites live, the same pictures and the same camera, only
// the sprites noted may have changed: each of them is made again where it stands, and what is no sprite's made
// afresh, each where it stood, and moved past its neighbours where it no longer stands in order. False, with some
// of it patched or none, where one of those sprites came into view or left it, what is no sprite's came or went, or
// the entries would move past others more than a few times: the list is then made whole.
constexpr size_t kMostMoves = 32;

bool Patch(Stage& stage, const Camera& camera, const Projector& projector, WorldContext& context,
           const Reading& reading, DrawnList& drawn, WorldListStats& counted) {
  if (!reading.steady || drawn.patchable == 0 || drawn.patchable + 1 != drawn.lists) return false;
  std::vector<WorldEntry>& entries = drawn.entries;
  std::vector<uint32_t>& remade = drawn.remade;
  remade.clear();
  for (uint32_t slot : drawn.changed) {
    KeptSprite& entry = drawn.kept[slot];
    const uint32_t was = entry.sequence;
    if (entry.picture) Place(entry, reading, camera, projector, drawn);
    const bool shows = entry.picture && entry.visible;
    if (shows != (was < KeptSprite::kCulled) || !entry.picture != (was == KeptSprite::kNothing)) return false;
    if (!shows) continue;
    const uint32_t at = drawn.positionOf[was];
    entries[at] = EntryOf(entry, was, slot);
    remade.push_back(at);
  }
  drawn.placesRead = ComponentCalls::DrawEpoch();
  drawn.placesLive = stage.LiveVersion();
  counted = drawn.spriteCounts;
  std::vector<WorldEntry>& rest = drawn.found;
  rest.clear();
  AddPieces(stage, camera, projector, context, drawn.named, rest, counted);
  AddSelfDrawn<Skeleton>(stage, Roster::Skeletons, projector, rest);
  AddSelfDrawn<ParticleEmitter>(stage, Roster::ParticleEmitters, projector, rest);
  if (drawn.spriteCount + rest.size() != entries.size()) return false;
  for (WorldEntry& made : rest) {
    made.sequence += static_cast<uint32_t>(drawn.spriteCount);
    const uint32_t at = drawn.positionOf[made.sequence];
    entries[at] = made;
    remade.push_back(at);
  }
  // An entry made again that no longer stands in order between its neighbours moves to where it does, past a few
  // others (a walker passing another); those it passes stand elsewhere than in the last list, so they count as made
  // again too. Many moves are left to the list made whole.
  std::vector<uint32_t>& moving = drawn.moving;
  moving.clear();
  for (uint32_t at : remade) moving.push_back(entries[at].sequence);
  const bool ordered = drawn.lastOrder.size() == entries.size();
  size_t moves = 0;
  const auto swap = [&](size_t at) {
    std::swap(entries[at], entries[at + 1]);
    for (size_t i = at; i < at + 2; ++i) {
      drawn.positionOf[entries[i].sequence] = static_cast<uint32_t>(i);
      if (ordered) drawn.lastOrder[i] = entries[i].sequence;
      remade.push_back(static_cast<uint32_t>(i));
    }
    ++moves;
  };
  for (uint32_t sequence : moving) {
    size_t at = drawn.positionOf[sequence];
    if (std::isnan(entries[at].screenHeight)) return false;
    while (at > 0 && !InOrder(entries[at - 1], entries[at]) && moves < kMostMoves) swap(--at);
    while (at + 1 < entries.size() && !InOrder(entries[at], entries[at + 1]) && moves < kMostMoves) swap(at++);
  }
  std::ranges::sort(remade);
  remade.erase(std::ranges::unique(remade).begin(), remade.end());
  for (uint32_t at : remade) {
    if (at > 0 && !InOrder(entries[at - 1], entries[at])) return false;
    if (at + 1 < entries.size() && !InOrder(entries[at], entries[at + 1])) return false;
  }
  return true;
}

// Stops the program where the list patched in place differs from the same made afresh.
void CheckPatched(Stage& stage, const Camera& camera, const Projector& projector, WorldContext& context,
                  DrawnList& drawn, const WorldListStats& patchedCounts) {
  std::vector<WorldEntry>& fresh = drawn.fresh;
  fresh.clear();
  WorldListStats counted;
  AddSpritesAfresh(stage, camera, projector, context, drawn, fresh, counted);
  AddPieces(stage, camera, projector, context, drawn.named, fresh, counted);
  AddSelfDrawn<Skeleton>(stage, Roster::Skeletons, projector, fresh);
  AddSelfDrawn<ParticleEmitter>(stage, Roster::ParticleEmitters, projector, fresh);
  std::vector<Placing> placings;
  for (const WorldEntry& entry : fresh)
    placings.push_back({entry.layer, entry.order, entry.screenHeight, entry.sequence});
  std::ranges::sort(placings, DrawsBefore);
  const std::vector<WorldEntry>& patched = drawn.entries;
  std::string difference;
  if (counted.sprites != patchedCounts.sprites || counted.culled != patchedCounts.culled) {
    difference = "it counts " + std::to_string(patchedCounts.sprites) + " sprites, " +
                 std::to_string(patchedCounts.culled) + " culled, against " + std::to_string(counted.sprites) +
                 " and " + std::to_string(counted.culled);
  }
  for (size_t i = 0; difference.empty() && i < std::max(placings.size(), patched.size()); ++i) {
    if (i < placings.size() && i < patched.size() && SameEntry(fresh[placings[i].sequence], patched[i])) continue;
    const WorldEntry& at = i < patched.size() ? patched[i] : fresh[placings[i].sequence];
    difference = "its entry " + std::to_string(i) + " differs, for " + at.drawable->Object().Path();
  }
  if (difference.empty()) return;
  const std::string message = "The world's draw list was patched in place, but made afresh " + difference;
  // Stopped here: a frame hook's exception would only be logged, and the frame go on half drawn.
  Log::Error(message);
  std::fputs((message + "\n").c_str(), stderr);
  std::abort();
}

// Makes the list: patched in place where only a few of the last list's entries can differ, otherwise made whole.
void MakeList(Stage& stage, const Camera& camera, WorldListStats* stats, DrawnList& drawn) {
  const Projector projector(camera);
  WorldContext& context = WorldContext::Of(stage);
  const Reading reading = ReadKept(stage, camera, context, drawn);
  WorldListStats counted;
  const bool patched = Patch(stage, camera, projector, context, reading, drawn, counted);
  if (patched) {
    if (DrawnList::kCheckKept) CheckPatched(stage, camera, projector, context, drawn, counted);
    counted.repeats = drawn.patchable;
    counted.remade = drawn.remade;
  } else {
    MakeWhole(stage, camera, projector, context, reading, drawn, counted);
  }
  drawn.patchable = drawn.lists;
  counted.list = drawn.lists;
  if (stats) *stats = counted;
}

}  // namespace

void WorldDrawList::Mark(WorldSprite& sprite) {
  sprite.Stage().Local<DrawnList>().marked.push_back({HandleOf<Component>(sprite)});
}

bool WorldDrawList::ScreenOutline(const Camera& camera, const std::array<Vector3, 4>& corners,
                                  std::array<Vector2, 4>& outline) {
  for (size_t i = 0; i < 4; ++i) {
    auto p = camera.WorldToScreen(corners[i]);
    if (!p) return false;
    outline[i] = {p->x, p->y};
  }
  return true;
}

}  // namespace orbisk::engine
