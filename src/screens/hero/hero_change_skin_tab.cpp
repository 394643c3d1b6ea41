/*
 * Shows a wrapping row of hero looks, two to a class, and sends the chosen one to the server.
 * Activation reads the hero's current look and the card count, loads the avatars, then places the
 * row. From there a choice made on an item, the arrows and a drag all end in ScrollToIndex, which
 * holds the list position, while _selectedIndex holds the look to save. Arrows and drags move only
 * the position; the selection changes through LoadBigSkin. Saving goes through ApplySkin, either
 * straight away or as the buy-card popup's callback.
 */
#include "screens/hero/hero_change_skin_tab.h"

#include <algorithm>
#include <cmath>

#include "engine/input/pointer_event.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "net/action_service_client.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/skin_class_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = HeroChangeSkinTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_bigSkinImage", &Self::_bigSkinImage)
      .Field("_scrollItems", &Self::_scrollItems)
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Property("ScrollIsBusy", &Self::ScrollIsBusy)
      .Property("CardCountText", &Self::CardCountText)
      .Property("ScrollTemplateCount", &Self::ScrollTemplateCount)
      .ForCode()
      .Property("ScrolItemRect", &Self::ScrolItemRect)
      .ForCode()
      .Property("BigSkin", &Self::BigSkin)
      .Action("OnSaveButtonClick", &Self::OnSaveButtonClick)
      .Action("MoveLeft", &Self::MoveLeft)
      .Action("MoveRight", &Self::MoveRight);
}

std::int32_t Self::ClassOfListIndex(std::int32_t index) {
  const auto count = static_cast<std::int32_t>(EnumEntries<HeroKind>().size() / 2);
  // The second modulo handles negative indices, for which C++ gives a remainder of zero or less:
  // with six classes -1 stays -1, then becomes 5, and 13 becomes 1.
  return ((index % count) + count) % count;
}

std::string Self::CardCountText() const { return _cardItem ? std::to_string(_cardItem->Count) : "0"; }

IconPreloader::Sprite Self::BigSkin() const {
  return WidgetServices::Icons().LoadHeroSkin(static_cast<HeroKind>(_selectedIndex));
}

Rect Self::ScrolItemRect() const { return _scrollItems ? _scrollItems->Transform().LocalRect() : Rect{}; }

void Self::ActivateCore(const std::any&) {
  _avatarsCount = static_cast<std::int32_t>(EnumEntries<HeroKind>().size());
  auto& state = State();
  state.Inventory().OnListenInventoryChanged(
      Activation(), [this](const Ref<InventoryItems>& items) { OnInventoryChanged_UpdateState(items); });
  InitCard();
  const auto& hero = state.Hero().HeroInfo();
  _oldSkinIndex = hero && hero->SkinInfo ? hero->SkinInfo->Skin : 0;
  PopulateAvatars();
  // The cancel flag serves a single showing: it is read here and cleared on the next line, so a
  // later opening starts from the hero's real look again.
  const std::uint32_t shown = _onPopUpCancel ? _selectedIndex : _oldSkinIndex;
  _onPopUpCancel = false;
  const std::int32_t group = TemplateIndex(shown);
  if (_infiniteScroll) {
    _infiniteScroll->Initialize();
    _infiniteScroll->ListenInfiniteScrollInitialized(Activation(), [this, group] { SetupStartScrollPosition(group); });
    _infiniteScroll->ListenDrag(
        Activation(), [this](const engine::PointerEvent& event) { OnStartDrag(event.position.x); },
        [this](const engine::PointerEvent& event) { OnEndDrag(event.position.x); });
  }
  LoadBigSkin(shown, group);
  // Does nothing while the list is uninitialized; the listener registered above then places the
  // row once the list is ready.
  SetupStartScrollPosition(group);
  MakeBindReadyAndRebindAll();
}

void Self::OnInventoryChanged_UpdateState(const Ref<InventoryItems>& items) {
  if (!items) return;
  for (const auto& item : items->Items) {
    const auto kind = item ? ItemId(item->Itemid).Kind() : ItemKind::Unknown;
    if (kind == ItemKind::Gold || kind == ItemKind::CardChangeHero) {
      InitCard();
      return;
    }
  }
}

void Self::PopulateAvatars() {
  _avatars.clear();
  const auto& icons = WidgetServices::Icons();
  // Steps by two, so entry n holds looks 2n and 2n+1: class 1 has looks 2 and 3. This relies on an
  // even _avatarsCount, set before the call.
  for (std::int32_t skin = 0; skin < _avatarsCount; skin += 2)
    _avatars.push_back(
        {icons.LoadHeroAvatar(static_cast<HeroKind>(skin)), icons.LoadHeroAvatar(static_cast<HeroKind>(skin + 1))});
}

void Self::InitCard() {
  _cardItem = State().Inventory().GetEx(EnumName(ItemKind::CardChangeHero));
  RaisePropertyChanged("CardCountText");
}

void Self::LoadBigSkin(std::uint32_t selectedIconIndex, std::int32_t groupIndex) {
  UpdateContent(selectedIconIndex);
  ScrollToIndex(groupIndex);
  RaisePropertyChanged("BigSkin");
}

void Self::UpdateContent(std::uint32_t index) {
  _selectedIndex = index;
  if (!_infiniteScroll) return;
  // Only items on view are told of the new selection; GetListItem tells the others when they
  // scroll in.
  for (const auto& shown : _infiniteScroll->VisibleObjs()) {
    if (!shown.obj) continue;
    if (auto item = shown.obj->GetComponent<SkinClassItem>()) item->UpdateState(_selectedIndex);
  }
}

