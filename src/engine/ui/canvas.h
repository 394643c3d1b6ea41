// Canvas: the root of an interface tree, or a nested canvas that draws in an order of its own.
//
// A root canvas sizes its rectangle to the screen: a fixed number of units along one side (the width on a phone, the
// height on a PC), the other following the screen's shape, with the lower left at the origin, so that canvas units
// are world units of the interface. It is drawn on its sorting layer at its order. A nested canvas lies where its
// rectangle puts it and draws with its parent canvas, unless `overrideSorting` gives it a layer and order of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/sorting_layer.h"

namespace orbisk::engine::ui {

class CanvasContents;
class CanvasRuns;

enum class CanvasScaleMode { FixedWidth, FixedHeight };
ORBISK_ENUM_NAMES(CanvasScaleMode, FixedWidth, FixedHeight)

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  static void Describe(Members<Canvas>& members);

  CanvasScaleMode scaleMode = CanvasScaleMode::FixedWidth;
  float referenceUnits = 1300;
  // The least number of units along the other side (0: no least): a screen too narrow (or, fixing the width, too
  // short) for it is fitted by that side instead, so that the whole of both fits.
  float minimumOtherUnits = 0;
  // Its layer and order, and for a nested canvas whether it draws on its own layer and order instead of inline with
  // its parent canvas: drawing reads them, and their setters mark the object's drawing changed.
  SortingLayer GetSortingLayer() const noexcept { return _sortingLayer; }
  void SetSortingLayer(SortingLayer layer);
  int SortingOrder() const noexcept { return _sortingOrder; }
  void SetSortingOrder(int order);
  bool OverrideSorting() const noexcept { return _overrideSorting; }
  void SetOverrideSorting(bool value);

  bool IsRoot() const;
  // The root canvas this one belongs to (itself when it is one).
  Handle<Canvas> RootCanvas() const;
  // The layer and order it draws at: its own, or for a nested one without override, its parent canvas's.
  SortingLayer EffectiveLayer() const;
  int EffectiveOrder() const;
  // Whether it starts a drawing pass of its own: a root, or a nested one that overrides sorting.
  bool DrawsSeparately() const { return IsRoot() || _overrideSorting; }

  // The canvas's units and pixels per unit for the current screen (from the root).
  CanvasScale Scale() const;
  Camera MakeCamera() const;
  // A screen point (pixels, origin bottom left) in canvas units.
  Vector2 ScreenToCanvas(Vector2 screen) const;

  // Sizes a root canvas to the screen now; done each frame when the screen changed.
  void ApplyScreen();

  // The parts of the canvas that draw from runs of their own over a world (see CanvasRuns); made on first asking.
  CanvasRuns& Runs();
  CanvasRuns* RunsIfAny() const noexcept { return _runs.get(); }

 protected:
  void OnEnabled() override;
  void OnLateUpdate() override;

 private:
  void MarkDrawChanged() noexcept;

  Vector2 _appliedViewport{-1, -1};
  // The stage's live version when the canvas was last found under another: it stays so until what is live changes.
  std::optional<std::uint64_t> _nestedAt;
  // Whether a live canvas is a root, the canvas above it and its root canvas, as found at the stage's live version
  // `at`: asked for each canvas in every frame, they are kept while the same components are live in the same order.
  // A live canvas's objects above it are all active, so a canvas added above it or an object moved is a change to
  // what is live. A canvas above that was disabled can go without one, so what was found above is kept to see whether
  // it still is.
  struct Found {
    std::optional<std::uint64_t> at;
    bool rootKnown = false, root = false;
    Handle<Canvas> above, top;
  };
  mutable Found _found;
  Found& FoundNow() const;
  SortingLayer _sortingLayer = SortingLayer::Windows;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  std::unique_ptr<CanvasRuns> _runs;
  // What the canvas draws, as last found (CanvasContents::Of), and the live version below its object then: asked for
  // by the draw and the pointer in every frame, it is kept on the canvas, where a table of the stage's had each ask
  // look it up.
  friend class CanvasContents;
  std::unique_ptr<CanvasContents> _contents;
  std::uint64_t _contentsVersion = 0;
};

}  // namespace orbisk::engine::ui
