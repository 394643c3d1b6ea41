#include "engine/render/sprite_batcher.h"
#include "engine/render/driver_frames.h"
#include "engine/render/dynamic_atlas.h"
#include "engine/render/pipeline_warm_up.h"
#include "engine/render/texture_store.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "engine/render/gl_calls.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/sprite_shader.h"

namespace orbisk::engine {
namespace {

struct Vertex {
  // Left as it comes: a draw grows the list by its quads' vertices and writes every field of each.
  Vertex() noexcept {}  // NOLINT(modernize-use-equals-default): a defaulted one would zero them
  float x, y, z, u, v;
  uint32_t color;
  float clip[4];
  // Grey, highlight, additive, and the texture unit of the quad's batch.
  uint8_t effects[4];
};
static_assert(sizeof(Vertex) == 44);

constexpr float kFar = 1e9f;
constexpr Rect kNoClip{-kFar, -kFar, 2 * kFar, 2 * kFar};

enum class Command : uint8_t { Quads, MaskShapes, MaskContent, MaskContentInverted, MaskEnd };

// The most textures one batch samples: enough for the pages of a busy frame, few enough that a shader's chain of
// samplers stays short.
constexpr int kMaxUnits = 8;
// Builds with assertions check what is taken up from the last frame against what would be made afresh (a frame's
// plan, a kept run's draws left where they lay), and stop on a difference.
#ifdef NDEBUG
constexpr bool kCheckTakenUp = false;
#else
constexpr bool kCheckTakenUp = true;
#endif
// How long Begin waits for the driver to finish a frame, in nanoseconds.
constexpr GLuint64 kLongestWait = 10'000'000'000;
// No unit: a batch whose units are all taken.
constexpr int kNoUnit = -1;

// One queued draw or state change. Quads live in the shared vertex list, four vertices each. The texture's GL id is
// read when the frame is drawn, since a face may show another copy by then; the frame holds the texture till then.
struct Item {
  int layer, order;
  uint32_t sequence;
  Command command;
  // Queued with no pick id, clip, opacity or map pushed and outside masks: what DrawAgain takes up again.
  bool plain;
  const Texture* texture;
  uint32_t camera;
  uint32_t firstQuad, quadCount;
  // The texture unit its quads' vertices carry where they lie in the queue: a draw gives them none (0), the plan
  // writes its unit only where it differs, and a draw taken up again or kept brings the one it carried along.
  uint8_t unit = 0;
  bool operator==(const Item&) const = default;
};

using Outline = std::array<Vector2, 4>;

struct PickShape {
  int layer, order;
  uint32_t sequence;
  uint32_t id;
  Outline corners;
  Rect clip;
  // The mask the draw was under, if any: an index into the frame's masks.
  std::optional<size_t> mask;
};

// Where a mask's shapes lie on the screen, so that picking sees what the mask lets through.
struct MaskOutline {
  std::vector<Outline> shapes;
  bool inverted = false;
};

// A run of quads drawn in one call: one camera, and up to the batcher's units' worth of textures.
struct Batch {
  uint32_t firstQuad = 0, quadCount = 0;
  uint32_t camera = 0;
  std::array<uint32_t, kMaxUnits> textures{};
  int units = 0;
  bool operator==(const Batch&) const = default;

