// The UI fixture with a picture source over a fixed set of names plugged into the widgets.
#pragma once

#include <set>
#include <string>

#include "model/icons_fake_sprites.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::widgets_test {

struct WidgetsTest : ui_test::UiTest {
  test::FakeSprites sprites;

  WidgetsTest() { WidgetServices::Plug({.sprites = &sprites}); }
  ~WidgetsTest() override { WidgetServices::Plug({}); }

  template <class W>
  engine::Handle<W> Make(const std::string& name = "Widget") {
    auto object = engine::SceneObject::Create(name);
    return object->AddComponent<W>();
  }
};

}  // namespace orbisk::widgets_test
