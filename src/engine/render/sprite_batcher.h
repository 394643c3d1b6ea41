// The one sprite batcher: every textured quad of a frame, the interface's and the world's, goes through it.
//
// A frame runs from Begin to End. Draws are queued with the current camera, sorting layer, clip, mask and opacity,
// then End sorts them by (layer, order in layer), keeping the order of submission within one, and draws consecutive
// quads of one camera in a single call for as long as their textures fit the texture units a call samples (the unit
// of each quad is vertex data; the camera set again is the same camera). A batch ends at a change of camera, at a
// texture that finds no free unit, and where a mask begins, has its shapes drawn or ends. Clipping, greyscale,
// highlight and both blend modes are vertex data, so they never split a batch. Needs a current GL context.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/draw_style.h"
#include "engine/render/geometry.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

class RenderTarget;
class SpriteBatcher;

// A run of draws a batcher queued, kept to be drawn again in later frames (SpriteBatcher::KeepFromHere, KeepTo and
// DrawKept): the quads as queued (with their vertices' clips, opacity and maps applied), the commands of the masks
// begun in it, its pick shapes and its masks' outlines, and the textures its quads draw from, which it holds for as
// long as it is kept. Only the batcher that kept it draws it.
class KeptDraws {
 public:
  KeptDraws();
  ~KeptDraws();
  KeptDraws(KeptDraws&&) noexcept;
  KeptDraws& operator=(KeptDraws&&) noexcept;

  // Whether it holds a run that can be drawn again (one kept whole, see KeepTo).
  bool Usable() const;
  size_t Quads() const;
  // The box of its quads' corners (x and y, in the camera's units), when it has any.
  std::optional<Rect> Bounds() const;
  // Lets go of the run and its textures.
  void Clear();
  // What differs between two runs, as a sentence naming the first difference (empty when none): their commands,
  // textures, quads (corners and texture coordinates to a thousandth, colours, clips and effects), picks and masks.
  static std::string Difference(const KeptDraws& a, const KeptDraws& b);

 private:
  friend class SpriteBatcher;
  struct Run;
  std::unique_ptr<Run> _run;
};

struct FrameStats {
  int drawCalls = 0;
  int quads = 0;
  // False for a frame that was not drawn because it would show what the window shows already (SkipUnchanged).
  bool drawn = true;
};

class SpriteBatcher {
 public:
  // Compiles the shaders; throws InvalidOperationError when the GL context cannot.
  SpriteBatcher();
  ~SpriteBatcher();
  SpriteBatcher(const SpriteBatcher&) = delete;
  SpriteBatcher& operator=(const SpriteBatcher&) = delete;

  // Starts a frame into the window's framebuffer, of a size in pixels, or into a target; clears when given a colour.
  // First waits until the driver is at most one ended frame behind (none with a renderer that draws on the
  // processors), so that a texture the frame before did not draw can be written without a wait. Throws
  // InvalidOperationError inside a frame.
  void Begin(Vector2 framebufferSize, std::optional<Color> clear = std::nullopt);
  void Begin(RenderTarget& target, std::optional<Color> clear = Color::Clear());
  // Ends the frame's queuing and does the batcher's own part of drawing it, which calls no GL: sorts the draws,
  // finds whether the frame would show what the window shows (SetSkipUnchanged) and lays out its batches. End does it
  // when it was not asked first; asked first, what End then takes is the hand-over to the driver alone. Nothing may
  // be queued after it. Throws InvalidOperationError outside a frame, a second time, or with unbalanced pushes.
  void Plan();
  // Draws what was queued. Throws InvalidOperationError outside a frame or with unbalanced pushes.
  FrameStats End();

  // With it on, a frame into the window whose draws would give the very picture of the last frame drawn (the same
  // commands and textures, each texture as it was, every corner within a sixteenth of a pixel and a texel's
  // fraction) is neither cleared nor drawn, and End says so (`drawn` false): the window still shows that picture,
  // so the caller does not present. Picking reads the new frame either way. Off by default.
  void SetSkipUnchanged(bool skip);
  // The next frame is drawn whatever it holds: the window lost its picture (uncovered, resized) or it is captured.
  void ForgetLastFrame();

