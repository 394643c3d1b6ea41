/*
 * Takes a URLToImageBinder through a failed download, a second attempt and a finished one, with no
 * network behind it. The model supplies the address and counts the failures, while the held
 * downloader records each request and leaves its promise open. The test then resolves a promise
 * and steps frames, so that the outcome reaches the image, the spinner and the model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "engine/templates/component_members.h"
#include "engine/ui/image.h"
#include "ui/binders/url_to_image_binder.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

struct AvatarModel : BindableBehaviour {
  static void Describe(engine::Members<AvatarModel>& members) {
    // The binder finds these by name: its member is "Url" and its failed list holds "Lost".
    members.Property("Url", &AvatarModel::url).Action("Lost", &AvatarModel::Lost);
  }
  void Lost() { ++lost; }
  std::string url = "http://pictures/a.png";
  int lost = 0;
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::AvatarModel)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

// Downloads that the test answers.
struct HeldDownloads final : IPictureDownloader {
  std::vector<std::string> asked;
  // Kept in step with asked, so pending[1] answers the second address requested.
  std::vector<std::shared_ptr<PromiseTask<std::optional<engine::Sprite>>>> pending;
  Task Download(const Lifetime&, const std::string& url) override {
    asked.push_back(url);
    pending.push_back(PromiseTask<std::optional<engine::Sprite>>::Create());
    return pending.back();
  }
};

struct UrlPictures : UiTest {
  std::shared_ptr<HeldDownloads> downloads = std::make_shared<HeldDownloads>();
  Handle<AvatarModel> model;
  Handle<engine::ui::Image> image;
  Handle<SceneObject> spinner;

  UrlPictures() {
    // Textures need a drawing context.
    static engine::Window* window =
        new engine::Window(engine::WindowOptions{.title = "tests", .width = 64, .height = 64});
    (void)window;
    // Set on the class rather than on one binder, so it goes in before the binder exists and the
    // destructor takes it out again.
    URLToImageBinder::UseDownloader(downloads);
    auto root = SceneObject::CreateRect("Avatar");
    // Inactive until the binder's fields are filled, so that its first activation already finds
    // the member, the spinner and the failure action.
    root->SetActive(false);
    model = root->AddComponent<AvatarModel>();
    image = root->AddComponent<engine::ui::Image>();
    spinner = SceneObject::Create("Spinner", root);
    spinner->SetActive(false);
    auto binder = root->AddComponent<URLToImageBinder>();
    binder->member = "Url";
    binder->spinner = spinner;
    binder->transparentOnNull = true;
    binder->failed = {"Lost"};
    root->SetActive(true);
  }
  ~UrlPictures() override { URLToImageBinder::UseDownloader(nullptr); }
};

TEST_F(UrlPictures, AFailedDownloadLeavesTheImageAsItWasTellsTheModelAndAPictureOnceShownStays) {
  EXPECT_FLOAT_EQ(image->GetColor().a, 0);  // clear while it has no picture
  ASSERT_EQ(downloads->asked, (std::vector<std::string>{"http://pictures/a.png"}));
  EXPECT_TRUE(spinner->ActiveSelf());
  downloads->pending[0]->Resolve(std::nullopt);
  Frame();
  EXPECT_FALSE(image->GetSprite().Valid());
  EXPECT_FLOAT_EQ(image->GetColor().a, 0);
  EXPECT_FALSE(spinner->ActiveSelf());
  EXPECT_EQ(model->lost, 1) << "the model hears of it";

  model->RebindAll();  // no picture yet: it tries again
  ASSERT_EQ(downloads->pending.size(), 2u);
  downloads->pending[1]->Resolve(engine::Sprite::Of(engine::Texture::Blank(2, 2)));
  // At 1/30 second a frame, twelve frames give the fade 0.4 seconds.
  Frames(12);
  EXPECT_TRUE(image->GetSprite().Valid());
  EXPECT_FLOAT_EQ(image->GetColor().a, 1);  // faded in
  EXPECT_EQ(model->lost, 1);

  // With a picture shown, neither another address nor an empty one starts a download: the count
  // stays at two.
  for (std::string url : {"http://pictures/b.png", ""}) {
    model->url = url;
    model->RebindAll();
  }
  EXPECT_EQ(downloads->asked.size(), 2u);
}

}  // namespace
}  // namespace orbisk::ui_test