  // The unit the texture is sampled from in this batch, given one if it has none yet; kNoUnit when all `most` are
  // taken by others, which ends the batch.
  int UnitOf(uint32_t texture, int most) {
    for (int unit = 0; unit < units; ++unit)
      if (textures[static_cast<size_t>(unit)] == texture) return unit;
    if (units >= most) return kNoUnit;
    textures[static_cast<size_t>(units)] = texture;
    return units++;
  }
};

// What the frame does, in order: a batch of quads, or a mask's change of state.
struct Step {
  Command command;
  Batch batch;
  bool operator==(const Step&) const = default;
};

// The shader made for a number of texture units, and the values last set on it. Its uniforms keep their values from
// frame to frame, and only the batcher sets them: a value already set is not sent again.
struct Program : SpriteShader {
  std::optional<Mat4> camera;
  int maskPass = -1;
};

uint8_t Unit(float v) { return std::isnan(v) ? 0 : static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

bool SoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string renderer = name ? name : "";
  std::ranges::transform(renderer, renderer.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "software"},
                             [&](const char* kind) { return renderer.find(kind) != std::string::npos; });
}

bool Inside(const std::array<Vector2, 4>& quad, Vector2 p) {
  // Convex quads of either winding: the point is on one side of every edge.
  int sign = 0;
  for (size_t i = 0; i < 4; ++i) {
    Vector2 a = quad[i], b = quad[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::abs(cross) < 1e-9f) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

// std::round of a float without the library's call: halves away from zero, the sign kept (-0.3 rounds to -0), a
// float of 2^23 or more (whole already) and what is not a number as they are.
float RoundHalfAway(float x) {
  if (!(std::abs(x) < 0x1p23f)) return x;
  const float whole = static_cast<float>(static_cast<int32_t>(x));
  const float rounded = std::abs(x - whole) >= 0.5f ? whole + (x < 0 ? -1.f : 1.f) : whole;
  return std::copysign(rounded, x);
}

template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A frame's queue of plain values whose storage outlives the frame: emptied, it still holds what the last frame
// queued past what the new one has reached, so that draws the same as the last frame's are taken up where they lie.
template <class T>
class FrameQueue {
 public:
  size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  T* data() { return _storage.data(); }
  const T* data() const { return _storage.data(); }
  T* begin() { return data(); }
  T* end() { return data() + _size; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + _size; }
  T& operator[](size_t i) { return _storage[i]; }
  const T& operator[](size_t i) const { return _storage[i]; }
  T& back() { return _storage[_size - 1]; }
  // Empties the queue; what it reaches counts again from nothing.
  void clear() {
    _size = 0;
    _reached = 0;
  }
  void reserve(size_t count) {
    if (count > _storage.size()) Grow(count);
  }
  void resize(size_t count) {
    if (count > _storage.size()) [[unlikely]]
      Grow(count);
    _size = count;
    _reached = std::max(_reached, count);
  }
  void push_back(const T& value) {
    resize(_size + 1);
    _storage[_size - 1] = value;
  }
  // In one piece: the values are plain.
  void append(const T* first, const T* last) {
    static_assert(std::is_trivially_copyable_v<T>);
    const size_t at = _size, count = static_cast<size_t>(last - first);
    resize(_size + count);
    if (count > 0) std::memcpy(_storage.data() + at, first, count * sizeof(T));
  }
  // The most the queue has held since it was emptied: what lies past it is as the last frame left it.
  size_t Reached() const { return _reached; }

 private:
  // Apart from resize, which every draw calls: the storage grows only in the first frames.
  [[gnu::noinline]] void Grow(size_t count) { _storage.resize(std::max(count, _storage.size() * 2)); }
  std::vector<T> _storage;
  size_t _size = 0, _reached = 0;
};

}  // namespace

struct KeptDraws::Run {
  // The batcher that kept it: its own white texture is among the quads' textures.
  const void* keeper = nullptr;
  // Which keeping of the batcher's this is: where a run was laid unmoved is known by it (State::laid).
  uint64_t serial = 0;
  bool usable = false;
  // The state it began in, which it is drawn again only in.
  Mat4 camera{};
  Rect clip;
  float opacity = 1;
  bool inMaskContent = false;
  // Items' sequences count from 0 and their quads from the run's first; their cameras index `cameras`. Picks'
  // sequences are their items', and their masks count from the run's first, or are -1 for the mask the run began in.
  std::vector<Vertex> vertices;
  std::vector<Item> items;
  std::vector<Mat4> cameras;
  // Whether every quad is seen by the camera the run began in (`camera`), as nearly every run's are: drawn again,
  // they take the frame's camera of the moment without a look at `cameras`.
  bool beganCameraOnly = false;
  std::vector<PickShape> picks;
  std::vector<MaskOutline> masks;
  // Draws placed on whole pixels: the items of sequences [first, end) drawn from an origin rounded at `scale`
  // pixels a unit, `pixels` that origin in pixels and `placed` it rounded there, back in units; `mapped` when drawn
  // under a map, which rounds in the map's plane.
  struct Snap {
    uint32_t first = 0, end = 0;
    float scale = 1;
    bool mapped = false;
    Vector2 pixels, placed;
  };
  std::vector<Snap> snaps;
  // Whether a clip was pushed inside it; the box of its quads' corners (x and y), when it has any, and each draw's
  // (one for each of `items`, empty for a mask's change of state).
  bool innerClips = false;
  struct Box {
    float left, bottom, right, top;
  };
  std::optional<Box> bounds;
  std::vector<Box> drawBounds;
  struct Held {
    std::shared_ptr<Texture> texture;
    uint64_t generation = 0;
  };
  std::vector<Held> textures;

  void Clear() {
    usable = false;
    vertices.clear();
    items.clear();
    cameras.clear();
    beganCameraOnly = false;
    picks.clear();
    masks.clear();
    snaps.clear();
    innerClips = false;
    bounds.reset();
    drawBounds.clear();
    textures.clear();
  }
};

namespace {

constexpr size_t kNoMask = std::numeric_limits<size_t>::max();

// Where a run was begun: what the frame held then, and the state to end in.
struct KeepMark {
  size_t items = 0, vertices = 0, picks = 0, masks = 0;
  uint32_t sequence = 0;
  Mat4 camera{};
  int layer = 0, order = 0;
  size_t clips = 0, opacities = 0, transforms = 0;
  Rect clip;
  float opacity = 1;
  int maskPhase = 0;
  // Something queued since is right for this frame only (ForThisFrameOnly).
  bool thisFrameOnly = false;
};

}  // namespace

struct SpriteBatcher::State {
  // One shader for each number of units a batch may use, 1 up to the most.
  std::vector<Program> programs;
  int units = 1;
  GLuint vao = 0, vbo = 0, ibo = 0;
  size_t indexCapacity = 0;
  // The bytes the vertex buffer's storage holds, when frames write into it in place (see Upload).
  size_t vertexCapacity = 0;
  std::shared_ptr<Texture> whiteTexture;

  bool inFrame = false;
  // Between Plan and End: the frame's draws are sorted and planned, and whether it is drawn is known.
  bool planned = false;
  bool drawThisFrame = false;
  std::optional<uint64_t> digest;
  uint64_t frameNumber = 0;
  GLint framebuffer = 0;
  Vector2 framebufferSize;
  // The frame's distinct cameras; draws refer to them by index, and one camera set again keeps its index.
  std::vector<Mat4> cameras;
  std::optional<Camera> camera;
  uint32_t cameraIndex = 0;
  int layer = 0, order = 0;
  uint32_t sequence = 0;
  std::vector<Rect> clips;
  std::vector<float> opacities;
  std::vector<Affine2> transforms;
  enum class MaskPhase { None, Shapes, Content } mask = MaskPhase::None;
  FrameQueue<Vertex> vertices;
  FrameQueue<Item> items;
  // What the last frame queued, still in the queues' storage past what this frame has reached, for this one to
  // take up again (DrawAgain): its draws (in the order queued, unless `lastSorted`) and their quads, and the
  // textures it held, held on until this frame is planned. `sorted`: Plan had to sort this frame's draws.
  uint64_t lastFrame = 0;
  size_t lastItems = 0, lastVertices = 0;
  bool sorted = false, lastSorted = false;
  std::vector<std::shared_ptr<Texture>> lastTextures;
  // Where kept runs were handed over unmoved in this frame's queues and in the last one's, in the order laid (so by
  // their first vertex), and under which layer, order, first sequence and camera: a run handed over where it lay in
  // the last frame finds its quads there (Requeue), and a run of one camera laid again under the same finds its
  // draws there as they would be written.
  struct Laid {
    uint64_t run = 0;
    size_t item = 0, vertex = 0;
    int layer = 0, order = 0;
    uint32_t sequence = 0, camera = 0;
  };
  std::vector<Laid> laid, lastLaid;
  uint64_t runSerial = 0;
  // Filled by Plan: the quads in drawing order, each with its unit, and the steps that draw them.
  // When the items were queued in drawing order their quads lie so already, and are drawn from `vertices`.
  std::vector<Vertex> ordered;
  bool inPlace = false;
  std::vector<Step> steps;
  // The draws the steps were planned for, as they stood planned (each with the unit the plan gave its quads), and
  // the vertices they held. `lastPlanned`: the last frame was planned so, its draws lying in place and in order, with
  // FacesShown() at `plannedFaces`. `asLast`: each draw queued so far in this frame is the planned one at its place:
  // a frame whose draws all are is drawn by the steps as they stand, without planning it again.
  std::vector<Item> plannedItems;
  size_t plannedVertices = 0;
  uint64_t plannedFaces = 0;
  bool lastPlanned = false, asLast = false;
  // How many draws the last plan gave another unit.
  size_t restamped = 0;
  // What the units hold during Flush, and the program in use, so that a batch binds only what changed.
  std::array<uint32_t, kMaxUnits> bound{};
  GLuint used = 0;
  bool maskPass = false;
  std::vector<PickShape> picks, lastPicks;
  std::vector<MaskOutline> masks, lastMasks;
  // The textures of the queued quads, held to the end of the frame: a sprite's last owner may let go before End.
  std::vector<std::shared_ptr<Texture>> textures;
  // A tiled draw's quads, kept for the next.
  std::vector<SpriteQuad> tiles;
  FrameStats last;
  // Signalled when the driver has drawn a frame, oldest first.
  std::deque<GLsync> drawing;
  // How many ended frames the driver may still be drawing when the next begins.
  size_t framesBehind = 1;
  // The frame's clear, done when it is drawn; and the target it draws into, whose texture changes then.
  std::optional<Color> clear;
  RenderTarget* target = nullptr;
  // What the last frame drawn into the window held (Digest), while frames that hold the same may be skipped.
  bool skipUnchanged = false;
  std::optional<uint64_t> lastDigest;

  Rect Clip() const { return clips.empty() ? kNoClip : clips.back(); }
  float Opacity() const { return opacities.empty() ? 1.f : opacities.back(); }
  void RequireFrame() const {
    if (!inFrame) throw InvalidOperationError("Drawing outside SpriteBatcher::Begin and End");
    if (planned) throw InvalidOperationError("Drawing between SpriteBatcher::Plan and End");
  }
  const Camera& RequireCamera() const {
    RequireFrame();
    if (!camera) throw InvalidOperationError("SpriteBatcher::SetCamera must come before the first draw of a frame");
    return *camera;
  }
  void PushCommand(Command command) {
    RequireFrame();
    const Item item{layer, order, sequence++, command, false, nullptr, 0, 0, 0};
    NoteAsLast(items.size(), item);
    items.push_back(item);
  }
  // Notes whether the draw queued at `at` is the planned one there.
  void NoteAsLast(size_t at, const Item& item) {
    if (asLast) asLast = at < plannedItems.size() && plannedItems[at] == item;
  }
  // No clip, opacity or map pushed, outside masks.
  bool Plain() const { return clips.empty() && opacities.empty() && transforms.empty() && mask == MaskPhase::None; }
  void Hold(const std::shared_ptr<Texture>& texture);
  void Queue(const Sprite* sprite, std::span<const SpriteQuad> quads, const DrawStyle& style);
  static std::optional<Outline> OutlineOf(const Camera& cam, std::span<const Vertex> corners);
  // Leaves the frame after a misuse, so that the next can begin.
  void Abandon();
  void Flush(FrameStats& stats);
  // A hash of what the sorted frame shows: its size, clear, commands, textures and their versions, and each
  // vertex's corner in pixels (to a sixteenth), texture coordinates (to 1/65536), colour, clip and effects.
  uint64_t Digest() const;
  void Plan();
  // Plans the frame afresh beside the steps taken up for it, and stops the program where they differ.
  void CheckPlanAgain();
  void Upload();
  void Apply(Command command);
  Program& ProgramFor(int batchUnits);
  void DrawBatch(const Batch& batch, FrameStats& stats);
  static void DrawAgainstStencil(int reference);
  void WarmPrograms();
  // On a software renderer, until the first frame is drawn.
  bool unwarmed = false;

  // The run being kept, from KeepFromHere to KeepTo, and the textures its quads draw from.
  std::optional<KeepMark> keeping;
  std::vector<KeptDraws::Run::Held> keptTextures;
  // The draws on whole pixels of the run being kept (sequences of the frame), the one open, and whether the run
  // pushed a clip.
  std::vector<KeptDraws::Run::Snap> keptSnaps;
  std::optional<KeptDraws::Run::Snap> snap;
  bool keptInnerClips = false;
  // Whether the camera of the moment has an element that is not a number, which no matrix compares equal to.
  bool cameraHasNaN = false;
  // A kept run's move (DrawKept with a shift): the run's shift in the camera's units and on the screen, and its
  // draws on whole pixels that move by what rounding their places moved gives instead.
  struct SnapMove {
    uint32_t first = 0, end = 0;
    Vector2 by, onScreen;
  };
  struct RunMove {
    // On the screen only where the run has what moves there (see MoveOf), else none.
    Vector2 shift, pixels;
    std::span<const SnapMove> snaps;
    // What the draw of a sequence moves by, in the camera's units (first) and on the screen: the last snap holding
    // it says, else the run's shift.
    std::pair<Vector2, Vector2> Of(uint32_t draw) const {
      std::pair<Vector2, Vector2> move{shift, pixels};
      for (const SnapMove& snap : snaps)
        if (draw >= snap.first && draw < snap.end) move = {snap.by, snap.onScreen};
      return move;
    }
  };
  std::vector<SnapMove> snapMoves;
  // Where moves in the camera's plane land on the screen through the camera of the moment: the world's origin
  // projected once for each camera set (`known`), and the last move of a run and of a snap worked out, which the
  // next runs often share.
  struct ScreenMoves {
    bool known = false;
    std::optional<Vector3> origin;
    struct Last {
      bool known = false;
      Vector2 by, onScreen;
    } shift, snap;
  } screenMoves;
  Vector2 OnScreen(Vector2 by, ScreenMoves::Last& last);
  // What kept runs are drawn again in, as the state of the moment gives it: looked at once for all the runs of a
  // hand-over, which queues nothing else meanwhile.
  struct KeptMoment {
    const void* keeper = nullptr;
    const Mat4* camera = nullptr;
    Rect clip;
    float opacity = 1;
    bool inMaskContent = false;
    // For moved runs: whether a shift maps onto the screen alike everywhere, and whether a clip from outside holds.
    bool flat = false, clipped = false;
  };
  // False when no kept run can be drawn in the state of the moment.
  bool MomentForKept(const void* batcher, KeptMoment& moment) const;
  // The textures the runs of one hand-over queued so far, each with the generation of its page it was held at (0
  // for one not a page): a texture among them is held by the frame, its page at that generation and marked used.
  struct HandedTextures {
    static constexpr size_t kMost = 8;
    std::array<const Texture*, kMost> textures{};
    std::array<uint64_t, kMost> generations{};
    size_t next = 0;
    bool Has(const Texture* texture, uint64_t generation) const {
      for (size_t i = 0; i < kMost; ++i)
        if (textures[i] == texture && generations[i] == generation) return true;
      return false;
    }
    // The oldest is forgotten first: a run's draws go back and forth between a few textures.
    void Add(const Texture* texture, uint64_t generation) {
      textures[next] = texture;
      generations[next] = generation;
      next = (next + 1) % kMost;
    }
  };
  // Whether a run may be drawn in the moment, as DrawKept says.
  bool Drawable(const KeptDraws::Run& run, const KeptMoment& moment, const HandedTextures& handed) const;
  // The run's move by a shift as DrawKept with one works it out (its draws on whole pixels by what rounding their
  // places moved gives, in `snapMoves`); false where moving it could draw otherwise.
  bool MoveOf(const KeptDraws::Run& run, const KeptMoment& moment, Vector2 shift, std::span<const Vector2> origins,
              const Rect& within, RunMove& move);
  void NoteKept(const std::shared_ptr<Texture>& texture);
  // Queues the run as DrawKept does; moved (a move given), each draw's quads and picks by its own move, and the clips
  // pushed inside the run and its masks' outlines by the run's on the screen.
  void Requeue(const KeptDraws::Run& run, const RunMove* move, HandedTextures& handed);
};

SpriteBatcher::SpriteBatcher() : _state(std::make_unique<State>()) {
  State& s = *_state;
  if (glGetString(GL_VERSION) == nullptr) throw InvalidOperationError("A SpriteBatcher needs a current GL context");
  GLint available = 0;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &available);
  s.units = std::clamp(available, 1, kMaxUnits);
  try {
    for (int units = 1; units <= s.units; ++units)
      s.programs.push_back(Program{LinkSpriteShader(units), std::nullopt, -1});
  } catch (...) {
    for (const Program& program : s.programs) gl::DeleteProgram(program.id);
    throw;
  }
  gl::GenVertexArrays(1, &s.vao);
  gl::GenBuffers(1, &s.vbo);
  gl::GenBuffers(1, &s.ibo);
  gl::BindVertexArray(s.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, s.vbo);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  // The GL takes an offset into the bound buffer in place of a pointer.
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };  // NOLINT(performance-no-int-to-ptr)
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, color)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, clip)));
  gl::EnableVertexAttribArray(4);
  gl::VertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, effects)));
  gl::BindVertexArray(0);

  s.whiteTexture = Texture::FromImage(Image(1, 1, Color::White()));
  // A renderer that draws on the processors (Mesa's, without a GPU) shares them with the frame being made: drawing
  // the last frame meanwhile gains no frames (measured: the same frame rate) and only slows the new one down.
  s.framesBehind = DriverFramesBehind();
  if (SoftwareRenderer()) s.unwarmed = WarmPipelinesFirst();
}

