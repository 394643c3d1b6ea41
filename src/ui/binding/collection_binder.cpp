/*
 * Turns a collection read from the view-model into rows under the container, reusing rows whose
 * elements compare equal. A pass runs Prepare and Adopt, then Find or MakeRow followed by SetUp
 * for each element, and RemoveUnseen last. Elements take rows out of _kept into _items, so a pass
 * stopped midway leaves rows in both lists and the next Prepare joins them. The plain binder does
 * the whole pass in one call, while the iteration variant does it in a routine that can suspend
 * between rows.
 */
#include "ui/binding/collection_binder.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"

namespace orbisk {

using engine::Handle;
using engine::SceneObject;

void CollectionBinder::Describe(engine::Members<CollectionBinder>& members) {
  members.Base<Binder>()
      .Field("container", &CollectionBinder::container)
      .Field("row", &CollectionBinder::row)
      .Property("setup", &CollectionBinder::setup);
}

void CollectionBinderIteration::Describe(engine::Members<CollectionBinderIteration>& members) {
  members.Base<CollectionBinder>();
}

std::vector<Handle<SceneObject>> CollectionBinder::Rows() const {
  std::vector<Handle<SceneObject>> rows;
  for (const auto* items : {&_items, &_kept}) {
    for (const Item& item : *items) {
      // A taken item is still in _kept but its row is already listed through _items, so skipping
      // it keeps the row from appearing twice during a pass.
      if (item.object && !item.taken) rows.push_back(item.object);
    }
  }
  std::ranges::sort(rows, {}, [](const Handle<SceneObject>& object) { return object->SiblingIndex(); });
  return rows;
}

void CollectionBinder::Resolve() {
  _get = FindGetter<Collection>(true);
  if (setup.name.empty() || !target) return;
  engine::MemberTarget model = engine::TargetOfComponent(*target);
  auto action = model ? model.Class().FindAction(setup.name) : engine::ClassInfo::Found<engine::ActionInfo>{};
  if (!action || !action.info->parameter || !action.info->parameter->Is<CollectionRow>()) {
    throw InvalidOperationError(ToString() + ": " + setup.name + " is no action taking a CollectionRow");
  }
  void* self = action.Self(model.Object());
  // Goes in front, so the model's action runs before handlers that code added earlier. The owner
  // handle is tested on each call because self is a raw pointer that does not keep the target
  // alive.
  _setups.insert(_setups.begin(), [info = action.info, self, owner = target](const CollectionRow& row) {
    if (!owner) return;
    std::any argument = row;
    info->invoke(self, &argument);
  });
}

bool CollectionBinder::Prepare(Collection& collection) {
  if (!container || !row || !_get) return false;
  row->SetActive(false);
  collection = _get();
  // The rows of the last pass, in its order, then those a stopped pass left untaken.
  std::erase_if(_kept, [](const Item& item) { return item.taken; });
  // If a pass stopped with A and B placed and C and D untaken, _kept becomes A, B, C, D. Entries
  // of _items were added with taken false, so the new pass can take them again.
  _kept.insert(_kept.begin(), std::make_move_iterator(_items.begin()), std::make_move_iterator(_items.end()));
  _items.clear();
  _next = 0;
  _placed = 0;
  if (!collection.IsEmpty()) return true;
  for (Item& item : _kept) {
    if (item.object) item.object->Destroy();
  }
  _kept.clear();
  _fresh.clear();
  return false;
}

void CollectionBinder::Adopt(const Collection& collection) {
  // Calling an empty std::function throws, so a collection without a comparer leaves the earlier
  // equality in place for Find.
  if (collection.Comparer()) _equal = collection.Comparer();
}

Handle<SceneObject> CollectionBinder::Find(const std::any& element) {
  const size_t count = _kept.size();
  for (size_t looked = 0; looked < count; ++looked) {
    // With A, B, C kept and the list now B, C, A, B is found at the second look and _next becomes
    // 2, then C and A are each found at the first look as _next wraps to 0. Equal elements get
    // separate rows, because a taken item is passed over.
    Item& item = _kept[(_next + looked) % count];
    if (item.taken || !_equal(item.element, element)) continue;
    item.taken = true;
    _next = (_next + looked + 1) % count;
    // Stores the new element rather than the kept one: the equality may ignore fields that have
    // changed.
    _items.push_back({element, item.object});
    return item.object;
  }
  return {};
}

Handle<SceneObject> CollectionBinder::MakeRow(const std::any& element) {
  Handle<SceneObject> object = engine::SceneCloner::Clone(*row, container);
  object->Transform().SetLocalScale({1, 1, 1});
  _items.push_back({element, object});
  _fresh.push_back(object);
  return object;
}

void CollectionBinder::SetUp(const Handle<SceneObject>& object, const std::any& element, bool isNew) {
  // A row made by a fill that was stopped before it set the row up is still new to the handlers.
  if (auto it = std::ranges::find(_fresh, object); it != _fresh.end()) {
    _fresh.erase(it);
    isNew = true;
  }
  // Places count from 0 in each pass, which puts the rows in collection order and pushes the
  // container's other children behind those set up so far.
  object->SetSiblingIndex(_placed++);
  CollectionRow setupRow{object, element, isNew};
  // Iterates over a copy, so a handler that calls AddSetup cannot invalidate the loop; the added
  // handler first runs with the next row.
  for (const auto& handler : std::vector(_setups)) handler(setupRow);
  if (!object->ActiveSelf()) object->SetActive(true);
}

// Must come after the last element, since until then an untaken row may still match. Clearing
// _kept also drops the taken entries, whose rows live on through _items.
void CollectionBinder::RemoveUnseen() {
  for (const Item& item : _kept) {
    if (item.taken) continue;
    if (item.object) item.object->Destroy();
    std::erase(_fresh, item.object);
  }
  _kept.clear();
}

void CollectionBinder::Bind(bool) {
  Collection collection;
  if (!Prepare(collection)) return;
  Adopt(collection);
  for (const std::any& element : collection.Items()) {
    Handle<SceneObject> object = Find(element);
    bool isNew = !object;
    SetUp(isNew ? MakeRow(element) : object, element, isNew);
  }
  RemoveUnseen();
}

void CollectionBinderIteration::Bind(bool) {
  // Stops the old fill before Prepare, which moves _items and resets the positions that a
  // suspended fill would go on using.
  _fill.Stop();
  Collection collection;
  if (!Prepare(collection)) return;
  _fill = StartRoutine(FillIterationCollection(std::move(collection)));
}

// Takes the collection by value because the routine outlives the local in Bind, and the loop's
// element reference must stay valid across each wait.
engine::Routine CollectionBinderIteration::FillIterationCollection(Collection collection) {
  Adopt(collection);
  for (const std::any& element : collection.Items()) {
    Handle<SceneObject> object = Find(element);
    if (object) {
      SetUp(object, element, false);
      continue;
    }
    object = MakeRow(element);
    co_await engine::NextFrame{};  // a new row waits a frame, hidden, before it is set up
    // The row can be destroyed during the wait; its handle is then empty and the element is passed
    // over.
    if (object) SetUp(object, element, true);
  }
  RemoveUnseen();
  co_await engine::NextFrame{};
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CollectionBinder)
ORBISK_REGISTER_COMPONENT(orbisk::CollectionBinderIteration)
