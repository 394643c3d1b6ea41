/*
 * Draws the frame rate and the scene buttons under one scale chosen from the screen's width. Draw
 * sets that scale on the shared gui first and puts it back to 1 last, so that panels drawn
 * afterwards keep their size.
 */
#include "app/debug/perf_tools.h"

#include "core/text_format.h"
#include "engine/debug/debug_gui.h"

namespace orbisk {
namespace {

constexpr float kLabelSize = 16;

}  // namespace

PerfTools::PerfTools(const IMonotonicClock& clock, std::vector<std::string> scenes,
                     std::function<void(const std::string&)> loadScene)
    : _counters(clock), _scenes(std::move(scenes)), _loadScene(std::move(loadScene)) {}

std::string PerfTools::Text() const { return Format("FPS: {0:0.0}", _counters.Fps()); }

void PerfTools::Draw(engine::DebugGui& gui) {
  const Vector2 screen = gui.ScreenSize();
  const float scale = PerfCounters::DrawScale(static_cast<int>(screen.x));
  gui.SetScale(scale);
  gui.ScreenText({10, 10}, kLabelSize * scale, {1, 1, 1, 1}, Text());
  // Without scenes the panel is left out, not drawn empty; DebugTools passes none.
  if (!_scenes.empty()) {
    gui.PlaceNextPanel({10, 40 * scale});
    gui.BeginPanel("Scenes", 200);
    for (const auto& scene : _scenes) {
      if (gui.Button(scene, 180)) _loadScene(scene);
    }
    gui.EndPanel();
  }
  gui.SetScale(1);
}

}  // namespace orbisk