  // The camera of the draws that follow; required before the first draw of a frame.
  void SetCamera(const Camera& camera);
  // The sorting layer and order within it of the draws that follow; both start at 0 each frame.
  void SetLayer(int layer, int order = 0);

  // Draws only inside a rectangle, given in the current camera's units at z = 0; nested clips intersect.
  void PushClip(const Rect& rect);
  void PopClip();
  // Maps the plane of the draws that follow onto the camera's (x and y; z is kept), after any map pushed before:
  // an interface element that is turned or scaled draws in its own plane through one. Clips are not mapped, and
  // picking sees the mapped outlines.
  void PushTransform(const Affine2& map);
  void PopTransform();
  // Multiplies the opacity of what follows; nests.
  void PushOpacity(float opacity);
  void PopOpacity();
  // Draws between BeginMask and EndMaskShapes make a mask (where their alpha is at least half); draws after that, up
  // to EndMask, show only inside it, or only outside it when inverted. Masks do not nest and hold within the layer
  // and order they were begun in.
  void BeginMask(bool inverted = false);
  void EndMaskShapes();
  void EndMask();

  // The sprite stretched over a rectangle.
  void Draw(const Sprite& sprite, const Rect& rect, const DrawStyle& style = {});
  // A plain rectangle of the tint.
  void DrawRect(const Rect& rect, const DrawStyle& style = {});
  // Nine-slice: corners keep their size (the sprite's border in pixels times `borderScale` units), edges stretch one
  // way, the middle both; borders shrink evenly when the rectangle is smaller than they are.
  void DrawSliced(const Sprite& sprite, const Rect& rect, const DrawStyle& style = {}, float borderScale = 1);
  // The sprite repeated at `tile` size (its own size when none) from the lower left, the last row and column cut.
  void DrawTiled(const Sprite& sprite, const Rect& rect, const DrawStyle& style = {},
                 std::optional<Vector2> tile = std::nullopt);
  // Part of the sprite, as a progress bar or a cooldown shows it.
  void DrawFilled(const Sprite& sprite, const Rect& rect, const Fill& fill, const DrawStyle& style = {});
  // Any quad in the world: corners lower left, lower right, upper right, upper left of the picture.
  void DrawQuad(const Sprite& sprite, const std::array<Vector3, 4>& corners, const DrawStyle& style = {});
  // Quads of the sprite's texture with their own texture coordinates (v = 0 at the texture's top row), as one draw.
  void DrawQuads(const Sprite& sprite, std::span<const SpriteQuad> quads, const DrawStyle& style = {});
  // A quad lying on the ground (y = height of `center`), the picture's top towards -z.
  void DrawGround(const Sprite& sprite, Vector3 center, Vector2 size, const DrawStyle& style = {});
  // A quad facing the current camera, `pivot` (0..1 of its size) at `anchor`.
  void DrawBillboard(const Sprite& sprite, Vector3 anchor, Vector2 size, Vector2 pivot = {0.5f, 0},
                     const DrawStyle& style = {});

