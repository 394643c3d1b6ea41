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

struct HistoryEntry {
  engine::Handle<UIController> controller;
  UIShowMode mode = UIShowMode::Page;
  std::any data;  // a TabWindowHistoryData for a page
  std::any historyData;
  UIHistoryMoveDirection direction = UIHistoryMoveDirection::Forward;
};

}  // namespace orbisk
