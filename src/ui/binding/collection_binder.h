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

  // False when the binder cannot bind; destroys every row for an empty collection.
  bool Prepare(Collection& collection);
  void Adopt(const Collection& collection);
  engine::Handle<engine::SceneObject> Find(const std::any& element) const;
  engine::Handle<engine::SceneObject> MakeRow(const std::any& element);
  // Moves the row to the next place (the count of `seen`), runs the setup handlers and shows it.
  void SetUp(const engine::Handle<engine::SceneObject>& object, const std::any& element, bool isNew,
             std::vector<std::any>& seen);
  void RemoveUnseen(const std::vector<std::any>& seen);

 private:
  std::function<Collection()> _get;
  std::vector<std::function<void(const CollectionRow&)>> _setups;
  std::vector<std::pair<std::any, engine::Handle<engine::SceneObject>>> _items;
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
