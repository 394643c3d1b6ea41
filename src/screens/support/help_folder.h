// The help articles of the game data grouped by folder, in the order of the game data: every entry that is not an
// article is a folder, holding every entry of the whole list whose parent is that folder (by exact name). An entry
// that is not an article but has a parent is both a folder of its own and a child of its parent's; an article whose
// parent names no folder is shown nowhere; a folder without children is still listed.
#pragma once

#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

struct HelpFolder {
  Ref<HelpEntry> Entry;
  std::vector<Ref<HelpEntry>> Childs;

  static std::vector<HelpFolder> SortByFolders(const std::vector<Ref<HelpEntry>>& entries);
};

}  // namespace orbisk
