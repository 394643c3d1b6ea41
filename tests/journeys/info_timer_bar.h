// The running upgrade or demolition in a building's information tab: its bar is what the player reads the time by,
// so it takes the greater part of its row, the one button beside it only the room its word needs.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "journeys/support/journey.h"
#include "screens/city/general_info_tab.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/game/timer_widget.h"

namespace orbisk::journeys {

inline void ExpectTheTimersBarTakesMostOfItsRow(Player& player) {
  for (const auto& tab : player.Stage().FindObjectsOfType<GeneralInfoTab>()) {
    if (!tab->Object().ActiveInHierarchy() || !tab->_upgradeTimer) continue;
    const auto& bar = tab->_upgradeTimer->slider;
    ASSERT_TRUE(bar && bar->Object().ActiveInHierarchy()) << "the timer shows its bar";
    const auto row = bar->Object().Parent();
    ASSERT_TRUE(row);
    const float share = bar->Object().Transform().WorldRect().width / row->Transform().WorldRect().width;
    EXPECT_GE(share, 0.5f) << "the bar takes " << share << " of its row";
    return;
  }
  ADD_FAILURE() << "no building's information tab is shown";
}

}  // namespace orbisk::journeys
