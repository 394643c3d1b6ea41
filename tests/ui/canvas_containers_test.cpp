// The content column of the wide screens: centred in its canvas, doubled while a wide window shows, laid out again
// when the window is resized, and left alone on phones.
#include <gtest/gtest.h>

#include <optional>

#include "engine/templates/component_members.h"
#include "engine/templates/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "ui/behaviours/canvas_containers.h"
#include "ui/frames/ui_root.h"
#include "ui/generic_window.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

struct ColumnTab : Tab {
  static void Describe(engine::Members<ColumnTab>& members) { members.Base<Tab>(); }
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::ColumnTab)

namespace orbisk::ui_test {
namespace {

using engine::Handle;

struct Columns : UiTest {
  engine::TemplateLibrary library{"/nonexistent"};
  Handle<engine::ui::Canvas> canvas;
  Handle<UIManager> manager;
  Handle<PCCanvasContainer> windows;
  bool wasPc = Game::IsPCVersion();

  explicit Columns(bool pc = true) {
    Game::SetIsPCVersion(pc);
    library.AddSource("Windows/Academy", R"(<GenericWindow _isWide="true"/>)");
    library.AddSource("Windows/Help", R"(<GenericWindow/>)");
    library.AddSource("Tabs/GeneralInfoTab", R"(<ColumnTab/>)");
    library.AddSource("Tabs/GeneralInfoWindowsTab", R"(<ColumnTab/>)");
    library.AddSource("Tabs/Academy/ResearchCategoriesTab", R"(<ColumnTab/>)");
    library.AddSource("Tabs/Academy/ResearchCategoriesWindowsTab", R"(<ColumnTab/>)");
    library.AddSource("Tabs/Help/HelpTab", R"(<ColumnTab/>)");
    // 800 x 600 pixels at 1800 units high: the canvas is 2400 units wide.
    engine::ui::UiContext::Of(stage).SetViewport({800, 600});
    auto root = engine::SceneObject::CreateRect("Canvas");
    canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::CanvasScaleMode::FixedHeight;
    canvas->referenceUnits = 1800;
    canvas->ApplyScreen();
    auto ui = engine::SceneObject::CreateRect("UI", root);
    ui->Transform().SetAnchors({0, 0}, {1, 1});
    ui->Transform().SetSizeDelta({0, 0});
    manager = ui->AddComponent<UIManager>(ScreenCatalogue(pc ? BuildKind::Pc : BuildKind::Phone, {}), library);
    // Set up before it is created, as a template does.
    auto pages = engine::SceneObject::CreateRect("Pages", ui);
    pages->SetActive(false);
    pages->Transform().SetAnchors({0, 0}, {1, 1});
    pages->Transform().SetSizeDelta({0, 0});
    windows = pages->AddComponent<PCCanvasContainer>();
    windows->width = 1000;
    windows->_isWindowContainer = true;
    pages->SetActive(true);
    Frame();
  }
  ~Columns() override { Game::SetIsPCVersion(wasPc); }

