// Scrolling the recycling list: a hundred thousand rows against a hundred, dragged alike, frame by frame.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "scenes/scene_figures.h"
#include "ui/list_fixture.h"

namespace orbisk::bench {
namespace {

// The median time of a frame while the list is dragged steadily down its rows, in ms.
double ScrollFrameMs(int rows) {
  ui_test::ListTest list(ui_test::Layout::Phone);
  list.Make(rows);
  list.Frames(5);
  // Strokes up the screen, each lifted and started again lower down, so that the list runs down its rows.
  const Vector2 start = list.input.ToScreen(*list.canvas, list.Centre());
  Vector2 at = start;
  std::vector<double> samples;
  const int frames = Quick() ? 60 : 240;
  for (int i = 0; i < frames; ++i) {
    // The pointer's events are handled as they come; the list moves then and recycles its rows in the frame.
    const auto begin = std::chrono::steady_clock::now();
    if (i % 30 == 0) {
      at = {start.x, start.y - 450};
      list.input.Down(at);
    }
    at.y += 30;
    list.input.Move(at);
    if (i % 30 == 29) list.input.Up(at);
    list.Frame();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  EXPECT_GT(list.Placement().begin()->first, frames / 10) << "the list did not scroll";
  return Median(samples);
}

TEST(Lists, ScrollingAHundredThousandRowsAsAHundred) {
  ScrollFrameMs(100);  // warms the allocator and the code
  const double hundred = ScrollFrameMs(100);
  const double hundredThousand = ScrollFrameMs(100000);
  auto& figures = SceneFigures();
  figures.AtMost("scrolling a list of 100,000 rows against 100", hundredThousand / hundred, 1.2, "x");
  figures.Note("a frame of scrolling 100 rows (median)", hundred, "ms");
}

}  // namespace
}  // namespace orbisk::bench
