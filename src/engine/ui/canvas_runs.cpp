/*
 * Keeps the held parts in a table of slots, with a map from root object to slot and a list of
 * emptied slots to use again. Hold fills a slot and MoveTo changes a piece's point; Project then
 * turns the points into places on the canvas for the frame, with Aside shifting a part as a whole.
 * LetGo empties a slot, as does Project when it finds the root destroyed. Filling or emptying a
 * slot raises `_version`, which tells SlotsOf that its kept answer is out of date.
 */
#include "engine/ui/canvas_runs.h"

#include <algorithm>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/keep_clear.h"

namespace orbisk::engine::ui {

void CanvasRuns::SeeThrough(std::function<std::optional<Camera>()> camera) { _camera = std::move(camera); }

void CanvasRuns::KeepClearOf(std::function<void(std::vector<Rect>&)> covers) { _covers = std::move(covers); }

CanvasRuns::Slot CanvasRuns::Hold(SceneObject& root, std::span<const Piece> pieces, Slot slot) {
  // The caller's slot may have been emptied and given to another root since, so it counts only
  // while its part still has this root.
  if (slot != kNone && (slot >= _parts.size() || _parts[slot].root.Get() != &root)) slot = kNone;
  if (slot == kNone) {
    // The map is keyed by address, and a new object can stand where a destroyed one stood;
    // comparing with the handle tells them apart.
    if (const auto found = _byRoot.find(&root); found != _byRoot.end() && _parts[found->second].root.Get() == &root)
      slot = found->second;
  }
  if (slot == kNone) {
    if (_free.empty()) {
      slot = static_cast<Slot>(_parts.size());
      _parts.emplace_back();
    } else {
      slot = _free.back();
      _free.pop_back();
    }
    _byRoot[&root] = slot;
    ++_version;
  }
  Part& part = _parts[slot];
  part.root = HandleOf(root);
  part.used = true;
  const bool samePieces = part.pieces.size() == pieces.size() &&
                          std::ranges::equal(part.pieces, pieces, [](const HeldPiece& held, const Piece& piece) {
                            return held.object.Get() == piece.object;
                          });
  if (!samePieces) {
    // Clearing before resizing makes every piece new, so no run or bounds of an earlier object
    // stays with another one.
    part.pieces.clear();
    part.pieces.resize(pieces.size());
    part.drawn = false;
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    HeldPiece& held = part.pieces[i];
    if (!samePieces) held.object = HandleOf(*pieces[i].object);
    held.world = pieces[i].world;
    held.offset = pieces[i].offset;
  }
  return slot;
}

// Leaves `drawn` as it is, so a moved point alone does not cost the part its runs. A slot or piece
// out of range is ignored.
void CanvasRuns::MoveTo(Slot slot, size_t piece, Vector3 world) {
  if (slot < _parts.size() && piece < _parts[slot].pieces.size()) _parts[slot].pieces[piece].world = world;
}

void CanvasRuns::LetGo(Slot slot) {
  // A part whose root was destroyed is left for Project to empty.
  if (slot >= _parts.size() || !_parts[slot].root) return;
  Part& part = _parts[slot];
  const std::optional<Camera> camera = _camera ? _camera() : std::nullopt;
  SceneObject* canvas = part.root->Parent().Get();
  for (HeldPiece& piece : part.pieces) {
    if (!piece.object) continue;
    // Where it shows now: through the camera of the moment, else where its run stood and moved to.
    Vector2 at = piece.held ? piece.target : piece.object->Transform().AnchoredPosition();
    // The projection is made anew, while `aside` is still the one Project last worked out.
    if (camera && canvas) {
      const auto projected = Projected(*camera, canvas->Transform().Size(), piece);
      at = projected ? *projected + part.aside : kAway;
    }
    piece.object->Transform().SetAnchoredPosition(at);
  }
  // The map entry goes first, since its key is read from the part that the next line resets.
  _byRoot.erase(part.root.Get());
  part = Part{};
  _free.push_back(slot);
  ++_version;
}

bool CanvasRuns::Holds(const SceneObject& root) const {
  const auto found = _byRoot.find(&root);
  return found != _byRoot.end() && _parts[found->second].root.Get() == &root;
}

std::optional<Vector2> CanvasRuns::ShownAt(Slot slot, size_t piece, Vector2 canvasSize) const {
  if (slot >= _parts.size() || piece >= _parts[slot].pieces.size() || !_camera) return std::nullopt;
  const std::optional<Camera> camera = _camera();
  if (!camera) return std::nullopt;
  const auto projected = Projected(*camera, canvasSize, _parts[slot].pieces[piece]);
  return projected ? *projected + _parts[slot].aside : kAway;
}

const std::vector<CanvasRuns::Slot>& CanvasRuns::SlotsOf(const CanvasContents& contents, uint64_t live) {
  Found& found = _found;
  if (found.known && found.live == live && found.walks == contents.wholeWalks && found.version == _version &&
      found.nodes == contents.nodes.size())
    return found.slots;
  // The slots are moved through the new value so that their storage is kept while the keys are
  // replaced.
  found = {live, contents.wholeWalks, _version, contents.nodes.size(), true, std::move(found.slots)};
  found.slots.assign(contents.nodes.size(), kNone);
  // Steps over whole subtrees from node 1: if that node ends at 4, node 4 is looked at next, and
  // nodes 2 and 3 stay kNone.
  for (size_t i = 1; i < contents.nodes.size(); i = static_cast<size_t>(contents.nodes[i].end)) {
    const SceneObject& root = *contents.nodes[i].object;
    if (const auto at = _byRoot.find(&root); at != _byRoot.end() && _parts[at->second].root.Get() == &root)
      found.slots[i] = at->second;
  }
  return found.slots;
}

void CanvasRuns::Project(Vector2 canvasSize) {
  const std::optional<Camera> camera = _camera ? _camera() : std::nullopt;
  _coversNow.clear();
  if (_covers && camera) _covers(_coversNow);
  for (size_t slot = 0; slot < _parts.size(); ++slot) {
    Part& part = _parts[slot];
    // An emptied slot has no root either; `used` tells it from a destroyed one, and without it the
    // slot would join the free list again on every call.
    if (part.used && !part.root) {
      // Its root was destroyed while held: the slot and the runs' textures are let go.
      std::erase_if(_byRoot, [slot](const auto& entry) { return entry.second == slot; });
      part = Part{};
      _free.push_back(static_cast<Slot>(slot));
      ++_version;
      continue;
    }
    for (HeldPiece& piece : part.pieces) {
      if (camera) {
        piece.target = Projected(*camera, canvasSize, piece).value_or(kAway);
      } else if (!piece.held && piece.object) {
        piece.target = piece.object->Transform().AnchoredPosition();
      }
    }
    // Without a camera, a held piece's target already includes `aside`, and adding it again would
    // push the piece further each frame.
    if (!camera) continue;
    // Measured only once all the pieces have their targets, and before these are shifted.
    part.aside = Aside(part, canvasSize);
    if (part.aside.x != 0 || part.aside.y != 0)
      for (HeldPiece& piece : part.pieces) piece.target = piece.target + part.aside;
  }
}

Vector2 CanvasRuns::Aside(const Part& part, Vector2 canvasSize) const {
  if (_coversNow.empty()) return {};
  // Where the part would show now: its pieces' last fresh draws, moved as their points moved since.
  std::optional<Rect> box;
  for (const HeldPiece& piece : part.pieces) {
    // A piece not drawn yet has no size to measure, and one at kAway would stretch the box far off
    // the canvas.
    if (piece.drawnBounds.Empty() || piece.target == kAway) continue;
    // A piece drawn at x 100 with bounds from 80 to 120 and now aimed at 130 is measured from 110
    // to 150.
    const Vector2 by = piece.target - piece.drawnAt;
    Rect at = piece.drawnBounds;
    at.x += by.x, at.y += by.y;
    if (!box) {
      box = at;
      continue;
    }
    const float left = std::min(box->x, at.x), bottom = std::min(box->y, at.y);
    const float right = std::max(box->Right(), at.Right()), top = std::max(box->Top(), at.Top());
    box = Rect{left, bottom, right - left, top - bottom};
  }
  // A part with nothing to measure, or wholly off the canvas, is not moved, so covers cannot pull
  // it into view.
  if (!box || box->Right() < 0 || box->Top() < 0 || box->x > canvasSize.x || box->y > canvasSize.y) return {};
  return KeepClear(*box, _coversNow);
}

void CanvasRuns::Forget() {
  for (Part& part : _parts) part.drawn = false;
}

// As the point's place in the canvas from its centre, by way of the screen: the same numbers as an object placed so.
std::optional<Vector2> CanvasRuns::Projected(const Camera& camera, Vector2 canvasSize, const HeldPiece& piece) {
  const auto screen = camera.WorldToScreen(piece.world);
  if (!screen) return std::nullopt;
  const Vector2 viewport = camera.Viewport();
  // Guards the divisions below.
  if (viewport.x <= 0 || viewport.y <= 0) return std::nullopt;
  const float vx = screen->x / viewport.x;
  const float vy = screen->y / viewport.y;
  // On a canvas 960 wide with a viewport of 1920, screen x 1440 gives 0.75, then 720 - 480 = 240
  // from the centre, before the offset.
  return Vector2{vx * canvasSize.x - canvasSize.x / 2 + piece.offset.x,
                 vy * canvasSize.y - canvasSize.y / 2 + piece.offset.y};
}

}  // namespace orbisk::engine::ui
