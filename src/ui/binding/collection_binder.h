// CollectionBinder: one row per element of a Collection member, under a container, copied from a row template.
//
// Rows are kept by element (the collection's equality), so a rebind of an unchanged list moves and sets up the
// rows it has and makes none. Each bind sets every row up again, through the code's setup handlers and the model's
// action named by `setup` (one CollectionRow parameter), with isNew true only for a row made by that bind. The
// template is kept hidden; rows of elements no longer listed are destroyed.
//
// CollectionBinderIteration makes at most one new row per frame. A new bind stops the fill still running from the
// one before, so two fills never share the rows.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/members/action_name.h"
#include "ui/binding/binder.h"
#include "ui/binding/collection.h"

namespace orbisk {

// What a setup handler is given for one row.
struct CollectionRow {
  engine::Handle<engine::SceneObject> row;
  std::any element;
  bool isNew = false;
};

class CollectionBinder : public Binder {
 public:
  static void Describe(engine::Members<CollectionBinder>& members);

  CollectionBinder() = default;
  // A copy has the settings and none of the rows or handlers, which belong to the original.
  CollectionBinder(const CollectionBinder& other)
      : Binder(other), container(other.container), row(other.row), setup(other.setup) {}

  engine::Handle<engine::SceneObject> container;
  engine::Handle<engine::SceneObject> row;
  // An action of the target taking a CollectionRow; none when the name is empty.
  engine::ActionName setup;

  void AddSetup(std::function<void(const CollectionRow&)> handler) { _setups.push_back(std::move(handler)); }
  // The rows that exist, in the order of the last bind.
  std::vector<engine::Handle<engine::SceneObject>> Rows() const;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

  // False when the binder cannot bind; destroys every row for an empty collection. Else begins a pass, in which each
  // element of the collection in turn is found or made a row and then set up.
  bool Prepare(Collection& collection);
  void Adopt(const Collection& collection);
  // The row kept from before for an element and not yet taken in this pass, which it takes. The search begins after
  // the row taken last, so that a list shown again in its order finds each row at the first look.
  engine::Handle<engine::SceneObject> Find(const std::any& element);
  engine::Handle<engine::SceneObject> MakeRow(const std::any& element);
  // Moves the row to the pass's next place, runs the setup handlers and shows it.
  void SetUp(const engine::Handle<engine::SceneObject>& object, const std::any& element, bool isNew);
  // Ends the pass: destroys the rows kept from before that no element took.
  void RemoveUnseen();

 private:
  struct Item {
    std::any element;
    engine::Handle<engine::SceneObject> object;
    bool taken = false;
  };

  std::function<Collection()> _get;
  std::vector<std::function<void(const CollectionRow&)>> _setups;
  std::vector<Item> _items;  // the rows of this pass, in its order
  std::vector<Item> _kept;   // the rows from before, in their order, for this pass's elements to take
  size_t _next = 0;          // where the next search of _kept begins
  size_t _placed = 0;        // the rows set up in this pass
  Collection::Equality _equal;
  std::vector<engine::Handle<engine::SceneObject>> _fresh;  // made, not yet set up
};

class CollectionBinderIteration : public CollectionBinder {
 public:
  static void Describe(engine::Members<CollectionBinderIteration>& members);

  CollectionBinderIteration() = default;
  CollectionBinderIteration(const CollectionBinderIteration& other) : CollectionBinder(other) {}

  bool IsFilling() const noexcept { return _fill.IsRunning(); }

 protected:
  void Bind(bool init) override;

 private:
  // Sets up the rows it has at once and makes one new row a frame.
  engine::Routine FillIterationCollection(Collection collection);
  engine::RoutineHandle _fill;
};

}  // namespace orbisk
