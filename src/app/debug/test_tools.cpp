/*
 * Draws the testers' panels and turns typed text into the values they hold. The log switch and the
 * time scale act at once through the targets' console and callbacks, while the number fields write
 * to this object's members. Typed text reaches a number through ParseInt or ParseFloat, which
 * leave the old value when the text does not parse. Groups and panels nest, so each Begin needs
 * its End in reverse order.
 */
#include "app/debug/test_tools.h"

#include <array>
#include <charconv>

#include "app/game_console.h"
#include "core/text_format.h"
#include "engine/debug/debug_gui.h"
#include "state/action_timeline.h"

namespace orbisk {
namespace {

constexpr int kTimelineCapacity = 10;

// One button of the time scale row: the label it shows and the factor it passes to setTimeScale.
struct ScalePreset {
  const char* label;
  double scale;
};
constexpr std::array<ScalePreset, 6> kScalePresets{
    {{"Reset", 1}, {"0.1", 0.1}, {"0.25", 0.25}, {"0.5", 0.5}, {"x2", 2}, {"x5", 5}}};

}  // namespace

// _targets is declared before _timeline, so the clock is read from the member, already filled by
// the move. It must not be null, as it is dereferenced here and again in Start.
TestTools::TestTools(Targets targets)
    : _targets(std::move(targets)), _timeline(std::make_unique<ActionTimeline>(*_targets.clock, kTimelineCapacity)) {}

// Defined here, where ActionTimeline is a complete type, as the unique_ptr needs to delete it.
TestTools::~TestTools() = default;

// The old timeline is destroyed, so a reference taken from Timeline() earlier must not be used
// after this.
void TestTools::Start() { _timeline = std::make_unique<ActionTimeline>(*_targets.clock, kTimelineCapacity); }

void TestTools::Update() { _timeline->Update(); }

bool TestTools::ParseInt(std::string_view text, std::int32_t& value) {
  std::int32_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text has to be the number: "12a" stops at the letter and is refused, as are "", "
  // 12", "+12" and a number beyond 32 bits. Parsing into a local keeps the caller's value in each
  // of these cases.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  value = parsed;
  return true;
}

bool TestTools::ParseFloat(std::string_view text, float& value) {
  float parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  value = parsed;
  return true;
}

void TestTools::BeginStackPanel(engine::DebugGui& gui, std::string_view title) {
  const Vector2 screen = gui.ScreenSize();
  gui.BeginPanel(title);
  // The group runs sideways when the screen is wider than high: 1920 by 1080 gives true, 1080 by
  // 1920 false.
  gui.BeginGroup(screen.x > screen.y);
}

void TestTools::EndStackPanel(engine::DebugGui& gui) {
  gui.EndGroup();
  gui.EndPanel();
}

void TestTools::DrawSlider(engine::DebugGui& gui, float& value, std::string_view label, std::string_view tooltip,
                           float min, float max, std::string& field) {
  gui.BeginGroup(true);
  gui.Label(label);
  gui.Tooltip(tooltip);
  gui.Slider(label, value, min, max, 85);
  // The field's text is the caller's own string: typing 0.5 moves the value, but moving the slider
  // does not rewrite the text.
  if (gui.TextField(std::string(label) + "-value", field, 32, 3)) ParseFloat(field, value);
  gui.EndGroup();
}

void TestTools::DrawIntField(engine::DebugGui& gui, std::string_view id, std::int32_t& value, float width) {
  // The text is made anew from the value in each draw, so only an entry that parses is carried
  // over to the next one.
  std::string text = std::to_string(value);
  gui.TextField(id, text, width);
  ParseInt(text, value);
}

void TestTools::DrawLogControl(engine::DebugGui& gui, std::string_view id) {
  gui.BeginGroup(false);
  gui.Label("Log Control: ");
  bool enabled = _targets.console->LogEnabled();
  // The id is part of the label because DrawPanels draws this switch twice, in "Common" and in
  // "Login", and the two need distinct names.
  if (gui.Toggle(std::string("Enabled##") + std::string(id), enabled)) _targets.console->SetLogEnabled(enabled);
  gui.EndGroup();
}

void TestTools::DrawTimeScale(engine::DebugGui& gui) {
  gui.BeginGroup(false);
  gui.Label(Format("Time Scale: {0}", _targets.timeScale()));
  gui.BeginGroup(true);
  for (const auto& preset : kScalePresets) {
    if (gui.Button(preset.label)) _targets.setTimeScale(preset.scale);
  }
  gui.EndGroup();
  gui.BeginGroup(true);
  // Drawn before its field, so a press applies the number parsed in an earlier draw, or 1.5 at the
  // start.
  if (gui.Button("Custom Value:")) _targets.setTimeScale(_timeScaleValue);
  if (gui.TextField("custom-scale", _customScaleText, 32)) ParseFloat(_customScaleText, _timeScaleValue);
  // Parsed in every draw, whether or not the field reported anything, so the number follows the
  // text; while the text is empty or unfinished, the last number that parsed stays.
  ParseFloat(_customScaleText, _timeScaleValue);
  gui.EndGroup();
  gui.EndGroup();
}

void TestTools::BattleTools(engine::DebugGui& gui) {
  for (const char* title : {"Battle", "Battle Speed Control"}) {
    BeginStackPanel(gui, title);
    EndStackPanel(gui);
  }
}

void TestTools::DrawPanels(engine::DebugGui& gui) {
  BeginStackPanel(gui, "Common");
  gui.Label("Common");
  DrawLogControl(gui, "common");
  DrawTimeScale(gui);
  EndStackPanel(gui);

  BeginStackPanel(gui, "Hangar");
  gui.BeginGroup(false);
  gui.Label("Account");
  if (gui.Button("Reset")) _resetUserEnabled = !_resetUserEnabled;
  if (_resetUserEnabled && gui.Button("RESET ACCOUNT")) _resetUserEnabled = false;
  gui.EndGroup();
  gui.BeginGroup(false);
  gui.Label("GameEvents");
  gui.Button("Activate Event ID");
  DrawIntField(gui, "notification", _notificationId, 20);
  gui.EndGroup();
  gui.BeginGroup(false);
  gui.Label("PvE");
  gui.BeginGroup(true);
  gui.Button("Go to \u2192");
  DrawIntField(gui, "chapter", _chapterValue, 35);
  DrawIntField(gui, "mission", _missionValue, 35);
  gui.EndGroup();
  gui.BeginGroup(true);
  gui.Button("Go to mission \u2192");
  DrawIntField(gui, "mission-id", _missionId, 35);
  gui.EndGroup();
  gui.EndGroup();
  gui.BeginGroup(false);
  gui.Label("Resources");
  DrawIntField(gui, "experience", _experienceValue, 35);
  DrawIntField(gui, "tickets", _ticketValue, 35);
  gui.EndGroup();
  gui.Label("Add Tanks");
  EndStackPanel(gui);

  BeginStackPanel(gui, "Login");
  DrawLogControl(gui, "login");
  gui.Label("Clear Field");
  EndStackPanel(gui);
}

}  // namespace orbisk
