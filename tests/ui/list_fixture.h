// A recycling list on a canvas in either layout (a phone's portrait canvas 1300 units wide, a PC's 1800 high), fed by
// a filler of rows whose length varies with their index, with input played through the event system.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/event_system.h"
#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/log_capture.h"
#include "ui/lists/content_filler.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk::ui_test {

enum class Layout { Phone, Pc };

inline std::string LayoutName(const ::testing::TestParamInfo<Layout>& info) {
  return info.param == Layout::Phone ? "Phone" : "Pc";
}
// The same name in a failed case's message.
inline void PrintTo(Layout layout, std::ostream* out) { *out << (layout == Layout::Phone ? "Phone" : "Pc"); }

// Rows of mixed length: 86 to 206 units, by index. Counts the views it makes; a pooled view comes back to it only
// for an item of the view's own type.
class RowFiller : public engine::Component, public IContentFiller {
 public:
  int count = 0;
  int made = 0;
  bool horizontal = false;
  std::function<int(int)> typeOf = [](int) { return 0; };
  std::function<float(int)> lengthOf = [](int index) { return 86.0f + static_cast<float>((index * 7919) % 5) * 30; };
  std::vector<std::string> misuse;

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override {
    engine::Handle<engine::SceneObject> row = view;
    if (!row) {
      row = engine::SceneObject::CreateRect("Row");
      ++made;
    } else if (row->Name() != "Row " + std::to_string(itemType)) {
      misuse.push_back(row->Name() + " for type " + std::to_string(itemType));
    }
    row->SetName("Row " + std::to_string(itemType));
    auto& t = row->Transform();
    float length = lengthOf(index);
    if (horizontal) {
      t.SetAnchors({0, 0}, {0, 1});
      t.SetSizeDelta({length, 0});
    } else {
      t.SetAnchors({0, 1}, {1, 1});
      t.SetSizeDelta({0, length});
    }
    shown[row.Get()] = index;
    return row;
  }
  int GetItemCount() override { return count; }
  int GetItemType(int index) override { return typeOf(index); }

  int IndexOf(const engine::Handle<engine::SceneObject>& row) const { return shown.at(row.Get()); }

 private:
  std::map<const engine::SceneObject*, int> shown;
};

struct ListTest {
  LogCapture log;
  engine::Stage stage;
  engine::Handle<engine::SceneObject> root;
  engine::Handle<engine::ui::Canvas> canvas;
  engine::InputInjector input{stage};
  engine::Handle<InfiniteScroll> list;
  engine::Handle<RowFiller> filler;
  engine::Handle<engine::SceneObject> viewport, content;
  Rect area;

  static engine::DeviceInfo Screen(Layout layout) {
    bool phone = layout == Layout::Phone;
    return engine::DeviceInfo{
        .screenWidth = phone ? 720 : 1600, .screenHeight = phone ? 1280 : 900, .dpi = 96, .processorCount = 4};
  }

  explicit ListTest(Layout layout) : stage(Screen(layout)) {
    root = engine::SceneObject::CreateRect("Canvas");
    canvas = root->AddComponent<engine::ui::Canvas>();
    bool phone = layout == Layout::Phone;
    canvas->scaleMode = phone ? engine::ui::CanvasScaleMode::FixedWidth : engine::ui::CanvasScaleMode::FixedHeight;
    canvas->referenceUnits = phone ? 1300 : 1800;
    canvas->ApplyScreen();
    // A window's body: most of a phone's screen, a wide column in the middle of a PC's.
    area = phone ? Rect{32, 200, 1236, 1800} : Rect{1000, 150, 1200, 1400};
  }

  // A list under the canvas, set up the way a template sets it up; `configure` changes its settings before it starts.
  void Make(int count, const std::function<void(InfiniteScroll&)>& configure = {}) {
    viewport = engine::SceneObject::CreateRect("List", root);
    auto& t = viewport->Transform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetAnchoredPosition({area.x, area.y});
    t.SetSizeDelta({area.width, area.height});
    viewport->AddComponent<engine::ui::Image>();  // takes the pointer
    content = engine::SceneObject::CreateRect("Content", viewport);
    content->Transform().SetAnchors({0, 1}, {1, 1});
    content->Transform().SetSizeDelta({0, 0});
    auto source = engine::SceneObject::CreateRect("Source", root);
    filler = source->AddComponent<RowFiller>();
    filler->count = count;
    viewport->SetActive(false);
    list = viewport->AddComponent<InfiniteScroll>();
    list->content = content;
    list->contentFillerInterface = source;
    list->movementType = engine::ui::MovementType::Elastic;
    if (configure) configure(*list);
    list->horizontal = list->scrollDir == ScrollDirection::Horizontal;
    list->vertical = !list->horizontal;
    filler->horizontal = list->horizontal;
    viewport->SetActive(true);
  }

  void Frame(double delta = 1.0 / 30) { stage.Step(delta); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Row objects that exist: shown under the content and pooled under the list.
  int RowObjects() const { return filler->made; }
  // The canvas rectangle of each shown row, by item index.
  std::map<int, Rect> Placement() const {
    std::map<int, Rect> rows;
    for (const auto& info : list->VisibleObjs()) {
      Rect r = info.obj->Transform().WorldRect();
      rows[info.index] = r;
    }
    return rows;
  }
  Vector2 Centre() const { return {area.x + area.width / 2, area.y + area.height / 2}; }
};

}  // namespace orbisk::ui_test
