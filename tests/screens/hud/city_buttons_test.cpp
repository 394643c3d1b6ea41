// The feature locks: the campaign's act decides which buttons are locked, registered buttons follow every rebuild,
// and the building taps ask the same table.
#include <gtest/gtest.h>

#include <vector>

#include "city/scene/city_button.h"
#include "engine/motion/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/world/material.h"
#include "state/campaign_manager.h"
#include "state/city_buttons_manager.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Stands in for a button on screen and records what the manager does to it. The list of states
// tells a button that was never driven from one that was set to the state it already had, and
// shows counts the calls that bring it back.
struct FakeButton final : ICityButton {
  explicit FakeButton(ButtonKind kind) : kind(kind) {}
  ButtonKind Kind() const override { return kind; }
  CityButtonState State() const override { return state; }
  void SetState(CityButtonState next) override {
    state = next;
    states.push_back(next);
  }
  void Show() override { ++shows; }
  ButtonKind kind;
  CityButtonState state = CityButtonState::Active;
  std::vector<CityButtonState> states;
  int shows = 0;
};

// Builds the smallest act the manager accepts, since an act without a descriptor is ignored. The
// names go into UnlockButtons, and the manager locks the buttons listed there.
Ref<CampaignActState> ActLocking(std::vector<std::string> names) {
  auto act = MakeRef<CampaignActState>();
  act->Descriptor = MakeRef<CampaignActDescriptor>();
  act->Descriptor->UnlockButtons = std::move(names);
  return act;
}

// Each test gets its own campaign and manager under one lifetime. Members are built in declaration
// order, so game has to stay above the campaign and the manager, which take its lifetime when they
// are constructed.
class CityButtons : public ::testing::Test {
 protected:
  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  CampaignManager campaign{game.Lifetime(), {}};
  CityButtonsManager manager{game.Lifetime(), campaign};
  // Counts the manager's notifications, so a test can tell a rebuild of the table from a change
  // that stays silent.
  int captured = 0;
  CityButtons() {
    manager.SubscribeOnStateCaptured(game.Lifetime(), [this] { ++captured; });
  }
  // The destructor body runs before the members are destroyed, so the subscription and the
  // registrations end while the manager and the counter still exist.
  ~CityButtons() override { game.Terminate(); }
};

TEST_F(CityButtons, TheActLocksExactlyTheButtonsItLists) {
  FakeButton mail(ButtonKind::BottomMail), items(ButtonKind::BottomItems);
  manager.Register(game.Lifetime(), mail);
  manager.Register(game.Lifetime(), items);
  // Three names leave one entry in the table: the empty name adds nothing and the repeated one
  // falls together with the first.
  manager.OnCampaignActChanged(ActLocking({"BottomMail", "", "BottomMail"}));
  EXPECT_EQ(manager.GetButtonState(ButtonKind::BottomMail), CityButtonState::Inactive);
  EXPECT_EQ(manager.GetButtonState(ButtonKind::BottomItems), CityButtonState::Active);
  EXPECT_EQ(mail.state, CityButtonState::Inactive);
  EXPECT_EQ(items.state, CityButtonState::Active);
  EXPECT_EQ(manager.CurrentState().size(), 1u);
  // One act change gives one notification, however many buttons are registered, and the two
  // registrations before it gave none.
  EXPECT_EQ(captured, 1);

  // The next act lists nothing: the mail button is active and shown again.
  manager.OnCampaignActChanged(ActLocking({}));
  EXPECT_EQ(mail.state, CityButtonState::Active);
  // Show belongs to the step from locked back to active. The mail button took that step once; the
  // items button was active under both acts, so it is not shown again.
  EXPECT_EQ(mail.shows, 1);
  EXPECT_EQ(items.shows, 0);
  EXPECT_EQ(captured, 2);
}

// A null act and an act whose descriptor is null both leave the table of the last complete act in
// force, and neither notifies, so the count stays at the 1 from the first call.
TEST_F(CityButtons, AnActWithoutADescriptorChangesNothing) {
  manager.OnCampaignActChanged(ActLocking({"BottomMail"}));
  manager.OnCampaignActChanged(nullptr);
  manager.OnCampaignActChanged(MakeRef<CampaignActState>());
  EXPECT_EQ(manager.GetButtonState(ButtonKind::BottomMail), CityButtonState::Inactive);
  EXPECT_EQ(captured, 1);
}

TEST_F(CityButtons, ANameThatIsNoKindIsWarnedOfAndLeftOut) {
  // One unknown name must not cost the valid ones their lock: BottomMale gives the single warning,
  // and HudVip, which comes after it, still enters the table.
  manager.OnCampaignActChanged(ActLocking({"BottomMale", "HudVip"}));
  EXPECT_EQ(manager.CurrentState().size(), 1u);
  EXPECT_EQ(manager.GetButtonState(ButtonKind::HudVip), CityButtonState::Inactive);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Can't find ButtonKind BottomMale"), std::string::npos);
}

