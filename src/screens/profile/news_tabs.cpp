/*
 * Shows the news list and its archive as expandable entries. The news tab fetches the entries,
 * sorts them and rebuilds its widgets only if the visible list changed; the archive tab fills
 * itself at each activation. Both use ANewsTab::Refill, which creates a NewsItem per entry and
 * passes it a callback that reports reading to the social manager. The read mark is kept in the
 * shared entry as well as in the widget.
 */
#include "screens/profile/news_tabs.h"

#include <algorithm>
#include <utility>

#include "core/string_ex.h"
#include "core/time_zone.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "state/player_state.h"
#include "state/social_manager.h"
#include "ui/links.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {}  // namespace

// Nulls go first, because the comparison dereferences both sides. The highest id leads, and
// entries with equal ids keep their order: ids 3, null, 7 become 7, 3.
std::vector<Ref<NewsEntry>> NewsOrder::Sorted(std::vector<Ref<NewsEntry>> entries) {
  std::erase(entries, nullptr);
  std::ranges::stable_sort(entries,
                           [](const Ref<NewsEntry>& a, const Ref<NewsEntry>& b) { return a->NewsId > b->NewsId; });
  return entries;
}

// Compares titles and read marks position by position, so a change to the text or picture alone
// does not count. Neither list may hold a null.
bool NewsOrder::SameShown(const std::vector<Ref<NewsEntry>>& a, const std::vector<Ref<NewsEntry>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i]->Title.Value() != b[i]->Title.Value() || a[i]->IsRead != b[i]->IsRead) return false;
  }
  return true;
}

// --- one entry ---

void NewsItem::Describe(engine::Members<NewsItem>& members) {
  members.Property("Time_dd_mm_yyyy", &NewsItem::Time_dd_mm_yyyy)
      .Property("Title", &NewsItem::Title)
      .Property("Description", &NewsItem::Description)
      .Property("IsDetailedViewOpened", &NewsItem::IsDetailedViewOpened)
      .Property("IsReaded", &NewsItem::IsReaded)
      .ForCode()
      .Property("IsShowDiscussButton", &NewsItem::IsShowDiscussButton)
      .Property("DiscussButtonTitle", &NewsItem::DiscussButtonTitle)
      .Property("NewsId", &NewsItem::NewsId)
      .ForCode()
      .Property("PictureUrl", &NewsItem::PictureUrl)
      .Property("HasPicture", &NewsItem::HasPicture)
      .Action("PictureFailed", &NewsItem::PictureFailed)
      .Action("OpenDetailInfo", &NewsItem::OpenDetailInfo)
      .Action("OnClickDiscuss", &NewsItem::OnClickDiscuss);
}

// Clears all display state, then binds. An unread entry is opened last, when _read is already set
// and can be told.
void NewsItem::Init(const Ref<NewsEntry>& entry, bool cached, std::function<void(const Ref<NewsEntry>&)> read) {
  _entry = entry;
  _read = std::move(read);
  _cached = cached;
  _pictureFailed = false;
  _isDetailedViewOpened = false;
  _isRead = entry && entry->IsRead;
  MakeBindReadyAndRebindAll();
  // Every unread announcement opens by itself, and so is read.
  if (_entry && !_isRead) OpenDetailInfo();
}

// The UTC time is shown as a date in the system's time zone, so around midnight the day can differ
// from the UTC one.
std::string NewsItem::Time_dd_mm_yyyy() const {
  return _entry ? DataFormatEx::ToDayMonthYearString(_entry->TimeUtcTicks, SystemTimeZone::Instance()) : std::string();
}

// An empty result means no picture: for a cached entry, after a failed load, or without an entry.
std::string NewsItem::PictureUrl() const {
  if (!_entry || _cached || _pictureFailed) return {};
  return std::string(StringEx::Trim(std::string_view(_entry->ImageUri.Value())));
}

void NewsItem::PictureFailed() {
  _pictureFailed = true;
  RebindAll();
}

