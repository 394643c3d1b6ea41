// What a frame calls, and the rosters of drawables, while handlers change the stage under them: the stage keeps its
// lists between frames, so every change a handler can make must reach them.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/move_watch.h"
#include "engine/scene/stage.h"
#include "scene_fixture.h"

namespace orbisk::engine::testing {
namespace {

// Works only after the other passes of a frame.
class LateOnly : public Component {
 public:
  explicit LateOnly(Journal& journal) : _journal(journal) {}

 protected:
  void OnLateUpdate() override { _journal.entries.push_back(Object().Name() + ".late"); }

 private:
  Journal& _journal;
};

// Has nothing to do each frame.
class StartOnly : public Component {
 public:
  explicit StartOnly(Journal& journal) : _journal(journal) {}

 protected:
  void OnStart() override { _journal.entries.push_back(Object().Name() + ".start"); }

 private:
  Journal& _journal;
};

// A stand-in for a drawable: a member of a roster.
class Listed : public Component {
 public:
  Listed() { JoinRoster(Roster::WorldSprites); }
};

struct StageLists : SceneTest {
  // A recorder on its own root object that writes only its updates (and its life).
  Handle<Recorder> Updater(const std::string& name) {
    auto recorder = Record(SceneObject::Create(name), name);
    recorder->quiet = {"late", "eof", "created", "enabled"};
    return recorder;
  }
  std::string Members() {
    std::string names;
    for (const auto& member : stage.Listed(Roster::WorldSprites)) {
      if (member && member->IsActiveAndEnabled()) names += (names.empty() ? "" : " ") + member->Object().Name();
    }
    return names;
  }
};

TEST_F(StageLists, ChangesDuringAnUpdateReachTheSameFrameAsTheyHappenAndTheOrderFromTheNext) {
  auto a = Updater("a");
  auto b = Updater("b");
  auto c = Updater("c");
  auto d = Updater("d");
  Frame();
  journal.Take();

  a->actions["update"] = [&](Recorder& self) {
    if (self.Stage().Clock().FrameCount() != 2) return;
    b->SetEnabled(false);
    c->Destroy();
    d->Object().SetSiblingIndex(0);
    Record(self.ObjectHandle(), "e")->quiet = {"late", "eof"};
  };
  Frame();
  EXPECT_EQ(journal.Take(), "a.update b.disabled e.created e.enabled d.update c.disabled c.destroyed")
      << "what is disabled or destroyed is skipped at once, what is added waits for the next frame";
  Frame();
  EXPECT_EQ(journal.Take(), "e.start d.update a.update e.update") << "the new order and the new component";
  b->SetEnabled(true);
  Frame();
  EXPECT_EQ(journal.Take(), "d.update a.update e.update b.update") << "enabled again, stepped again";
}

TEST_F(StageLists, WhatHasNothingToDoEachFrameStillStartsAndWhatWorksLateKeepsWorking) {
  auto object = SceneObject::Create("o");
  object->AddComponent<StartOnly>(journal);
  object->AddComponent<LateOnly>(journal);
  Frame();
  Frame();
  EXPECT_EQ(journal.Take(), "o.start o.late o.late");

  // Off and on again, and a new one that does nothing beside them.
  object->SetActive(false);
  Frame();
  object->SetActive(true);
  auto other = SceneObject::Create("p");
  other->AddComponent<StartOnly>(journal);
  Frame();
  EXPECT_EQ(journal.Take(), "p.start o.late") << "started once, and the late one back after its object's return";
}

TEST_F(StageLists, TheRosterFollowsAdditionsMovesAndRemovalsMadeWhileItIsRead) {
  auto first = SceneObject::Create("first");
  first->AddComponent<Listed>();
  auto second = SceneObject::Create("second");
  auto secondListed = second->AddComponent<Listed>();
  auto holder = SceneObject::Create("holder");
  holder->AddComponent<Listed>()->SetEnabled(false);
  EXPECT_EQ(Members(), "first second") << "a disabled member is left out";

  // Changed from a frame's hook, as drawing reads it.
  stage.AddFrameHook(FrameHook::BeforeEndOfFrame, Lifetime::Eternal(), [&] {
    if (stage.Clock().FrameCount() != 1) return;
    for (const auto& member : stage.Listed(Roster::WorldSprites)) {
      if (member && member->Object().Name() == "first") member->Object().SetParent(holder);
    }
    secondListed->Destroy();
    SceneObject::Create("third")->AddComponent<Listed>();
    holder->GetComponent<Listed>()->SetEnabled(true);
  });
  Frame();
  EXPECT_EQ(Members(), "holder first third") << "moved under the holder, which is enabled; the destroyed one gone";

  auto count = stage.Listed(Roster::WorldSprites).size();
  holder->SetActive(false);
  EXPECT_EQ(Members(), "third");
  EXPECT_EQ(stage.Listed(Roster::WorldSprites).size(), count) << "members that leave are skipped, not walked for";
  holder->SetActive(true);
  EXPECT_EQ(Members(), "holder first third");
}

// A pool parks what it lends out inactive and moves it in and out while so: such moves change no live order, yet what
// is lent out again joins the lists where it now stands.
TEST_F(StageLists, MovingInactiveObjectsKeepsTheListsAndWhatReturnsJoinsWhereItLands) {
  auto line = SceneObject::Create("line");
  auto pool = SceneObject::Create("pool");
  pool->SetActive(false);
  auto left = SceneObject::Create("left", line);
  left->AddComponent<Listed>();
  auto right = SceneObject::Create("right", line);
  right->AddComponent<Listed>();
  auto arrow = SceneObject::Create("arrow", pool);
  arrow->AddComponent<Listed>();
  Frame();
  EXPECT_EQ(Members(), "left right");

  const auto version = stage.LiveVersion();
  auto parked = SceneObject::Create("parked", pool);
  parked->AddComponent<Listed>();
  parked->SetParent(line);
  parked->SetActive(false);
  parked->SetParent(pool);
  parked->SetSiblingIndex(0);
  EXPECT_EQ(stage.LiveVersion(), version + 2) << "only the new object's coming and going under the line counts";

  arrow->SetActive(false);
  arrow->SetParent(line);
  arrow->SetSiblingIndex(1);
  EXPECT_EQ(Members(), "left right");
  arrow->SetActive(true);
  EXPECT_EQ(Members(), "left arrow right");
  right->SetParent(pool);
  EXPECT_EQ(Members(), "left arrow");
  left->SetSiblingIndex(5);
  EXPECT_EQ(Members(), "arrow left") << "a live object's move still reorders";
}

// A member that leaves stays in the roster's list, skipped, and coming back where it stood takes its old place; one
// that moved while away, or below an ancestor that moved, joins where it now stands. Each object counts the changes
// below it only.
TEST_F(StageLists, MembersComingBackTakeTheirPlaceOrTheNewOne) {
  auto line = SceneObject::Create("line");
  auto pool = SceneObject::Create("pool");
  pool->SetActive(false);
  auto elsewhere = SceneObject::Create("elsewhere");
  auto a = SceneObject::Create("a", line);
  a->AddComponent<Listed>();
  auto b = SceneObject::Create("b", line);
  auto bListed = b->AddComponent<Listed>();
  auto group = SceneObject::Create("group", line);
  auto c = SceneObject::Create("c", group);
  c->AddComponent<Listed>();
  auto d = SceneObject::Create("d", line);
  d->AddComponent<Listed>();
  EXPECT_EQ(Members(), "a b c d");

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* members;
  };
  const Step steps[] = {
      {"hidden and shown in place", [&] { b->SetActive(false); }, "a c d"},
      {"", [&] { b->SetActive(true); }, "a b c d"},
      {"disabled and enabled", [&] { bListed->SetEnabled(false); }, "a c d"},
      {"", [&] { bListed->SetEnabled(true); }, "a b c d"},
      {"reordered while hidden",
       [&] {
         b->SetActive(false);
         b->SetSiblingIndex(5);
       },
       "a c d"},
      {"", [&] { b->SetActive(true); }, "a c d b"},
      {"an ancestor moved while hidden",
       [&] {
         group->SetActive(false);
         group->SetSiblingIndex(0);
       },
       "a d b"},
      {"", [&] { group->SetActive(true); }, "c a d b"},
      {"through the pool and back",
       [&] {
         a->SetParent(pool);
         a->SetParent(line);
       },
       "c d b a"},
      {"a live move", [&] { d->SetSiblingIndex(0); }, "d c b a"},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Members(), step.members) << step.what;
    std::string walked;
    for (const auto& member : stage.FindObjectsOfType<Listed>()) {
      if (member->IsActiveAndEnabled()) walked += (walked.empty() ? "" : " ") + member->Object().Name();
    }
    EXPECT_EQ(Members(), walked) << step.what << ": as a walk of the stage finds them";
  }

