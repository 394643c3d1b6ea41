#include "engine/ui/canvas_draw_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/canvas_runs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"

namespace orbisk::engine::ui {

namespace {

// How much of a graphic drawing reads: its colour and state, an image's sprite, a text's kept layout lie past the
// first line of the object, which the places fetch ahead already. Past the end of a smaller one, a fetch is only
// wasted.
constexpr size_t kGraphicBytes = std::max(sizeof(Image), sizeof(Text));

// Asks the processor for the rest of each graphic of the node at `index` (past the end: nothing), for the same
// reason as the places: the graphics lie scattered in memory, and drawing them would wait for each in turn.
void PrefetchGraphics(const CanvasContents& contents, size_t index) {
  if (index >= contents.nodes.size()) return;
  const CanvasContents::Node& node = contents.nodes[index];
  for (size_t g = node.firstGraphic; g < node.firstGraphic + node.graphics; ++g) {
    const auto* graphic = reinterpret_cast<const char*>(contents.graphics[g]);
    for (size_t at = 64; at < kGraphicBytes; at += 64) __builtin_prefetch(graphic + at);
  }
}

// The latest draw version at or below the object's children: it moves on with any change below the object itself.
uint64_t ChildrenDraw(const SceneObject& object) {
  uint64_t latest = 0;
  for (size_t i = 0; i < object.ChildCount(); ++i) latest = std::max(latest, object.ChildAt(i).DrawVersionBelow());
  return latest;
}

}  // namespace

struct CanvasDrawPass::Pushed {
  bool opacity = false, clip = false, mask = false;
  float greyBefore = 0;
};

CanvasDrawPass::CanvasDrawPass(Stage& stage, SpriteBatcher& batcher, TextRenderer& text)
    : _stage(stage), _batcher(batcher), _text(text), _hook(Lifetimes::Define(Lifetime::Eternal(), "CanvasDrawPass")) {
  // A frame not drawn still lays out and settles as a drawn one would, so that what it leaves stands as drawn.
  stage.AddFrameHook(FrameHook::BeforeEndOfFrame, _hook.Lifetime(), [this] {
    if (enabled) {
      Draw();
    } else {
      LayoutRebuilder::RunForDrawing(_stage);
    }
  });
}

CanvasDrawPass::~CanvasDrawPass() { _hook.Terminate(); }

void CanvasDrawPass::Draw() {
  LayoutRebuilder::RunForDrawing(_stage);
  ++_draws;
  _counts = {};
  std::vector<Pushed>& stack = _stack;
  std::vector<int>& ends = _ends;
  const Vector2 viewport = UiContext::Of(_stage).Viewport();
  CanvasesInOrder(_stage, _passes);
  size_t nextKept = 0;
  for (const CanvasPass& pass : _passes) {
    Canvas& canvas = *pass.canvas;
    const CanvasContents& contents = CanvasContents::Of(canvas);
    // The canvases of one root share its size on the screen, and so their camera (Canvas::MakeCamera).
    const CanvasScale scale = canvas.Scale();
    const Vector2 size = scale.size;
    const Camera& camera = CameraFor(size, viewport);
    _batcher.SetCamera(camera);
    _batcher.SetLayer(pass.layer, pass.order);
    // What lies wholly off the canvas shows nowhere: over the map, a good part of the labels kept around the view.
    // An image never draws outside its rectangle, so the pass leaves it out by that; a text may overflow its
    // rectangle, so it leaves itself out by what it draws.
    GraphicDrawContext context{_batcher, _text, scale.pixelsPerUnit, 0, nullptr, Rect{0, 0, size.x, size.y}};
    bool inMask = false;
    // While a held piece is drawn afresh: the box of the rectangles of its objects that hold graphics, where it
    // shows, drawn or not.
    LeftOffCanvas* bounding = nullptr;
    auto bound = [&](const Rect& rect) {
      if (!rect.Empty()) bounding->Add(rect);
    };
    // While a held piece is drawn afresh: the piece, which notes its texts drawn on whole pixels, and its first node.
    CanvasRuns::HeldPiece* noting = nullptr;
    size_t notingFrom = 0;
    auto noteTexts = [&](size_t index, const Graphic& graphic, size_t snaps) {
      if (snaps == 1 && dynamic_cast<const Text*>(&graphic)) {
        noting->textNodes.push_back(static_cast<uint32_t>(index - notingFrom));
      } else {
        noting->textsKnown = false;
      }
    };
    _places.Resize(contents.nodes.size());
    stack.clear();
    ends.clear();

    auto drawGraphics = [&](size_t index) {
      const CanvasContents::Node& node = contents.nodes[index];
      if (node.graphics == 0) return;
      const GraphicPlacement placement = _places.PlacementOf(contents, index);
      if (bounding) bound(placement.toCanvas ? node.object->Transform().WorldRect() : placement.rect);
      if (node.withinRect && !placement.toCanvas && context.WhollyOff(placement.rect)) return;
      context.placement = &placement;
      for (size_t g = node.firstGraphic; g < node.firstGraphic + node.graphics; ++g) {
        Graphic* graphic = contents.graphics[g];
        // What drew nothing may have left itself out as off the canvas (a text does so by what it draws).
        const size_t before = _watching ? _batcher.QueuedQuads() : 0, offBefore = _leftOff.count;
        const size_t snapsBefore = noting ? _batcher.SnapsKept() : 0;
        // A turned or scaled graphic draws in its own plane, mapped into place; one scaled flat draws nothing.
        if (!placement.toCanvas) {
          graphic->Draw(context);
        } else if (std::abs(placement.toCanvas->Determinant()) > 1e-12f) {
          _batcher.PushTransform(*placement.toCanvas);
          graphic->Draw(context);
          _batcher.PopTransform();
        }
        if (_watching && _batcher.QueuedQuads() == before && _leftOff.count == offBefore) _leftOut = true;
        if (noting && _batcher.SnapsKept() != snapsBefore)
          noteTexts(index, *graphic, _batcher.SnapsKept() - snapsBefore);
      }
      context.placement = nullptr;
    };

    auto leave = [&] {
      ends.pop_back();
      Pushed pushed = stack.back();
      stack.pop_back();
      if (pushed.clip) _batcher.PopClip();
      if (pushed.mask) {
        _batcher.EndMask();
        inMask = false;
      }
      if (pushed.opacity) _batcher.PopOpacity();
      context.grey = pushed.greyBefore;
    };

    // Draws the nodes from `index` up to `last`, depth first as the walk goes (`ends` holds where each entered
    // object's subtree stops), and leaves what it entered unless `stay`; false when the first node's group hides
    // all of it.
    auto walk = [&](size_t index, size_t last, bool stay = false) {
      const size_t depth = stack.size(), first = index;
      for (size_t i = index; i < std::min(index + CanvasPlaces::kPrefetchAhead, last); ++i) {
        CanvasPlaces::Prefetch(contents, i);
        PrefetchGraphics(contents, i);
      }
      bool shown = true;
      while (index < last) {
        while (stack.size() > depth && static_cast<int>(index) >= ends.back()) leave();
        const CanvasContents::Node& node = contents.nodes[index];
        SceneObject& object = *node.object;
        if (index + CanvasPlaces::kPrefetchAhead < last) {
          CanvasPlaces::Prefetch(contents, index + CanvasPlaces::kPrefetchAhead);
          PrefetchGraphics(contents, index + CanvasPlaces::kPrefetchAhead);
        }
        _places.TakeOne(contents, index);
        Pushed pushed{.greyBefore = context.grey};
        if (CanvasGroup* group = node.group) {
          if (group->Alpha() <= 0) {
            if (index == first) shown = false;
            for (size_t i = index; bounding && i < static_cast<size_t>(node.end); ++i)
              if (contents.nodes[i].graphics != 0) bound(contents.nodes[i].object->Transform().WorldRect());
            index = static_cast<size_t>(node.end);
            continue;
          }
          _batcher.PushOpacity(group->Alpha());
          pushed.opacity = true;
          if (group->Greyscale()) context.grey = std::max(context.grey, std::clamp(group->GreyAmount(), 0.0f, 1.0f));
        }
        Mask* mask = node.mask;
        if (mask && !inMask && object.IsRect()) {
          _batcher.BeginMask(mask->Inverted());
          drawGraphics(index);
          _batcher.EndMaskShapes();
          if (mask->ShowMaskGraphic() && !mask->Inverted()) drawGraphics(index);
          pushed.mask = inMask = true;
        } else {
          drawGraphics(index);
        }
        if ((mask && !pushed.mask) || node.clip) {
          if (object.IsRect()) {
            _batcher.PushClip(object.Transform().WorldRect());
            pushed.clip = true;
          }
        }
        stack.push_back(pushed);
        ends.push_back(node.end);
        ++index;
      }
      while (!stay && stack.size() > depth) leave();
      return shown;
    };

    if (contents.nodes.empty()) continue;
    CanvasRuns* runs = canvas.RunsIfAny();
    // The canvas's own object, whose pushes stay for its parts; then the parts.
    if (!walk(0, 1, true)) continue;
    KeptCanvas& kept = KeptFor(canvas, nextKept);
    kept.drawnIn = _draws;
    // Where that object holds a single child, and that child a single one in turn, down to an object that holds more
    // (a template's root wrapping its content), each object on the way that stands where it stood in the last frame
    // is walked as the canvas's own, and the parts are the children of the last: a part that changes in every frame
    // (a HUD's arrow turning as the map moves) is then drawn afresh alone, where the one child holding everything
    // was drawn afresh whole. One that moved is a part itself, handed over moved as it slides. The parts that the
    // canvas's runs hold are its own object's children.
    size_t top = 0;  // the node whose children are the parts
    float alpha = contents.nodes.front().group ? contents.nodes.front().group->Alpha() : 1;
    bool shown = true;
    size_t way = 0;
    while (!runs && top + 1 < contents.nodes.size() && contents.nodes[top + 1].parent == static_cast<int>(top) &&
           contents.nodes[top + 1].end == contents.nodes[top].end) {
      const size_t next = top + 1;
      _places.TakeOne(contents, next);
      const OnTheWay now{contents.nodes[next].object, _places.PlaceOf(next)};
      const bool still =
          way < kept.way.size() && kept.way[way].object == now.object && kept.way[way].place == now.place;
      if (way < kept.way.size()) {
        kept.way[way] = now;
      } else {
        kept.way.push_back(now);
      }
      ++way;
      if (!still) break;
      if (!walk(next, next + 1, true)) {
        shown = false;
        break;
      }
      if (contents.nodes[next].group) alpha *= contents.nodes[next].group->Alpha();
      top = next;
    }
    kept.way.resize(way);
    if (!shown) {
      // Faded out on the way: nothing of the parts shows, and they are drawn afresh when it shows again.
      kept.parts.clear();
      while (!ends.empty()) leave();
      continue;
    }
    const CanvasKey key{.camera = camera.ViewProjection(),
                        .topPlace = _places.PlaceOf(top),
                        .topAlpha = alpha,
                        .pixelsPerUnit = scale.pixelsPerUnit,
                        .grey = context.grey,
                        .size = size,
                        .layer = pass.layer,
                        .order = pass.order,
                        .inMask = inMask,
                        .contentsMade = contents.wholeWalks};
    if (!keepParts || key != kept.key) {
      kept.parts.clear();
      kept.key = key;
      if (runs) runs->Forget();
    }
    const std::vector<CanvasRuns::Slot>* held = nullptr;
    if (runs) {
      runs->Project(canvas.Object().Transform().Size());
      held = &runs->SlotsOf(contents, canvas.Object().LiveVersionBelow());
    }
    std::vector<KeptPart>& old = kept.spare;
    old.clear();
    old.swap(kept.parts);
    // The old parts by object, looked up when the parts no longer come in the old order.
    size_t next = 0;  // the old part the next part most likely is
    _byObject.Clear();
    auto oldPart = [&](const SceneObject* object) -> KeptPart* {
      if (next < old.size() && old[next].object.Get() == object) return &old[next++];
      if (!_byObject.Filled()) _byObject.Fill(old.size(), [&](size_t i) { return old[i].object.Get(); });
      const std::optional<size_t> found = _byObject.Find(object);
      if (!found) return nullptr;
      next = *found + 1;
      return &old[*found];
    };
    // A part handed over is compared with the same part drawn afresh (`_fresh`), when checking.
    auto stopOnDifference = [&](const KeptDraws& handed, const SceneObject& object, const char* how) {
      const std::string difference = KeptDraws::Difference(handed, _fresh);
      if (difference.empty()) return;
      const std::string message = "The canvas " + canvas.Object().Path() + " handed over its part " + object.Path() +
                                  " " + how + ", but drawn afresh it differs: " + difference;
      // Stopped here: a frame hook's exception would only be logged, and the frame go on half drawn.
      Log::Error(message, &canvas);
      std::fputs((message + "\n").c_str(), stderr);
      std::abort();
    };
    // Each draw of a moved run must still reach onto the canvas, where a fresh draw would not leave it out as off
    // it, and what its part left out as off the canvas must still lie off it, moved, both by more than a text's
    // rounding to whole pixels and the places' last bits could bring back. A run may lie across the canvas's edge.
    const float offMargin = 2 / std::max(scale.pixelsPerUnit, 1e-6f);
    const Rect visible{offMargin, offMargin, size.x - 2 * offMargin, size.y - 2 * offMargin};
    // Where a held piece's draws may go, each of them: anywhere (see drawFresh).
    constexpr float kFar = 1e30f;
    const Rect everywhere{-kFar, -kFar, 2 * kFar, 2 * kFar};
    auto staysOff = [&](const LeftOffCanvas& off, float dx, float dy) {
      return off.count == 0 || off.right + dx < -offMargin || off.top + dy < -offMargin ||
             off.left + dx > size.x + offMargin || off.bottom + dy > size.y + offMargin;
    };
    // Whether a held piece's run, moved by `shift`, lies wholly off the canvas, by more than its texts' rounding
    // could bring back: it shows nothing there.
    auto liesOff = [&](const KeptDraws& run, Vector2 shift) {
      const std::optional<Rect> bounds = run.Bounds();
      return !bounds || bounds->Right() + shift.x < -offMargin || bounds->Top() + shift.y < -offMargin ||
             bounds->x + shift.x > size.x + offMargin || bounds->y + shift.y > size.y + offMargin;
    };
    // Walks a piece's nodes with nothing left out as off the canvas.
    auto walkWhole = [&](size_t from, size_t to) {
      context.visible.reset();
      walk(from, to);
      context.visible = Rect{0, 0, size.x, size.y};
    };
    // Walks a held piece's nodes, noting its texts.
    auto walkNoting = [&](CanvasRuns::HeldPiece& piece, size_t from, size_t to, bool whole) {
      piece.textNodes.clear();
      piece.textsKnown = true;
      noting = &piece;
      notingFrom = from;
      if (whole) {
        walkWhole(from, to);
      } else {
        walk(from, to);
      }
      noting = nullptr;
    };
    // Where each of a held piece's texts would be drawn from afresh where it shows (in `_origins`): the piece placed
    // there, its nodes up to its last text placed, nothing drawn. False where its texts are not known.
    auto freshOrigins = [&](CanvasRuns::HeldPiece& piece, size_t from) {
      if (!piece.textsKnown || piece.textNodes.empty()) return false;
      contents.nodes[from].object->Transform().SetAnchoredPosition(piece.target);
      const size_t last = from + piece.textNodes.back();
      for (size_t i = from; i <= last; ++i) _places.TakeOne(contents, i);
      _origins.clear();
      for (const uint32_t node : piece.textNodes)
        _origins.push_back(_places.PlacementOf(contents, from + node).rect.Min());
      return true;
    };
    // A piece drawn afresh where it shows, and kept. One that lies across the canvas's edge is drawn whole, what
    // lies off the canvas with the rest, so that its run moves on across the edge, in or out, as it is: only one
    // wholly off the canvas leaves everything out, and is drawn afresh when that would come back. One that left
    // something out when last drawn is drawn whole at once, as it mostly comes back across the edge.
    auto drawFresh = [&](CanvasRuns::HeldPiece& piece, size_t from, size_t to) {
      contents.nodes[from].object->Transform().SetAnchoredPosition(piece.target);
      _watching = true;
      _leftOut = false;
      _leftOff = {};
      context.leftOff = &_leftOff;
      _batcher.KeepFromHere();
      const size_t quads = _batcher.QueuedQuads();
      LeftOffCanvas box;
      bounding = &box;
      walkNoting(piece, from, to, piece.off.count != 0);
      if (_leftOff.count != 0 && _batcher.QueuedQuads() != quads) {
        _batcher.KeepTo(piece.run, true);
        _leftOut = false;
        _leftOff = {};
        box = {};
        _batcher.KeepFromHere();
        walkNoting(piece, from, to, true);
      }
      bounding = nullptr;
      _batcher.KeepTo(piece.run);
      _watching = false;
      context.leftOff = nullptr;
      piece.held = keepParts && piece.run.Usable();
      piece.movable = !_leftOut;
      piece.off = _leftOff;
      piece.drawnAt = piece.target;
      piece.drawnBounds =
          box.count == 0 ? Rect{} : Rect{box.left, box.bottom, box.right - box.left, box.top - box.bottom};
      ++_counts.drawn;
      if (piece.held) ++_counts.kept;
    };
    // The pieces' runs waiting to be handed over, in drawing order: the batcher takes them in one call, before
    // anything else of the canvas is drawn. One moved that it cannot draw so is offered again with where its texts
    // would be drawn from afresh (a text near the middle between two pixels rounds as it would there), and one it
    // still cannot draw is drawn afresh in its place; its part's versions are taken again after, as they are after
    // its other pieces.
    auto handOver = [&] {
      for (size_t at = 0; at < _handing.size();) {
        const size_t handed = _batcher.DrawKept(std::span(_handing).subspan(at), everywhere);
        for (size_t i = at; i < at + handed; ++i) {
          ++_counts.handedOver;
          if (_handing[i].shift != Vector2{}) ++_counts.moved;
          if (!_handing[i].snapOrigins.empty()) ++_counts.placed;
        }
        at += handed;
        if (at == _handing.size()) break;
        SpriteBatcher::KeptMove& refused = _handing[at];
        const Waiting& waiting = _waiting[at];
        const bool again =
            refused.snapOrigins.empty() && refused.shift != Vector2{} && freshOrigins(*waiting.piece, waiting.from);
        if (again) {
          refused.snapOrigins = _origins;
        } else {
          drawFresh(*waiting.piece, waiting.from, waiting.to);
          ++at;
        }
        const SceneObject& root = *waiting.part->root;
        waiting.part->drawVersion = root.DrawVersionBelow();
        waiting.part->liveVersion = root.LiveVersionBelow();
      }
      _handing.clear();
      _waiting.clear();
    };
    // A piece of a part that the canvas's runs hold: its run handed over moved to where its point shows, or drawn
    // afresh there and kept. `from` and `to` are its nodes; `axes` are the place of the node its anchored
    // position counts in.
    auto drawPiece = [&](CanvasRuns::Part& part, CanvasRuns::HeldPiece* piece, size_t from, size_t to,
                         const std::array<float, 16>& axes) {
      if (!piece) {
        handOver();
        walk(from, to);
        ++_counts.drawn;
        return;
      }
      const Vector2 by = piece->target - piece->drawnAt;
      const Vector2 shift{axes[3] * by.x + axes[6] * by.y, axes[4] * by.x + axes[7] * by.y};
      const bool still = by.x == 0 && by.y == 0;
      if (piece->held && piece->movable && (still || moveParts) && staysOff(piece->off, shift.x, shift.y)) {
        // A run that holds draws holds them all (see drawFresh), so that a fresh draw would draw each of them again,
        // and none is left out by itself; wholly off the canvas, moved, it shows nothing and queues nothing. An
        // empty one was wholly off the canvas when drawn, and is still off it.
        const bool showsNothing = liesOff(piece->run, shift);
        if (showsNothing && !checkKept) {
          ++_counts.handedOver;
          if (!still) ++_counts.moved;
          return;
        }
        if (!checkKept) {
          _handing.push_back({&piece->run, still ? Vector2{} : shift});
          _waiting.push_back({&part, piece, from, to});
          return;
        }
        SceneObject& object = *contents.nodes[from].object;
        object.Transform().SetAnchoredPosition(piece->target);
        _batcher.KeepFromHere();
        if (piece->run.Quads() != 0) {
          walkWhole(from, to);
        } else {
          walk(from, to);
        }
        _batcher.KeepTo(_fresh, true);
        const auto handOne = [&](std::span<const Vector2> origins) {
          _batcher.KeepFromHere();
          const SpriteBatcher::KeptMove one{&piece->run, still ? Vector2{} : shift, origins};
          const bool handed = _batcher.DrawKept({&one, 1}, everywhere) == 1;
          _batcher.KeepTo(_moved, showsNothing);
          return handed;
        };
        bool handed = handOne({});
        bool placed = false;
        if (!handed && !still && freshOrigins(*piece, from)) handed = placed = handOne(_origins);
        if (handed) {
          stopOnDifference(_moved, object, placed ? "from its runs, its texts placed" : "from its runs");
          ++_counts.handedOver;
          if (!still) ++_counts.moved;
          if (placed) ++_counts.placed;
          return;
        }
      }
      handOver();
      drawFresh(*piece, from, to);
    };
    // A part the runs hold: while nothing below it changed but what the pass placed itself, each piece's run is
    // handed over moved; its root, the canvas's child, is placed only as the parent of pieces below it.
    auto drawHeld = [&](CanvasRuns::Part& held, size_t index, size_t last) {
      const CanvasContents::Node& node = contents.nodes[index];
      SceneObject& root = *node.object;
      if (!held.drawn || !keepParts || root.DrawVersionBelow() != held.drawVersion ||
          root.LiveVersionBelow() != held.liveVersion) {
        for (CanvasRuns::HeldPiece& piece : held.pieces) piece.held = false;
      }
      const auto pieceOf = [&](const SceneObject* object) -> CanvasRuns::HeldPiece* {
        for (CanvasRuns::HeldPiece& piece : held.pieces)
          if (piece.object.Get() == object) return &piece;
        return nullptr;
      };
      if (CanvasRuns::HeldPiece* whole = pieceOf(&root)) {
        drawPiece(held, whole, index, last, key.topPlace);
      } else if (node.graphics != 0 || node.group || node.mask || node.clip) {
        // A root that draws, fades, masks or clips is walked whole, its pieces placed where they show.
        for (CanvasRuns::HeldPiece& piece : held.pieces) {
          piece.held = false;
          if (piece.object) piece.object->Transform().SetAnchoredPosition(piece.target);
        }
        handOver();
        walk(index, last);
        ++_counts.drawn;
      } else {
        _places.TakeOne(contents, index);
        const std::array<float, 16> axes = _places.PlaceOf(index);
        for (size_t at = index + 1; at < last; at = static_cast<size_t>(contents.nodes[at].end))
          drawPiece(held, pieceOf(contents.nodes[at].object), at, static_cast<size_t>(contents.nodes[at].end), axes);
      }
      held.drawVersion = root.DrawVersionBelow();
      held.liveVersion = root.LiveVersionBelow();
      held.drawn = true;
    };
    size_t index = top + 1;
    while (index < contents.nodes.size()) {
      const CanvasContents::Node& node = contents.nodes[index];
      const auto last = static_cast<size_t>(node.end);
      SceneObject& object = *node.object;
      if (held && (*held)[index] != CanvasRuns::kNone) {
        drawHeld(runs->At((*held)[index]), index, last);
        index = last;
        continue;
      }
      handOver();
      if (!keepParts) {
        walk(index, last);
        ++_counts.drawn;
        index = last;
        continue;
      }
      const uint64_t drawVersion = object.DrawVersionBelow(), liveVersion = object.LiveVersionBelow();
      KeptPart* found = oldPart(&object);
      KeptPart part;
      if (found) part = std::move(*found);
      const bool same = found && part.drawVersion == drawVersion && part.liveVersion == liveVersion;
      bool handedOver = false, moved = false;
      if (same && part.held) {
        if (checkKept) {
          _batcher.KeepFromHere();
          walk(index, last);
          _batcher.KeepTo(_fresh, true);
        }
        handedOver = _batcher.DrawKept(part.draws);
        if (handedOver && checkKept) stopOnDifference(part.draws, object, "unchanged");
      }
      // Whether the root alone moved since the versions held: nothing live changed, nothing below its children, and
      // its own place only by a translation. Its own graphics, group, mask or clip would change unseen with it.
      std::array<float, 16> place{};
      bool onlyMoved = false;
      const bool rootDrawsNothing = node.graphics == 0 && !node.group && !node.mask && !node.clip;
      if (moveParts && !same && found && rootDrawsNothing && part.liveVersion == liveVersion) {
        _places.TakeOne(contents, index);
        place = _places.PlaceOf(index);
        onlyMoved = place[2] == part.place[2] && std::equal(place.begin() + 3, place.end(), part.place.begin() + 3) &&
                    object.ChildrenVersion() == part.children && ChildrenDraw(object) == part.childrenDraw;
      }
      if (onlyMoved && part.held && part.movable &&
          staysOff(part.off, place[0] - part.place[0], place[1] - part.place[1])) {
        if (checkKept) {
          _batcher.KeepFromHere();
          walk(index, last);
          _batcher.KeepTo(_fresh, true);
          _batcher.KeepFromHere();
        }
        handedOver = moved =
            _batcher.DrawKept(part.draws, {place[0] - part.place[0], place[1] - part.place[1]}, visible);
        if (checkKept) {
          _batcher.KeepTo(_moved);
          if (moved) stopOnDifference(_moved, object, "moved");
        }
      }
      if (handedOver) {
        ++_counts.handedOver;
        if (moved) ++_counts.moved;
      } else {
        if (!same) {
          if (!onlyMoved && rootDrawsNothing) {
            _places.TakeOne(contents, index);
            place = _places.PlaceOf(index);
          }
          part.object = HandleOf(object);
          part.drawVersion = drawVersion;
          part.liveVersion = liveVersion;
          part.children = object.ChildrenVersion();
          part.childrenDraw = ChildrenDraw(object);
          part.place = place;
          part.held = false;
          part.draws.Clear();
        }
        // Whether the walk leaves something out is watched where the root draws nothing: a part that only moves is
        // kept once a walk of it drew everything (one left out as off the canvas, a label beside the view, would
        // be copied in every frame for nothing).
        _watching = rootDrawsNothing;
        _leftOut = false;
        _leftOff = {};
        context.leftOff = _watching ? &_leftOff : nullptr;
        if (same || (onlyMoved && part.movable)) {
          // Unchanged since the last frame, or only moved: drawn afresh once more and kept.
          _batcher.KeepFromHere();
          walk(index, last);
          _batcher.KeepTo(part.draws);
          part.held = part.draws.Usable();
          ++_counts.kept;
        } else {
          walk(index, last);
        }
        _watching = false;
        context.leftOff = nullptr;
        part.movable = rootDrawsNothing && !_leftOut;
        part.off = _leftOff;
        ++_counts.drawn;
      }
      kept.parts.push_back(std::move(part));
      index = last;
    }
    handOver();
    // What is left of the old parts is of objects no longer drawn.
    old.clear();
    while (!ends.empty()) leave();
  }
  // Canvases not drawn in this frame let go of their parts' runs and the textures they hold.
  std::erase_if(_kept, [this](const KeptCanvas& kept) { return kept.drawnIn != _draws; });
  // Nor do the passes hold on to canvases between frames.
  _passes.clear();
}

CanvasDrawPass::KeptCanvas& CanvasDrawPass::KeptFor(const Canvas& canvas, size_t& next) {
  const auto found = next < _kept.size() && _kept[next].of == &canvas
                         ? _kept.begin() + static_cast<ptrdiff_t>(next)
                         : std::ranges::find(_kept, &canvas, &KeptCanvas::of);
  KeptCanvas* kept = nullptr;
  if (found != _kept.end()) {
    next = static_cast<size_t>(found - _kept.begin()) + 1;
    kept = &*found;
  } else {
    kept = &_kept.emplace_back();
    next = _kept.size();
  }
  // Another canvas made where one that went lay starts afresh.
  if (kept->canvas.Get() != &canvas) {
    *kept = KeptCanvas{};
    kept->of = &canvas;
    kept->canvas = HandleOf(const_cast<Canvas&>(canvas));
  }
  return *kept;
}

const Camera& CanvasDrawPass::CameraFor(Vector2 size, Vector2 viewport) {
  for (const CanvasCamera& made : _cameras)
    if (made.size == size && made.viewport == viewport) return made.camera;
  // A screen resized leaves the cameras of its old sizes behind: a few are kept, the oldest let go first.
  constexpr size_t kKept = 4;
  if (_cameras.size() == kKept) _cameras.erase(_cameras.begin());
  _cameras.push_back({size, viewport, Camera::Canvas(size, viewport)});
  return _cameras.back().camera;
}

}  // namespace orbisk::engine::ui
