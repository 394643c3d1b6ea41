// The time and the day of the mail's rows as a player reads them: the time ("HH:mm") stands over the day
// ("dd/MM/yyyy"), both at the row's right edge.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/text_fit.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {

namespace mail_times {

inline bool Shaped(const std::string& text, const std::string& shape) {
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

}  // namespace mail_times

// Every shown time with a day under it ends where that day ends; returns how many such pairs were seen.
inline int ExpectTimesOverTheirDays(Player& player) {
  const auto texts = ScreenReader(player.Stage()).Texts();
  int pairs = 0;
  for (const auto& time : texts) {
    if (!mail_times::Shaped(time.text, "99:99")) continue;
    const ShownText* day = nullptr;
    float nearest = 0;
    for (const auto& other : texts) {
      if (!mail_times::Shaped(other.text, "99/99/9999")) continue;
      const float dx = other.screen.Right() - time.screen.Right(), dy = other.screen.y - time.screen.y;
      const float distance = std::hypot(dx, dy);
      if (!day || distance < nearest) day = &other, nearest = distance;
    }
    // A time beside its day, as a letter's foot shows them, is no row's.
    if (!day || day->screen.Top() > time.screen.y) continue;
    ++pairs;
    EXPECT_NEAR(time.screen.Right(), day->screen.Right(), 2.0f) << time.text << " over " << day->text;
  }
  return pairs;
}

// Every shown day has its row's preview (the text before it on its line) reaching to within a gap of where the day
// is drawn, so that the preview takes the room the row has; returns how many such pairs were seen.
inline int ExpectPreviewsReachTheirDays(Player& player) {
  const auto texts = ScreenReader(player.Stage()).Texts();
  int pairs = 0;
  for (const auto& day : texts) {
    if (!mail_times::Shaped(day.text, "99/99/9999") || !day.object) continue;
    const auto drawn = day.object->GetComponent<engine::ui::Text>();
    if (!drawn) continue;
    const Rect dayDrawn = DrawnRectOf(*drawn);
    const auto row = day.object->GetComponentInParent<KitButton>();
    const ShownText* preview = nullptr;
    for (const auto& other : texts) {
      const bool sameLine = other.screen.y < day.screen.Top() && day.screen.y < other.screen.Top();
      if (!other.object || !sameLine || other.screen.Right() > day.screen.x + 0.5f) continue;
      if (other.object->GetComponentInParent<KitButton>() != row) continue;
      if (!preview || other.screen.Right() > preview->screen.Right()) preview = &other;
    }
    if (!preview) continue;
    ++pairs;
    const Rect box = preview->object->Transform().WorldRect();
    EXPECT_LE(dayDrawn.x - box.Right(), 100.0f) << "\"" << preview->text << "\" before " << day.text;
  }
  return pairs;
}

}  // namespace orbisk::journeys
