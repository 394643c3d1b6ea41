/*
 * Checks how the tutorial manager turns player state into tutorial steps and server requests. A
 * test loads a snapshot or pushes an act into a real PlayerState; the manager attached to it
 * reacts and calls recording steps, which write each call into one shared log. Requests land in a
 * scripted RPC, where they can be read back. The campaign part also needs a city and some frames,
 * so tests choose when the city appears and then run frames before looking at the log.
 */
#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "city/scene/city_root.h"
#include "engine/scene/stage.h"
#include "net/notify_service_notification_processor.h"
#include "state/player_state.h"
#include "state/scripted_rpc.h"
#include "support/state_stage.h"
#include "tutorial/campaign_tutorial_manager.h"

namespace orbisk {
namespace {

// Fills in just the id, the tutorial flag and the status; by default the act is a started one with
// its tutorial enabled.
Ref<CampaignActState> Act(const std::string& id, bool tutorial = true,
                          CampaignItemStatus status = CampaignItemStatus::CI_Started) {
  auto act = MakeRef<CampaignActState>();
  act->ActId = MakeRef<CampaignActId>();
  act->ActId->Id = id;
  act->Descriptor = MakeRef<CampaignActDescriptor>();
  act->Descriptor->TutorialEnabled = tutorial;
  act->Status = status;
  return act;
}

// Steps that note what is done to them; a step finishes when told to.
struct Steps final : ICampaignTutorialSteps {
  // Holds a reference to the owner and writes into its log, so the Steps object must outlive every
  // step it made.
  struct Step final : ICampaignTutorialStep {
    Step(Steps& owner, std::string name, Ref<CampaignActState> act, const Lifetime& lifetime)
        : owner(owner), name(std::move(name)), act(std::move(act)), finished(lifetime) {}
    void Note(const std::string& what) { owner.log.push_back(name + " " + what); }
    void Init() override { Note("init"); }
    void Start() override { Note("start"); }
    void Finish() override {
      // The note comes before the signal, so the log shows the finish ahead of whatever the
      // listeners do in answer, as in "act9 finish" followed by "closing init".
      Note("finish");
      finished.Fire();
    }
    void OnActUpdated(const Ref<CampaignActState>&) override { Note("updated"); }
    void OnQuestUpdated(const Ref<CampaignQuestState>&) override { Note("quest"); }
    void OnTutorialAction(const std::any&) override { Note("action"); }
    void OnUIAction(UIActionKind, const engine::Handle<engine::Component>&) override { Note("ui"); }
    bool IsComplete() const override { return false; }
    // All steps share the owner's flag, so a test can set it before the manager has asked for any
    // step.
    bool InProgress() const override { return owner.underWay; }
    Ref<CampaignActState> Act() const override { return act; }
    void FindCampaignButton() override { Note("arrow"); }
    void SubscribeOnFinish(const Lifetime& lifetime, std::function<void()> callback) override {
      finished.Subscribe(lifetime, std::move(callback));
    }
    Steps& owner;
    std::string name;
    Ref<CampaignActState> act;
    Signal<> finished;
  };

  std::shared_ptr<ICampaignTutorialStep> MakeStart(const Lifetime& lifetime) override {
    return std::make_shared<Step>(*this, "opening", nullptr, lifetime);
  }
  std::shared_ptr<ICampaignTutorialStep> MakeFinish(const Lifetime& lifetime) override {
    // A copy of the pointer stays here so that a test can finish the closing step by hand.
    return closing = std::make_shared<Step>(*this, "closing", nullptr, lifetime);
  }
  std::shared_ptr<ICampaignTutorialStep> GetActStep(const Ref<CampaignActState>& act,
                                                    const Lifetime& lifetime) override {
    const std::string id = act && act->ActId ? act->ActId->Id.Value() : "";
    // Only "1" to "9" have a step; a null act or one without an id becomes the empty string and
    // has none. The length check matters because strings compare by character: "10" sorts between
    // "1" and "9" and would pass the other two.
    if (id.size() != 1 || id < "1" || id > "9") return nullptr;
    return std::make_shared<Step>(*this, "act" + id, act, lifetime);
  }
  void ProcessAct(const Ref<CampaignActState>&) override { log.emplace_back("process act"); }
  void ProcessQuest(const Ref<CampaignQuestState>&) override {}
  void HideArrow() override { log.emplace_back("hide arrow"); }
  void HidePopups() override {}
  bool IsCampaignActTab(const engine::Handle<engine::Component>&) const override { return false; }
  Ref<CampaignActState> ClaimedAct(const engine::Handle<engine::Component>&) const override { return {}; }
  void FindClaimButton(const engine::Handle<engine::Component>&) override {}

