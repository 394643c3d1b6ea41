/*
 * Builds the screen catalogue for the phone and for the PC and pins what differs between them: the
 * number of windows and tabs, the tabs a window lists, the paths, and the ids that one build
 * lacks. A last pass checks that both catalogues are complete in themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/errors.h"
#include "support/log_capture.h"
#include "ui/screen_catalogue.h"

namespace orbisk::ui_test {
namespace {

TEST(ScreenCatalogue, EachBuildKindHasItsOwnVariants) {
  LogCapture log;
  ScreenCatalogue phone(BuildKind::Phone), pc(BuildKind::Pc);
  // Exact totals, so adding or removing a screen in the catalogue means changing these numbers
  // too.
  EXPECT_EQ(phone.WindowCount(), 105u);
  EXPECT_EQ(phone.TabCount(), 143u);
  EXPECT_EQ(pc.WindowCount(), 107u);
  EXPECT_EQ(pc.TabCount(), 146u);
  EXPECT_EQ(phone.PopupCount(), 77u);
  EXPECT_EQ(pc.PopupCount(), 77u);

  EXPECT_EQ(phone.WindowOf(WindowId::Workshop).tabs,
            (std::vector{TabId::GeneralInfoTab, TabId::Workshop_FuseGemsTab, TabId::Workshop_RelicsFragments,
                         TabId::Workshop_InlayTab}));
  EXPECT_EQ(pc.WindowOf(WindowId::Workshop).tabs,
            (std::vector{TabId::Workshop_GeneralInfoTab, TabId::Workshop_FuseGemsTab, TabId::Workshop_InlayTab,
                         TabId::Workshop_CacheTab}));
  EXPECT_EQ(phone.TabPath(TabId::Forge_StockTab), "Tabs/Forge/Forge_StockTab");
  EXPECT_EQ(pc.TabPath(TabId::Forge_StockTab), "Tabs/Forge/Forge_StockWindowsTab");
  EXPECT_EQ(phone.WindowOf(WindowId::BarracksWide).path, "Windows/Barracks");
  EXPECT_TRUE(phone.WindowOf(WindowId::LevelUp).tabs.empty());
  EXPECT_EQ(phone.WindowOf(WindowId::LevelUp).path, "TopWindows/LevelUpWindow");
  EXPECT_EQ(phone.PopupPath(PopupId::RateApp), "Popups/RateAppPopup");

  // Every tab a window lists has an entry in the same build.
  for (const ScreenCatalogue* catalogue : {&phone, &pc}) {
    // Ids are walked by number from 0 up to CroppedBank; an id with a higher number would not be
    // visited.
    for (int32_t i = 0; i <= static_cast<int32_t>(WindowId::CroppedBank); ++i) {
      // An id may be absent from a build, and WindowOf throws for it, as the Monster checks below
      // show.
      if (!catalogue->Has(static_cast<WindowId>(i))) continue;
      for (TabId tab : catalogue->WindowOf(static_cast<WindowId>(i)).tabs) EXPECT_TRUE(catalogue->Has(tab));
    }
  }
  EXPECT_FALSE(phone.Has(WindowId::Monster));
  EXPECT_THROW(phone.WindowOf(WindowId::Monster), KeyNotFoundError);
  EXPECT_FALSE(pc.Has(TabId::WatchtowerDetailInfoTab));
}

}  // namespace
}  // namespace orbisk::ui_test
