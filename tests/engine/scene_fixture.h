// A recording component for the scene tests: each callback writes "tag.event" to a shared journal and then runs the
// action the test set for that event, if any.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/stage.h"
#include "support/log_capture.h"

namespace orbisk::engine::testing {

struct Journal {
  std::vector<std::string> entries;

  std::string Joined() const {
    std::string text;
    for (const auto& entry : entries) text += (text.empty() ? "" : " ") + entry;
    return text;
  }
  // What was written since the last Take.
  std::string Take() {
    std::string text = Joined();
    entries.clear();
    return text;
  }
};

class Recorder : public Component {
 public:
  Recorder(std::string tag, Journal& journal) : _tag(std::move(tag)), _journal(journal) {}

  // Runs after the event named ("created", "enabled", "start", "update", "late", "eof", "disabled", "destroyed",
  // "resized", "pause", "focus", "quit") is written.
  std::map<std::string, std::function<void(Recorder&)>> actions;
  // Events left out of the journal, to keep per-frame noise out of order tests.
  std::vector<std::string> quiet{"update", "late", "eof"};

 protected:
  void OnCreated() override { Record("created"); }
  void OnEnabled() override { Record("enabled"); }
  void OnStart() override { Record("start"); }
  void OnUpdate() override { Record("update"); }
  void OnLateUpdate() override { Record("late"); }
  void OnEndOfFrame() override { Record("eof"); }
  void OnDisabled() override { Record("disabled"); }
  void OnDestroyed() override { Record("destroyed"); }
  void OnResized() override { Record("resized"); }
  void OnPause(bool paused) override { Record(paused ? "pause" : "resume"); }
  void OnFocus(bool focused) override { Record(focused ? "focus" : "blur"); }
  void OnQuit() override { Record("quit"); }

 private:
  void Record(const std::string& event) {
    if (std::find(quiet.begin(), quiet.end(), event) == quiet.end()) _journal.entries.push_back(_tag + "." + event);
    auto action = actions.find(event);
    if (action != actions.end()) action->second(*this);
  }

  std::string _tag;
  Journal& _journal;
};

// A stage with a fixed, small device, and a log that fails the test on any error it did not expect.
struct SceneTest : ::testing::Test {
  LogCapture log;
  Journal journal;  // outlives the stage, whose end still writes to it
  Stage stage{DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};

  Handle<Recorder> Record(const Handle<SceneObject>& object, std::string tag) {
    return object->AddComponent<Recorder>(std::move(tag), journal);
  }
  void Frame(double delta = 1.0 / 30) { stage.Step(delta); }
};

}  // namespace orbisk::engine::testing