TEST_F(CityButtons, BuildingsFollowTheirButtonsKind) {
  // A building has no entry of its own and takes the state of the button kind it maps to. Barracks
  // and Hospital share MenuMarches, so one name locks both, while Farm maps to Empty and stays
  // open until that name is listed.
  manager.OnCampaignActChanged(ActLocking({"MenuMarches"}));
  EXPECT_EQ(manager.GetButtonState(BuildingType::Barracks), CityButtonState::Inactive);
  EXPECT_EQ(manager.GetButtonState(BuildingType::Hospital), CityButtonState::Inactive);
  EXPECT_EQ(manager.GetButtonState(BuildingType::Farm), CityButtonState::Active);
  manager.OnCampaignActChanged(ActLocking({"Empty"}));
  EXPECT_EQ(manager.GetButtonState(BuildingType::Farm), CityButtonState::Inactive);
}

TEST_F(CityButtons, ALateButtonTakesItsEntryAndSetButtonStateTellsNoListener) {
  manager.OnCampaignActChanged(ActLocking({"BottomKingdom"}));
  FakeButton kingdom(ButtonKind::BottomKingdom);
  // Registering applies the entry already in the table, so a button created after the act changed
  // does not wait for the next change to look locked.
  manager.Register(game.Lifetime(), kingdom);
  EXPECT_EQ(kingdom.state, CityButtonState::Inactive);
  manager.SetButtonState(ButtonKind::BottomKingdom, CityButtonState::Active);
  EXPECT_EQ(kingdom.state, CityButtonState::Active);
  EXPECT_EQ(manager.GetButtonState(ButtonKind::BottomKingdom), CityButtonState::Active);
  // The 1 comes from the act change. SetButtonState updates the table and drives the button
  // without notifying.
  EXPECT_EQ(captured, 1);
}

TEST_F(CityButtons, AButtonWhoseLifetimeEndedIsNoLongerDriven) {
  FakeButton mail(ButtonKind::BottomMail);
  LifetimeDefinition button = Lifetimes::Define(game.Lifetime(), "Button");
  // The registration lasts as long as the nested lifetime, not the whole game, so the button can
  // go away before the manager does.
  manager.Register(button.Lifetime(), mail);
  button.Terminate();
  manager.OnCampaignActChanged(ActLocking({"BottomMail"}));
  // An empty list proves more than the state would: neither the registration, made while the table
  // had no entry for mail, nor the later act change called SetState.
  EXPECT_TRUE(mail.states.empty());
}

// The locked look on the button itself: faded, its pictures greyed by its amount, no input, and its animations (its
// own and its children's) stopped until it opens again, when it is opaque, in colour, interactable and animated once
// more. A picture that shared its material with one outside the button greys alone.
TEST(CityButtonLook, ALockGreysTheButtonsPicturesByItsAmountAndStopsItsAnimationsUntilItOpens) {
  engine::Stage stage;
  auto button = engine::SceneObject::CreateRect("Mail");
  auto own = button->AddComponent<engine::Animator>();
  auto icon = engine::SceneObject::CreateRect("Icon", button);
  auto pulse = icon->AddComponent<engine::Animator>();
  auto picture = icon->AddComponent<engine::ui::Image>();
  auto shared = std::make_shared<engine::Material>(engine::Material::Parse("tint=#ff000080"));
  // Both pictures hold the same material object, so greying it in place would also grey the one
  // outside the button. The tint gives the test something to recognise in the copy.
  picture->SetMaterial(shared);
  auto outside = engine::SceneObject::CreateRect("Outside")->AddComponent<engine::ui::Image>();
  outside->SetMaterial(shared);
  // The CityButton sits on a child of the button it locks. The fade, the greying and the stopped
  // animations apply to its parent and everything beneath that, which is why the group is looked
  // up on button below.
  auto lock = engine::SceneObject::CreateRect("Lock", button)->AddComponent<CityButton>();
  lock->kind = ButtonKind::BottomMail;
  lock->lockedState.Alpha = 0.5f;
  lock->lockedState.GrayscaleValue = 0.6f;

  lock->SetState(CityButtonState::Inactive);
  auto group = button->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_FALSE(group->Interactable());
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  ASSERT_TRUE(picture->GetMaterial());
  EXPECT_FLOAT_EQ(picture->GetMaterial()->Grey(), 0.6f);
  EXPECT_EQ(picture->GetMaterial()->Tint(), shared->Tint()) << "the picture keeps the rest of its look";
  EXPECT_FLOAT_EQ(shared->Grey(), 0) << "the picture outside the button stays in colour";
  EXPECT_FALSE(own->Enabled());
  EXPECT_FALSE(pulse->Enabled());
  // With this setup a lock fades the button but leaves its object active.
  EXPECT_TRUE(button->ActiveSelf());

  lock->SetState(CityButtonState::Active);
  EXPECT_TRUE(group->Interactable());
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_FLOAT_EQ(picture->GetMaterial()->Grey(), 0);
  EXPECT_TRUE(own->Enabled());
  EXPECT_TRUE(pulse->Enabled());

  // A second lock greys and stops the same ones again.
  lock->SetState(CityButtonState::Inactive);
  // The second round matters because the first lock already replaced the material and the opening
  // switched the animators back on; both have to be found and changed again.
  EXPECT_FLOAT_EQ(picture->GetMaterial()->Grey(), 0.6f);
  EXPECT_FALSE(own->Enabled());
  EXPECT_FALSE(pulse->Enabled());
}

}  // namespace
}  // namespace orbisk
