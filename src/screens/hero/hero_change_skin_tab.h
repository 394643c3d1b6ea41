// HeroChangeSkinTab: the hero's look. The twelve looks stand as six classes of two in an endless row that centres
// one class at a time; the big picture shows the look chosen, and saving sends it, paid with a hero-change card.
// Without a card the buy-card popup offers one first; when it is cancelled (or the server refuses the change) the
// next showing keeps the look the player had chosen.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/rect.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/lists/content_filler.h"
#include "ui/tab.h"

namespace orbisk {

class InfiniteScroll;
class SkinClassItem;

class HeroChangeSkinTab : public Tab, public IContentFiller {
 public:
  static void Describe(engine::Members<HeroChangeSkinTab>& members);

  HeroChangeSkinTab() = default;
  HeroChangeSkinTab(const HeroChangeSkinTab& other)
      : Tab(other),
        _bigSkinImage(other._bigSkinImage),
        _scrollItems(other._scrollItems),
        _infiniteScroll(other._infiniteScroll) {}

  engine::Handle<engine::SceneObject> _bigSkinImage;
  engine::Handle<SkinClassItem> _scrollItems;
  engine::Handle<InfiniteScroll> _infiniteScroll;

  // The class of a look, and the class a list index shows (the row wraps around).
  static std::int32_t TemplateIndex(std::uint32_t index) { return static_cast<std::int32_t>(index / 2); }
  static std::int32_t ClassOfListIndex(std::int32_t index);

  bool ScrollIsBusy() const noexcept { return _scrollIsBusy; }
  std::string CardCountText() const;
  std::int32_t ScrollTemplateCount() const { return _avatarsCount / 2; }
  // The rectangle of one class's item, whose width centres the first class shown.
  Rect ScrolItemRect() const;
  std::uint32_t SelectedIndex() const noexcept { return _selectedIndex; }
  IconPreloader::Sprite BigSkin() const;

  void LoadBigSkin(std::uint32_t selectedIconIndex, std::int32_t groupIndex);
  void OnSaveButtonClick();
  void ApplySkin(std::uint32_t index);
  void MoveContentPane(std::int32_t step);
  void MoveLeft() { MoveContentPane(-1); }
  void MoveRight() { MoveContentPane(1); }
  // The list's drag, by the pointer's x position: once it ends, the row snaps to the class nearest the middle in the
  // drag's direction.
  void OnStartDrag(float pointerX);
  void OnEndDrag(float pointerX);
  // The class a drag that moved by `dx` snaps to, from the middle one of those visible and its centre's place in
  // the viewport (`centre` from the viewport's start, `half` the viewport's half).
  static std::int32_t SnapTarget(float dx, std::int32_t mid, float centre, float half);

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return _avatarsCount / 2; }
  int GetItemType(int) override { return 0; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void InitCard();
  // Per class, the avatars of its two looks, loaded once for every item of the row.
  void PopulateAvatars();
  void OnInventoryChanged_UpdateState(const Ref<InventoryItems>& items);
  void ScrollToIndex(std::int32_t index);
  void SetupStartScrollPosition(std::int32_t startIndex);
  void UpdateContent(std::uint32_t index);
  void SetScrollBusy(bool value);
  void Back();

  bool _scrollIsBusy = false;
  std::vector<std::vector<IconPreloader::Sprite>> _avatars;
  std::int32_t _avatarsCount = 0;
  Ref<InventoryItem> _cardItem;
  std::uint32_t _oldSkinIndex = 0;
  std::uint32_t _selectedIndex = 0;
  std::int32_t _currentScrollElement = 0;
  float _startPosition = 0;
  bool _onPopUpCancel = false;
};

}  // namespace orbisk
