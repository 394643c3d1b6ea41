// JourneyListsTab: the journeys' test window of lists. A paged list of entries answered at once, three pages of
// 20 with a loader row while more exist, and a carousel of the theme's colours that tells which one is centred.
#pragma once

#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "ui/lists/horizontal_infinity_scroll_view.h"
#include "ui/lists/infinity_pager_tab.h"

namespace orbisk {
namespace engine::ui {
class Text;
}
}  // namespace orbisk

namespace orbisk::journeys {

class JourneyRow : public engine::Component {
 public:
  static void Describe(engine::Members<JourneyRow>& members);
  engine::Handle<engine::ui::Text> label;
};

class JourneyListsTab : public AInfinityPagerTab<JourneyRow> {
 public:
  static constexpr int kPages = 3;
  static constexpr float kRowHeight = 96;
  static void Describe(engine::Members<JourneyListsTab>& members);

  engine::Handle<HorizontalInfinityScrollView> carousel;
  // The carousel's centred entry, as the tab shows it.
  std::string Chosen() const { return _chosen; }

 protected:
  void ActivateCore(const std::any& data) override;
  void RequestData() override;
  void InitItem(JourneyRow& row, int index) override;
  void InitLoader(PageLoader& loader) override;

 private:
  std::string _chosen;
};

}  // namespace orbisk::journeys