// Toggles the details. Reading is reported at the first opening only; closing and opening again
// finds _isRead set and just rebinds.
void NewsItem::OpenDetailInfo() {
  _isDetailedViewOpened = !_isDetailedViewOpened;
  if (_entry && _isDetailedViewOpened && !_isRead) {
    _isRead = true;
    _entry->IsRead = true;
    if (_read) _read(_entry);
  }
  RebindAll();
}

void NewsItem::OnClickDiscuss() {
  if (!_entry) return;
  Links::Open(StringEx::Trim(std::string_view(_entry->ButtonUri)));
}

// --- the tabs ---

void ANewsTab::Describe(engine::Members<ANewsTab>& members) {
  members.Base<Tab>()
      .Field("_container", &ANewsTab::_container)
      .Field("_itemTemplate", &ANewsTab::_itemTemplate)
      .Property("IsLoading", &ANewsTab::IsLoading)
      .Property("IsEmpty", &ANewsTab::IsEmpty);
}

// The previous list serves only to tell which entries were shown before; those are marked cached
// and so give no picture address.
void ANewsTab::Refill(const std::vector<Ref<NewsEntry>>& entries, const std::vector<Ref<NewsEntry>>& previous) {
  if (!_container || !_itemTemplate) return;
  AnItemsPanel::ClearContainer(_container);
  AnItemsPanel::PinToTop(_container);
  for (const auto& entry : entries) {
    auto item = AnItemsPanel::SpawnWidget(_container, _itemTemplate, true);
    if (!item) continue;
    item->Object().SetName("News" + std::to_string(entry->NewsId));
    // The very record shown before, not one that merely reads the same.
    const bool cached = std::ranges::any_of(previous, [&](const Ref<NewsEntry>& shown) { return Same(shown, entry); });
    item->Init(entry, cached, [self = engine::HandleOf(*this)](const Ref<NewsEntry>& read) {
      if (self) self->State().SocialManager().ReadNewsEntry(read);
    });
  }
}

void NewsTab::Describe(engine::Members<NewsTab>& members) {
  members.Base<ANewsTab>().Action("OpenArchive", &NewsTab::OpenArchive);
}

void NewsTab::ActivateCore(const std::any&) {
  // The loading state appears only when there is nothing to show yet; a list from an earlier
  // activation stays visible during the update.
  _loading = _allNews.empty();
  MakeBindReadyAndRebindAll();
  SocialManager& social = State().SocialManager();
  if (auto task = social.UpdateNews()) {
    task->Then(Activation(), [this](bool) {
      _loading = false;
      auto sorted = NewsOrder::Sorted(State().SocialManager().GetAllNews());
      if (!NewsOrder::SameShown(sorted, _allNews)) {
        // Must come before the move below, since it still compares against the old list.
        Refill(sorted, _allNews);
        _allNews = std::move(sorted);
      }
      // Needed even when the list is the same, because _loading has changed.
      RebindAll();
    });
  }
}

void NewsTab::OpenArchive() { WidgetServices::OpenTab(WindowId::ArchiveNews, 0, {}); }

void NewsArchiveTab::Describe(engine::Members<NewsArchiveTab>& members) { members.Base<ANewsTab>(); }

void NewsArchiveTab::ActivateCore(const std::any&) {
  _loading = true;
  MakeBindReadyAndRebindAll();
  if (auto task = State().SocialManager().GetArchivedNews()) {
    task->Then(Activation(), [this](const std::vector<Ref<NewsEntry>>& entries) {
      _loading = false;
      // The archive keeps the order it was delivered in. Nulls are removed before the loop and
      // Refill dereference the entries.
      _allNews = entries;
      std::erase(_allNews, nullptr);
      // The archive is read already, and shows no pictures.
      for (const auto& entry : _allNews) entry->IsRead = true;
      // Passing the list as its own predecessor makes every entry cached, which suppresses the
      // pictures. With the read marks set above, Init opens none of them and reports nothing.
      Refill(_allNews, _allNews);
      RebindAll();
    });
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::NewsItem)
ORBISK_REGISTER_COMPONENT(orbisk::NewsTab)
ORBISK_REGISTER_COMPONENT(orbisk::NewsArchiveTab)
