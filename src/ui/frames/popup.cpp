/*
 * Sets up a column as a popup's body: the constructor gives it the theme's padding and spacing,
 * and OnCreated places and sizes its rectangle.
 */
#include "ui/frames/popup.h"

#include "engine/scene/scene_object_helpers.h"
#include "engine/templates/component_members.h"
#include "engine/ui/content_size_fitter.h"
#include "game/game.h"
#include "ui/theme/theme.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

void Popup::Describe(engine::Members<Popup>& members) { members.Base<Column>(); }

Popup::Popup() {
  float pad = Theme::Gap("l");
  SetPadding({.left = pad, .bottom = pad, .right = pad, .top = Theme::Gap("m")});
  SetSpacing(Theme::Gap("m"));
}

void Popup::OnCreated() {
  Column::OnCreated();
  if (!Object().IsRect()) return;
  auto& rect = Transform();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  // PopupWindows adds the title band above the body, so lowering the body by half the band centres
  // the two together: a band of 80 would move it down 40.
  rect.SetAnchoredPosition({0, -Theme::kTitleHeight / 2});
  // A negative width means that none was set; a width already given is kept.
  if (kit::Sizing::Width(*this) < 0) {
    kit::Sizing::SetWidth(*this, Theme::PopupWidth(Game::IsPCVersion() ? BuildKind::Pc : BuildKind::Phone));
  }
  engine::GetOrAddComponent<engine::ui::ContentSizeFitter>(Object())->SetVerticalFit(
      engine::ui::FitMode::PreferredSize);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Popup)
