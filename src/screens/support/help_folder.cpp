/*
 * Goes through the whole list once more for each folder, comparing parents with the folder's name,
 * which keeps the list's order among the folders and among their children.
 */
#include "screens/support/help_folder.h"

namespace orbisk {

std::vector<HelpFolder> HelpFolder::SortByFolders(const std::vector<Ref<HelpEntry>>& entries) {
  std::vector<HelpFolder> folders;
  for (const auto& entry : entries) {
    // Null entries are skipped here and among the children.
    if (!entry || entry->IsArticle) continue;
    HelpFolder folder{.Entry = entry};
    for (const auto& child : entries) {
      if (child && child->Parent.HasValue() && child->Parent.Value() == entry->Item.Value()) {
        folder.Childs.push_back(child);
      }
    }
    folders.push_back(std::move(folder));
  }
  return folders;
}

}  // namespace orbisk
