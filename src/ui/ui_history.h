// The records of the UI manager's history.
#pragma once

#include <any>

#include "core/enum_names.h"
#include "engine/scene/handle.h"

namespace orbisk {

class Tab;
class UIController;

enum class UIShowMode : int32_t { Page, Popup, TopWindow };
ORBISK_ENUM_NAMES(UIShowMode, Page, Popup, TopWindow)
enum class UIHistoryMoveDirection : int32_t { Forward, Backward };
ORBISK_ENUM_NAMES(UIHistoryMoveDirection, Forward, Backward)
enum class UIActionKind : int32_t { TabOpened, TabClosed, PopupOpened, UIClosed, TopWindowOpened, TopWindowClosed };
ORBISK_ENUM_NAMES(UIActionKind, TabOpened, TabClosed, PopupOpened, UIClosed, TopWindowOpened, TopWindowClosed)

// The data of a page's entry: what the window was opened with and the tab to show, the one last seen.
struct TabWindowHistoryData {
  std::any data;
  engine::Handle<Tab> current;
};

// One entry of the history: the screen, how it was shown, what it was shown with, the free state it keeps there,
// and whether it was last reached going forward or back.
struct HistoryUIItem {
  engine::Handle<UIController> Controller;
  UIShowMode ShowMode = UIShowMode::Page;
  std::any Data;  // a TabWindowHistoryData for a page
  std::any HistoryData;
  UIHistoryMoveDirection HistoryDirection = UIHistoryMoveDirection::Forward;
};

}  // namespace orbisk
