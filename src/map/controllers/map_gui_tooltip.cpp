/*
 * Fills the tooltip label of one map cell and decides on each change whether the label on screen
 * can stay. SetContent works out anchors, owner and hall, then starts a template load whose
 * callback creates the view and calls Place. Update compares the stored record, owner and hall
 * with the present ones, and otherwise runs Dispose followed by SetContent. ReleaseView and
 * Dispose share _released, which tells Dispose whether the pool already has the instance back.
 */
#include "map/controllers/map_gui_tooltip.h"

#include <string>

#include "assets/resources/resource_result.h"
#include "core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "gamedata/geometry/map_converter.h"
#include "map/controllers/map_gui_cell_tooltip.h"
#include "map/controllers/map_view_tooltip_controller.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "protocol/our_serializer.h"
#include "state/map/map_alliance_hall_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_data_provider.h"

namespace orbisk {
namespace {

CellOwnerType OwnerOf(MapMarchOwnerType owner) {
  switch (owner) {
    case MapMarchOwnerType::Self: return CellOwnerType::Self;
    case MapMarchOwnerType::Clan:
    case MapMarchOwnerType::ClanJoinAttack: return CellOwnerType::Alliance;
    case MapMarchOwnerType::Enemy: return CellOwnerType::Enemy;
    default: return CellOwnerType::None;
  }
}

Ref<AllianceHallInfoCropped> HallOf(MapViewContext& context, const MapCell& cell) {
  // A cell without a hall gives an empty reference, so two such results compare equal in Update.
  if (!cell.IsAllianceHall() || !cell.Data->AllianceHallId) return {};
  return context.ViewKingdomManager().AllianceHall().Get(cell.Data->AllianceHallId);
}

}  // namespace

void ParkLabel(assets::ResourceResult& pool, engine::SceneObject& label, bool released,
               const MapTransformProvider* transforms) {
  if (!released) {
    pool.Release(label.Self());
    if (transforms) transforms->AddToGuiPool(label);
  } else if (!pool.IsInstantiated(label.Self()) && transforms) {
    transforms->AddToGuiPool(label);
  }
}

bool SameCellRecord(const Ref<KingdomCellObjectRpc>& a, const Ref<KingdomCellObjectRpc>& b) {
  // Two null records are equal here, and a null one differs from any other below, so only two
  // distinct records pay for serializing.
  if (a.Get() == b.Get()) return true;
  if (!a || !b) return false;
  // Written out the same way, the two say the same.
  try {
    return OurSerializer::Serialize(*a) == OurSerializer::Serialize(*b);
  } catch (const Error&) {
    return false;
  }
}

// Needs a non-null cell, and Dispose before it when a label was shown: it overwrites the lifetime
// and flags but does not give back an older _view.
void MapGUITooltip::SetContent(MapViewContext& context, const Ref<MapCell>& data) {
  _data = data;
  _record = data->Data;
  _context = &context;
  _lifetime.emplace(Lifetimes::Define(context.LifeTime(), "tooltip"));
  _released = false;
  _showing = true;
  _transformProvider = &context.TransformProvider();

  const DVector3 world = context.Converter().MapToWorld(MapPoint(data->Position()));
  const Vector3 point{static_cast<float>(world.x), static_cast<float>(world.y), static_cast<float>(world.z)};
  // The label spans from 0.9 above the cell's point to a third of a cell towards negative z; a
  // cell size of 3 puts _bottom 1 unit away.
  _top = point + Vector3{0, 0.9f, 0};
  _bottom = point + Vector3{0, 0, -context.Converter().CellSize() / 3};

  const CellOwnerType owner = OwnerOf(context.Context().UserData().GetOwnerType(*data));
  const Ref<AllianceHallInfoCropped> hall = HallOf(context, *data);
  _owner = owner;
  _hall = hall;
  const auto path =
      context.TemplatePathProvider().GetTooltipTemplatePath(static_cast<KingdomCellObjectType>(data->ObjectType()));
  // Without a template _view stays empty, so each later Update takes the path that builds anew.
  if (!path) return;

  _template = &context.TemplateProvider().GetTemplate(*path);
  // Owner and hall are captured by value, so the label is filled with the same values that Update
  // later compares against.
  _template->LoadAsync(_lifetime->Lifetime(), [this, owner, hall](assets::ResourceResult& result) {
    if (!result.IsCompleted() || result.IsError()) return;
    auto* controller = _context->Get<MapViewTooltipController>();
    if (!controller || !controller->Canvas()) return;
    _view = result.Instantiate<MapGUICellTooltip>(controller->Canvas()->ObjectHandle());
    if (!_view) return;
    _view->data = _context->Services().data;
    _view->SetContent(*_data->Data, owner, hall);
    Place();
  });
}

void MapGUITooltip::Place() {
  if (!_context || !_view || !_showing) return;
  if (auto* controller = _context->Get<MapViewTooltipController>()) _view->Show(controller->Canvas(), _top, _bottom);
}

void MapGUITooltip::Update(MapViewContext& context, const Ref<MapCell>& data) {
  // The cell can be the same object with its record replaced, hence both checks. A label still
  // loading has no _view yet, so its load is started again.
  if (_view && _showing && _template && _context == &context && _data.Get() == data.Get() &&
      SameCellRecord(_record, data->Data) && OwnerOf(context.Context().UserData().GetOwnerType(*data)) == _owner &&
      HallOf(context, *data).Get() == _hall.Get()) {
    // Keeping the newer record lets the next comparison end at the pointer test when the cell
    // still holds it.
    _record = data->Data;
    _view->Object().SetAsLastSibling();
    Place();
    return;
  }
  Dispose();
  SetContent(context, data);
}

void MapGUITooltip::UpdateContent() {
  if (!_context || !_data) return;
  MapViewContext& context = *_context;
  // A reference of its own keeps the cell alive across Dispose, which is virtual.
  const Ref<MapCell> data = _data;
  Dispose();
  SetContent(context, data);
}

void MapGUITooltip::ReleaseView() {
  // _view and _template stay set, because Dispose needs them to ask the pool whether the instance
  // has been handed out again.
  _released = true;
  _showing = false;
  if (_lifetime) _lifetime->Terminate();
  if (_view) _view->Hide();
  if (_view && _template) _template->Release(_view);
}

void MapGUITooltip::Dispose() {
  _showing = false;
  if (_lifetime) _lifetime->Terminate();
  _lifetime.reset();
  // A released label was given back already, and may show another cell's by now.
  if (_view && !_released) _view->Hide();
  // This must come before the fields below are cleared. Once _view is empty, a second Dispose
  // neither hides nor parks anything.
  if (_view && _template) ParkLabel(*_template, _view->Object(), _released, _transformProvider);
  _view = {};
  _template = nullptr;
  _transformProvider = nullptr;
}

void MapGUITooltip::SetName(MapPoint point) {
  if (_view) _view->Object().SetName("ToolTip " + point.ToString());
}

}  // namespace orbisk
