// The record of the list selector popup (ToggleListSelectorPopup): a title, the entries to choose among, the one
// chosen now, and what a choice calls with the index of the entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orbisk {

struct ToggleListSelectorData {
  std::string Title;
  std::vector<std::string> Values;
  int SelectedItem = 0;
  std::function<void(int)> OnSelectAction;
};

}  // namespace orbisk