  std::vector<std::string> log;
  // Null until the closing step has been made.
  std::shared_ptr<Step> closing;
  // Whether the acts' tasks are under way.
  bool underWay = false;
};

// Records the kinds it is asked to run but doesn't mark itself as running; a test sets the flag
// when it wants a tutorial under way.
struct MiniRunner final : IMiniTutorialRunner {
  explicit MiniRunner(std::vector<std::string>& log) : log(log) {}
  bool HasRunningStep() const override { return running; }
  void RunMiniTutorial(MiniTutorialKind kind) override { log.push_back(EnumName(kind)); }
  bool CanStart(MiniTutorialKind) override { return true; }
  std::vector<std::string>& log;
  bool running = false;
};

struct Tutorials : ::testing::Test, testing::StateStage {
  Tutorials() {
    // The services are passed as callbacks that read the fixture when called, so a city assigned
    // later in the test is seen without telling the manager.
    tutorial = MakeTutorial(game.Lifetime(), state,
                            {.Rpc = [this] { return &rpc; },
                             .Routines = routines,
                             .CityRoot = [this] { return city; },
                             .Runners = {.Campaign = &steps, .MakeMiniRunner = [this](const Lifetime&) {
                                           auto runner = std::make_unique<MiniRunner>(minis);
                                           // The manager owns the runner; this plain pointer lets
                                           // a test reach it and is good only as long as the
                                           // manager keeps it. It stays null until a runner is
                                           // made.
                                           mini = runner.get();
                                           return runner;
                                         }}});
  }
  ~Tutorials() override {
    // The lifetime ends first, which drops the subscriptions, and then the manager is cleared,
    // both while the state, the steps and the RPC still exist.
    game.Terminate();
    tutorial->Clear();
  }
  void Load(const Ref<TutorialProgress>& progress) {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->TutorialProgress = progress;
    state.Load(snapshot, pushes);
  }
  // Hands the change to the state's own notification handler, so the manager hears of it through
  // the state and not from the test.
  void PushAct(const Ref<CampaignActState>& act) {
    auto changed = MakeRef<CampaignUpdatedNotification>();
    changed->OptionalCampaignAct = act;
    state.Campaign().OnCampaignActChanged(changed);
  }
  // An inactive city root: it stands for the loaded city without building one.
  void CityLoaded() {
    auto object = engine::SceneObject::Create("City");
    // Switched off before the component is added, so the city root never sits on an active object.
    object->SetActive(false);
    city = object->AddComponent<CityRoot>(CityRoot::Services{});
  }