  // The column's left and right edges and its bottom and top, in the canvas's units.
  struct Edges {
    float left, right, bottom, top;
  };
  static Edges EdgesOf(const engine::SceneObject& object) {
    const auto rect = object.Transform().WorldRect();
    return {rect.x, rect.x + rect.width, rect.y, rect.y + rect.height};
  }
  void ExpectColumn(const engine::SceneObject& object, float width, float canvasWidth) {
    const auto edges = EdgesOf(object);
    EXPECT_FLOAT_EQ(edges.right - edges.left, width);
    EXPECT_FLOAT_EQ(edges.left, (canvasWidth - width) / 2);
    EXPECT_FLOAT_EQ(edges.bottom, PCCanvasContainer::kBottom);
    EXPECT_FLOAT_EQ(edges.top, 1800 - PCCanvasContainer::kTop);
  }
  void Open(WindowId id) {
    manager->GetTab(id, 0)->Open();
    Frames(6);
  }
};

TEST_F(Columns, AWideWindowDoublesTheColumnUntilTheInterfaceCloses) {
  ExpectColumn(windows->Object(), 1000, 2400);
  Open(WindowId::Academy);
  EXPECT_FLOAT_EQ(windows->ActiveWidth(), 2000);
  ExpectColumn(windows->Object(), 2000, 2400);
  Open(WindowId::Help);
  EXPECT_FLOAT_EQ(windows->ActiveWidth(), 1000);
  Open(WindowId::Academy);
  manager->CloseAll();
  Frames(6);
  EXPECT_FLOAT_EQ(windows->ActiveWidth(), 1000);
  ExpectColumn(windows->Object(), 1000, 2400);
}

TEST_F(Columns, AResizedWindowIsLaidOutAgainAndANarrowOneIsFilled) {
  struct Case {
    float pixelsWide, canvasWidth, column;
  };
  // 600 pixels high throughout: 3 units to a pixel.
  for (auto [pixels, canvasWidth, column] : {Case{1200, 3600, 1000}, Case{300, 900, 900}, Case{800, 2400, 1000}}) {
    stage.SetDevice({.screenWidth = static_cast<int>(pixels), .screenHeight = 600, .dpi = 96, .processorCount = 4});
    engine::ui::UiContext::Of(stage).SetViewport({pixels, 600});
    Frames(2);
    ExpectColumn(windows->Object(), column, canvasWidth);
  }
}

// The column widens its canvas only where a usual window's column does not fit, the room beside it giving way first:
// a screen that holds the doubled column shows a wide window at the canvas's own scale, a narrower one shows it
// across the screen's width at that scale, and only a screen narrower than a usual column makes everything smaller.
TEST_F(Columns, TheColumnWidensTheCanvasOnlyWhereTheWindowShownDoesNotFit) {
  windows->widensCanvas = true;
  struct Step {
    float pixelsWide;
    std::optional<WindowId> open;
    float canvasWidth, column;
  };
  // 600 pixels high throughout; 1800 units high make 3 units a pixel.
  for (auto [pixels, open, canvasWidth, column] :
       {Step{800, std::nullopt, 2400, 1000}, Step{800, WindowId::Academy, 2400, 2000},
        Step{600, WindowId::Academy, 1800, 1800}, Step{500, WindowId::Academy, 1500, 1500},
        Step{800, WindowId::Help, 2400, 1000}, Step{300, std::nullopt, 1000, 1000},
        Step{300, WindowId::Academy, 1000, 1000}}) {
    stage.SetDevice({.screenWidth = static_cast<int>(pixels), .screenHeight = 600, .dpi = 96, .processorCount = 4});
    engine::ui::UiContext::Of(stage).SetViewport({pixels, 600});
    if (open) Open(*open);
    Frames(2);
    SCOPED_TRACE(testing::Message() << pixels << " pixels, " << (open ? EnumName(*open) : "no window"));
    const auto size = canvas->Transform().LocalRect();
    EXPECT_NEAR(size.width, canvasWidth, 0.5);
    EXPECT_NEAR(size.height, canvasWidth * 600 / pixels, 0.5);
    EXPECT_NEAR(EdgesOf(windows->Object()).right - EdgesOf(windows->Object()).left, column, 0.5);
  }
  manager->CloseAll();
  Frames(6);
  EXPECT_NEAR(canvas->Transform().LocalRect().width, 1000, 0.5) << "closed, the narrow column's width";
}

TEST_F(Columns, TheNotificationsColumnIsMeasuredOnTheInterfacesCanvas) {
  // The interface's root lies on the 2400 units of the canvas; the notifications lie on a canvas of their own, half
  // as many units to a pixel.
  for (const char* frame : {"Frames/WindowBackdrop", "Frames/WindowShell", "Frames/PopupFrame", "Frames/LoadingPanel",
                            "Frames/BoostKindImages"})
    library.AddSource(frame, "<SceneObject/>");
  auto interface = engine::SceneObject::CreateRect("Interface", canvas->ObjectHandle());
  interface->AddComponent<UIRoot>(BuildKind::Pc, library);
  auto hud = engine::SceneObject::CreateRect("Hud");
  auto hudCanvas = hud->AddComponent<engine::ui::Canvas>();
  hudCanvas->scaleMode = engine::ui::CanvasScaleMode::FixedHeight;
  hudCanvas->referenceUnits = 900;
  hudCanvas->ApplyScreen();
  auto toasts = engine::SceneObject::CreateRect("Toasts", hud);
  toasts->SetActive(false);
  toasts->Transform().SetAnchors({0, 0}, {1, 1});
  toasts->AddComponent<WebGLNotificationCanvasContainer>()->width = 1000;
  toasts->SetActive(true);
  Frames(2);
  // 700 units on each side of the interface's 2400 are 233 pixels of 800, which are 350 of the notifications' 1200.
  const auto rect = toasts->Transform().WorldRect();
  EXPECT_NEAR(rect.x, 350, 0.01);
  EXPECT_NEAR(rect.width, 500, 0.01);

  // The interface made again on a canvas 900 units high, which its windows' column widens from 1200 units to 1300:
  // 150 units on each side are 92.3 pixels, 138.5 units of the notifications' 1200.
  interface->Destroy();
  Frame();
  auto other = engine::SceneObject::CreateRect("Other")->AddComponent<engine::ui::Canvas>();
  other->scaleMode = engine::ui::CanvasScaleMode::FixedHeight;
  other->referenceUnits = 900;
  other->ApplyScreen();
  engine::SceneObject::CreateRect("Interface", other->ObjectHandle())->AddComponent<UIRoot>(BuildKind::Pc, library);
  Frames(2);
  const auto again = toasts->Transform().WorldRect();
  EXPECT_NEAR(again.x, 1200 * 150 / 1300.f, 0.01);
  EXPECT_NEAR(again.width, 1200 - 2 * 1200 * 150 / 1300.f, 0.01);
}

// A canvas of fixed height with a least width fits a narrow screen by its width instead, and a wide one as before.
TEST_F(UiTest, ACanvasWithALeastWidthFitsANarrowScreenByItsWidth) {
  auto canvas = engine::SceneObject::CreateRect("Canvas")->AddComponent<engine::ui::Canvas>();
  canvas->scaleMode = engine::ui::CanvasScaleMode::FixedHeight;
  canvas->referenceUnits = 1800;
  canvas->minimumOtherUnits = 2800;
  struct Case {
    Vector2 pixels, units;
  };
  for (auto [pixels, units] : {Case{{1600, 900}, {3200, 1800}}, Case{{900, 600}, {2800, 2800.0f * 600 / 900}},
                               Case{{480, 800}, {2800, 2800.0f * 800 / 480}}}) {
    engine::ui::UiContext::Of(stage).SetViewport(pixels);
    Frame();
    const auto size = canvas->Transform().LocalRect();
    EXPECT_NEAR(size.width, units.x, 0.5) << pixels.x;
    EXPECT_NEAR(size.height, units.y, 0.5) << pixels.x;
  }
}

struct PhoneColumns : Columns {
  PhoneColumns() : Columns(false) {}
};

TEST_F(PhoneColumns, PhonesLeaveTheContainerAlone) {
  EXPECT_FALSE(windows->Enabled());
  const auto before = EdgesOf(windows->Object());
  EXPECT_FLOAT_EQ(before.right - before.left, 2400);
  Open(WindowId::Academy);
  EXPECT_FLOAT_EQ(windows->ActiveWidth(), 1000);
  EXPECT_FLOAT_EQ(EdgesOf(windows->Object()).right - EdgesOf(windows->Object()).left, 2400);
}

}  // namespace
}  // namespace orbisk::ui_test