  const auto away = elsewhere->LiveVersionBelow();
  const auto below = line->LiveVersionBelow();
  b->SetActive(false);
  EXPECT_GT(line->LiveVersionBelow(), below);
  EXPECT_EQ(elsewhere->LiveVersionBelow(), away) << "a change under another root";
  const auto inPool = pool->LiveVersionBelow();
  const auto left = line->LiveVersionBelow();
  d->SetParent(pool);
  EXPECT_GT(line->LiveVersionBelow(), left) << "a live object left";
  EXPECT_GT(pool->LiveVersionBelow(), inPool) << "its components left where it landed";
  const auto parked = line->LiveVersionBelow();
  d->SetParent(elsewhere);
  d->SetActive(false);
  EXPECT_EQ(line->LiveVersionBelow(), parked) << "moves elsewhere";
  EXPECT_GT(elsewhere->LiveVersionBelow(), away);
}
// Members that go through a pool and come back elsewhere, a few or most of the roster at once, some destroyed on
// the way, leave no entry behind where they stood: between reads the roster holds each live member once, where a walk
// of the stage finds it.
TEST_F(StageLists, MembersMovedAwayLeaveNoEntryBehind) {
  auto line = SceneObject::Create("line");
  auto other = SceneObject::Create("other");
  auto pool = SceneObject::Create("pool");
  pool->SetActive(false);
  std::vector<Handle<SceneObject>> members;
  for (int i = 0; i < 120; ++i) {
    members.push_back(SceneObject::Create("m" + std::to_string(i), line));
    members.back()->AddComponent<Listed>();
  }
  auto walked = [&] {
    std::string names;
    for (const auto& member : stage.FindObjectsOfType<Listed>()) {
      if (member->IsActiveAndEnabled()) names += (names.empty() ? "" : " ") + member->Object().Name();
    }
    return names;
  };
  EXPECT_EQ(Members(), walked());
  struct Step {
    const char* what;
    size_t from, count, stride;
    bool destroyOne;
  };
  const Step steps[] = {
      {"a few through the pool", 3, 4, 7, false},
      {"a few, one of them destroyed on the way", 10, 5, 11, true},
      {"most of the roster at once", 0, 100, 1, false},
      {"most again, one destroyed", 5, 110, 1, true},
  };
  for (const Step& step : steps) {
    for (size_t k = 0; k < step.count; ++k) {
      const Handle<SceneObject>& member = members[(step.from + k * step.stride) % members.size()];
      if (!member) continue;
      member->SetParent(pool);
      member->SetParent(k % 2 ? other : line);
      if (k % 3 == 0) member->SetAsFirstSibling();
    }
    if (step.destroyOne) members[step.from]->Destroy();
    Frame();
    EXPECT_EQ(Members(), walked()) << step.what;
  }
}