namespace {
bool gWarmPipelinesFirst = false;
std::optional<size_t> gDriverFramesBehind;
}  // namespace

size_t DriverFramesBehind() {
  if (gDriverFramesBehind) return *gDriverFramesBehind;
  return SoftwareRenderer() ? 0 : 1;
}

void SetDriverFramesBehind(std::optional<size_t> frames) { gDriverFramesBehind = frames; }

void SetWarmPipelinesFirst(bool warm) { gWarmPipelinesFirst = warm; }
bool WarmPipelinesFirst() { return gWarmPipelinesFirst; }

// A software renderer compiles each program's pipeline for the states it is drawn in when it is first drawn so,
// which takes a frame or more each: the first screen to need a batch of eight textures, or the first mask, would
// stall. Before the first frame is drawn, each program is drawn once in the two states that frames use (colour
// against the stencil, and a mask's shapes into it), with one triangle of no area, which the renderer compiles for
// and draws nothing of (when WarmPipelinesFirst).
void SpriteBatcher::State::WarmPrograms() {
  const std::array<Vertex, 3> nothing{};
  const std::array<uint32_t, 3> triangle{0, 1, 2};
  gl::BindVertexArray(vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
  gl::BufferData(GL_ARRAY_BUFFER, sizeof nothing, nothing.data(), GL_STREAM_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof triangle, triangle.data(), GL_STATIC_DRAW);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (int unit = 0; unit < units; ++unit) {
    gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture->Id());
  }
  for (Program& program : programs) {
    gl::UseProgram(program.id);
    for (const bool shapes : {false, true}) {
      gl::Uniform1i(program.maskPassAt, shapes ? 1 : 0);
      program.maskPass = shapes ? 1 : 0;
      if (shapes) {
        gl::StencilFunc(GL_ALWAYS, 1, 0xff);
        gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      } else {
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        DrawAgainstStencil(0);
      }
      gl::DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    }
  }
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::Disable(GL_STENCIL_TEST);
  gl::UseProgram(0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(0);
  // The index and vertex buffers are filled afresh for the first frame.
  indexCapacity = 0;
  vertexCapacity = 0;
}

SpriteBatcher::~SpriteBatcher() {
  State& s = *_state;
  for (GLsync fence : s.drawing) gl::DeleteSync(fence);
  gl::DeleteBuffers(1, &s.vbo);
  gl::DeleteBuffers(1, &s.ibo);
  gl::DeleteVertexArrays(1, &s.vao);
  for (const Program& program : s.programs) gl::DeleteProgram(program.id);
}

void SpriteBatcher::Begin(Vector2 framebufferSize, std::optional<Color> clear) {
  State& s = *_state;
  if (s.inFrame) throw InvalidOperationError("SpriteBatcher::Begin inside a frame");
  // The driver may draw a frame while the next is made, but no more: a frame that writes a texture the frame before
  // did not draw (as the text pages do) then never waits in the middle for the driver to catch up, and what is shown
  // lags the input by one frame at most. A driver that never finishes is waited for only so long.
  while (s.drawing.size() > s.framesBehind) {
    gl::ClientWaitSync(s.drawing.front(), GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWait);
    gl::DeleteSync(s.drawing.front());
    s.drawing.pop_front();
  }
  s.inFrame = true;
  ++s.frameNumber;
  s.asLast = s.lastPlanned && s.lastFrame + 1 == s.frameNumber;
  s.laid.clear();
  s.framebufferSize = framebufferSize;
  s.cameras.clear();
  s.camera.reset();
  s.cameraIndex = 0;
  s.layer = s.order = 0;
  s.sequence = 0;
  s.clips.clear();
  s.transforms.clear();
  s.opacities.clear();
  s.mask = State::MaskPhase::None;
  s.vertices.clear();
  s.items.clear();
  s.picks.clear();
  s.masks.clear();
  s.keeping.reset();
  s.keptTextures.clear();
  // The framebuffer is bound and cleared when the frame is drawn, at its end: a frame that shows nothing new is
  // not touched at all.
  s.clear = clear;
}

void SpriteBatcher::Begin(RenderTarget& target, std::optional<Color> clear) {
  if (_state->inFrame) throw InvalidOperationError("SpriteBatcher::Begin inside a frame");
  _state->framebuffer = static_cast<GLint>(target.Framebuffer());
  Begin(Vector2{static_cast<float>(target.Width()), static_cast<float>(target.Height())}, clear);
  _state->target = &target;
}

void SpriteBatcher::SetSkipUnchanged(bool skip) {
  // Frames drawn while skipping was on left their digest; frames drawn with it off did not.
  if (skip == _state->skipUnchanged) return;
  _state->skipUnchanged = skip;
  _state->lastDigest.reset();
}

void SpriteBatcher::ForgetLastFrame() { _state->lastDigest.reset(); }

void SpriteBatcher::State::Abandon() {
  inFrame = false;
  planned = false;
  lastFrame = 0;
  lastPlanned = false;
  lastTextures.clear();
  framebuffer = 0;
  target = nullptr;
  textures.clear();
  keeping.reset();
  keptTextures.clear();
}

void SpriteBatcher::Plan() {
  State& s = *_state;
  s.RequireFrame();
  if (!s.clips.empty() || !s.opacities.empty() || !s.transforms.empty() || s.mask != State::MaskPhase::None) {
    s.Abandon();
    throw InvalidOperationError("SpriteBatcher::End with a clip, opacity, transform or mask still pushed");
  }
  s.keeping.reset();
  s.keptTextures.clear();
  // The sequences are unique, so any sort gives the one order; most frames queue their draws in it already.
  const auto before = [](const Item& a, const Item& b) {
    return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
  };
  // Draws that are those the last frame was planned for, place for place, lie in order and in place as those did,
  // and their quads carry the units the plan gave: its steps draw them, while no texture answers another id.
  const bool again = s.asLast && s.items.size() == s.plannedItems.size() && s.vertices.size() == s.plannedVertices &&
                     s.plannedFaces == FacesShown();
  s.sorted = !again && !std::ranges::is_sorted(s.items, before);
  if (s.sorted) std::ranges::sort(s.items, before);
  // Nothing more is queued in this frame: what the last one held is let go.
  s.lastTextures.clear();
  s.digest.reset();
  if (s.framebuffer == 0 && s.skipUnchanged) s.digest = s.Digest();
  s.drawThisFrame = !s.digest || s.digest != s.lastDigest;
  const bool plan = s.drawThisFrame && !s.items.empty();
  if (plan && !again) {
    s.Plan();
    if (s.inPlace && !s.sorted) {
      s.plannedItems.assign(s.items.begin(), s.items.end());
      s.plannedVertices = s.vertices.size();
    }
  } else if (plan && kCheckTakenUp) {
    s.CheckPlanAgain();
  }
  s.lastPlanned = plan && s.inPlace && !s.sorted;
  s.plannedFaces = FacesShown();
  const auto picksBefore = [](const PickShape& a, const PickShape& b) {
    return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
  };
  if (!std::ranges::is_sorted(s.picks, picksBefore)) std::ranges::sort(s.picks, picksBefore);
  s.planned = true;
}

FrameStats SpriteBatcher::End() {
  State& s = *_state;
  if (!s.inFrame) s.RequireFrame();
  if (!s.planned) Plan();
  s.planned = false;
  FrameStats stats;
  const bool window = s.framebuffer == 0;
  if (!s.drawThisFrame) {
    stats.drawn = false;
  } else {
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.framebuffer));
    gl::Viewport(0, 0, static_cast<GLsizei>(s.framebufferSize.x), static_cast<GLsizei>(s.framebufferSize.y));
    // The stencil starts each frame empty: outside a mask everything is drawn against a stencil of 0.
    gl::StencilMask(0xff);
    gl::ClearStencil(0);
    if (s.clear) {
      const Color& c = *s.clear;
      gl::ClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
      gl::Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
      gl::Clear(GL_STENCIL_BUFFER_BIT);
    }
    s.Flush(stats);
    if (GLsync fence = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) s.drawing.push_back(fence);
    if (s.target) s.target->Texture()->Changed();
    if (window) s.lastDigest = s.digest;
  }
  // What the frame queued stays in the queues' storage for the next to take up again (DrawAgain), with the
  // textures its draws drew from.
  s.lastFrame = s.frameNumber;
  s.lastItems = s.items.size();
  s.lastVertices = s.vertices.size();
  s.lastSorted = s.sorted;
  s.lastLaid.swap(s.laid);
  s.laid.clear();
  s.lastTextures.swap(s.textures);
  s.textures.clear();
  s.inFrame = false;
  s.target = nullptr;
  if (s.framebuffer != 0) {
    s.framebuffer = 0;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  s.lastPicks.swap(s.picks);
  s.lastMasks.swap(s.masks);
  s.last = stats;
  return stats;
}