  ScriptedRpc rpc;
  // The clock stands still at zero, so nothing here depends on the time of day.
  PlayerState state{game.Lifetime(),
                    {.Routines = routines, .Now = [] { return LocalTicks(0); }, .Rpc = [this] { return &rpc; }}};
  Steps steps;
  std::vector<std::string> minis;
  MiniRunner* mini = nullptr;
  engine::Handle<CityRoot> city;
  // Declared last and so destroyed first, before the steps, the log and the RPC it was given.
  std::unique_ptr<TutorialManager> tutorial;
};

TEST_F(Tutorials, ProgressIsHeldChangedInPlaceAndSent) {
  auto progress = MakeRef<TutorialProgress>();
  Load(progress);
  // The very same object and not an equal copy, which is why a later change of progress can be
  // read from the test's own pointer.
  EXPECT_TRUE(Same(tutorial->TutorialProgress(), progress));
  EXPECT_TRUE(tutorial->ShowIntro());
  tutorial->UpdateTutorialProgress(1);
  EXPECT_FALSE(tutorial->ShowIntro());
  ASSERT_EQ(rpc.Sent(), (std::vector<std::string>{"SetTutorialProgress"}));
  EXPECT_TRUE(Same(rpc.Request<TutorialProgress>(), progress)) << "the whole record goes out";

  // Not in the tutorial: neither the progress nor the event.
  tutorial->SendAnalitics(4);
  EXPECT_EQ(progress->Progress, 1);
  // The one request waiting is the earlier SetTutorialProgress, which nobody answered; the call
  // above added none.
  EXPECT_EQ(rpc.Waiting(), 1u);
  EXPECT_FALSE(tutorial->TutorialInProgress());
  EXPECT_FALSE(state.TutorialInProgress());
}

TEST_F(Tutorials, MiniTutorialDoneMarks) {
  auto progress = MakeRef<TutorialProgress>();
  auto pending = MakeRef<TutorialProgressPair>();
  pending->Key = static_cast<std::int64_t>(MiniTutorialKind::ForgeFuse);
  // Marking looks at whether a pair of the kind exists, while asking whether it is done looks at
  // the data. A pair with zero data is thus neither sent again nor counted as done.
  pending->Data = 0;
  progress->TutorialProgressEx.push_back(pending);
  Load(progress);

  tutorial->SetMiniTutorialDone(MiniTutorialKind::ForgeFuse);
  EXPECT_EQ(rpc.Waiting(), 0u) << "a pair of that kind exists, whatever its data";
  EXPECT_FALSE(tutorial->MiniTutorialIsDone(MiniTutorialKind::ForgeFuse));

  tutorial->SetMiniTutorialDone(MiniTutorialKind::VipStatus);
  EXPECT_TRUE(tutorial->MiniTutorialIsDone(MiniTutorialKind::VipStatus));
  ASSERT_EQ(rpc.Sent(), (std::vector<std::string>{"SetTutorialProgressEx"}));
  // The key sent is the kind's number, 5 for VipStatus.
  EXPECT_EQ(rpc.Request<TutorialProgressPair>()->Key, 5);
  // The new pair joins the loaded one in the local record at once, without waiting for a reply.
  EXPECT_EQ(progress->TutorialProgressEx.size(), 2u);

  tutorial->TryStartMiniTutorial(MiniTutorialKind::VipStatus);
  EXPECT_TRUE(minis.empty()) << "done already";
  tutorial->TryStartMiniTutorial(MiniTutorialKind::ForgeCraft);
  mini->running = true;
  tutorial->TryStartMiniTutorial(MiniTutorialKind::WorkshopInsertGem);
  EXPECT_EQ(minis, (std::vector<std::string>{"ForgeCraft"})) << "one mini tutorial at a time";
}

TEST_F(Tutorials, TheCampaignTutorialWaitsForTheCityAndStartsOnce) {
  Load(MakeRef<TutorialProgress>());
  int started = 0;
  tutorial->ListernOnTutorialStart(game.Lifetime(), [&] { ++started; });
  PushAct(Act("3"));
  EXPECT_TRUE(tutorial->TutorialInProgress());
  EXPECT_TRUE(state.TutorialInProgress()) << "the state asks the attached tutorial";
  EXPECT_TRUE(tutorial->WaitsForTheCity());
  // A second push during the wait must not begin another wait; that would show below as two starts
  // or a second "act3 start".
  PushAct(Act("3"));
  Frames(3);
  EXPECT_EQ(started, 0);
  CityLoaded();
  Frames(2);
  EXPECT_EQ(started, 1);
  ASSERT_TRUE(tutorial->CampaignTutor());
  EXPECT_TRUE(tutorial->TutorialCityController()) << "made under the city root";
  EXPECT_EQ(steps.log, (std::vector<std::string>{"act3 start"})) << "a player past act 1 resumes at the act";
  PushAct(Act("3"));
  Frames(2);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(steps.log, (std::vector<std::string>{"act3 start", "act3 updated"}))
      << "the same act updates its step and never starts it again";
}

// The opening greets the first act only while its task is not begun: a player who comes back with it under way or
// done goes on with the act's own step.
struct FirstAct {
  CampaignItemStatus status;
  bool underWay;
  // The first log entry expected, as the step's name and the call made on it.
  std::string firstStep;
};
// GoogleTest finds this by the argument's namespace and uses it to describe a failing case;
// without it the struct would print as raw bytes.
void PrintTo(const FirstAct& act, std::ostream* out) {
  *out << EnumName(act.status) << (act.underWay ? ", under way" : "") << ", first step \"" << act.firstStep << '"';
}
struct TheFirstAct : Tutorials, ::testing::WithParamInterface<FirstAct> {};

TEST_P(TheFirstAct, OpensUntilItsTaskIsBegun) {
  Load(MakeRef<TutorialProgress>());
  // Set before the push and the frames, since the manager chooses the first step during them.
  steps.underWay = GetParam().underWay;
  PushAct(Act("1", true, GetParam().status));
  CityLoaded();
  Frames(2);
  // An assertion that ends the test, because front() on an empty log would be undefined.
  ASSERT_FALSE(steps.log.empty());
  EXPECT_EQ(steps.log.front(), GetParam().firstStep);
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TheFirstAct,
                         ::testing::Values(FirstAct{CampaignItemStatus::CI_Started, false, "opening init"},
                                           FirstAct{CampaignItemStatus::CI_Started, true, "act1 start"},
                                           FirstAct{CampaignItemStatus::CI_Completed, false, "act1 start"}),
                         [](const ::testing::TestParamInfo<FirstAct>& info) {
                           // These become part of the test names, so they must differ from each
                           // other and hold only letters, digits or underscores.
                           if (info.param.underWay) return "UnderWay";
                           return info.param.status == CampaignItemStatus::CI_Completed ? "Done" : "NotBegun";
                         });

TEST_F(Tutorials, TheEndOfActNineLeadsToTheClosingStepAndItsEndToTheFinish) {
  Load(MakeRef<TutorialProgress>());
  int finished = 0;
  tutorial->ListernOnTutorialFinished(game.Lifetime(), [&] { ++finished; });
  PushAct(Act("9"));
  CityLoaded();
  Frames(2);
  ASSERT_TRUE(tutorial->CampaignTutor());
  // The act after the last has no step: act 9's ends and the closing step waits.
  PushAct(Act("10"));
  EXPECT_EQ(steps.log, (std::vector<std::string>{"act9 start", "act9 finish", "closing init", "hide arrow"}));
  EXPECT_TRUE(tutorial->CampaignTutor()->IsClosing());
  PushAct(Act("11"));
  EXPECT_EQ(steps.log.size(), 4u) << "further acts change nothing";

  // The signal fires from inside the step's own method while the manager gives up its campaign
  // tutor; the pointer kept in the fixture holds the step alive until the call returns.
  steps.closing->Finish();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(tutorial->TutorialProgress()->Progress, 100);
  EXPECT_FALSE(tutorial->CampaignTutor());
  EXPECT_EQ(rpc.Sent().back(), "SetTutorialProgress");
  // Two more frames with the tutor gone, so that a routine it had left behind would get its turn
  // within the test.
  Frames(2);
}

}  // namespace
}  // namespace orbisk
