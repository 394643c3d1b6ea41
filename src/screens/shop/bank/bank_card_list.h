// BankCardList: what the bank's two list tabs share. They own one card object per listed offer (made from the
// tab's card template, destroyed at the next fill) and hand them to their recycling list; they mark the indices of
// cards whose contents are to be toggled the next time the list asks for them; and they snap the list to whole cards
// when a drag ends.
//
// A marked card, asked for by the list, toggles its contents, which runs its RefreshContent callback again: that
// second call only takes the mark off, since the list is refilling already.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace orbisk {

class BankOfferCard;
class InfiniteScroll;

class BankCardList {
 public:
  // The marks exist from the tab's first activation until it closes; without them the next activation fills anew.
  bool HasMarks() const noexcept { return _currentIndexList.has_value(); }
  void CreateMarks() { _currentIndexList.emplace(); }
  void ClearMarks() { _currentIndexList.reset(); }
  bool IsMarked(int index) const;

  // Destroys every card (those already destroyed are skipped) and forgets them.
  void DestroyCards();
  // A new card from the template, inactive, under `parent`; null without a template.
  engine::Handle<engine::SceneObject> AddCard(const engine::Handle<engine::SceneObject>& cardTemplate,
                                              const engine::Handle<engine::SceneObject>& parent);
  std::size_t Count() const noexcept { return _offersObjects.size(); }
  const std::vector<engine::Handle<engine::SceneObject>>& Cards() const noexcept { return _offersObjects; }

  // The card at `index` for the list, toggled first when marked, sized for its contents; null out of range.
  engine::Handle<engine::SceneObject> GetListItem(int index);
  // The card's contents control: toggles the mark of `index` and refreshes the list.
  void RefreshContent(int index, InfiniteScroll* list);

  void OnStartDrag(float pointerY) { _startPosition = _stopPosition = pointerY; }
  void OnDrag(float pointerY) { _stopPosition = pointerY; }
  void OnEndDrag(float pointerY, InfiniteScroll& list) const;
  // The card the list snaps to after a drag of `delta` (pointer's vertical movement, upward positive); none for no
  // snap. `itemCount` bounds it: a snap past the last card goes to the last card.
  struct View {
    int first = 0, last = 0, itemCount = 0;
    float viewportHeight = 0, viewportPosition = 0;
    float firstPosition = 0, firstSize = 0, lastPosition = 0;
  };
  static std::optional<int> SnapTarget(float delta, const View& view);

 private:
  std::optional<std::vector<int>> _currentIndexList;
  std::vector<engine::Handle<engine::SceneObject>> _offersObjects;
  float _startPosition = 0, _stopPosition = 0;
  bool _filling = false;
};

}  // namespace orbisk
