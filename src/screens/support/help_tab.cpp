/*
 * Fills two nested levels of rows. HelpTab reads the folders and rebinds; SetupFolder hands a row
 * its entry and children, SetupArticle does the same for an article's row, and a tap there opens
 * the article in the help window. Rows may be reused between bindings, so the _remade flag tells a
 * fresh reading from an ordinary rebinding.
 */
#include "screens/support/help_tab.h"

#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_services.h"
#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

// Throws when the row has no such component, so callers can use the result without a check.
template <class T>
engine::Handle<T> RowView(const CollectionRow& row) {
  auto view = row.row->GetComponent<T>();
  if (!view) throw InvalidOperationError("A help row lacks its view");
  return view;
}

}  // namespace

void HelpFolderItem::Describe(engine::Members<HelpFolderItem>& members) {
  members.Field("_layoutResizer", &HelpFolderItem::_layoutResizer)
      .ForCode()
      .Property("HeaderName", &HelpFolderItem::HeaderName)
      .Property("IsDetailedViewOpened", &HelpFolderItem::IsDetailedViewOpened)
      .Property("IconSprite", &HelpFolderItem::IconSprite)
      .Property("Childs", [](const HelpFolderItem& self) { return Collection::Of(self._childs); })
      .Action("OpenDetailInfo", &HelpFolderItem::OpenDetailInfo)
      .Action("SetupArticle", &HelpFolderItem::SetupArticle);
}

// Closes the folder, whatever state a reused row was in. A row that is not active yet leaves the
// sizing to OnEnabled.
void HelpFolderItem::Init(Ref<HelpEntry> entry, std::vector<Ref<HelpEntry>> childs) {
  _entry = std::move(entry);
  _childs = std::move(childs);
  _isDetailedViewOpened = false;
  MakeBindReadyAndRebindAll();
  if (Object().ActiveInHierarchy()) StartRoutine(UpdateLayoutSize());
}

void HelpFolderItem::OnEnabled() {
  // Shown with new articles, the folder takes their size once they are laid out.
  StartRoutine(UpdateLayoutSize());
}

// Null while the stage has no resource provider.
assets::AsyncSprite* HelpFolderItem::IconSprite() const {
  auto* provider = assets::ResourceServices::Of(Stage()).provider;
  return provider ? &provider->GetSprite("10_hero") : nullptr;
}

void HelpFolderItem::OpenDetailInfo() {
  _isDetailedViewOpened = !_isDetailedViewOpened;
  // The change is announced before the sizing starts, so that the articles are shown or hidden by
  // the time the folder is measured.
  RaisePropertyChanged("IsDetailedViewOpened");
  StartRoutine(UpdateLayoutSize());
}

engine::Routine HelpFolderItem::UpdateLayoutSize() {
  // Waiting for the end of the frame lets the other changes of this frame count in the size too.
  co_await engine::EndOfFrame{};
  if (!_layoutResizer) co_return;
  // The frame's layout is drawn after its end: the children are placed first, so that their places are the new ones.
  engine::ui::LayoutRebuilder::RunPending(Stage());
  _layoutResizer->UpdateSize();
}

void HelpFolderItem::SetupArticle(CollectionRow row) {
  RowView<HelpItem>(row)->Init(std::any_cast<Ref<HelpEntry>>(row.element));
}

void HelpItem::Describe(engine::Members<HelpItem>& members) {
  members.Property("HeaderName", &HelpItem::HeaderName).Action("OpenHelpInfoTab", &HelpItem::OpenHelpInfoTab);
}

void HelpItem::Init(Ref<HelpEntry> entry) {
  _entry = std::move(entry);
  MakeBindReadyAndRebindAll();
}

// The manager is looked up among the row's parents. Without it, an entry or the article tab, the
// tap does nothing.
void HelpItem::OpenHelpInfoTab() {
  auto manager = GetComponentInParent<UIManager>();
  if (!manager || !_entry) return;
  if (auto article = manager->GetTab(WindowId::HelpInfo, 0)) article->Open(_entry);
}

void HelpTab::Describe(engine::Members<HelpTab>& members) {
  members.Base<Tab>()
      .Property("Folders",
                [](const HelpTab& self) {
                  // Folders count as the same when their entries do, even if their children
                  // differ. A reused row could therefore keep old articles, which the _remade flag
                  // prevents.
                  return Collection::Of(
                      self._folders, [](const HelpFolder& a, const HelpFolder& b) { return Same(a.Entry, b.Entry); });
                })
      .Property("IsEmpty", [](const HelpTab& self) { return self._folders.empty(); })
      .Action("SetupFolder", &HelpTab::SetupFolder);
}

void HelpTab::ActivateCore(const std::any&) {
  // Coming back to the tab stops here, so the folders and their open or closed state stay.
  if (!HistoryMovingForward() && !IsFirstTimeOpened()) return;
  // Without game data the list is empty, and IsEmpty reads true.
  _folders = Game::HasData() ? HelpFolder::SortByFolders(Game::Data().GetHelpList()) : std::vector<HelpFolder>{};
  // Set only around RebindAll: the SetupFolder calls made during it initialise every row they get,
  // reused ones included.
  _remade = true;
  RebindAll();
  _remade = false;
}

void HelpTab::SetupFolder(CollectionRow row) {
  // A reused row outside a fresh reading is left alone; Init would close a folder that the player
  // had opened.
  if (!row.isNew && !_remade) return;
  const auto& folder = std::any_cast<const HelpFolder&>(row.element);
  RowView<HelpFolderItem>(row)->Init(folder.Entry, folder.Childs);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HelpFolderItem)
ORBISK_REGISTER_COMPONENT(orbisk::HelpItem)
ORBISK_REGISTER_COMPONENT(orbisk::HelpTab)
