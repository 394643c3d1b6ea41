/*
 * Connects the title bars' buttons to the stage's UI manager. The manager is looked up at each
 * click and not kept, so the order in which the two are created does not matter, and a click that
 * finds none does nothing. The title and button accessors accept a block whose parts are left
 * empty.
 */
#include "ui/frames/title_block.h"

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "ui/ui_manager.h"

namespace orbisk {

void PopupTitleBlock::Describe(engine::Members<PopupTitleBlock>& members) {
  members.Field("closeButton", &PopupTitleBlock::closeButton).Field("title", &PopupTitleBlock::title);
}

void PopupTitleBlock::SetTitle(const std::string& text) {
  if (title) title->SetText(text);
}

const std::string& PopupTitleBlock::Title() const {
  // Static, so that the returned reference stays valid when there is no text to read from.
  static const std::string none;
  return title ? title->GetText() : none;
}

bool PopupTitleBlock::EnableCloseBtn() const { return closeButton && closeButton->Object().ActiveSelf(); }

void PopupTitleBlock::SetEnableCloseBtn(bool enable) {
  if (closeButton) closeButton->Object().SetActive(enable);
}

engine::Handle<UIManager> PopupTitleBlock::Manager() const {
  return Stage().FindObjectOfType<UIManager>(engine::Inactive::Include);
}

void PopupTitleBlock::OnStart() {
  if (!closeButton) return;
  closeButton->onClick.RemoveAllListeners();
  closeButton->AddClickListener(Existence(), [this] {
    auto manager = Manager();
    if (!manager) return;
    // Without a current screen there is nothing to close, and the click ends here.
    if (UIController* current = manager->GetCurrentController()) manager->Close(*current);
  });
}

void TitleBlock::Describe(engine::Members<TitleBlock>& members) {
  members.Base<PopupTitleBlock>().Field("backButton", &TitleBlock::backButton);
}

// The base's OnStart is not called: its listener would close the current screen in addition to the
// CloseAll below.
void TitleBlock::OnStart() {
  if (backButton) {
    backButton->AddClickListener(Existence(), [this] {
      if (auto manager = Manager()) manager->Back();
    });
  }
  if (closeButton) {
    closeButton->AddClickListener(Existence(), [this] {
      if (auto manager = Manager()) manager->CloseAll();
    });
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PopupTitleBlock)
ORBISK_REGISTER_COMPONENT(orbisk::TitleBlock)
