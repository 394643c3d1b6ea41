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
  Vector2 at = list.input.ToScreen(*list.canvas, list.Centre());
  list.input.Down(at);
  list.Frame();
  std::vector<double> samples;
  const int frames = Quick() ? 60 : 240;
  for (int i = 0; i < frames; ++i) {
    // Up the screen, a few rows a second; the pointer goes back to the middle without letting go.
    at.y += (i % 40 == 39) ? -39 * 10.0f : 10.0f;
    list.input.Move(at);
    const auto start = std::chrono::steady_clock::now();
    list.Frame();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  list.input.Up(at);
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
