#include "ui/widgets/stack.h"

#include <array>

#include "core/errors.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/scene/tree_version.h"
#include "engine/templates/component_members.h"
#include "engine/ui/content_size_fitter.h"
#include "ui/theme/theme.h"
#include "ui/widgets/kit_sizing.h"
#include "ui/widgets/panel.h"

namespace orbisk {
namespace kit {
namespace {

using engine::ui::ChildAlignment;

// Where a column (first) or a row (second) puts its block for each word.
struct AlignWord {
  std::string_view word;
  ChildAlignment column, row;
};
constexpr std::array kAlignments{
    AlignWord{"start", ChildAlignment::UpperLeft, ChildAlignment::MiddleLeft},
    AlignWord{"center", ChildAlignment::UpperCenter, ChildAlignment::MiddleCenter},
    AlignWord{"end", ChildAlignment::UpperRight, ChildAlignment::MiddleRight},
    AlignWord{"middle", ChildAlignment::MiddleCenter, ChildAlignment::MiddleCenter},
    AlignWord{"bottom", ChildAlignment::LowerCenter, ChildAlignment::LowerCenter},
    AlignWord{"top", ChildAlignment::UpperCenter, ChildAlignment::UpperLeft},
};

template <class T>
void DescribeStack(engine::Members<T>& members) {
  members
      .template Base<std::conditional_t<std::is_same_v<T, Column>, engine::ui::VerticalLayoutGroup,
                                        engine::ui::HorizontalLayoutGroup>>()
      .Property(
          "gap", [](const T& s) { return StackSettings::Gap(s); },
          [](T& s, const std::string& v) { StackSettings::SetGap(s, v); })
      .Property(
          "pad", [](const T&) { return std::string(); },
          [](T& s, const std::string& v) { StackSettings::SetPad(s, v); })
      .Property(
          "align", [](const T&) { return std::string(); },
          [](T& s, const std::string& v) { StackSettings::SetAlign(s, v); })
      .Property(
          "look", [](const T&) { return std::string(); },
          [](T& s, const std::string& v) { StackSettings::SetLook(s, v); })
      .Property(
          "fit", [](const T&) { return false; }, [](T& s, const bool& v) { StackSettings::SetFit(s, v); });
  Sizing::Describe(members);
}

}  // namespace

std::string StackSettings::Gap(const engine::ui::LinearLayoutGroup& stack) {
  return std::to_string(static_cast<int>(stack.Spacing()));
}

void StackSettings::SetGap(engine::ui::LinearLayoutGroup& stack, const std::string& gap) {
  stack.SetSpacing(Theme::Gap(gap));
}

void StackSettings::SetPad(engine::ui::LinearLayoutGroup& stack, const std::string& pad) {
  float value = Theme::Gap(pad);
  stack.SetPadding({.left = value, .bottom = value, .right = value, .top = value});
}

void StackSettings::SetAlign(engine::ui::LinearLayoutGroup& stack, const std::string& align) {
  auto it = std::ranges::find_if(kAlignments, [&](const AlignWord& entry) { return entry.word == align; });
  if (it == kAlignments.end())
    throw ArgumentError("'" + align + "' is no alignment: start, center, end, middle, bottom, top");
  stack.SetAlignment(stack.Vertical() ? it->column : it->row);
}

void StackSettings::SetLook(engine::ui::LinearLayoutGroup& stack, const std::string& look) {
  engine::GetOrAddComponent<Panel>(stack.Object())->SetLook(look);
}

void StackSettings::SetFit(engine::ui::LinearLayoutGroup& stack, bool fit) {
  auto fitter = engine::GetOrAddComponent<engine::ui::ContentSizeFitter>(stack.Object());
  auto mode = fit ? engine::ui::FitMode::PreferredSize : engine::ui::FitMode::Unconstrained;
  fitter->SetVerticalFit(mode);
  if (!stack.Vertical()) fitter->SetHorizontalFit(mode);
}

}  // namespace kit

void Column::Describe(engine::Members<Column>& members) { kit::DescribeStack(members); }

Column::Column() {
  SetChildControlWidth(true);
  SetChildControlHeight(true);
  SetChildForceExpandWidth(true);
  SetChildForceExpandHeight(false);
}

void Row::Describe(engine::Members<Row>& members) {
  kit::DescribeStack(members);
  members.Property("narrowBelow", &Row::narrowBelow);
}

Row::Row() {
  SetChildControlWidth(true);
  SetChildControlHeight(true);
  SetChildForceExpandWidth(false);
  SetChildForceExpandHeight(false);
  SetAlignment(engine::ui::ChildAlignment::MiddleLeft);
}

void Row::OnEnabled() {
  TurnToWidth();
  HorizontalLayoutGroup::OnEnabled();
}

void Row::OnResized() {
  TurnToWidth();
  HorizontalLayoutGroup::OnResized();
}

void Row::OnTreeChanged() {
  HorizontalLayoutGroup::OnTreeChanged();
  if (!_turned) return;
  _turned = false;
  SetDirty();
}

void Row::TurnToWidth() {
  if (narrowBelow <= 0 || !Object().IsRect()) return;
  const bool stacked = Transform().LocalRect().width < narrowBelow;
  if (stacked == Vertical()) return;
  SetVertical(stacked);
  _turned = true;
  engine::CountTreeChange(Stage());
  Stage().WakeIn(0);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Column)
ORBISK_REGISTER_COMPONENT(orbisk::Row)
