// The rows the screen catalogue is built from: those of every build, and those that each build kind enters for
// itself (the wide PC variants and the PC-only screens).
#pragma once

#include <string_view>
#include <vector>

#include "ui/screen_ids.h"

namespace orbisk::catalogue_tables {

struct WindowRow {
  WindowId id;
  std::string_view path;
  std::vector<TabId> tabs;
};
struct TabRow {
  TabId id;
  std::string_view path;
};
struct PopupRow {
  PopupId id;
  std::string_view path;
};

const std::vector<WindowRow>& CommonWindows();
const std::vector<WindowRow>& PhoneWindows();
const std::vector<WindowRow>& PcWindows();
const std::vector<TabRow>& CommonTabs();
const std::vector<TabRow>& PhoneTabs();
const std::vector<TabRow>& PcTabs();
const std::vector<PopupRow>& Popups();

}  // namespace orbisk::catalogue_tables
