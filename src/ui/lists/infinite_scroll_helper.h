// InfiniteScrollHelper: sits on a list's content and asks the list to refill at its place on the next frame when
// the content's cross-axis size changes, so that views whose length depends on it (wrapped texts) are measured again.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "ui/lists/list_enums.h"

namespace orbisk {

class InfiniteScroll;

class InfiniteScrollHelper : public engine::Component {
 public:
  static void Describe(engine::Members<InfiniteScrollHelper>& members);

  InfiniteScrollHelper() = default;
  InfiniteScrollHelper(const InfiniteScrollHelper& other) : Component(other), scrollDirection(other.scrollDirection) {}

  ScrollDirection scrollDirection = ScrollDirection::Vertical;

  void Setup(InfiniteScroll& list);
  void SetScrollDirection(ScrollDirection direction);
  // The content's width for a vertical list, its height for a horizontal one.
  float GetSize() const;

 protected:
  void OnResized() override;

 private:
  engine::Handle<InfiniteScroll> _list;
  float _lastSize = 0;
};

}  // namespace orbisk