// What joins a list that is otherwise up to date takes its place there without a walk of the stage: new objects and
// components anywhere in the tree, what comes back from a pool to a new place, and live subtrees that move. After
// each step the roster and the order of the next frame's updates are those a walk of the stage finds.
TEST_F(StageLists, JoinersTakeThePlacesAWalkWouldGiveThem) {
  auto line = SceneObject::Create("line");
  auto pool = SceneObject::Create("pool");
  pool->SetActive(false);
  auto other = SceneObject::Create("other");
  auto make = [&](const std::string& name, const Handle<SceneObject>& parent) {
    auto object = SceneObject::Create(name, parent);
    object->AddComponent<Listed>();
    Record(object, name)->quiet = {"late", "eof", "created", "enabled", "start", "disabled", "destroyed"};
    return object;
  };
  auto a = make("a", line);
  auto b = make("b", line);
  auto group = SceneObject::Create("group", line);
  auto c = make("c", group);
  auto d = make("d", other);
  auto parked = make("parked", pool);
  Frame();
  journal.Take();

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* order;
  };
  const Step steps[] = {
      {"a new object in the middle of the tree", [&] { make("e", group); }, "a b c e d"},
      {"from the pool to the front",
       [&] {
         parked->SetParent(line);
         parked->SetSiblingIndex(0);
       },
       "parked a b c e d"},
      {"a live subtree moved to another root", [&] { group->SetParent(other); }, "parked a b d c e"},
      {"a live object moved in front of its siblings", [&] { group->SetSiblingIndex(0); }, "parked a b c e d"},
      {"", [&] { c->SetSiblingIndex(1); }, "parked a b e c d"},
      {"a second component on an object that is listed",
       [&] {
         b->AddComponent<Listed>();
         auto extra = Record(a, "a2");
         extra->quiet = {"late", "eof", "created", "enabled", "start"};
       },
       "parked a a2 b e c d"},
      {"back to the pool and out again under another parent",
       [&] {
         parked->SetParent(pool);
         parked->SetParent(group);
       },
       "a a2 b e c parked d"},
      {"several at once, one of them leaving again",
       [&] {
         make("f", line);
         make("g", other)->SetSiblingIndex(0);
         auto h = make("h", line);
         h->SetActive(false);
         a->SetParent(other);
       },
       "b f g e c parked d a a2"},
  };
  for (const Step& step : steps) {
    step.act();
    journal.Take();
    Frame();
    std::string updates = journal.Take();
    for (std::string::size_type at; (at = updates.find(".update")) != std::string::npos;) updates.erase(at, 7);
    EXPECT_EQ(updates, step.order) << step.what;
    std::string walked, roster;
    for (const auto& member : stage.FindObjectsOfType<Listed>()) {
      if (member->IsActiveAndEnabled()) walked += (walked.empty() ? "" : " ") + member->Object().Name();
    }
    for (const auto& member : stage.Listed(Roster::WorldSprites)) {
      if (member && member->IsActiveAndEnabled()) roster += (roster.empty() ? "" : " ") + member->Object().Name();
    }
    EXPECT_EQ(roster, walked) << step.what << ": the roster as a walk of the stage finds it";
  }
}
// A walk for a roster in the middle of a frame whose stepped list is out of date also makes the next frame's list;
// what becomes live after that walk is stepped from the next frame all the same.
TEST_F(StageLists, WhatJoinsAfterAWalkInTheMiddleOfAFrameIsSteppedFromTheNext) {
  auto many = SceneObject::Create("many");
  stage.AddFrameHook(FrameHook::AfterLateUpdate, Lifetime::Eternal(), [&] {
    if (stage.Clock().FrameCount() != 2) return;
    // More joiners at once than are put in place one by one: both lists are walked for again.
    for (int i = 0; i < 200; ++i) SceneObject::Create("m", many)->AddComponent<Listed>();
    EXPECT_EQ(stage.Listed(Roster::WorldSprites).size(), 200u);
    Updater("late");
  });
  Frame();
  Frame();
  journal.Take();
  Frame();
  Frame();
  EXPECT_EQ(journal.Take(), "late.start late.update late.update");
}
// A walk goes through every live component, and putting a joiner in its place costs about as much as walking a few
// dozen: over a large tree a few hundred joiners at once take their places without a walk (a member that has left
// stays listed, skipped, as only a walk drops it), and many more are walked for.
TEST_F(StageLists, OverALargeTreeAFewHundredJoinersAreNotWalkedFor) {
  auto ground = SceneObject::Create("ground");
  for (int i = 0; i < 8000; ++i) SceneObject::Create("g", ground)->AddComponent<StartOnly>(journal);
  auto left = SceneObject::Create("left");
  left->AddComponent<Listed>();
  Frame();
  journal.Take();
  left->SetActive(false);
  auto joiners = SceneObject::Create("joiners");
  auto join = [&](int count) {
    for (int i = 0; i < count; ++i) SceneObject::Create("j", joiners)->AddComponent<Listed>();
  };
  join(200);
  EXPECT_EQ(stage.Listed(Roster::WorldSprites).size(), 201u) << "put in place, the member that left still listed";
  join(400);
  EXPECT_EQ(stage.Listed(Roster::WorldSprites).size(), 600u) << "walked for";
}

