// Act 8: to the kingdom map, where only the deposit the server names takes taps; its popup's capture, the troop
// choice and the attack; back to the city when the march has returned.
#include <cmath>
#include <utility>

#include "engine/input/pointer_event.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/i_state_switcher.h"
#include "gamedata/geometry/map_converter.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "model/map/map_cell.h"
#include "net/action_service_client.h"
#include "screens/campaign/campaign_screens.h"
#include "screens/kingdom/map_object_popup_content.h"
#include "screens/march/choose_army_tab.h"
#include "screens/profile/event_info_tabs.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "tutorial/campaign/campaign_tutorial_acts.h"
#include "tutorial/campaign/campaign_tutorial_context.h"
#include "tutorial/campaign/campaign_tutorial_utils.h"
#include "tutorial/steps/tutorial_utils.h"

namespace orbisk {

namespace {

// The words of the march set off stand at the foot of the map, clear of the hold and the deposit that the camera
// shows about its middle: at the top they lay over the hold's name on a PC, and on a phone, below the map's panels,
// over the hold's level.
constexpr PopupPosition kMarchWordsPosition = PopupPosition::Bottom;

constexpr int kMarchReturned = 6;  // MarchState Returned

bool Same(const Ref<KingdomLocation>& a, const KingdomLocation* b) { return a && b && a->X == b->X && a->Y == b->Y; }

}  // namespace

CampaignTutorialAct_08::CampaignTutorialAct_08(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                                               const CampaignTutorialContext& context)
    : CampaignTutorialStep(lifetime, context) {
  SetAct(act);
  KeepKingdomButtonLocked(CampaignItemStatus::CI_Started);
  ActionServiceClient* rpc = CurrentRpc(Context().Rpc);
  if (!rpc || !act) return;
  auto request = MakeRef<CampaignActOrQuestRequest>();
  request->ActId = act->ActId;
  rpc->GetNpcLocationForQuest(request)->Then(StepLifetime(), [this](const Ref<CampaignNpcLocationResponse>& reply) {
    if (reply && reply->Result && reply->Result->Result && reply->Location) _targetLocation = reply->Location;
  });
}

GameState CampaignTutorialAct_08::CurrentState() const {
  IStateSwitcher* states = Context().States ? Context().States() : nullptr;
  return states ? states->CurrentState() : GameState::City;
}

void CampaignTutorialAct_08::Start() {
  if (dynamic_cast<CampaignActTab*>(CurrentTab().Get())) ShowSmall("CampaignTut11_Text", PopupPosition::Upper);
  State().MapManager().Context().UserMarches().SubscribeOnChanged(
      StepLifetime(), [this](const Ref<MarchInfo>& march) { OnMarchChanged(march); });
  if (IStateSwitcher* states = Context().States ? Context().States() : nullptr)
    states->ListenStateChanged(StepLifetime(), [this] { OnStateChanged(); });
}

void CampaignTutorialAct_08::OnActUpdated(const Ref<CampaignActState>& act) {
  SetAct(act);
  LockKingdomButton(State(), act, CampaignItemStatus::CI_Started);
}

void CampaignTutorialAct_08::OnTutorialAction(const std::any& action) {
  if (TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonCampaignAction)) {
    OpenMap();
  } else if (TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonKingdom)) {
    HideArrow();
    OpenMap();
  } else if (TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonAttack)) {
    HideArrow();
  }
}

void CampaignTutorialAct_08::OpenMap() {
  if (!_targetLocation || IsComplete()) {
    HideArrow();
    return;
  }
  // On the map the same button leads home: the player may leave the map while the march is out, so the step sends
  // them there only from elsewhere.
  IStateSwitcher* states = Context().States ? Context().States() : nullptr;
  if (states && states->CurrentState() != GameState::Kingdom) states->SwitchState(GameState::Kingdom);
  _needOpenMap = false;
}

void CampaignTutorialAct_08::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  HideArrow();
  HidePopups();
  switch (kind) {
    case UIActionKind::TabOpened:
      if (dynamic_cast<CampaignActTab*>(source.Get()) && !IsComplete()) {
        ShowSmall("CampaignTut11_Text", PopupPosition::Upper);
      } else if (auto* choose = dynamic_cast<ChooseArmyTab*>(source.Get())) {
        Overlays().Unlock();
        choose->ChooseAll();
        choose->ChooseHero(true);
        TryFindButton(choose->ObjectHandle(), {}, TutorialAnchorKind::ButtonAttack, ArrowDirection::ToDown, false);
      }
      break;
    case UIActionKind::PopupOpened:
      if (auto* popup = dynamic_cast<MapObjectPopupContent*>(source.Get());
          popup && Same(_targetLocation, popup->Location().Get())) {
        TryFindButton(popup->ObjectHandle(), {}, TutorialAnchorKind::ButtonCapture, ArrowDirection::ToUp, false);
      }
      break;
    case UIActionKind::UIClosed:
      HighlightTarget();
      if (std::exchange(_marchPopupWaits, false)) ShowSmall("TutorialText15", kMarchWordsPosition);
      break;
    case UIActionKind::TopWindowClosed:
      if (dynamic_cast<LevelUpWindow*>(source.Get())) ShowSmall("CampaignTut11_Text", PopupPosition::Upper);
      break;
    default: break;
  }
}

