#include <gtest/gtest.h>

#include "engine/templates/template_instantiator.h"
#include "engine/ui/image.h"
#include "ui/kit_fixture.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"

namespace orbisk::widgets_test {
namespace {

class BannerTemplate : public ui_test::KitTest {};

// A player without an alliance has no banner: its place on a card stays empty, with no plain rectangle in it.
TEST_F(BannerTemplate, WithoutABannerNothingShowsInItsPlace) {
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Widgets/AllianceBanner"), root);
  Frames(1);
  ASSERT_TRUE(instance.root->GetComponent<GenericAllianceBannerWidget>());
  int drawn = 0;
  for (const auto& image : instance.root->GetComponentsInChildren<engine::ui::Image>()) {
    if (!image->IsActiveAndEnabled()) continue;
    EXPECT_TRUE(image->ShownSprite().Valid() || image->GetColor().a == 0) << image->Object().Name() << " is a bare box";
    ++drawn;
  }
  EXPECT_GE(drawn, 1) << "the banner's own panel stays, to take taps";
}

}  // namespace
}  // namespace orbisk::widgets_test