void Self::ScrollToIndex(std::int32_t index) {
  // Stored before the early return, so that the arrows count from the right class even if the list
  // was not ready. The index is not wrapped: it may run below zero or past the last class.
  _currentScrollElement = index;
  if (!_infiniteScroll || !_infiniteScroll->Initialized()) return;
  SetScrollBusy(true);
  // The handle lets the callback arrive after the tab is gone without touching it; the busy flag
  // is cleared only there or at the end of a drag.
  _infiniteScroll->ScrollToListItem(index, ListAnchor::Middle, 0, 10000, [self = engine::HandleOf(*this)] {
    if (self) self->SetScrollBusy(false);
  });
}

void Self::SetupStartScrollPosition(std::int32_t startIndex) {
  if (!_infiniteScroll || !_infiniteScroll->Initialized()) return;
  const float width = ScrolItemRect().width;
  // Offsets the item so that its middle meets the viewport's: a viewport of 1000 with an item of
  // 200 gives 500 - 100 = 400.
  _infiniteScroll->RefreshContent(startIndex, _infiniteScroll->ViewportSize() * 0.5f - width * 0.5f);
  ScrollToIndex(startIndex);
}

void Self::SetScrollBusy(bool value) {
  _scrollIsBusy = value;
  RaisePropertyChanged("ScrollIsBusy");
}

void Self::MoveContentPane(std::int32_t step) { ScrollToIndex(_currentScrollElement + step); }

void Self::OnStartDrag(float pointerX) {
  _startPosition = pointerX;
  SetScrollBusy(true);
}

std::int32_t Self::SnapTarget(float dx, std::int32_t mid, float centre, float half) {
  // With a half of 500, a drag to the right that leaves the middle item's centre at 620 picks the
  // one before it, and at 450 keeps it; a drag to the left mirrors this.
  if (dx > 0) return centre > half ? mid - 1 : mid;
  return centre < half ? mid + 1 : mid;
}

void Self::OnEndDrag(float pointerX) {
  SetScrollBusy(false);
  const float dx = pointerX - _startPosition;
  if (dx == 0 || !_infiniteScroll) return;
  const auto visible = _infiniteScroll->GetVisibleIndexList();
  if (visible.empty()) return;
  const auto [smallest, largest] = std::ranges::minmax(visible);
  // Uses floor and not a plain cast, since indices may be negative: -2 to 1 gives -0.5 and so -1,
  // where a cast would give 0.
  const auto mid = static_cast<std::int32_t>(std::floor((smallest + largest) * 0.5));
  float size = 0;
  const float position = _infiniteScroll->GetItemPosition(mid, size);
  if (std::isnan(position)) return;
  const float centre = position + size * 0.5f - _infiniteScroll->ViewportPosition();
  ScrollToIndex(SnapTarget(dx, mid, centre, _infiniteScroll->ViewportSize() * 0.5f));
}

void Self::Back() {
  if (GenericWindow* window = ParentWindow()) window->CloseSelf();
}

void Self::OnSaveButtonClick() {
  if (_selectedIndex == _oldSkinIndex) {
    Back();
    return;
  }
  if (!_cardItem || _cardItem->Count == 0) {
    // Raised before the popup opens, because cancelling it calls nothing back here. The callback
    // below captures the look by value, so it applies the one chosen at this click.
    _onPopUpCancel = true;
    WidgetServices::OpenPopup(PopupId::BuyCardPopup,
                              BuyCardData{.itemKind = ItemKind::CardChangeHero,
                                          .OnApplyAction =
                                              [self = engine::HandleOf(*this), skin = _selectedIndex] {
                                                if (self) self->ApplySkin(skin);
                                              },
                                          .BuyAndApply = true});
    return;
  }
  ApplySkin(_selectedIndex);
}

void Self::ApplySkin(std::uint32_t index) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<HeroSkinInfo>();
  request->Skin = index;
  rpc->ChangeHero(request)->Then(Existence(), [this, index](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      // The look is the hero's at once, before the server's push.
      if (const auto& hero = State().Hero().HeroInfo()) {
        if (!hero->SkinInfo) hero->SkinInfo = MakeRef<HeroSkinInfo>();
        hero->SkinInfo->Skin = index;
      }
      Back();
      return;
    }
    _onPopUpCancel = true;
    WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
  });
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>& view) {
  if (!_scrollItems) return view;
  engine::Handle<engine::SceneObject> row = view;
  if (!row)
    row =
        engine::SceneCloner::Clone(_scrollItems->Object(), _infiniteScroll ? _infiniteScroll->content : ObjectHandle());
  row->Transform().SetSizeDelta(_scrollItems->Transform().Size());
  if (auto item = row->GetComponent<SkinClassItem>()) {
    // The wrapped class picks the avatars while the raw index goes along to Init: index 7 of six
    // classes shows class 1.
    const auto group = ClassOfListIndex(index);
    item->Init(
        static_cast<std::uint32_t>(group),
        static_cast<std::size_t>(group) < _avatars.size() ? _avatars[group] : std::vector<IconPreloader::Sprite>{},
        [self = engine::HandleOf(*this)](std::uint32_t kind, int group) {
          if (self) self->LoadBigSkin(kind, group);
        },
        index);
    // A reused view may still show an older selection, as UpdateContent reaches only the items on
    // view.
    item->UpdateState(_selectedIndex);
  }
  row->SetActive(true);
  return row;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HeroChangeSkinTab)