// Puts its callbacks to sleep in its update when told to, and is woken by others.
class Dozer : public Component {
 public:
  explicit Dozer(Journal& journal) : _journal(journal) {}
  bool dozeNow = false;
  Calls calls = Calls::All;
  void Wake() { WakeCalls(); }
  using Component::IsSleeping;

 protected:
  void OnUpdate() override {
    Write("u");
    if (dozeNow) SleepCalls(calls);
    dozeNow = false;
  }
  void OnLateUpdate() override { Write("l"); }
  void OnEndOfFrame() override { Write("e"); }

 private:
  void Write(const char* pass) { _journal.entries.push_back(Object().Name() + "." + pass); }
  Journal& _journal;
};

TEST_F(StageLists, ASleepingComponentIsPassedOverUntilWokenAndThenCalledOnce) {
  auto d = SceneObject::Create("d")->AddComponent<Dozer>(journal);
  auto waker = Updater("w");
  waker->quiet = {"update", "late", "eof", "created", "enabled", "start"};
  Frame();
  journal.Take();

  d->dozeNow = true;
  Frame();
  EXPECT_EQ(journal.Take(), "d.u") << "asleep from its own update on: no late update or end of frame in that frame";
  Frame();
  EXPECT_EQ(journal.Take(), "");
  EXPECT_TRUE(d->IsSleeping());

  // Woken in the late pass of a frame: called from the next pass on, in its place and once.
  waker->actions["late"] = [&](Recorder&) { d->Wake(); };
  Frame();
  waker->actions.clear();
  EXPECT_EQ(journal.Take(), "d.e");
  Frame();
  EXPECT_EQ(journal.Take(), "d.u d.l d.e");

  // Asleep, and woken before the updates by what the frame's first hook hands over (a reply, a push).
  d->dozeNow = true;
  Frame();
  bool wake = true;
  stage.AddFrameHook(FrameHook::BeforeUpdate, Lifetime::Eternal(), [&] {
    if (std::exchange(wake, false)) d->Wake();
  });
  Frame();
  EXPECT_EQ(journal.Take(), "d.u d.u d.l d.e");

  // Asleep in its late update only, then across a disable and enable; woken while disabled, back when enabled.
  d->dozeNow = true;
  d->calls = Component::Calls::LateUpdate;
  Frame();
  EXPECT_EQ(journal.Take(), "d.u d.e");
  d->SetEnabled(false);
  Frame();
  d->SetEnabled(true);
  Frame();
  EXPECT_EQ(journal.Take(), "d.u d.e") << "still asleep in its late update after coming back";
  d->SetEnabled(false);
  d->Wake();
  Frame();
  EXPECT_EQ(journal.Take(), "");
  d->SetEnabled(true);
  Frame();
  EXPECT_EQ(journal.Take(), "d.u d.l d.e");

  // Woken twice, and put to sleep and woken between frames: called once a pass.
  d->Wake();
  d->dozeNow = true;
  d->calls = Component::Calls::All;
  Frame();
  d->Wake();
  d->Wake();
  Frame();
  EXPECT_EQ(journal.Take(), "d.u d.u d.l d.e");
}

