// The news: the current announcements, newest first, and the archive of older ones. Each entry opens and closes in
// place; an unread one opens by itself when shown and tells the server once that it was read. An entry's picture is
// downloaded with a spinner while it comes, and its button opens its address through the system's opener.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/tab.h"

namespace orbisk {

class NewsItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<NewsItem>& members);

  // `cached`: the entry is the very record shown before, so its picture is not asked for again. `read` marks an
  // entry read where the tab keeps its news; it is called when an unread entry opens.
  void Init(const Ref<NewsEntry>& entry, bool cached, std::function<void(const Ref<NewsEntry>&)> read);

  std::string Time_dd_mm_yyyy() const;
  std::string Title() const { return _entry ? std::string(_entry->Title.Value()) : std::string(); }
  std::string Description() const { return _entry ? std::string(_entry->FullDescription.Value()) : std::string(); }
  bool IsDetailedViewOpened() const noexcept { return _isDetailedViewOpened; }
  bool IsReaded() const noexcept { return _isRead; }
  bool IsShowDiscussButton() const noexcept { return _entry && _entry->IsHaveButton; }
  std::string DiscussButtonTitle() const { return _entry ? _entry->ButtonText : std::string(); }
  std::int64_t NewsId() const noexcept { return _entry ? _entry->NewsId : -1; }
  // The picture's address while it is to be loaded; empty for an entry without one, shown before or whose picture
  // did not come.
  std::string PictureUrl() const;
  bool HasPicture() const { return !PictureUrl().empty(); }
  // The download brought no picture: the entry shows none, as one without a picture does.
  void PictureFailed();

  void OpenDetailInfo();
  void OnClickDiscuss();

 private:
  Ref<NewsEntry> _entry;
  std::function<void(const Ref<NewsEntry>&)> _read;
  bool _cached = false;
  bool _pictureFailed = false;
  bool _isDetailedViewOpened = false;
  bool _isRead = false;
};

// The shared body of the two news tabs: the entries last shown and the container they fill.
class ANewsTab : public Tab {
 public:
  static void Describe(engine::Members<ANewsTab>& members);

  engine::Handle<engine::SceneObject> _container;
  engine::Handle<NewsItem> _itemTemplate;

  bool IsLoading() const noexcept { return _loading; }
  bool IsEmpty() const noexcept { return !_loading && _allNews.empty(); }
  const std::vector<Ref<NewsEntry>>& AllNews() const noexcept { return _allNews; }

 protected:
  ANewsTab() = default;
  ANewsTab(const ANewsTab& other) : Tab(other), _container(other._container), _itemTemplate(other._itemTemplate) {}
  bool ReadsPlayerState() const override { return true; }
  // One item per entry; `previous` tells which records were shown before.
  void Refill(const std::vector<Ref<NewsEntry>>& entries, const std::vector<Ref<NewsEntry>>& previous);

  std::vector<Ref<NewsEntry>> _allNews;
  bool _loading = false;
};

class NewsTab : public ANewsTab {
 public:
  static void Describe(engine::Members<NewsTab>& members);
  NewsTab() = default;
  NewsTab(const NewsTab& other) = default;
  void OpenArchive();

 protected:
  void ActivateCore(const std::any& data) override;
};

class NewsArchiveTab : public ANewsTab {
 public:
  static void Describe(engine::Members<NewsArchiveTab>& members);
  NewsArchiveTab() = default;
  NewsArchiveTab(const NewsArchiveTab& other) = default;

 protected:
  void ActivateCore(const std::any& data) override;
};

namespace NewsOrder {
// Newest id first; equal ids keep their order.
std::vector<Ref<NewsEntry>> Sorted(std::vector<Ref<NewsEntry>> entries);
// Whether two lists show the same: the same length, and at each place the same title and read mark.
bool SameShown(const std::vector<Ref<NewsEntry>>& a, const std::vector<Ref<NewsEntry>>& b);
}  // namespace NewsOrder

}  // namespace orbisk
