// The support screens drawn in the kit's frames at both sizes, into build/screens/<phone|pc>/, with every text
// found and no term key, binding or picture missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_target.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "support/build_paths.h"
#include "ui/frames/ui_root.h"
#include "ui/kit_fixture.h"
#include "ui/links.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk::ui_test {
namespace {

// Replaces the global link opener with one that reports success and opens nothing, and clears it
// afterwards so that later tests do not inherit it.
class SupportGallery : public KitTest {
 protected:
  SupportGallery() {
    Links::SetOpener([](std::string_view) { return true; });
  }
  ~SupportGallery() override { Links::SetOpener({}); }

  void Picture(const Layout& layout, const std::string& name) {
    Save(Draw(layout), layout, name, test_paths::ScreensRoot());
  }
};

TEST_F(SupportGallery, EverySupportScreenAtBothSizes) {
  // Each size gets an interface of its own, destroyed before the next one is built.
  for (const Layout& layout : {kPhone, kPc}) {
    UseLayout(layout);
    auto ui = FullCanvasUi(layout.kind);
    Frames(2);
    // Twelve frames let a screen settle before it is drawn, and twelve more let it close, so the
    // next picture does not show the one before it.
    const auto show = [&](const std::string& name, const std::function<void()>& open) {
      open();
      Frames(12);
      Picture(layout, name);
      ExpectCleanTexts(ui->ObjectHandle());
      ui->Back();
      Frames(12);
    };
    show("HelpPopup", [&] { ui->OpenPopup(PopupId::HelpPopup); });
    show("AskQuestionPopup", [&] { ui->OpenPopup(PopupId::AskQuestionPopup); });
    show("HelpBrowser", [&] { ui->GetTab(WindowId::Help, 0)->Open(); });
    show("Information", [&] { ui->GetTab(WindowId::Information, 0)->Open(); });
    show("Zendesk", [&] { ui->GetTab(WindowId::ZendeskHelp, 0)->Open(); });
    // Tab 1 of the same window is the conversation, opened here without a ticket chosen.
    show("ZendeskTicket", [&] { ui->GetTab(WindowId::ZendeskHelp, 1)->Open(); });
    ui->Object().Destroy();
    Frames(1);
  }
  // Checked once, after both sizes have been drawn.
  ExpectNothingMissing();
}

}  // namespace
}  // namespace orbisk::ui_test