void SpriteBatcher::SetCamera(const Camera& camera) {
  State& s = *_state;
  s.RequireFrame();
  s.camera = camera;
  s.screenMoves = {};
  s.cameraHasNaN = std::ranges::any_of(camera.ViewProjection(), [](float v) { return std::isnan(v); });
  // Canvases and self-drawn parts of the world set the camera again and again; the same one keeps its index, so
  // that their quads may share a batch.
  auto same = std::ranges::find(s.cameras, camera.ViewProjection());
  s.cameraIndex = static_cast<uint32_t>(same - s.cameras.begin());
  if (same == s.cameras.end()) s.cameras.push_back(camera.ViewProjection());
}

void SpriteBatcher::SetLayer(int layer, int order) {
  _state->layer = layer;
  _state->order = order;
}

void SpriteBatcher::PushClip(const Rect& rect) {
  State& s = *_state;
  const Camera& camera = s.RequireCamera();
  float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
  for (Vector2 corner : {Vector2{rect.x, rect.y}, Vector2{rect.Right(), rect.y}, Vector2{rect.Right(), rect.Top()},
                         Vector2{rect.x, rect.Top()}}) {
    auto p = camera.WorldToScreen({corner.x, corner.y, 0});
    if (!p) continue;
    minX = std::min(minX, p->x), minY = std::min(minY, p->y), maxX = std::max(maxX, p->x), maxY = std::max(maxY, p->y);
  }
  Rect pixels = maxX > minX ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{};
  s.clips.push_back(s.Clip().Intersect(pixels));
  if (s.keeping) s.keptInnerClips = true;
}

void SpriteBatcher::PopClip() {
  if (_state->clips.empty()) throw InvalidOperationError("PopClip without PushClip");
  _state->clips.pop_back();
}

void SpriteBatcher::PushTransform(const Affine2& map) {
  auto& transforms = _state->transforms;
  transforms.push_back(transforms.empty() ? map : transforms.back() * map);
}

void SpriteBatcher::PopTransform() {
  if (_state->transforms.empty()) throw InvalidOperationError("PopTransform without PushTransform");
  _state->transforms.pop_back();
}

void SpriteBatcher::PushOpacity(float opacity) {
  _state->opacities.push_back(_state->Opacity() * (std::isnan(opacity) ? 0.f : std::clamp(opacity, 0.f, 1.f)));
}

void SpriteBatcher::PopOpacity() {
  if (_state->opacities.empty()) throw InvalidOperationError("PopOpacity without PushOpacity");
  _state->opacities.pop_back();
}

void SpriteBatcher::BeginMask(bool inverted) {
  State& s = *_state;
  if (s.mask != State::MaskPhase::None) throw InvalidOperationError("Masks do not nest");
  s.PushCommand(Command::MaskShapes);
  s.mask = State::MaskPhase::Shapes;
  s.masks.push_back({{}, inverted});
}

void SpriteBatcher::EndMaskShapes() {
  State& s = *_state;
  if (s.mask != State::MaskPhase::Shapes) throw InvalidOperationError("EndMaskShapes without BeginMask");
  s.PushCommand(s.masks.back().inverted ? Command::MaskContentInverted : Command::MaskContent);
  s.mask = State::MaskPhase::Content;
}

void SpriteBatcher::EndMask() {
  State& s = *_state;
  if (s.mask != State::MaskPhase::Content) throw InvalidOperationError("EndMask without EndMaskShapes");
  s.PushCommand(Command::MaskEnd);
  s.mask = State::MaskPhase::None;
}

void SpriteBatcher::State::Hold(const std::shared_ptr<Texture>& texture) {
  // Draws go back and forth between a few pages (a label's frame, its text), so a texture held already is found
  // among the last few held: each is copied about once a frame, not once a draw. The search is short, and a texture
  // it misses is only held twice.
  constexpr size_t kRecent = 8;
  const size_t from = textures.size() > kRecent ? textures.size() - kRecent : 0;
  for (size_t i = textures.size(); i > from; --i)
    if (textures[i - 1] == texture) return;
  textures.push_back(texture);
}

void SpriteBatcher::State::Queue(const Sprite* sprite, std::span<const SpriteQuad> quads, const DrawStyle& style) {
  const Camera& cam = RequireCamera();
  if (quads.empty()) return;
  const Texture& texture = sprite && sprite->texture ? *sprite->texture : *whiteTexture;
  if (sprite && sprite->texture) {
    Hold(sprite->texture);
    if (keeping) NoteKept(sprite->texture);
  }
  const bool flipped = texture.FlippedRows();
  const Vector2 uvScale = StoredUvScale(texture);
  const Affine2* map = transforms.empty() ? nullptr : &transforms.back();
  Color tint = style.tint.WithAlpha(style.tint.a * Opacity());
  const uint32_t color = tint.PremultipliedRgba8();
  const Rect clip = Clip();
  const float clipCorners[4] = {clip.x, clip.y, clip.Right(), clip.Top()};
  const auto firstQuad = static_cast<uint32_t>(vertices.size() / 4);
  const bool plain = Plain() && style.pickId == 0;
  const auto count = static_cast<uint32_t>(quads.size());
  Item item{layer, order, sequence++, Command::Quads, plain, &texture, cameraIndex, firstQuad, count};
  // The draw planned at this place gave its quads a unit, which they carry from the start: the same draw there is
  // then drawn by that plan as it stands.
  const size_t at = items.size();
  if (asLast && at < plannedItems.size()) item.unit = plannedItems[at].unit;
  NoteAsLast(at, item);
  const uint8_t effects[4] = {Unit(style.grey), Unit(style.highlight),
                              style.blend == BlendMode::Additive ? uint8_t{255} : uint8_t{0}, item.unit};
  const size_t first = vertices.size();
  vertices.resize(first + quads.size() * 4);
  Vertex* out = vertices.data() + first;
  for (const SpriteQuad& quad : quads) {
    for (size_t i = 0; i < 4; ++i, ++out) {
      Vector3 position = quad.positions[i];
      if (map) {
        const Vector2 p = map->Apply({position.x, position.y});
        position.x = p.x, position.y = p.y;
      }
      const Vector2 uv = quad.uvs[i];
      out->x = position.x, out->y = position.y, out->z = position.z;
      out->u = uv.x * uvScale.x, out->v = (flipped ? 1 - uv.y : uv.y) * uvScale.y;
      out->color = color;
      std::memcpy(out->clip, clipCorners, sizeof clipCorners);
      std::memcpy(out->effects, effects, sizeof effects);
    }
  }
  items.push_back(item);
  if (mask != MaskPhase::Shapes && style.pickId == 0) return;
  const std::span<const Vertex> corners{vertices.data() + first, quads.size() * 4};
  if (mask == MaskPhase::Shapes) {
    if (auto outline = OutlineOf(cam, corners)) masks.back().shapes.push_back(*outline);
  } else if (auto outline = OutlineOf(cam, corners)) {
    std::optional<size_t> under = mask == MaskPhase::Content ? std::optional(masks.size() - 1) : std::nullopt;
    picks.push_back({layer, order, sequence - 1, style.pickId, *outline, clip, under});
  }
}

std::optional<Outline> SpriteBatcher::State::OutlineOf(const Camera& cam, std::span<const Vertex> corners) {
  // One quad by its projected outline, several (slices, tiles, fills) by the box around them all.
  Outline outline;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    auto p = cam.WorldToScreen({corners[i].x, corners[i].y, corners[i].z});
    if (!p) return std::nullopt;
    if (i < outline.size()) outline[i] = {p->x, p->y};
    minX = i == 0 ? p->x : std::min(minX, p->x), maxX = i == 0 ? p->x : std::max(maxX, p->x);
    minY = i == 0 ? p->y : std::min(minY, p->y), maxY = i == 0 ? p->y : std::max(maxY, p->y);
  }
  if (corners.size() > outline.size())
    outline = {Vector2{minX, minY}, Vector2{maxX, minY}, Vector2{maxX, maxY}, Vector2{minX, maxY}};
  return outline;
}

