// Navigator: how one screen opens another by id with a data record, without including it. Each area's header in
// this folder holds the records its screens take and typed openers over these two calls
// (OpenEquipmentItemInfo(uid)), so that a caller names what it wants and the screen reads the record it expects.
//
// Opening queues the show as the UI manager does; a screen not built yet logs the manager's warning and opens
// nothing.
#pragma once

#include <any>
#include <cstddef>

#include "engine/scene/handle.h"
#include "ui/screen_ids.h"

namespace orbisk {

class UIManager;

class Navigator {
 public:
  explicit Navigator(const engine::Handle<UIManager>& manager) : _manager(manager) {}
  // The UI manager of the current stage; InvalidOperationError when no UI is loaded.
  static Navigator Current();

  // The window at the tab with `data`; false when the screen is missing.
  bool OpenTab(WindowId window, size_t tab, const std::any& data) const;
  void OpenPopup(PopupId popup, const std::any& data) const;

 private:
  engine::Handle<UIManager> _manager;
};

}  // namespace orbisk