void CampaignTutorialAct_08::HighlightTarget() {
  const GameState state = CurrentState();
  if (_targetDeposite && state == GameState::Kingdom && !_inProgress) {
    Overlays().Lock([this, alive = StepLifetime()](const engine::PointerEvent& event) {
      if (!alive.IsTerminated()) OnMarkerTap(event);
    });
    ShowArrow(_targetDeposite, {}, ArrowDirection::ToDown, false);
  } else if (_needOpenMap && state == GameState::City && !IsComplete()) {
    // A completed act (a player back once the march has returned) waits for its claim, not for the map.
    TryFindButton({}, {}, TutorialAnchorKind::ButtonKingdom, ArrowDirection::ToDown, false);
    ShowSmall("CampaignTut11_Text", PopupPosition::Upper);
  } else {
    HideArrow();
  }
}

void CampaignTutorialAct_08::OnStateChanged() {
  const GameState state = CurrentState();
  if (state == GameState::Kingdom && !_targetDeposite && _targetLocation) {
    SetUpMapArea();
  } else if (state == GameState::City) {
    RemoveMarker();
    Overlays().Unlock();
  }
  HidePopups();
}

void CampaignTutorialAct_08::SetUpMapArea() {
  MapViewManager* view = Context().MapView ? Context().MapView() : nullptr;
  if (!view || !_targetLocation) return;
  const MapPoint target{_targetLocation->X, _targetLocation->Y};
  view->Load(target);
  // One wait for the target cell at a time, and none after the step: each entry into the map replaces the last.
  if (_cellWait) _cellWait->Terminate();
  _cellWait.emplace(Lifetimes::Define(StepLifetime()));
  MapKingdomManager* kingdom = view->ViewKingdomManager();
  if (!kingdom) return;
  if (kingdom->Grid().Get(target)) {
    _cellWait->Terminate();
    PlaceMarker();
    return;
  }
  kingdom->Grid().SubscribeOnCellAdded(_cellWait->Lifetime(), [this, target](const Ref<MapCell>& cell, bool) {
    if (!cell || cell->X != target.x || cell->Y != target.y || !_cellWait) return;
    _cellWait->Terminate();
    PlaceMarker();
  });
}

void CampaignTutorialAct_08::PlaceMarker() {
  if (IsComplete()) {
    HideArrow();
    return;
  }
  MapViewManager* view = Context().MapView ? Context().MapView() : nullptr;
  if (!view || !_targetLocation || _targetDeposite) return;
  const MapPoint target{_targetLocation->X, _targetLocation->Y};
  if (!view->Context().UserKingdom().Grid().Get(target)) return;
  const DVector3 world = view->Converter().MapToWorld(target);
  _targetDeposite = engine::SceneObject::Create("Deposite");
  auto& transform = _targetDeposite->Transform();
  // The map's z runs the other way to the scene's: the marker stands where the map shows the cell.
  transform.SetWorldPosition(MapViewTemplate::ToEngine(
      Vector3{static_cast<float>(world.x), static_cast<float>(world.y), static_cast<float>(world.z)}));
  transform.SetLocalScale(Vector3{1, 1, 1});
  HighlightTarget();
}

void CampaignTutorialAct_08::RemoveMarker() {
  if (_targetDeposite) _targetDeposite->Destroy();
  _targetDeposite = {};
}

void CampaignTutorialAct_08::OnMarkerTap(const engine::PointerEvent& event) {
  MapViewManager* view = Context().MapView ? Context().MapView() : nullptr;
  if (!view || !_targetDeposite || !_targetLocation) return;
  const auto camera = view->Camera();
  if (!camera) return;
  const float radius = view->Converter().CellSize() * 0.5f;
  if (CampaignTutorialUtils::CheckRaycast(*camera, event, *_targetDeposite, radius) && Context().OpenMapObject)
    Context().OpenMapObject(*_targetLocation);
}

void CampaignTutorialAct_08::OnMarchChanged(const Ref<MarchInfo>& march) {
  Overlays().Unlock();
  if (!march || !Same(_targetLocation, march->DestinationLocation.Get())) return;
  if (!_popupOnMarch) {
    _popupOnMarch = true;
    // The march's first change comes while the troop choice still waits for the server's yes, and the screens' close
    // that follows hides every popup: the message waits for that close, so that the player reads it on the map.
    _marchPopupWaits = HasActiveController();
    if (!_marchPopupWaits) ShowSmall("TutorialText15", kMarchWordsPosition);
  }
  _inProgress = true;
  HideArrow();
  if (march->MarchState != kMarchReturned) return;
  _marchPopupWaits = false;
  Overlays().Unlock();
  HidePopups();
  HideArrow();
  if (IStateSwitcher* states = Context().States ? Context().States() : nullptr) {
    const bool home = states->CurrentState() == GameState::City;
    states->SwitchState(GameState::City);
    // A player already home meets no switch whose closing of the screens brings the campaign's arrow back: the
    // done act points at it here.
    if (home && IsComplete() && !HasActiveController()) FindCampaignButton();
  }
  LockKingdomButton(State(), Act(), CampaignItemStatus::CI_Started);
}

void CampaignTutorialAct_08::Finish() {
  RemoveMarker();
  Overlays().Unlock();
  SendProgress(8);
  CampaignTutorialStep::Finish();
}

}  // namespace orbisk
