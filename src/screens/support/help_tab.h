// HelpTab: the help browser, the game's help articles by folder. The folders are read from the game data on each
// opening forward, each starting closed; coming back to the tab keeps them, each open or closed as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/atlas/async_sprite.h"
#include "engine/scene/routine.h"
#include "screens/support/help_folder.h"
#include "ui/behaviours/layout_sizers.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection_binder.h"
#include "ui/tab.h"

namespace orbisk {

// One folder's row: its name, and its articles shown below it once opened.
class HelpFolderItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<HelpFolderItem>& members);

  // Takes the size of the folder's children once it has opened or closed.
  engine::Handle<LayoutElementResizeByChilds> _layoutResizer;

  void Init(Ref<HelpEntry> entry, std::vector<Ref<HelpEntry>> childs);
  std::string HeaderName() const { return _entry ? _entry->Item.Value() : std::string(); }
  bool IsDetailedViewOpened() const noexcept { return _isDetailedViewOpened; }
  // The same picture for every folder.
  assets::AsyncSprite* IconSprite() const;
  const std::vector<Ref<HelpEntry>>& Childs() const noexcept { return _childs; }

  void OpenDetailInfo();
  void SetupArticle(CollectionRow row);

 protected:
  void OnEnabled() override;

 private:
  engine::Routine UpdateLayoutSize();

  Ref<HelpEntry> _entry;
  std::vector<Ref<HelpEntry>> _childs;
  bool _isDetailedViewOpened = false;
};

// One article's row; a tap opens the article.
class HelpItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<HelpItem>& members);

  void Init(Ref<HelpEntry> entry);
  std::string HeaderName() const { return _entry ? _entry->Item.Value() : std::string(); }
  void OpenHelpInfoTab();

 private:
  Ref<HelpEntry> _entry;
};

class HelpTab : public Tab {
 public:
  static void Describe(engine::Members<HelpTab>& members);

  const std::vector<HelpFolder>& Folders() const noexcept { return _folders; }
  void SetupFolder(CollectionRow row);

 protected:
  void ActivateCore(const std::any& data) override;

 private:
  std::vector<HelpFolder> _folders;
  // While the folders read anew are bound: every row then starts closed, reused or not.
  bool _remade = false;
};

}  // namespace orbisk
