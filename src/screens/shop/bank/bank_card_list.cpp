/*
 * Keeps the cards in a vector whose positions are the list's indices, and works on them from two
 * sides. A card's toggle request goes to RefreshContent, which marks the index and refreshes the
 * list; the list then calls GetListItem, which opens or folds the marked card and measures it.
 * Separately, the three drag methods record the pointer, and OnEndDrag turns its movement into a
 * scroll target through SnapTarget.
 */
#include "screens/shop/bank/bank_card_list.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/scene_cloner.h"
#include "screens/shop/bank/bank_offer_card.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk {

bool BankCardList::IsMarked(int index) const {
  return _currentIndexList && std::ranges::find(*_currentIndexList, index) != _currentIndexList->end();
}

void BankCardList::DestroyCards() {
  for (const auto& card : _offersObjects)
    if (card && !card->IsDestroyPending()) card->Destroy();
  _offersObjects.clear();
}

engine::Handle<engine::SceneObject> BankCardList::AddCard(const engine::Handle<engine::SceneObject>& cardTemplate,
                                                          const engine::Handle<engine::SceneObject>& parent) {
  if (!cardTemplate) return {};
  auto card = engine::SceneCloner::Clone(*cardTemplate, parent);
  // Stays inactive until GetListItem hands it out.
  card->SetActive(false);
  _offersObjects.push_back(card);
  return card;
}

engine::Handle<engine::SceneObject> BankCardList::GetListItem(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _offersObjects.size() || !_offersObjects[index]) return {};
  const auto& object = _offersObjects[index];
  auto card = object->GetComponent<BankOfferCard>();
  if (card) {
    if (IsMarked(index)) {
      // Without the flag, the callback run by OpenLootList would refresh the list from within the
      // request that it is still serving.
      _filling = true;
      card->OpenLootList();
      _filling = false;
    }
    // Shown (as the list shows it next) and across the list's width, so that the card measures its lines there.
    object->SetActive(true);
    auto& rect = object->Transform();
    rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
    // With the anchors at 0 and 1, a width delta of 0 means the parent's full width.
    rect.SetSizeDelta({0, rect.SizeDelta().y});
    rect.SetSizeDelta({0, card->CardHeight()});
  }
  return object;
}

void BankCardList::RefreshContent(int index, InfiniteScroll* list) {
  if (!_currentIndexList) return;
  const auto at = std::ranges::find(*_currentIndexList, index);
  if (at != _currentIndexList->end()) {
    // A second request before the list asks for the card cancels the first: the marks {2} become
    // {} and the card stays as it was.
    _currentIndexList->erase(at);
  } else {
    _currentIndexList->push_back(index);
  }
  if (!_filling && list) list->RefreshContent();
}

std::optional<int> BankCardList::SnapTarget(float delta, const View& view) {
  if (delta > 0) {
    // Needs two visible cards and more than a fifth of the viewport showing the last. For a
    // viewport of 1000 at position 300, a last card at 1050 shows 250, above 200, and is the
    // target; at 1150 it shows 150 and nothing snaps.
    if (view.first != view.last &&
        view.viewportPosition + view.viewportHeight - view.lastPosition > view.viewportHeight / 5)
      return view.last;
    return std::nullopt;
  }
  if (delta < 0) {
    const float shown = view.firstPosition + view.firstSize - view.viewportPosition;
    const int next = std::min(view.first + 1, view.itemCount - 1);
    if (shown >= view.viewportHeight) return next;
    // A first card of size 400 stays the target while more than 50 of it shows: 60 keeps it, 40
    // moves on to the next.
    if (shown > view.firstSize * 0.125f) return view.first;
    return next;
  }
  return std::nullopt;
}

void BankCardList::OnEndDrag(float pointerY, InfiniteScroll& list) const {
  float delta = pointerY - _startPosition;
  // A release level with the start falls back to the last drag position: start 100, last drag 40
  // and release at 100.2 give -60 instead of 0.2.
  if (std::abs(delta) < 0.5f) delta = _stopPosition - _startPosition;
  const auto visible = list.GetVisibleIndexList();
  // Has to precede the dereferences below, since min_element of an empty range returns its end.
  if (visible.empty()) return;
  View view;
  view.first = *std::ranges::min_element(visible);
  view.last = *std::ranges::max_element(visible);
  view.itemCount = list.ItemCount();
  view.viewportHeight = list.ViewportSize();
  view.viewportPosition = list.ViewportPosition();
  float size = 0;
  view.lastPosition = list.GetItemPosition(view.last, size);
  view.firstPosition = list.GetItemPosition(view.first, view.firstSize);
  const auto target = SnapTarget(delta, view);
  if (target && *target >= 0) list.ScrollToListItem(*target, ListAnchor::Beginning, 0, 500);
}

}  // namespace orbisk