// Follows where an object stands: each update it reads the object's place, then sleeps until that may change.
class Follower : public Component {
 public:
  Follower(Journal& journal, Handle<SceneObject> watched) : _journal(journal), _watched(std::move(watched)) {}
  using Component::IsSleeping;

 protected:
  void OnUpdate() override {
    _journal.entries.push_back(Object().Name() + ".u");
    if (_watched) SleepUntilMoved(*this, *_watched, Calls::Update);
  }

 private:
  Journal& _journal;
  Handle<SceneObject> _watched;
};

TEST_F(StageLists, AComponentAsleepUntilAnObjectMovesWakesAtEveryChangeOfItsPlacementAndAtNothingElse) {
  auto top = SceneObject::CreateRect("top");
  auto middle = SceneObject::CreateRect("middle", top);
  middle->Transform().SetAnchors({0, 0}, {1, 1});
  auto watched = SceneObject::CreateRect("watched", middle);
  watched->Transform().SetAnchors({0.5f, 0}, {1, 1});
  auto other = SceneObject::Create("other");
  auto stand = SceneObject::Create("stand");
  auto f = SceneObject::Create("f")->AddComponent<Follower>(journal, watched);
  Frame();
  EXPECT_EQ(journal.Take(), "f.u");
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"its own move",
       [&] {
         watched->Transform().SetAnchoredPosition({3, 0});
       }},
      {"a turn above it",
       [&] {
         top->Transform().SetLocalRotation(Quaternion::Euler({0, 0, 10}));
       }},
      {"a resize above it",
       [&] {
         top->Transform().SetSizeDelta({300, 50});
       }},
      {"a new parent", [&] { watched->SetParent(stand); }},
      {"a new screen", [&] { stage.SetScreenSize(641, 479); }},
      {"its object's own wake", [&] { WakeMoveWatchers(*watched); }},
  };
  for (const auto& [change, make] : cases) {
    Frame();
    EXPECT_EQ(journal.Take(), "") << "asleep before " << change;
    // What does not touch its placement wakes nothing.
    other->Transform().SetLocalPosition({1, 2, 3});
    watched->SetName("watched");
    Frame();
    EXPECT_EQ(journal.Take(), "") << "still asleep before " << change;
    make();
    EXPECT_FALSE(f->IsSleeping()) << change;
    Frame();
    EXPECT_EQ(journal.Take(), "f.u") << change;
  }
  // Two changes before the next frame wake it once; the object's going wakes it too.
  top->Transform().SetLocalScale({2, 2, 2});
  watched->Transform().SetAnchoredPosition({4, 0});
  Frame();
  EXPECT_EQ(journal.Take(), "f.u");
  watched->Destroy();
  Frame();
  EXPECT_EQ(journal.Take(), "");
  Frame();
  EXPECT_EQ(journal.Take(), "f.u") << "woken as the object went";
}

