// The widget kit's tests: a stage with the theme, the art and the English texts installed, a root canvas in the
// phone's or the PC's shape, the binding layer and the template folder as written. Any missing term or picture is
// recorded; a test fails when it did not expect one.
#pragma once

#include <set>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/render_gl_fixture.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_library.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_draw_pass.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "model/localization/localization_service.h"
#include "support/log_capture.h"
#include "ui/binding/binding_layer.h"
#include "ui/screen_catalogue.h"
#include "ui/theme/atlas_sprites.h"
#include "ui/theme/theme.h"

namespace orbisk::ui_test {

struct Layout {
  BuildKind kind;
  const char* name;
  Vector2 pixels;
};
inline constexpr Layout kPhone{BuildKind::Phone, "phone", {720, 1280}};
inline constexpr Layout kPc{BuildKind::Pc, "pc", {1600, 900}};

class KitTest : public engine::GlTest {
 protected:
  LogCapture log;
  LifetimeDefinition test = Lifetimes::Define(Lifetime::Eternal());
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 720, .screenHeight = 1280, .dpi = 96, .processorCount = 4}};
  BindingLayer bindings;
  std::unique_ptr<LocalizationService> texts = LocalizationService::Load(test.Lifetime(), ORBISK_TEXTS_DIR);
  LocalizationService::CurrentScope textsScope{*texts};
  AtlasSprites sprites{ORBISK_ART_DIR};
  engine::TemplateLibrary library{ORBISK_TEMPLATES_DIR};
  engine::TextRenderer text;
  engine::ui::CanvasDrawPass pass{stage, Batcher(), text};
  engine::InputInjector input{stage};
  engine::Handle<engine::SceneObject> root = engine::SceneObject::CreateRect("Canvas");
  engine::Handle<engine::ui::Canvas> canvas = root->AddComponent<engine::ui::Canvas>();
  std::set<std::string> missingTerms, missingSprites;

  KitTest() {
    Theme::Install(stage);
    engine::ui::UiContext::Of(stage).SetSprites([this](std::string_view name) {
      auto found = sprites.Find(name);
      if (!found) missingSprites.insert(std::string(name));
      return found;
    });
    texts->MissingTerm().Subscribe(test.Lifetime(),
                                   [this](const std::string& term, const std::string&) { missingTerms.insert(term); });
    UseLayout(kPhone);
  }
  ~KitTest() override {
    Game::SetIsPCVersion(false);
    test.Terminate();
  }

  void UseLayout(const Layout& layout) {
    Game::SetIsPCVersion(layout.kind == BuildKind::Pc);
    canvas->scaleMode = layout.kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight
                                                     : engine::ui::CanvasScaleMode::FixedWidth;
    canvas->referenceUnits = Theme::CanvasUnits(layout.kind);
    engine::ui::UiContext::Of(stage).SetViewport(layout.pixels);
    canvas->ApplyScreen();
  }
  void Frames(int count, double delta = 1.0 / 30) {
    pass.enabled = false;
    for (int i = 0; i < count; ++i) {
      stage.Step(delta);
      engine::ui::LayoutRebuilder::RunPending(stage);
    }
    pass.enabled = true;
  }
  // The centre of an object in screen pixels, where a tap lands on it.
  Vector2 CentreOf(const engine::SceneObject& object) const {
    return object.Transform().WorldRect().Center() * canvas->Scale().pixelsPerUnit;
  }
};

}  // namespace orbisk::ui_test
