/*
 * Builds small scenes from template text and checks that binders carry a model's members into
 * colliders, sprites, materials, texts and images. Most tests go through SceneBinders::Make, which
 * instantiates a body under a root holding a SceneModel; they then change the model's fields and
 * look at the widgets found by id. A plain field announces no change, so a test must call
 * RebindAll or run frames for a watching binder before it looks again. The keyed widget and the
 * background camera are tested without the model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/templates/component_members.h"
#include "engine/templates/template_library.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/world/collider.h"
#include "engine/world/world_sprite.h"
#include "ui/binders/world_binders.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/binding/periodic_rebinder.h"
#include "ui/text/text_extend.h"
#include "ui/widgets/game/widget_binders.h"
#include "ui_fixture.h"

namespace orbisk {
// The names registered below let a template write value="Gold" for a case of this enum.
enum class SceneBindersTestLook { Plain, Gold };
ORBISK_ENUM_NAMES(SceneBindersTestLook, Plain, Gold)
}  // namespace orbisk

namespace orbisk::ui_test {

// The source of the bound values. Its names as given to Describe, such as "On", are what the
// templates write in member="...", so renaming one breaks the templates and not the build.
struct SceneModel : BindableBehaviour {
  static void Describe(engine::Members<SceneModel>& members) {
    members.Property("On", &SceneModel::on)
        .Property("Count", &SceneModel::count)
        .Property("Alpha", &SceneModel::alpha)
        .Property("Look", &SceneModel::look)
        .Property("Caption", &SceneModel::caption)
        .Property("Picture", &SceneModel::picture)
        .Property("Amount", &SceneModel::GetAmount, &SceneModel::SetAmount);
  }
  float GetAmount() const { return amount; }
  void SetAmount(const float& value) {
    amount = value;
    written.push_back(value);
    RaisePropertyChanged("Amount");
  }

  bool on = true;
  int32_t count = 0;
  float alpha = 0.25f;
  SceneBindersTestLook look = SceneBindersTestLook::Gold;
  // The marks are part of the text: eleven characters remain once they are taken out, "a link
  // here".
  std::string caption = "a <u>link</u> here";
  // Null from the start, which is the case the texture binders are tested with.
  std::shared_ptr<engine::Texture> picture;
  float amount = 3;
  std::vector<float> written;
};

// A tap target of the world that knows nothing of the city.
struct TestCollider : engine::Collider {
  static void Describe(engine::Members<TestCollider>& members) { (void)members; }
  // Hits everywhere; the tests look at whether the collider is enabled and not at where it lies.
  bool Contains(Vector2) const override { return true; }
};

}  // namespace orbisk::ui_test

// Registration makes the types known to templates, which write the short names SceneModel and
// TestCollider without the namespace.
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::SceneModel)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::TestCollider)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct SceneBinders : UiTest {
  // Templates are handed over as text through AddSource, so the path does not have to exist.
  engine::TemplateLibrary library{"/nonexistent"};
  engine::TemplateInstance instance;
  Handle<SceneModel> model;

  // Wraps the body in a root that carries the model, so that binders at any depth have it above
  // them. The instance is kept because Get searches from its root.
  void Make(const std::string& body) {
    library.AddSource("Panel", "<SceneObject model=\"SceneModel\">" + body + "</SceneObject>");
    instance = engine::TemplateInstantiator::Instantiate(*library.Load("Panel"));
    model = instance.root->GetComponent<SceneModel>();
  }
  // Make must have run and the id must be in its body, since the result of FindChild is used
  // without a check.
  template <class T>
  Handle<T> Get(const std::string& path) const {
    return instance.root->FindChild(path)->GetComponent<T>();
  }
};

TEST_F(SceneBinders, CollidersSortingAndMaterialsFollowTheirMembers) {
  Make(R"(<TestCollider id="box"/><TestCollider id="yes"/><TestCollider id="no"/>
          <WorldSprite id="sprite"/>
          <Image id="lock"/><Image id="other"/><Image id="faded"/>
          <BoxColliderBinder member="On" collider="#box"/>
          <ColliderBooleanBinder member="On" trueCollider="#yes" falseCollider="#no"/>
          <SortingOrderBinder member="Count" renderer="#sprite" offset="10"/>
          <ShaderAlphaBinder member="Alpha" widget="#sprite" uiImage="#faded"/>
          <ShaderColorEnumBinder member="Look" rendererWidget="#sprite" propertyName="tint">
            <BinderCase value="Gold" color="#ffcc00ff"/>
          </ShaderColorEnumBinder>
          <GraphicMaterialBooleanBinder member="On" widget="#lock" trueMaterial="" falseMaterial="grey=1">
            <BinderCase target="#other"/>
          </GraphicMaterialBooleanBinder>)");
  auto sprite = Get<engine::WorldSprite>("sprite");
  EXPECT_TRUE(Get<TestCollider>("box")->Enabled());
  EXPECT_TRUE(Get<TestCollider>("yes")->Enabled());
  EXPECT_FALSE(Get<TestCollider>("no")->Enabled());
  // The offset is added to the member: 0 + 10 = 10 here, and -3 + 10 = 7 after the change below.
  EXPECT_EQ(sprite->Order(), 10);
  // The enum's colour, then the alpha of the float binder (which binds first) is replaced by the colour's own.
  EXPECT_EQ(sprite->GetMaterial().Tint(), (engine::Color{1, 0.8f, 0, 1}));
  ASSERT_TRUE(Get<engine::ui::Image>("faded")->GetMaterial());
  // The alpha binder names two targets, the sprite and this image. No colour binder touches the
  // image, so the 0.25 survives here.
  EXPECT_FLOAT_EQ(Get<engine::ui::Image>("faded")->GetMaterial()->Tint().a, 0.25f);

  model->on = false;
  model->count = -3;
  model->alpha = 0.5f;
  // The three fields were written directly, so the binders learn of the new values through this
  // call.
  model->RebindAll();
  EXPECT_FALSE(Get<TestCollider>("box")->Enabled());
  EXPECT_FALSE(Get<TestCollider>("yes")->Enabled());
  EXPECT_TRUE(Get<TestCollider>("no")->Enabled());
  EXPECT_EQ(sprite->Order(), 7);
  auto lock = Get<engine::ui::Image>("lock");
  ASSERT_TRUE(lock->GetMaterial());
  EXPECT_FLOAT_EQ(lock->GetMaterial()->Grey(), 1);
  // Compares the pointers: the target added by the BinderCase gets the very material of the
  // binder's own widget, not an equal one.
  EXPECT_EQ(lock->GetMaterial(), Get<engine::ui::Image>("other")->GetMaterial()) << "one material shared by both";
  model->on = true;
  model->RebindAll();
  // Back at true, the image loses the grey material again and holds none of its own.
  EXPECT_EQ(lock->GetMaterial(), nullptr);
}

TEST_F(SceneBinders, ExtendedTextsUnderlineTheirMarkedStretches) {
  Make(R"(<Text_Extend id="label"><Text_ExtendBinder member="Caption" makeUpperCase="true"/></Text_Extend>)");
  auto label = Get<Text_Extend>("label");
  // Upper-casing changes the words and still leaves the marks recognisable; they are neither
  // printed nor counted in the positions below.
  EXPECT_EQ(label->PrintedText(), "A LINK HERE");
  ASSERT_EQ(label->Underlined().size(), 1u);
  // Positions count printed characters: A is 0, the space 1, and LINK runs from 2 to 5.
  EXPECT_EQ(label->Underlined()[0].index, 2u);
  EXPECT_EQ(label->Underlined()[0].length, 4u);
  EXPECT_EQ(label->UnderlinedAt(3), 0);
  EXPECT_EQ(label->UnderlinedAt(7), -1);
  // A moved and thickened line is asked of the text engine with the stretch.
  label->SetUnderlineOffsetY(-2.5f);
  label->SetUnderlineHeightScale(2);
  EXPECT_NE(label->GetText().find("<u offset=-2.5 scale=2>LINK</u>"), std::string::npos) << label->GetText();
  label->SetUnderlineOffsetY(0);
  label->SetUnderlineHeightScale(1);
  // Without a closing mark, and with an empty stretch, the marks stay as written.
  label->SetOriginText("<u></u> and <u>open");
  // The text was set on the label directly and not through the binder, so it is not upper-cased.
  EXPECT_EQ(label->PrintedText(), "<u></u> and <u>open");
  EXPECT_TRUE(label->Underlined().empty());
}

TEST_F(SceneBinders, ATextureLeftEmptyMakesItsImageClearWhenAsked) {
  Make(
      R"(<RawImage id="photo" color="#336699ff"><TextureBinder member="Picture" makeTransparentOnNullSprite="true"/></RawImage>
          <RawImage id="plain" color="#336699ff"><RawImageBinder member="Picture"/></RawImage>)");
  // Both images start with the same colour and the same null picture, so the difference comes from
  // makeTransparentOnNullSprite.
  EXPECT_EQ(Get<engine::ui::RawImage>("photo")->GetColor(), engine::Color::Clear());
  EXPECT_NE(Get<engine::ui::RawImage>("plain")->GetColor(), engine::Color::Clear());
}

TEST_F(SceneBinders, AWatchedCountRefreshesItsBinderOncePerChange) {
  Make(R"(<Text id="label"><TextBinder id="shown" member="Caption"/></Text>
          <Int32BinderRebindBinder member="Count" binder="#shown"/>)");
  auto label = Get<engine::ui::Text>("label");
  model->caption = "changed";
  Frames(2);
  EXPECT_NE(label->GetText(), "changed") << "a count still 0 refreshes nothing";
  model->count = 2;
  // The new count was written without a notice, so the binder has to find it by looking during the
  // frame; it then refreshes the text binder, which reads the caption changed earlier.
  Frame();
  EXPECT_EQ(label->GetText(), "changed");
  model->caption = "later";
  Frames(3);
  // The count is still 2, so three more frames leave the new caption unread.
  EXPECT_EQ(label->GetText(), "changed") << "the same count again refreshes nothing";
}

TEST_F(SceneBinders, AKeyedWidgetTakesItsKeysFromTheTemplate) {
  library.AddSource("Row", R"(<SceneObject model="GenericBindableWidget" keys="Icon, Name"/>)");
  auto row =
      engine::TemplateInstantiator::Instantiate(*library.Load("Row")).root->GetComponent<GenericBindableWidget>();
  // The list is split at the comma and the blank after it is dropped.
  EXPECT_EQ(row->keys, (std::vector<std::string>{"Icon", "Name"}));
  // Keys are fixed by the template: an unknown one throws, while a known one without a value reads
  // as a clear colour or a null sprite.
  EXPECT_THROW(row->SetValue("Level", 3), ArgumentError);
  EXPECT_EQ(row->GetColor("Name"), engine::Color::Clear());
  EXPECT_EQ(row->GetSprite("Icon"), nullptr);
  row->SetValue("Name", engine::Color::White());
  EXPECT_EQ(row->GetColor("Name"), engine::Color::White());
  // A key holds a value of one type at a time; reading the colour as a string throws and does not
  // convert.
  EXPECT_THROW(row->GetString("Name"), InvalidCastError);
}

TEST_F(SceneBinders, ABackgroundCameraFollowsItsParentATenthAsFar) {
  auto parent = SceneObject::Create("CityCamera")->AddComponent<engine::TouchCamera>();
  parent->SetView({.target = {0, 0, 0}, .pitch = 90, .distance = 20, .orthoHeight = 10});
  auto background = SceneObject::Create("Background");
  auto own = background->AddComponent<engine::TouchCamera>();
  own->SetView({.target = {0, 0, 0}, .pitch = 30, .distance = 20, .fieldOfView = 40.0f});
  // Noted before the binder is added, so a jump at its start would fail the checks as well.
  const Vector3 start = own->Position();
  // Set up before it is created, as a template does.
  background->SetActive(false);
  background->AddComponent<PrallaxCameraBinder>()->ParentCamera = parent;
  background->SetActive(true);
  // One frame passes with the parent at rest, so the step of 10 below is the whole movement the
  // background can follow.
  Frame();
  parent->SetPosition(parent->Position() + Vector3{10, 0, 0});
  Frame();
  // A tenth of the parent's 10 is 1, along x alone.
  EXPECT_NEAR(own->Position().x, start.x + 1, 1e-4);
  EXPECT_NEAR(own->Position().y, start.y, 1e-4);
  EXPECT_NEAR(own->Position().z, start.z, 1e-4);
  // The position is all that follows: pitch and field of view stay the background's own, although
  // the parent looks straight down without perspective.
  EXPECT_FLOAT_EQ(own->View().pitch, 30);
  EXPECT_FLOAT_EQ(*own->View().fieldOfView, 40);
}

}  // namespace
}  // namespace orbisk::ui_test