// Works in the passes it is told to and leaves the others to the stage, which then stops calling them.
class Worker : public Component {
 public:
  Worker(Journal& journal, bool update, bool late, bool end)
      : update(update), late(late), end(end), _journal(journal) {}
  const bool update, late, end;
  bool started = false;

 protected:
  void OnStart() override {
    started = true;
    Write("s");
  }
  void OnUpdate() override { update ? Write("u") : Component::OnUpdate(); }
  void OnLateUpdate() override { late ? Write("l") : Component::OnLateUpdate(); }
  void OnEndOfFrame() override { end ? Write("e") : Component::OnEndOfFrame(); }

 public:
  // The callbacks asleep, as the test put them to sleep.
  std::uint8_t asleep = 0;
  void Doze(Calls calls) {
    SleepCalls(calls);
    asleep |= static_cast<std::uint8_t>(calls);
  }
  void Wake() {
    WakeCalls();
    asleep = 0;
  }

 private:
  void Write(const char* pass) { _journal.entries.push_back(Object().Name() + "." + pass); }
  Journal& _journal;
};

// Many changes between frames, of every kind and anywhere in the tree, against what a walk of the stage says each
// frame calls: the starts of what has not started, then each pass over the live components that work in it, in tree
// order.
TEST_F(StageLists, EachFrameCallsWhatAWalkOfTheStageFinds) {
  std::mt19937 random(7);
  auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
  auto pool = SceneObject::Create("pool");
  pool->SetActive(false);
  std::vector<Handle<SceneObject>> objects{pool};
  for (int i = 0; i < 3; ++i) objects.push_back(SceneObject::Create("root" + std::to_string(i)));
  int made = 0;
  auto work = [&](const Handle<SceneObject>& object) {
    object->AddComponent<Worker>(journal, pick(3) == 0, pick(2) == 0, pick(4) == 0);
  };
  // A long list of siblings, as the map's cells make.
  for (int i = 0; i < 100; ++i) {
    objects.push_back(SceneObject::Create("o" + std::to_string(made++), objects[1]));
    work(objects.back());
  }
  auto change = [&] {
    std::erase_if(objects, [](const Handle<SceneObject>& object) { return !object; });
    const auto& object = objects[pick(objects.size())];
    const auto& other = objects[pick(objects.size())];
    // The pool and the roots stay where they are, and the roots stay active.
    const bool own = object->Name()[0] == 'o';
    switch (pick(10)) {
      case 0:
      case 1: {
        auto created = SceneObject::Create("o" + std::to_string(made++), object);
        work(created);
        objects.push_back(created);
        break;
      }
      case 2: work(object); break;
      case 3:
        if (own) object->SetActive(!object->ActiveSelf());
        break;
      case 4:
      case 5:
        if (own && other != object && !other->IsChildOf(*object)) object->SetParent(other);
        break;
      case 6: object->SetSiblingIndex(pick(4)); break;
      case 7:
        if (auto worker = object->GetComponent<Worker>()) worker->SetEnabled(!worker->Enabled());
        break;
      case 8:
        if (auto worker = object->GetComponent<Worker>()) {
          if (worker->asleep && pick(2) == 0) {
            worker->Wake();
          } else {
            const Component::Calls sleeps[] = {
                Component::Calls::Update, Component::Calls::LateUpdate, Component::Calls::EndOfFrame,
                Component::Calls::Update | Component::Calls::EndOfFrame, Component::Calls::All};
            worker->Doze(sleeps[pick(5)]);
          }
        }
        break;
      default:
        if (own && pick(3) == 0) object->Destroy();
        break;
    }
  };
  for (int frame = 0; frame < 400; ++frame) {
    const size_t changes = pick(frame % 10 == 0 ? 120 : 6);
    for (size_t i = 0; i < changes; ++i) change();
    std::vector<std::string> passes(4);
    auto write = [](std::string& text, const std::string& entry) { text += (text.empty() ? "" : " ") + entry; };
    for (const auto& worker : stage.FindObjectsOfType<Worker>()) {
      if (!worker->IsActiveAndEnabled() || worker->IsDestroyPending()) continue;
      const std::string& name = worker->Object().Name();
      if (!worker->started) write(passes[0], name + ".s");
      if (worker->update && !(worker->asleep & 1)) write(passes[1], name + ".u");
      if (worker->late && !(worker->asleep & 2)) write(passes[2], name + ".l");
      if (worker->end && !(worker->asleep & 4)) write(passes[3], name + ".e");
    }
    std::string expected;
    for (const auto& calls : passes) {
      if (!calls.empty()) write(expected, calls);
    }
    journal.Take();
    Frame();
    ASSERT_EQ(journal.Take(), expected) << "frame " << frame;
  }
}
}  // namespace
}  // namespace orbisk::engine::testing