  // Keeping a run of draws to draw it again. KeepFromHere marks where the run starts; KeepTo puts what was queued
  // since into `kept` (replacing what it held), and with `withdraw` also takes it out of the frame again. The run is
  // usable only if it ends in the state it began in: the same camera, layer and order, the same clips and opacities
  // pushed (those pushed and popped inside it are in its vertices), no map pushed, and outside a mask or inside the
  // content of one (masks begun inside it are ended inside it). Runs do not nest; a frame ended while keeping drops
  // the run. InvalidOperationError outside a frame, for a second KeepFromHere, or KeepTo without one.
  void KeepFromHere();
  void KeepTo(KeptDraws& kept, bool withdraw = false);
  // What was just queued is right for this frame only, and a fresh draw in the next would queue it otherwise (a
  // text drawn from a texture of its own while the pages of packed pictures were all in use, which is placed in a
  // page when one is free): the run being kept, if any, is not usable, so that it is drawn afresh.
  void ForThisFrameOnly();
  // Queues a kept run again under the current layer and order, after what was queued so far, its picks and masks as
  // they were. It is drawn only in the state it was kept in: the same camera (the same view and projection), the
  // same clip and opacity, no map pushed, and in a mask's content only if kept in one (its picks then fall under
  // the mask of the moment); and only while every picture it draws from a page of packed pictures (a text's) still
  // lies where it lay (the page not emptied for others since), which drawing it marks as used in this frame. The
  // quads read their textures' pixels when the frame is drawn, as every quad does: a texture written in place since
  // (a page given another picture elsewhere, a render target drawn into) draws its new pixels. Returns false, and
  // queues nothing, when it cannot be drawn so.
  bool DrawKept(const KeptDraws& kept);
  // The same, moved by `shift` (x and y in the current camera's units) as a fresh draw of what it holds moved so
  // would be: its quads' corners, the clips pushed inside it, its picks and the outlines of the masks begun in it,
  // while the clip it was kept under stays. A draw placed on whole pixels (PushSnap) moves to where its place moved
  // so rounds. Also false, queuing nothing, where moving it could draw otherwise: under a camera in perspective or
  // with a camera of its own inside it, a clip pushed inside it under one from outside, a draw on whole pixels whose
  // place would come near the middle between two pixels, a mask's shapes beside such a draw, or a draw whose quads
  // would no longer reach into `within` (in the camera's units): a run may lie across its edges, each of its draws
  // partly inside.
  bool DrawKept(const KeptDraws& kept, Vector2 shift, const Rect& within);
  // A kept run and its shift, for handing over many in one call. Where the caller knows the origin each of the run's
  // draws on whole pixels would be drawn from afresh (`snapOrigins`, one for each PushSnap the run holds, in the
  // order pushed), those draws move to where that origin rounds, as a fresh draw places them, however near the
  // middle between two pixels it lies; a run whose snaps are not all given is moved as without them.
  struct KeptMove {
    const KeptDraws* kept = nullptr;
    Vector2 shift;
    std::span<const Vector2> snapOrigins{};
  };
  // Queues kept runs one after another, each as DrawKept(*run.kept, run.shift, within) would (DrawKept(*run.kept)
  // where the shift is none), what they share looked at once for all of them: the state of the moment, each of
  // their textures held and its page looked up and marked used. Gives back how many it queued, from the first: it
  // stops before the first that cannot be drawn so, queuing nothing of that one or of those after it.
  size_t DrawKept(std::span<const KeptMove> runs, const Rect& within);
  // The draws up to PopSnap are placed on whole pixels at `scale` pixels a unit, from `origin` rounded so (a text
  // drawn from its rectangle's corner): a kept run moved later knows what moving it does to them. Does not nest.
  void PushSnap(Vector2 origin, float scale);
  void PopSnap();
  // How many draws on whole pixels the run being kept holds so far (none outside KeepFromHere).
  size_t SnapsKept() const;
  // How many quads and how many draws the frame has queued so far.
  size_t QueuedQuads() const;
  size_t QueuedDraws() const;
  // Queues again, under the current camera, layer and order, the draws that the last frame (FrameNumber() then)
  // queued from its `firstDraw` to before its `endDraw` (as QueuedDraws() counted them), for a caller that knows
  // they would be queued the same afresh: their quads are taken up where they lie in the batcher's queue, copied
  // down in one piece if this frame's queue stands below them. Only draws of quads in one camera, queued with no
  // pick id, clip, opacity or map pushed and outside masks, are taken up, and only while this frame's queue has not
  // reached where they lie (what this frame queued before them is no more than the last frame did), the last
  // frame's draws were queued in drawing order, none draws from a page of packed pictures and nothing of the kind
  // is pushed now. Returns false, queuing nothing, when they cannot be taken up so.
  bool DrawAgain(uint64_t frame, size_t firstDraw, size_t endDraw);

  // The id of the topmost pickable draw of the last ended frame under a screen point, if any. Clips hold; a mask
  // holds by the outlines of its shapes (their boxes, not their alpha).
  std::optional<uint32_t> PickAt(Vector2 screen) const;
  FrameStats LastFrame() const;
  // How many textures one draw call samples: what the GL context offers, up to a cap.
  int TextureUnits() const;
  // Counts frames from 1, raised by each Begin: lets caches know what the frame in progress already uses.
  uint64_t FrameNumber() const;
  // Between Begin and End.
  bool InFrame() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace orbisk::engine
