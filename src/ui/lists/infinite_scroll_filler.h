// InfiniteScrollFiller: a content filler made of three functions, for screens that feed a list without
// implementing the interface themselves.
#pragma once

#include <functional>
#include <utility>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class InfiniteScroll;

class InfiniteScrollFiller : public engine::Component, public IContentFiller {
 public:
  using GetListItemFn =
      std::function<engine::Handle<engine::SceneObject>(int, int, const engine::Handle<engine::SceneObject>&)>;

  static void Describe(engine::Members<InfiniteScrollFiller>& members);

  InfiniteScrollFiller() = default;
  // A copy has the list it serves and none of the functions, which belong to the screen that set them.
  InfiniteScrollFiller(const InfiniteScrollFiller& other) : Component(other), _infiniteScroll(other._infiniteScroll) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;

  const engine::Handle<InfiniteScroll>& InfiniteScroll() const noexcept { return _infiniteScroll; }
  void Init(GetListItemFn getListItem, std::function<int()> getItemCount, std::function<int(int)> getItemType) {
    _getListItem = std::move(getListItem);
    _getItemCount = std::move(getItemCount);
    _getItemType = std::move(getItemType);
  }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override;
  int GetItemType(int index) override;

 private:
  GetListItemFn _getListItem;
  std::function<int()> _getItemCount;
  std::function<int(int)> _getItemType;
};

}  // namespace orbisk
