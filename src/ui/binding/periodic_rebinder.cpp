#include "ui/binding/periodic_rebinder.h"

#include <cmath>

#include "core/errors.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_clip.h"
#include "ui/binders/animator_binders.h"
#include "ui/binding/collection_binder.h"

namespace orbisk {
namespace {

double GameTime() { return engine::Stage::Current().Clock().Time(); }

// Whether a binder under the element is refreshed with it: not a list or an animator's trigger, which a rebind would
// replay, and not one that reads a view-model placed below the element.
bool RefreshedWith(Binder& binder, const engine::SceneObject& element) {
  if (dynamic_cast<CollectionBinder*>(&binder) || dynamic_cast<AnimatorBinder*>(&binder) ||
      dynamic_cast<AnimationEnumBinder*>(&binder)) {
    return false;
  }
  const engine::Component* model = binder.target.Get();
  return !model || !model->Object().IsChildOf(element);
}

void TakeBinders(const engine::SceneObject& object, std::vector<engine::Handle<Binder>>& into,
                 const engine::SceneObject* under) {
  for (auto& binder : object.GetComponents<Binder>()) {
    if (!under || RefreshedWith(*binder, *under)) into.push_back(binder);
  }
}

// The binders below `object`, but those of `skip` and of hidden objects (their binders bind as they show).
void TakeBindersBelow(const engine::SceneObject& object, const engine::SceneObject& element,
                      const engine::SceneObject& skip, std::vector<engine::Handle<Binder>>& into) {
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::SceneObject& child = object.ChildAt(i);
    if (&child == &skip || !child.ActiveSelf()) continue;
    TakeBinders(child, into, &element);
    TakeBindersBelow(child, element, skip, into);
  }
}

// Whether some of the element lies within every mask and clip above it on its canvas: a row scrolled out of its view
// shows nothing of it.
bool WithinItsClips(const engine::SceneObject& element) {
  if (!element.IsRect()) return true;
  const Rect rect = element.Transform().WorldRect();
  for (auto above = element.Parent(); above; above = above->Parent()) {
    if (above->GetComponent<engine::ui::Canvas>()) break;
    if (!above->IsRect()) continue;
    const auto mask = above->GetComponent<engine::ui::Mask>();
    const auto clip = above->GetComponent<engine::ui::RectClip>();
    const bool clips =
        (mask && mask->IsActiveAndEnabled() && !mask->Inverted()) || (clip && clip->IsActiveAndEnabled());
    if (!clips) continue;
    const Rect view = above->Transform().WorldRect();
    if (rect.Right() < view.x || rect.Top() < view.y || rect.x > view.Right() || rect.y > view.Top()) return false;
  }
  return true;
}

}  // namespace

void PeriodicRebinder::Describe(engine::Members<PeriodicRebinder>& members) {
  members.Property("periodSeconds", &PeriodicRebinder::periodSeconds);
}

void PeriodicRebinder::OnCreated() {
  // Written as an element of its own, it gets an object just to hold it: one that shows nothing and so takes neither
  // room nor a gap in its parent's row or column.
  if (Object().ComponentCount() == 1 && Object().ChildCount() == 0 && Object().IsRect())
    engine::GetOrAddComponent<engine::ui::LayoutElement>(Object())->SetIgnoreLayout(true);
  Gather();
}

void PeriodicRebinder::Gather() {
  const auto parent = Object().Parent();
  const engine::SceneObject& element = parent ? *parent : Object();
  _gathered = element.LiveVersionBelow();
  _binders.clear();
  // The element's and its own binders are taken whatever they read.
  TakeBinders(Object(), _binders, nullptr);
  if (parent) TakeBinders(element, _binders, nullptr);
  TakeBindersBelow(element, element, Object(), _binders);
}

void PeriodicRebinder::OnEnabled() {
  _timer = GameTime();
  _owed = false;
}

void PeriodicRebinder::OnDisabled() { StopWatching(); }

const engine::SceneObject& PeriodicRebinder::Element() const {
  const auto parent = Object().Parent();
  return parent ? *parent : Object();
}

void PeriodicRebinder::RebindShown() {
  if (Element().LiveVersionBelow() != _gathered) Gather();
  for (auto& binder : _binders) {
    if (binder) binder->Rebind();
  }
}

void PeriodicRebinder::WatchAfterLateUpdates() {
  if (_watch && !_watch->IsTerminated()) return;
  _watch.emplace(Lifetimes::Define(Existence(), "PeriodicRebinderWatch"));
  Stage().AddFrameHook(engine::FrameHook::AfterLateUpdate, _watch->Lifetime(), [this] {
    if (!_owed || !IsActiveAndEnabled() || !WithinItsClips(Element())) return;
    _owed = false;
    StopWatching();
    RebindShown();
  });
}

void PeriodicRebinder::StopWatching() {
  if (_watch) _watch->Terminate();
  _watch.reset();
}

void PeriodicRebinder::OnUpdate() {
  const engine::SceneObject& element = Element();
  const bool due = GameTime() - _timer >= periodSeconds;
  if (due || _owed) {
    const bool shown = WithinItsClips(element);
    if (due && periodSeconds <= 0) {
      _timer = GameTime();
    } else if (due && shown) {
      _timer += periodSeconds;
    } else if (due) {
      // Out of its view the element shows nothing: what the periods it misses would change is rebound at once as it
      // comes back.
      _timer += std::floor((GameTime() - _timer) / periodSeconds) * periodSeconds;
    }
    _owed = !shown;
    if (shown) {
      StopWatching();
      RebindShown();
    } else {
      WatchAfterLateUpdates();
    }
  }
  // The loop sleeps while nothing changes: the next period asks for its frame, also after a rebind that changed
  // nothing on the screen. What is out of its view waits for the frames that bring it back.
  const double scale = Stage().Clock().TimeScale();
  if (!_owed && periodSeconds > 0 && scale > 0) Stage().WakeIn((periodSeconds - (GameTime() - _timer)) / scale);
}

void Int32BinderRebindBinder::Describe(engine::Members<Int32BinderRebindBinder>& members) {
  members.Base<Binder>().Field("binder", &Int32BinderRebindBinder::binder);
}

void Int32BinderRebindBinder::Resolve() { _get = FindGetter<int32_t>(true); }

void Int32BinderRebindBinder::Bind(bool) {
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  const int32_t value = _get();
  if (value == _data) return;
  _data = value;
  if (binder) binder->Rebind();
}

// The frame's check is no bind of the base: an error is logged by the frame loop, and tried again next frame.
void Int32BinderRebindBinder::OnUpdate() { Bind(false); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PeriodicRebinder)
ORBISK_REGISTER_COMPONENT(orbisk::Int32BinderRebindBinder)
