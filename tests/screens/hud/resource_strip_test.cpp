// The resource strip's cards and the texts of the numbers that rise from them.
#include <gtest/gtest.h>

#include <string>

#include "screens/hud/hud_resources_delta_controller.h"
#include "screens/hud/resources_ui_panel.h"

namespace orbisk {
namespace {

TEST(ResourceStrip, OneCardPerResourceGoldIncludedInTheirOrder) {
  const std::vector<ResourceType> expected{ResourceType::Food, ResourceType::Stone,  ResourceType::Iron,
                                           ResourceType::Wood, ResourceType::Silver, ResourceType::Gold};
  EXPECT_EQ(ResourcesUIPanel::ResourceTypes(), expected);
}

TEST(ResourceStrip, AGainShowsItsPlusAndALossItsMinus) {
  const std::string group = "\u2005";  // the HUD's thousands separator
  const struct {
    std::int64_t delta;
    std::string text;
  } cases[] = {{1500, "+1" + group + "500"}, {1, "+1"}, {-200, "-200"}, {-12000, "-12" + group + "000"}};
  for (const auto& c : cases) EXPECT_EQ(HudResourcesDeltaController::DeltaText(c.delta), c.text) << c.delta;
}

}  // namespace
}  // namespace orbisk
