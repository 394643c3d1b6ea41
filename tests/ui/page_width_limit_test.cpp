// A PC page keeps a readable width, centred, and fills a parent narrower than its limit.
#include <gtest/gtest.h>

#include "ui/frames/page_width_limit.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {
namespace {

TEST_F(UiTest, APageLayerIsLimitedAndCentredAndFollowsItsParent) {
  auto parent = engine::SceneObject::CreateRect("Canvas");
  parent->Transform().SetSizeDelta({3200, 1800});
  auto layer = engine::SceneObject::CreateRect("Pages", parent);
  layer->Transform().SetAnchors({0, 0}, {1, 1});
  layer->Transform().SetSizeDelta({0, 0});
  layer->AddComponent<PageWidthLimit>();
  struct Case {
    float parentWidth, width;
  };
  for (auto [parentWidth, width] : {Case{3200, 2000}, Case{1500, 1500}, Case{2400, 2000}}) {
    parent->Transform().SetSizeDelta({parentWidth, 1800});
    Frame();
    auto rect = layer->Transform().LocalRect();
    EXPECT_FLOAT_EQ(rect.width, width) << parentWidth;
    EXPECT_FLOAT_EQ(rect.height, 1800) << parentWidth;
    EXPECT_FLOAT_EQ(rect.Center().x, 0) << parentWidth;
  }
}

}  // namespace
}  // namespace orbisk::ui_test
