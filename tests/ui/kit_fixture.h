// The widget kit's tests: a stage with the theme, the art and the English texts installed, a root canvas in the
// phone's or the PC's shape, the binding layer and the template folder as written. Any missing term or picture is
// recorded; a test fails when it did not expect one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "engine/input/input_injector.h"
#include "engine/render/render_target.h"
#include "engine/render_gl_fixture.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_library.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_draw_pass.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "model/localization/localization_service.h"
#include "support/build_paths.h"
#include "support/log_capture.h"
#include "ui/binding/binding_layer.h"
#include "ui/frames/ui_root.h"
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
  std::unique_ptr<LocalizationService> texts = LocalizationService::Load(test.Lifetime(), test_paths::TextsDir());
  LocalizationService::CurrentScope textsScope{*texts};
  AtlasSprites sprites{test_paths::ArtDir()};
  engine::TemplateLibrary library{test_paths::TemplatesDir()};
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
  // Lays out what is pending and draws three frames offscreen at the layout's size.
  engine::Image Draw(const Layout& layout) {
    engine::ui::LayoutRebuilder::RunPending(stage);
    engine::RenderTarget target(static_cast<int>(layout.pixels.x), static_cast<int>(layout.pixels.y));
    for (int i = 0; i < 3; ++i) {
      Batcher().Begin(target, engine::Color{0.078f, 0.094f, 0.122f, 1});
      stage.Step(1.0 / 30);
      Batcher().End();
    }
    return target.Read();
  }
  // No text shows a binding, a placeholder or a term key (a word_with_underscores).
  void ExpectCleanTexts(const engine::Handle<engine::SceneObject>& under) {
    for (auto& label : under->GetComponentsInChildren<engine::ui::Text>()) {
      const std::string& shown = label->GetText();
      EXPECT_EQ(shown.find('{'), std::string::npos) << label->LogName() << ": " << shown;
      if (!label->Term().empty()) EXPECT_NE(shown, label->Term()) << label->LogName();
      EXPECT_EQ(shown.find('_'), std::string::npos) << label->LogName() << ": " << shown;
    }
  }
  // A UI root of `kind` over the whole canvas, made from the test's templates; `more` goes on to the root's
  // constructor.
  template <class... More>
  engine::Handle<UIRoot> FullCanvasUi(BuildKind kind, More&&... more) {
    auto ui =
        engine::SceneObject::CreateRect("UI", root)->AddComponent<UIRoot>(kind, library, std::forward<More>(more)...);
    ui->Transform().SetAnchors({0, 0}, {1, 1});
    ui->Transform().SetSizeDelta({0, 0});
    return ui;
  }
  // Every term and picture asked for so far was found.
  void ExpectNothingMissing() const {
    EXPECT_TRUE(missingTerms.empty()) << *missingTerms.begin();
    EXPECT_TRUE(missingSprites.empty()) << *missingSprites.begin();
  }
  // Writes a picture under the screens' folder, by layout and name.
  static void Save(const engine::Image& picture, const Layout& layout, const std::string& name,
                   const std::filesystem::path& screens) {
    auto folder = screens / layout.name;
    std::filesystem::create_directories(folder);
    picture.SavePng((folder / (name + ".png")).string());
  }

  Vector2 CentreOf(const engine::SceneObject& object) const {
    return object.Transform().WorldRect().Center() * canvas->Scale().pixelsPerUnit;
  }
};

}  // namespace orbisk::ui_test