void SpriteBatcher::State::Flush(FrameStats& stats) {
  if (items.empty()) return;
  if (unwarmed && framebuffer == 0) {
    unwarmed = false;
    WarmPrograms();
  }
  Upload();
  for (const Step& step : steps) {
    if (step.command == Command::Quads)
      DrawBatch(step.batch, stats);
    else
      Apply(step.command);
  }
  gl::BindVertexArray(0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Disable(GL_STENCIL_TEST);
  // A GL error here is a fault of ours (a bad texture, a state left behind): say so rather than draw garbage quietly.
  if (GLenum error = gl::GetError(); error != GL_NO_ERROR) {
    while (gl::GetError() != GL_NO_ERROR) {
    }
    Log::Format(LogType::Error, "The GL reported error {0} while drawing a frame", {std::to_string(error)});
  }
}

uint64_t SpriteBatcher::State::Digest() const {
  uint64_t hash = 0xcbf29ce484222325ull;
  auto mix = [&hash](uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    hash *= 0x100000001b3ull;
  };
  auto bits = [](float value) {
    uint32_t out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
  };
  // Rounded, so that what moves by less than can be seen (a long timer's bar) keeps the frame as it is.
  auto fixed = [](float value, float steps) -> uint64_t {
    const double scaled = std::round(static_cast<double>(value) * steps);
    return std::isfinite(scaled) ? static_cast<uint64_t>(static_cast<int64_t>(std::clamp(scaled, -1e15, 1e15))) : 0;
  };
  mix(bits(framebufferSize.x));
  mix(bits(framebufferSize.y));
  mix(clear ? clear->PremultipliedRgba8() : 1ull << 40);
  for (const Item& item : items) {
    mix(static_cast<uint64_t>(item.command));
    if (item.command != Command::Quads) continue;
    mix(item.texture->Id());
    mix(item.texture->Version());
    mix(item.quadCount);
    const Mat4& m = cameras[item.camera];
    const Vertex* v = vertices.data() + static_cast<size_t>(item.firstQuad) * 4;
    for (size_t i = 0; i < static_cast<size_t>(item.quadCount) * 4; ++i, ++v) {
      const float w = m[3] * v->x + m[7] * v->y + m[11] * v->z + m[15];
      if (w > 1e-6f) {
        const float x = (m[0] * v->x + m[4] * v->y + m[8] * v->z + m[12]) / w;
        const float y = (m[1] * v->x + m[5] * v->y + m[9] * v->z + m[13]) / w;
        mix(fixed((x + 1) / 2 * framebufferSize.x, 16));
        mix(fixed((y + 1) / 2 * framebufferSize.y, 16));
      } else {
        mix(bits(v->x) ^ (static_cast<uint64_t>(bits(v->y)) << 32));
        mix(bits(v->z));
      }
      mix(fixed(v->u, 65536) ^ (fixed(v->v, 65536) << 32));
      mix(v->color);
      for (float corner : v->clip) mix(fixed(corner, 16));
      // The texture unit is the plan's, written after the digest: a draw taken up again still holds the last one's.
      uint32_t effects = 0;
      std::memcpy(&effects, v->effects, 3);
      mix(effects);
    }
  }
  return hash;
}

void SpriteBatcher::State::Plan() {
  // Lays the quads out in drawing order, so that each batch is one contiguous range, and gathers consecutive quads
  // of one camera into a batch for as long as their textures find a unit. A mask's change of state ends a batch.
  // Quads queued in drawing order already lie so: they are not copied.
  ordered.clear();
  steps.clear();
  restamped = 0;
  uint32_t next = 0;
  inPlace = true;
  for (const Item& item : items) {
    if (item.command != Command::Quads) continue;
    if (item.firstQuad != next) {
      inPlace = false;
      break;
    }
    next += item.quadCount;
  }
  inPlace = inPlace && static_cast<size_t>(next) * 4 == vertices.size();
  if (!inPlace) ordered.reserve(vertices.size());
  uint32_t placed = 0;
  Batch open;
  bool isOpen = false;
  auto close = [&] {
    if (isOpen) steps.push_back({Command::Quads, open});
    isOpen = false;
  };
  for (Item& item : items) {
    if (item.command != Command::Quads) {
      close();
      steps.push_back({item.command, {}});
      continue;
    }
    const uint32_t texture = item.texture->Id();
    int unit = isOpen && open.camera == item.camera ? open.UnitOf(texture, units) : kNoUnit;
    if (unit == kNoUnit) {
      close();
      open = Batch{.firstQuad = placed, .camera = item.camera};
      isOpen = true;
      unit = open.UnitOf(texture, units);
    }
    const auto first = vertices.begin() + static_cast<ptrdiff_t>(item.firstQuad) * 4;
    const auto last = first + static_cast<ptrdiff_t>(item.quadCount) * 4;
    Vertex* out = vertices.data() + static_cast<size_t>(item.firstQuad) * 4;
    if (!inPlace) {
      const size_t at = ordered.size();
      ordered.insert(ordered.end(), first, last);
      out = ordered.data() + at;
    }
    // The quads carry the unit they were last given (copied out of place, as they lie in the queue): only another
    // is written, and in place it is what they carry from now on.
    if (const auto stamp = static_cast<uint8_t>(unit); item.unit != stamp) {
      for (size_t i = 0; i < static_cast<size_t>(item.quadCount) * 4; ++i) out[i].effects[3] = stamp;
      if (inPlace) item.unit = stamp;
      ++restamped;
    }
    placed += item.quadCount;
    open.quadCount += item.quadCount;
  }
  close();
}

void SpriteBatcher::State::CheckPlanAgain() {
  const std::vector<Step> taken = steps;
  Plan();
  if (taken == steps && restamped == 0 && inPlace) return;
  const std::string message =
      "The batcher drew a frame by the last frame's plan, but planned afresh it draws otherwise (" +
      std::to_string(restamped) + " draws given another unit)";
  // Stopped here: drawn on, the frame would show what the plan taken up drew.
  Log::Error(message);
  std::fputs((message + "\n").c_str(), stderr);
  std::abort();
}

Program& SpriteBatcher::State::ProgramFor(int batchUnits) {
  for (Program& program : programs)
    if (program.units >= batchUnits) return program;
  return programs.back();
}

void SpriteBatcher::State::DrawBatch(const Batch& batch, FrameStats& stats) {
  Program& program = ProgramFor(batch.units);
  if (used != program.id) {
    gl::UseProgram(program.id);
    used = program.id;
  }
  const Mat4& camera = cameras[batch.camera];
  if (program.camera != camera) {
    gl::UniformMatrix4fv(program.viewProjectionAt, 1, GL_FALSE, camera.data());
    program.camera = camera;
  }
  if (program.maskPass != static_cast<int>(maskPass)) {
    gl::Uniform1i(program.maskPassAt, maskPass ? 1 : 0);
    program.maskPass = maskPass ? 1 : 0;
  }
  for (size_t unit = 0; unit < static_cast<size_t>(batch.units); ++unit) {
    if (bound[unit] == batch.textures[unit]) continue;
    gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    gl::BindTexture(GL_TEXTURE_2D, batch.textures[unit]);
    bound[unit] = batch.textures[unit];
  }
  gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                   // An offset into the bound index buffer, which the GL takes in place of a pointer.
                   // NOLINTNEXTLINE(performance-no-int-to-ptr)
                   reinterpret_cast<const void*>(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
  ++stats.drawCalls;
  stats.quads += static_cast<int>(batch.quadCount);
}

void SpriteBatcher::State::Upload() {
  const std::span<const Vertex> drawn =
      inPlace ? std::span<const Vertex>(vertices.data(), vertices.size()) : std::span<const Vertex>(ordered);
  size_t quadTotal = drawn.size() / 4;
  gl::BindVertexArray(vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
  const size_t bytes = drawn.size() * sizeof(Vertex);
  if (framesBehind > 0) {
    // The driver may still be drawing the last frame from the buffer: new storage lets it, without a wait.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), drawn.data(), GL_STREAM_DRAW);
  } else {
    // Nothing draws from the buffer between frames (Begin waited for the last), so the frame is written into the
    // storage it has, which grows only for a frame larger than any before: new storage of another size each frame
    // cost a software renderer an allocation, its clearing and the first touch of its pages.
    if (bytes > vertexCapacity) {
      vertexCapacity = std::max(bytes, vertexCapacity * 2);
      gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), drawn.data());
  }
  if (quadTotal > indexCapacity) {
    indexCapacity = std::max(quadTotal, indexCapacity * 2);
    std::vector<uint32_t> indices(indexCapacity * 6);
    for (uint32_t q = 0; q < indexCapacity; ++q) {
      uint32_t base = q * 4;
      std::array<uint32_t, 6> quad{base, base + 1, base + 2, base + 2, base + 3, base};
      std::ranges::copy(quad, indices.begin() + static_cast<ptrdiff_t>(q) * 6);
    }
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
  }
  // Others bind textures and programs between frames (uploads, render targets): start from nothing bound.
  bound.fill(0);
  used = 0;
  maskPass = false;
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  DrawAgainstStencil(0);
}

// Whatever is drawn in colour is drawn in one state of the stencil test, inside a mask, outside one and where none
// is: only the reference changes. A software renderer (Mesa's) compiles its pipeline anew for each state of the test
// that it meets with each program, and a compile takes a whole frame or more; so a screen that first shows a list
// inside a mask would stall for as long.
void SpriteBatcher::State::DrawAgainstStencil(int reference) {
  gl::Enable(GL_STENCIL_TEST);
  gl::StencilMask(0xff);
  gl::StencilFunc(GL_EQUAL, reference, 0xff);
  gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void SpriteBatcher::State::Apply(Command command) {
  switch (command) {
    case Command::MaskShapes:
      // The stencil is 0 everywhere here: the frame began so and every mask leaves it so.
      gl::StencilFunc(GL_ALWAYS, 1, 0xff);
      gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      maskPass = true;
      break;
    case Command::MaskContent:
    case Command::MaskContentInverted:
      gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      maskPass = false;
      // Inside the shapes the stencil is 1, outside them 0.
      DrawAgainstStencil(command == Command::MaskContent ? 1 : 0);
      break;
    case Command::MaskEnd:
      gl::ClearStencil(0);
      gl::Clear(GL_STENCIL_BUFFER_BIT);
      DrawAgainstStencil(0);
      break;
    case Command::Quads: break;
  }
}

void SpriteBatcher::Draw(const Sprite& sprite, const Rect& rect, const DrawStyle& style) {
  SpriteQuad quad = SpriteGeometry::Plain(sprite.uv, rect);
  _state->Queue(&sprite, {&quad, 1}, style);
}

void SpriteBatcher::DrawRect(const Rect& rect, const DrawStyle& style) {
  SpriteQuad quad = SpriteGeometry::Plain({0, 0, 1, 1}, rect);
  _state->Queue(nullptr, {&quad, 1}, style);
}

void SpriteBatcher::DrawSliced(const Sprite& sprite, const Rect& rect, const DrawStyle& style, float borderScale) {
  const FewQuads quads = SpriteGeometry::Sliced(sprite, rect, borderScale);
  _state->Queue(&sprite, quads, style);
}

void SpriteBatcher::DrawTiled(const Sprite& sprite, const Rect& rect, const DrawStyle& style,
                              std::optional<Vector2> tile) {
  std::vector<SpriteQuad>& quads = _state->tiles;
  SpriteGeometry::Tiled(sprite, rect, tile.value_or(sprite.size), quads);
  _state->Queue(&sprite, quads, style);
}

void SpriteBatcher::DrawFilled(const Sprite& sprite, const Rect& rect, const Fill& fill, const DrawStyle& style) {
  const FewQuads quads = SpriteGeometry::Filled(sprite.uv, rect, fill);
  _state->Queue(&sprite, quads, style);
}

void SpriteBatcher::DrawQuad(const Sprite& sprite, const std::array<Vector3, 4>& corners, const DrawStyle& style) {
  SpriteQuad quad = SpriteGeometry::Plain(sprite.uv, {0, 0, 1, 1});
  quad.positions = corners;
  _state->Queue(&sprite, {&quad, 1}, style);
}

void SpriteBatcher::DrawQuads(const Sprite& sprite, std::span<const SpriteQuad> quads, const DrawStyle& style) {
  _state->Queue(&sprite, quads, style);
}

void SpriteBatcher::DrawGround(const Sprite& sprite, Vector3 center, Vector2 size, const DrawStyle& style) {
  float hx = size.x / 2, hz = size.y / 2;
  DrawQuad(sprite,
           {Vector3{center.x - hx, center.y, center.z + hz}, Vector3{center.x + hx, center.y, center.z + hz},
            Vector3{center.x + hx, center.y, center.z - hz}, Vector3{center.x - hx, center.y, center.z - hz}},
           style);
}

void SpriteBatcher::DrawBillboard(const Sprite& sprite, Vector3 anchor, Vector2 size, Vector2 pivot,
                                  const DrawStyle& style) {
  const Camera& camera = _state->RequireCamera();
  Vector3 right = camera.Right() * size.x, up = camera.Up() * size.y;
  Vector3 lowerLeft = anchor - right * pivot.x - up * pivot.y;
  DrawQuad(sprite, {lowerLeft, lowerLeft + right, lowerLeft + right + up, lowerLeft + up}, style);
}

// ---- Runs kept to be drawn again

KeptDraws::KeptDraws() = default;
KeptDraws::~KeptDraws() = default;
KeptDraws::KeptDraws(KeptDraws&&) noexcept = default;
KeptDraws& KeptDraws::operator=(KeptDraws&&) noexcept = default;

bool KeptDraws::Usable() const { return _run && _run->usable; }
size_t KeptDraws::Quads() const { return _run ? _run->vertices.size() / 4 : 0; }
std::optional<Rect> KeptDraws::Bounds() const {
  if (!_run || !_run->bounds) return std::nullopt;
  const Run::Box& box = *_run->bounds;
  return Rect{box.left, box.bottom, box.right - box.left, box.top - box.bottom};
}
void KeptDraws::Clear() {
  if (_run) _run->Clear();
}

std::string KeptDraws::Difference(const KeptDraws& a, const KeptDraws& b) {
  static const Run kNothing;
  const Run& x = a._run ? *a._run : kNothing;
  const Run& y = b._run ? *b._run : kNothing;
  constexpr float kTolerance = 1e-3f;
  auto near = [](float p, float q) { return std::abs(p - q) <= kTolerance * std::max(1.f, std::abs(p)); };
  auto sameRect = [&](const Rect& p, const Rect& q) {
    return near(p.x, q.x) && near(p.y, q.y) && near(p.width, q.width) && near(p.height, q.height);
  };
  auto sameOutline = [&](const Outline& p, const Outline& q) {
    for (size_t i = 0; i < p.size(); ++i)
      if (!near(p[i].x, q[i].x) || !near(p[i].y, q[i].y)) return false;
    return true;
  };
  auto n = [](size_t value) { return std::to_string(value); };
  if (x.usable != y.usable) return std::string("one run is usable and the other not");
  if (x.items.size() != y.items.size())
    return "the runs queue " + n(x.items.size()) + " and " + n(y.items.size()) + " draws";
  for (size_t i = 0; i < x.items.size(); ++i) {
    const Item& p = x.items[i];
    const Item& q = y.items[i];
    const std::string which = "draw " + n(i) + " of " + n(x.items.size());
    if (p.command != q.command) return which + " is another command";
    if (p.command != Command::Quads) continue;
    if (p.texture != q.texture) return which + " draws from another texture";
    if (p.quadCount != q.quadCount) return which + " has " + n(p.quadCount) + " and " + n(q.quadCount) + " quads";
    if (x.cameras[p.camera] != y.cameras[q.camera]) return which + " is seen by another camera";
    for (size_t v = 0; v < static_cast<size_t>(p.quadCount) * 4; ++v) {
      const Vertex& e = x.vertices[static_cast<size_t>(p.firstQuad) * 4 + v];
      const Vertex& f = y.vertices[static_cast<size_t>(q.firstQuad) * 4 + v];
      const std::string corner = which + ", corner " + n(v);
      if (!near(e.x, f.x) || !near(e.y, f.y) || !near(e.z, f.z))
        return corner + " lies at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ") and (" +
               std::to_string(f.x) + ", " + std::to_string(f.y) + ")";
      if (!near(e.u, f.u) || !near(e.v, f.v))
        return corner + " has other texture coordinates" +
               (DynamicAtlas::PageGeneration(*p.texture) != 0 ? " in a page of packed pictures" : "");
      if (e.color != f.color) return corner + " has another colour";
      for (size_t c = 0; c < 4; ++c)
        if (!near(e.clip[c], f.clip[c])) return corner + " is clipped otherwise";
      if (std::memcmp(e.effects, f.effects, 3) != 0) return corner + " has other effects";
    }
  }
  if (x.picks.size() != y.picks.size())
    return "the runs have " + n(x.picks.size()) + " and " + n(y.picks.size()) + " picks";
  for (size_t i = 0; i < x.picks.size(); ++i) {
    const PickShape& p = x.picks[i];
    const PickShape& q = y.picks[i];
    const std::string which = "pick " + n(i);
    if (p.id != q.id || p.sequence != q.sequence) return which + " is of another draw";
    if (!sameOutline(p.corners, q.corners)) return which + " has another outline";
    if (!sameRect(p.clip, q.clip)) return which + " is clipped otherwise";
    if (p.mask != q.mask) return which + " is under another mask";
  }
  if (x.masks.size() != y.masks.size())
    return "the runs have " + n(x.masks.size()) + " and " + n(y.masks.size()) + " masks";
  for (size_t i = 0; i < x.masks.size(); ++i) {
    const MaskOutline& p = x.masks[i];
    const MaskOutline& q = y.masks[i];
    if (p.inverted != q.inverted || p.shapes.size() != q.shapes.size()) return "mask " + n(i) + " differs";
    for (size_t k = 0; k < p.shapes.size(); ++k)
      if (!sameOutline(p.shapes[k], q.shapes[k])) return "mask " + n(i) + " has another shape";
  }
  return {};
}

void SpriteBatcher::State::NoteKept(const std::shared_ptr<Texture>& texture) {
  // As Hold: a run's draws go back and forth between a few textures.
  constexpr size_t kRecent = 8;
  const size_t from = keptTextures.size() > kRecent ? keptTextures.size() - kRecent : 0;
  for (size_t i = keptTextures.size(); i > from; --i)
    if (keptTextures[i - 1].texture == texture) return;
  keptTextures.push_back({texture, DynamicAtlas::PageGeneration(*texture)});
}

void SpriteBatcher::ForThisFrameOnly() {
  State& s = *_state;
  if (s.keeping) s.keeping->thisFrameOnly = true;
}

void SpriteBatcher::KeepFromHere() {
  State& s = *_state;
  s.RequireFrame();
  if (s.keeping) throw InvalidOperationError("SpriteBatcher::KeepFromHere while a run is being kept");
  KeepMark mark;
  mark.items = s.items.size();
  mark.vertices = s.vertices.size();
  mark.picks = s.picks.size();
  mark.masks = s.masks.size();
  mark.sequence = s.sequence;
  if (s.camera) mark.camera = s.camera->ViewProjection();
  mark.layer = s.layer;
  mark.order = s.order;
  mark.clips = s.clips.size();
  mark.opacities = s.opacities.size();
  mark.transforms = s.transforms.size();
  mark.clip = s.Clip();
  mark.opacity = s.Opacity();
  mark.maskPhase = static_cast<int>(s.mask);
  s.keeping = mark;
  s.keptTextures.clear();
  s.keptSnaps.clear();
  s.snap.reset();
  s.keptInnerClips = false;
}

void SpriteBatcher::KeepTo(KeptDraws& kept, bool withdraw) {
  State& s = *_state;
  s.RequireFrame();
  if (!s.keeping) throw InvalidOperationError("SpriteBatcher::KeepTo without KeepFromHere");
  const KeepMark mark = *s.keeping;
  s.keeping.reset();
  if (!kept._run) kept._run = std::make_unique<KeptDraws::Run>();
  KeptDraws::Run& run = *kept._run;
  run.Clear();
  run.keeper = this;
  run.serial = ++s.runSerial;
  run.camera = mark.camera;
  run.clip = mark.clip;
  run.opacity = mark.opacity;
  run.inMaskContent = mark.maskPhase == static_cast<int>(State::MaskPhase::Content);
  run.usable = s.camera && s.camera->ViewProjection() == mark.camera && s.layer == mark.layer &&
               s.order == mark.order && s.clips.size() == mark.clips && s.opacities.size() == mark.opacities &&
               s.Clip() == mark.clip && s.Opacity() == mark.opacity && mark.transforms == 0 && s.transforms.empty() &&
               static_cast<int>(s.mask) == mark.maskPhase && s.mask != State::MaskPhase::Shapes && !mark.thisFrameOnly;
  run.textures.swap(s.keptTextures);
  s.keptTextures.clear();
  run.vertices.assign(s.vertices.begin() + static_cast<ptrdiff_t>(mark.vertices), s.vertices.end());
  const auto firstQuad = static_cast<uint32_t>(mark.vertices / 4);
  run.items.assign(s.items.begin() + static_cast<ptrdiff_t>(mark.items), s.items.end());
  for (Item& item : run.items) {
    item.sequence -= mark.sequence;
    if (item.command != Command::Quads) continue;
    item.firstQuad -= firstQuad;
    const Mat4& camera = s.cameras[item.camera];
    auto same = std::ranges::find(run.cameras, camera);
    item.camera = static_cast<uint32_t>(same - run.cameras.begin());
    if (same == run.cameras.end()) run.cameras.push_back(camera);
  }
  run.beganCameraOnly = run.cameras.size() == 1 && run.cameras[0] == run.camera;
  run.picks.assign(s.picks.begin() + static_cast<ptrdiff_t>(mark.picks), s.picks.end());
  for (PickShape& pick : run.picks) {
    pick.sequence -= mark.sequence;
    if (pick.mask) pick.mask = *pick.mask >= mark.masks ? *pick.mask - mark.masks : kNoMask;
  }
  run.masks.assign(s.masks.begin() + static_cast<ptrdiff_t>(mark.masks), s.masks.end());
  for (KeptDraws::Run::Snap snap : s.keptSnaps) {
    snap.first -= mark.sequence;
    snap.end -= mark.sequence;
    run.snaps.push_back(snap);
  }
  if (s.snap) {
    // Still open: the run ends inside a text's draws, so where they end is not known.
    run.usable = false;
  }
  s.keptSnaps.clear();
  run.innerClips = s.keptInnerClips;
  s.keptInnerClips = false;
  run.drawBounds.assign(run.items.size(), KeptDraws::Run::Box{0, 0, 0, 0});
  for (size_t i = 0; i < run.items.size(); ++i) {
    const Item& item = run.items[i];
    if (item.command != Command::Quads || item.quadCount == 0) continue;
    const Vertex* v = run.vertices.data() + static_cast<size_t>(item.firstQuad) * 4;
    KeptDraws::Run::Box box{v->x, v->y, v->x, v->y};
    for (const Vertex* end = v + static_cast<size_t>(item.quadCount) * 4; v != end; ++v) {
      box.left = std::min(box.left, v->x), box.right = std::max(box.right, v->x);
      box.bottom = std::min(box.bottom, v->y), box.top = std::max(box.top, v->y);
    }
    run.drawBounds[i] = box;
    if (!run.bounds) {
      run.bounds = box;
      continue;
    }
    KeptDraws::Run::Box& all = *run.bounds;
    all = {std::min(all.left, box.left), std::min(all.bottom, box.bottom), std::max(all.right, box.right),
           std::max(all.top, box.top)};
  }
  if (!withdraw) return;
  // What was handed over inside the run withdrawn no longer lies where it was laid.
  while (!s.laid.empty() && s.laid.back().vertex >= mark.vertices) s.laid.pop_back();
  s.vertices.resize(mark.vertices);
  s.items.resize(mark.items);
  s.picks.resize(mark.picks);
  s.masks.resize(mark.masks);
}

namespace {

bool NoClip(const float* corners) { return corners[0] <= -kFar / 2; }

}  // namespace

bool SpriteBatcher::State::MomentForKept(const void* batcher, KeptMoment& moment) const {
  if (!camera || !transforms.empty() || mask == MaskPhase::Shapes) return false;
  moment = {.keeper = batcher,
            .camera = &camera->ViewProjection(),
            .clip = Clip(),
            .opacity = Opacity(),
            .inMaskContent = mask == MaskPhase::Content,
            .flat = !camera->Perspective(),
            .clipped = Clip() != kNoClip};
  return true;
}

bool SpriteBatcher::State::Drawable(const KeptDraws::Run& run, const KeptMoment& moment,
                                    const HandedTextures& handed) const {
  // The same bits are the same matrix, as they nearly always are; otherwise the elements are compared as numbers.
  if (run.keeper != moment.keeper ||
      !((!cameraHasNaN && SameBits(*moment.camera, run.camera)) || *moment.camera == run.camera) ||
      moment.clip != run.clip || moment.opacity != run.opacity || moment.inMaskContent != run.inMaskContent)
    return false;
  for (const KeptDraws::Run::Held& held : run.textures)
    if (held.generation != 0 && !handed.Has(held.texture.get(), held.generation) &&
        DynamicAtlas::PageGeneration(*held.texture) != held.generation)
      return false;
  return true;
}

void SpriteBatcher::State::Requeue(const KeptDraws::Run& run, const RunMove* move, HandedTextures& handed) {
  for (const KeptDraws::Run::Held& held : run.textures) {
    if (keeping) NoteKept(held.texture);
    if (handed.Has(held.texture.get(), held.generation)) continue;
    if (held.generation != 0) DynamicAtlas::UsePage(*held.texture, held.generation, frameNumber);
    Hold(held.texture);
    handed.Add(held.texture.get(), held.generation);
  }
  // The run's cameras among the frame's, as SetCamera finds them.
  std::array<uint32_t, 4> few{};
  std::vector<uint32_t> many;
  uint32_t* cameraOf = few.data();
  if (run.cameras.size() > few.size()) {
    many.resize(run.cameras.size());
    cameraOf = many.data();
  }
  if (run.beganCameraOnly) {
    // Drawable found the camera of the moment to be the one the run began in.
    cameraOf[0] = cameraIndex;
  } else {
    for (size_t i = 0; i < run.cameras.size(); ++i) {
      auto same = std::ranges::find(cameras, run.cameras[i]);
      cameraOf[i] = static_cast<uint32_t>(same - cameras.begin());
      if (same == cameras.end()) cameras.push_back(run.cameras[i]);
    }
  }
  const auto firstQuad = static_cast<uint32_t>(vertices.size() / 4);
  const uint32_t base = sequence;
  const size_t firstVertex = vertices.size(), firstItem = items.size();
  const bool moved = move != nullptr;
  // Unmoved, a run handed over unmoved where it lay in the last frame, with nothing of this frame's there yet, finds
  // its quads there as they were (but for the units the last plan gave them, which its draws there still tell).
  bool inPlace = false, asWritten = false;
  if (!moved && !run.vertices.empty() && lastFrame + 1 == frameNumber && !lastSorted &&
      vertices.Reached() == firstVertex && items.Reached() == firstItem &&
      firstVertex + run.vertices.size() <= lastVertices && firstItem + run.items.size() <= lastItems) {
    const auto at = std::ranges::lower_bound(lastLaid, firstVertex, {}, &Laid::vertex);
    inPlace = at != lastLaid.end() && at->vertex == firstVertex && at->item == firstItem && at->run == run.serial;
    // Laid there under this layer, order, first sequence and camera, its draws there are what they would be
    // written as: they are left as they lie.
    asWritten = inPlace && run.beganCameraOnly && at->layer == layer && at->order == order && at->sequence == base &&
                at->camera == cameraIndex;
  }
  if (!moved && !run.vertices.empty())
    laid.push_back({run.serial, firstItem, firstVertex, layer, order, base, cameraIndex});
  // Otherwise the run's vertices are copied in one piece, and moved, each draw's are then moved where they landed.
  if (inPlace)
    vertices.resize(firstVertex + run.vertices.size());
  else
    vertices.append(run.vertices.data(), run.vertices.data() + run.vertices.size());
  // The clips pushed inside the run move with it; the one it was kept under stays, and so does every vertex's clip
  // when none was pushed inside.
  const bool clipsMove = moved && run.innerClips;
  const Vector2 pixels = moved ? move->pixels : Vector2{};
  if (asWritten && !kCheckTakenUp) {
    // Its draws lie there as the loop below would write them.
    items.resize(firstItem + run.items.size());
  } else {
    // The draws are written in place, each read first where it lay in the last frame, which this frame's queue
    // keeps past its end.
    items.resize(firstItem + run.items.size());
    Item* const out = items.data() + firstItem;
    for (size_t i = 0; i < run.items.size(); ++i) {
      Item item = run.items[i];
      item.layer = layer;
      item.order = order;
      item.sequence += base;
      if (inPlace) item.unit = out[i].unit;
      if (item.command == Command::Quads) {
        if (moved) {
          const Vector2 by = move->Of(static_cast<uint32_t>(i)).first;
          Vertex* v = vertices.data() + firstVertex + static_cast<size_t>(item.firstQuad) * 4;
          Vertex* const end = v + static_cast<size_t>(item.quadCount) * 4;
          if (clipsMove) {
            for (; v != end; ++v) {
              v->x += by.x, v->y += by.y;
              if (!NoClip(v->clip)) {
                v->clip[0] += pixels.x, v->clip[2] += pixels.x;
                v->clip[1] += pixels.y, v->clip[3] += pixels.y;
              }
            }
          } else {
            for (; v != end; ++v) v->x += by.x, v->y += by.y;
          }
        }
        item.firstQuad += firstQuad;
        item.camera = cameraOf[item.camera];
      }
      if (asWritten && !(out[i] == item)) {
        const std::string message = "A kept run laid again where it lay finds draw " + std::to_string(i) +
                                    " there otherwise than it would write it";
        Log::Error(message);
        std::fputs((message + "\n").c_str(), stderr);
        std::abort();
      }
      NoteAsLast(firstItem + i, item);
      out[i] = item;
    }
  }
  sequence += static_cast<uint32_t>(run.items.size());
  const size_t maskBase = masks.size();
  const size_t enclosing = masks.empty() ? kNoMask : masks.size() - 1;
  for (PickShape pick : run.picks) {
    if (moved) {
      // A pick is its draw's, and moves on the screen as the draw's quads do.
      const Vector2 by = move->Of(pick.sequence).second;
      for (Vector2& corner : pick.corners) corner = corner + by;
      if (clipsMove && pick.clip.x > -kFar / 2) pick.clip.x += pixels.x, pick.clip.y += pixels.y;
    }
    pick.layer = layer;
    pick.order = order;
    pick.sequence += base;
    if (pick.mask) pick.mask = *pick.mask == kNoMask ? enclosing : *pick.mask + maskBase;
    picks.push_back(pick);
  }
  if (!run.masks.empty()) {
    masks.insert(masks.end(), run.masks.begin(), run.masks.end());
    if (moved) {
      for (size_t m = maskBase; m < masks.size(); ++m)
        for (Outline& shape : masks[m].shapes)
          for (Vector2& corner : shape) corner = corner + pixels;
    }
  }
  if (keeping) {
    for (KeptDraws::Run::Snap snap : run.snaps) {
      snap.first += base;
      snap.end += base;
      keptSnaps.push_back(snap);
    }
    keptInnerClips = keptInnerClips || run.innerClips;
  }
}

Vector2 SpriteBatcher::State::OnScreen(Vector2 by, ScreenMoves::Last& last) {
  ScreenMoves& moves = screenMoves;
  if (!moves.known) moves = {.known = true, .origin = camera->WorldToScreen({0, 0, 0})};
  if (last.known && SameBits(last.by, by)) return last.onScreen;
  const auto p = camera->WorldToScreen({by.x, by.y, 0});
  const Vector2 onScreen = p && moves.origin ? Vector2{p->x - moves.origin->x, p->y - moves.origin->y} : Vector2{};
  last = {true, by, onScreen};
  return onScreen;
}

bool SpriteBatcher::DrawKept(const KeptDraws& kept) {
  const KeptMove run{&kept, {}};
  return DrawKept({&run, 1}, {}) == 1;
}

bool SpriteBatcher::DrawKept(const KeptDraws& kept, Vector2 shift, const Rect& within) {
  const KeptMove run{&kept, shift};
  return DrawKept({&run, 1}, within) == 1;
}

bool SpriteBatcher::State::MoveOf(const KeptDraws::Run& run, const KeptMoment& moment, Vector2 shift,
                                  std::span<const Vector2> origins, const Rect& within, RunMove& move) {
  // A shift maps onto the screen alike everywhere only through a flat projection, and one camera.
  if (!moment.flat || run.cameras.size() > 1) return false;
  // A clip from outside crossed by one pushed inside would cut the moved one otherwise than it cut the kept one.
  if (run.innerClips && moment.clipped) return false;
  if (!run.snaps.empty() && !run.masks.empty()) return false;
  // The move on the screen is read only by what was laid out there: picks, the clips pushed inside and masks.
  const bool onScreen = !run.picks.empty() || run.innerClips || !run.masks.empty();
  move = {shift, onScreen ? OnScreen(shift, screenMoves.shift) : Vector2{}, {}};
  // A draw on whole pixels moves by what rounding its place moved gives, as drawing it afresh there rounds it. The
  // place drawn afresh may differ from the moved one in its last bits, so a place that comes near the middle between
  // two pixels could round either way: such a run is not moved, unless the caller gave the places a fresh draw would
  // round, which then round as they do there.
  constexpr float kClear = 1e-2f;
  const bool given = !origins.empty() && origins.size() == run.snaps.size();
  snapMoves.clear();
  Vector2 most = shift, least = shift;
  for (size_t k = 0; k < run.snaps.size(); ++k) {
    const KeptDraws::Run::Snap& snap = run.snaps[k];
    if (snap.mapped) continue;
    if (!(snap.scale > 0)) return false;
    Vector2 by;
    for (int axis = 0; axis < 2; ++axis) {
      const float u = axis == 0 ? snap.pixels.x : snap.pixels.y;
      const float v = given ? (axis == 0 ? origins[k].x : origins[k].y) * snap.scale
                            : u + (axis == 0 ? shift.x : shift.y) * snap.scale;
      const float roundedV = RoundHalfAway(v);
      if (!given && std::abs(v - roundedV) > 0.5f - kClear) return false;
      (axis == 0 ? by.x : by.y) = roundedV / snap.scale - (axis == 0 ? snap.placed.x : snap.placed.y);
    }
    most = {std::max(most.x, by.x), std::max(most.y, by.y)};
    least = {std::min(least.x, by.x), std::min(least.y, by.y)};
    snapMoves.push_back({snap.first, snap.end, by, run.picks.empty() ? Vector2{} : OnScreen(by, screenMoves.snap)});
  }
  move.snaps = snapMoves;
  // Each draw must still reach into `within`, moved: a run wholly inside it does, and one across its edge is looked
  // at draw by draw.
  if (run.bounds) {
    const KeptDraws::Run::Box& b = *run.bounds;
    const bool inside = b.left + least.x > within.x && b.bottom + least.y > within.y &&
                        b.right + most.x < within.Right() && b.top + most.y < within.Top();
    for (size_t i = 0; !inside && i < run.items.size(); ++i) {
      const Item& item = run.items[i];
      if (item.command != Command::Quads || item.quadCount == 0) continue;
      const KeptDraws::Run::Box& d = run.drawBounds[i];
      const Vector2 by = move.Of(static_cast<uint32_t>(i)).first;
      if (d.right + by.x <= within.x || d.top + by.y <= within.y || d.left + by.x >= within.Right() ||
          d.bottom + by.y >= within.Top())
        return false;
    }
  }
  return true;
}

size_t SpriteBatcher::DrawKept(std::span<const KeptMove> runs, const Rect& within) {
  State& s = *_state;
  s.RequireFrame();
  State::KeptMoment moment;
  if (runs.empty() || !s.MomentForKept(this, moment)) return 0;
  State::HandedTextures handed;
  State::RunMove move;
  size_t queued = 0;
  for (const KeptMove& one : runs) {
    if (!one.kept->Usable()) break;
    const KeptDraws::Run& run = *one.kept->_run;
    if (!s.Drawable(run, moment, handed)) break;
    if (one.shift == Vector2{}) {
      s.Requeue(run, nullptr, handed);
    } else {
      if (!s.MoveOf(run, moment, one.shift, one.snapOrigins, within, move)) break;
      s.Requeue(run, &move, handed);
    }
    ++queued;
  }
  return queued;
}

void SpriteBatcher::PushSnap(Vector2 origin, float scale) {
  State& s = *_state;
  if (!s.keeping) return;
  if (s.snap) throw InvalidOperationError("SpriteBatcher::PushSnap inside another");
  const Vector2 pixels{origin.x * scale, origin.y * scale};
  s.snap = KeptDraws::Run::Snap{.first = s.sequence,
                                .end = s.sequence,
                                .scale = scale,
                                .mapped = !s.transforms.empty(),
                                .pixels = pixels,
                                .placed = {RoundHalfAway(pixels.x) / scale, RoundHalfAway(pixels.y) / scale}};
}

void SpriteBatcher::PopSnap() {
  State& s = *_state;
  if (!s.snap) return;
  s.snap->end = s.sequence;
  if (s.snap->end > s.snap->first) s.keptSnaps.push_back(*s.snap);
  s.snap.reset();
}

size_t SpriteBatcher::SnapsKept() const { return _state->keeping ? _state->keptSnaps.size() : 0; }

size_t SpriteBatcher::QueuedQuads() const { return _state->vertices.size() / 4; }

size_t SpriteBatcher::QueuedDraws() const { return _state->items.size(); }

bool SpriteBatcher::DrawAgain(uint64_t frame, size_t firstDraw, size_t endDraw) {
  State& s = *_state;
  s.RequireCamera();
  // The last frame's draws in the order queued, lying where this frame's queue has not reached yet.
  if (frame == 0 || frame != s.lastFrame || frame + 1 != s.frameNumber || s.lastSorted || !s.Plain() ||
      firstDraw > endDraw || endDraw > s.lastItems || firstDraw < s.items.Reached())
    return false;
  if (firstDraw == endDraw) return true;
  const uint32_t firstQuad = s.items[firstDraw].firstQuad, camera = s.items[firstDraw].camera;
  if (static_cast<size_t>(firstQuad) * 4 < s.vertices.Reached()) return false;
  uint32_t next = firstQuad;
  // The draws go back and forth between a few textures: each is looked for once (the last few found are kept).
  std::array<const Texture*, kMaxUnits> checked{};
  size_t slot = 0;
  const Texture* last = s.whiteTexture.get();
  // Whether each draw bears the layer and order of the moment already.
  bool placed = camera == s.cameraIndex;
  for (size_t i = firstDraw; i < endDraw; ++i) {
    const Item& item = s.items[i];
    if (item.command != Command::Quads || !item.plain || item.camera != camera || item.firstQuad != next) return false;
    placed = placed && item.layer == s.layer && item.order == s.order;
    next += item.quadCount;
    const Texture* texture = item.texture;
    if (texture == last) continue;
    last = texture;
    if (texture == s.whiteTexture.get() || std::ranges::find(checked, texture) != checked.end()) continue;
    // Held again for this frame; a page of packed pictures may have moved them since.
    auto held = std::ranges::find(s.lastTextures, texture, &std::shared_ptr<Texture>::get);
    if (held == s.lastTextures.end() || DynamicAtlas::PageGeneration(*texture) != 0) return false;
    s.Hold(*held);
    if (s.keeping) s.NoteKept(*held);
    checked[slot] = texture;
    slot = (slot + 1) % checked.size();
  }
  if (static_cast<size_t>(next) * 4 > s.lastVertices) return false;
  // Moved down to where this frame's queue stands (most often where they lay, and then not copied at all), each
  // draw given this frame's place. What lies below the source is this frame's, so copying down in order is safe.
  const size_t count = endDraw - firstDraw, quads = next - firstQuad;
  const size_t toItem = s.items.size(), toVertex = s.vertices.size();
  const auto toQuad = static_cast<uint32_t>(toVertex / 4);
  s.items.resize(toItem + count);
  s.vertices.resize(toVertex + quads * 4);
  // Where they lay, with the sequences that come now (the frame's sequences rise along its queue, so the ends tell)
  // and this frame's camera, layer and order, they are this frame's draws as they stand.
  if (toItem == firstDraw && toQuad == firstQuad && placed && s.items[firstDraw].sequence == s.sequence &&
      s.items[endDraw - 1].sequence == s.sequence + count - 1) {
    s.sequence += static_cast<uint32_t>(count);
    return true;
  }
  for (size_t i = 0; i < count; ++i) {
    Item item = s.items[firstDraw + i];
    item.layer = s.layer;
    item.order = s.order;
    item.sequence = s.sequence++;
    item.camera = s.cameraIndex;
    item.firstQuad = item.firstQuad - firstQuad + toQuad;
    s.NoteAsLast(toItem + i, item);
    s.items[toItem + i] = item;
  }
  if (toVertex != static_cast<size_t>(firstQuad) * 4) {
    const Vertex* from = s.vertices.data() + static_cast<size_t>(firstQuad) * 4;
    std::copy(from, from + quads * 4, s.vertices.data() + toVertex);
  }
  return true;
}

std::optional<uint32_t> SpriteBatcher::PickAt(Vector2 screen) const {
  const auto& picks = _state->lastPicks;
  auto throughMask = [&](const PickShape& pick) {
    if (!pick.mask) return true;
    const MaskOutline& mask = _state->lastMasks[*pick.mask];
    bool inside = std::ranges::any_of(mask.shapes, [&](const Outline& shape) { return Inside(shape, screen); });
    return inside != mask.inverted;
  };
  for (auto it = picks.rbegin(); it != picks.rend(); ++it) {
    if (it->clip.Contains(screen) && Inside(it->corners, screen) && throughMask(*it)) return it->id;
  }
  return std::nullopt;
}

FrameStats SpriteBatcher::LastFrame() const { return _state->last; }

int SpriteBatcher::TextureUnits() const { return _state->units; }

uint64_t SpriteBatcher::FrameNumber() const { return _state->frameNumber; }

bool SpriteBatcher::InFrame() const { return _state->inFrame; }

}  // namespace orbisk::engine
