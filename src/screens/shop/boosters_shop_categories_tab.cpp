/*
 * Builds the list of boost kinds from the shop's articles and the running boosters, and draws each
 * kind as a row that can unfold into cards. The tab owns the order, the one opened kind and the
 * saved scroll place; a row holds only what Init last gave it. Clicks and uses travel from a row
 * back to the tab through two callbacks. The tab then changes its state and refreshes the list,
 * which calls GetListItem and so Init again. FillBoosters rebuilds the order, while a plain
 * RefreshContent redraws the rows in the order they have.
 */
#include "screens/shop/boosters_shop_categories_tab.h"

#include <algorithm>

#include "core/enum_names.h"
#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_id.h"
#include "screens/shop/booster_purchase.h"
#include "state/client_boosters_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Item = BoostersShopCategoriesItem;
using Self = BoostersShopCategoriesTab;

// The gap the cards' container keeps below its last card.
constexpr float kCardsPadding = 12;
// What an opened row holds beside its cards: the row's head and the space around the cards.
constexpr float kOpenedRowExtra = 280;

// Turns the storage's exception for an unknown id into null, which the callers below test for.
Ref<BoosterDescriptor> BoosterOf(std::string_view id) {
  try {
    return Game::Data().GetBooster(std::string(id));
  } catch (const KeyNotFoundError&) {
    return nullptr;
  }
}

// Gives no kind for an article that is not a booster, is unknown to the game data or has no value;
// FillBoosters passes over such articles.
std::optional<BoostKind> KindOfArticle(const ShopItemDescriptor& article) {
  if (ItemId(article.Id).Kind() != ItemKind::Booster) return std::nullopt;
  const auto booster = BoosterOf(article.Id.Value());
  if (!booster || !booster->Value) return std::nullopt;
  return booster->Value->Kind;
}

}  // namespace

// ---- A category's row.

void Item::Describe(engine::Members<Item>& members) {
  members.Field("_itemsContainer", &Item::_itemsContainer)
      .Field("_boostItemTemplate", &Item::_boostItemTemplate)
      .Property("CategoryIsOpened", &Item::CategoryIsOpened)
      .ForCode()
      .Property("IsDetailInfoOpen", &Item::IsDetailInfoOpen)
      .Property("IsHaveItems", &Item::IsHaveItems)
      .Property("CanOpen", &Item::CanOpen)
      .Action("OpenCategory", &Item::OpenCategory)
      .Property("CategoryIcon", &Item::CategoryIcon)
      .Property("CatgoryBackground", &Item::CatgoryBackground)
      .Property("CategoryName", &Item::CategoryName)
      .Property("CategoryDesc", &Item::CategoryDesc)
      .Property("HaveActiveBoost", &Item::HaveActiveBoost)
      .Property("NoActiveBoost", &Item::NoActiveBoost)
      .Property("ActiveBoostIcon", &Item::ActiveBoostIcon)
      .Property("ActiveBoostDesc", &Item::ActiveBoostDesc)
      .ForCode()
      .Property("TimerProgress", &Item::TimerProgress)
      .Property("TimerText", &Item::TimerText)
      .Property("ShowBoostCount", &Item::ShowBoostCount)
      .Property("BoostCount", &Item::BoostCount);
}

std::vector<Ref<ShopItemDescriptor>> Item::BoostersOf(BoostKind kind, const PlayerState& state) {
  std::vector<Ref<ShopItemDescriptor>> boosters;
  for (const auto& article : Game::Data().GetAllShopItems()) {
    if (!article) continue;
    const auto& id = article->Id.Value();
    // A disabled article stays listed while at least one is held, so an owned booster can still be
    // used after its sale ends. These tests come before the descriptor lookup, which is then made
    // only for booster ids.
    if (!id.starts_with("Booster") || (!article->IsEnabled && state.Inventory().Get(id) == 0)) continue;
    const auto booster = BoosterOf(id);
    if (booster && booster->Value && booster->Value->Kind == kind) boosters.push_back(article);
  }
  return boosters;
}

// Runs for new and reused rows alike, so it replaces everything the row showed before. The timer
// becomes null when no booster runs or the running one has no timer id.
void Item::Init(std::int32_t itemIndex, BoostKind item, bool isOpened, Action openCategoryAction,
                Action applyBoostAction) {
  _itemIndex = itemIndex;
  _boostKind = item;
  _openCategoryAction = std::move(openCategoryAction);
  _applyBoostAction = std::move(applyBoostAction);
  _count = State().Inventory().GetBoostsCountByKind(item);
  _activeBooster = State().Boosters().GetActiveBooster(item);
  _timerInfo =
      _activeBooster && _activeBooster->TimerId ? Game::Timers().GetTimerInfo(*_activeBooster->TimerId) : nullptr;
  _categoryIsOpened = isOpened;
  // FillCards reads the kind and the opened flag, so both must be set by now. It also sets the
  // container's height, which GetItemSize needs right after Init.
  FillCards();
  _isHaveItems = !BoostersOf(item, State()).empty();
  MakeBindReadyAndRebindAll();
}

void Item::SetCategoryIsOpened(bool opened) {
  _categoryIsOpened = opened;
  FillCards();
  RebindAll();
}

void Item::OpenCategory() {
  if (!_isHaveItems) return;
  // The row flips itself first and then tells the tab, whose refresh passes the same state back
  // through Init.
  SetCategoryIsOpened(!_categoryIsOpened);
  if (_openCategoryAction) _openCategoryAction(_itemIndex, _boostKind);
}

// The length the list gives the row, valid once FillCards has sized the container. With two cards
// the container is 318 * 2 + 12 = 648 high and the row 648 + 280 = 928; a closed row is 300.
float Item::GetItemSize() const {
  if (!_categoryIsOpened || !_itemsContainer) return kCollapsedHeight;
  return _itemsContainer->Transform().SizeDelta().y + kOpenedRowExtra;
}

void Item::FillCards() {
  if (!_itemsContainer) return;
  // Cards of the row's former kind or state go first, since a reused row would otherwise collect
  // them.
  AnItemsPanel::ClearContainer(_itemsContainer);
  if (!_categoryIsOpened) {
    _itemsContainer->SetActive(false);
    return;
  }
  _itemsContainer->SetActive(true);
  const auto boosters = BoostersOf(_boostKind, State());
  for (const auto& article : boosters) {
    if (!_boostItemTemplate) break;
    auto view = engine::SceneCloner::Clone(_boostItemTemplate->Object(), _itemsContainer);
    auto card = view->GetComponent<GenericItemWidget>();
    if (!card) continue;
    SetUpCard(*card, article);
    view->SetActive(true);
  }
  auto& rect = _itemsContainer->Transform();
  // The height is worked out from the number of boosters rather than read from a layout, so it is
  // known at once: three give 318 * 3 + 12 = 966.
  rect.SetSizeDelta({rect.SizeDelta().x, kCardHeight * static_cast<float>(boosters.size()) + kCardsPadding});
}

void Item::SetUpCard(GenericItemWidget& card, const Ref<ShopItemDescriptor>& article) {
  card.SetAutoApply(true);
  // These two callbacks are cleared, which leaves the card with the buy-and-apply and apply
  // actions set below.
  card.onApplyCallback = nullptr;
  card.buyAction = nullptr;
  // The actions hold a handle instead of `this`, because the row may be gone when they run. It is
  // tested again in the inner callback, since the replacement question can be answered later.
  const auto self = engine::HandleOf(*this);
  card.buyAndApplyAction = [self, article](const ItemId&) {
    if (!self) return;
    BoosterPurchase::BuyAndApplyBooster(self->Existence(), article, [self] {
      if (self && self->_applyBoostAction) self->_applyBoostAction(self->_itemIndex, self->_boostKind);
    });
  };
  card.applyAction = [self, article](const ItemId&) {
    if (!self) return;
    BoosterPurchase::ApplyBooster(self->Existence(), std::string(ItemId(article->Id).CroppedId()), [self] {
      if (self && self->_applyBoostAction) self->_applyBoostAction(self->_itemIndex, self->_boostKind);
    });
  };
  card.InitBooster(*article);
  card.MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite Item::CategoryIcon() const { return WidgetServices::Icons().LoadIcon(_boostKind); }

IconPreloader::Sprite Item::CatgoryBackground() const { return WidgetServices::Icons().LoadBackground(_boostKind); }

// Tries the kind's own category text first: a kind named X looks for X_CategoryName, then falls
// back to X_Name.
std::string Item::CategoryName() const {
  const std::string kind(EnumName(_boostKind));
  if (auto text = LocalizationTerms::TryGet(kind + "_CategoryName")) return *text;
  return LocalizationTerms::Get(kind + "_Name");
}

// While a booster of the kind runs, its own description stands in for the category's.
std::string Item::CategoryDesc() const {
  if (_activeBooster && !_activeBooster->BoosterId.empty())
    return ItemIdEx::GetLocalizedDescription(Game::Data(), ItemId(_activeBooster->BoosterId));
  return LocalizationTerms::Get(std::string(EnumName(_boostKind)) + "_CategoryDesc");
}

IconPreloader::Sprite Item::ActiveBoostIcon() const {
  if (!_activeBooster || _activeBooster->BoosterId.empty()) return nullptr;
  return WidgetServices::Icons().LoadIcon(ItemId(_activeBooster->BoosterId), false);
}

// Empty when nothing runs or the running booster's id is unknown to the game data.
std::string Item::ActiveBoostDesc() const {
  if (!_activeBooster || _activeBooster->BoosterId.empty()) return {};
  const auto booster = BoosterOf(_activeBooster->BoosterId.Value());
  return booster ? BoosterDescriptorEx::GetLocalizedDescription(*booster) : std::string();
}

float Item::TimerProgress() const {
  return _timerInfo ? static_cast<float>(TimerInfoEx::Progress(*_timerInfo, Game::TimeSource())) : 0.0f;
}

// A row without a timer reads "0", to match the zero that TimerProgress gives.
std::string Item::TimerText() const {
  if (!_timerInfo) return "0";
  return DataFormatEx::ToTimeString(TimerInfoEx::SecondsToFinish(*_timerInfo, Game::TimeSource().Now()), false);
}

std::string Item::BoostCount() const { return DataFormatEx::ToCommaString(_count); }

// ---- The tab.

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_categoryTemplate", &Self::_categoryTemplate)
      .Property("IsEmpty", &Self::IsEmpty);
}

void Self::Open() {
  // Both must be cleared before the window opens, because activation fills the list from them.
  _openedCategory = kNoCategory;
  _scrollData.reset();
  OpenWindow({});
}

// Running kinds are inserted at insertAt, which grows with each one, so they keep their order
// ahead of the idle kinds; repeats are skipped. Running kinds without an article go in at the same
// point, behind the other running ones and still before the idle ones. Articles A, B, A, C with C
// and D running give A, then A B, then C A B, and last C D A B.
std::vector<BoostKind> Self::OrderCategories(const std::vector<BoostKind>& articleKinds,
                                             const std::vector<BoostKind>& activeKinds) {
  std::vector<BoostKind> list;
  std::size_t insertAt = 0;
  auto listed = [&](BoostKind kind) { return std::ranges::find(list, kind) != list.end(); };
  auto active = [&](BoostKind kind) { return std::ranges::find(activeKinds, kind) != activeKinds.end(); };
  for (const BoostKind kind : articleKinds) {
    if (listed(kind)) continue;
    if (active(kind)) {
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(insertAt++), kind);
    } else {
      list.push_back(kind);
    }
  }
  for (const BoostKind kind : activeKinds) {
    if (!listed(kind)) list.insert(list.begin() + static_cast<std::ptrdiff_t>(insertAt++), kind);
  }
  return list;
}

void Self::FillBoosters() {
  std::optional<BoostKind> remembered;
  // The saved place is an index into the old order, so its kind is noted before _categories is
  // replaced. The range check covers a place saved for a longer list.
  if (_scrollData && _scrollData->scrolToIndex >= 0 &&
      static_cast<std::size_t>(_scrollData->scrolToIndex) < _categories.size())
    remembered = _categories[_scrollData->scrolToIndex];
  std::vector<BoostKind> articleKinds;
  for (const auto& article : Game::Data().GetAllShopItems()) {
    // Only enabled articles bring in a kind here, whereas an opened row also lists disabled
    // boosters that are held.
    if (!article || !article->IsEnabled) continue;
    if (const auto kind = KindOfArticle(*article)) articleKinds.push_back(*kind);
  }
  std::vector<BoostKind> activeKinds;
  // An entry may hold no booster; such a kind does not count as running.
  for (const auto& entry : State().Boosters().GetActiveBoosters().Entries())
    if (entry.second) activeKinds.push_back(entry.first);
  _categories = OrderCategories(articleKinds, activeKinds);
  if (_infiniteScroll) {
    if (_scrollData) {
      if (remembered) {
        const auto at = std::ranges::find(_categories, *remembered);
        // The index moves with the kind: if the row saved at 4 now stands at 1, the list scrolls
        // to 1. A kind no longer listed leaves the old index.
        if (at != _categories.end()) _scrollData->scrolToIndex = static_cast<int>(at - _categories.begin());
      }
      _infiniteScroll->RefreshContent(_scrollData->scrolToIndex, _scrollData->contentOffset);
      _scrollData.reset();
    } else {
      _infiniteScroll->RefreshContent(0);
    }
  }
  // The saved place serves one rebuild only, and is dropped even if there was no list to apply it
  // to.
  _scrollData.reset();
  RaisePropertyChanged("IsEmpty");
}

void Self::SaveScroll() {
  // A list that is not yet initialized has no position to give, so an earlier saved place is kept.
  if (_infiniteScroll && _infiniteScroll->Initialized()) _scrollData = _infiniteScroll->SaveScrollPosition();
}

void Self::ActivateCore(const std::any&) {
  // When the window is not reached by a forward step in the history, the rows listed before stay
  // as they are until a booster starts or ends.
  if (HistoryMovingForward()) FillBoosters();
  // The list fills before the window shows, where no row can be laid out: a row taken again from the list's pool keeps
  // the length it was guessed at (a shut kind's taller than its head, an opened kind's cards' guess). The list fills
  // again at the end of the first frame it is shown, measured.
  _refillShown = true;
  State().Boosters().SubscribeMarkerChanged(Activation(),
                                            [this](const Ref<ActiveBoosterCardData>&) { FillBoosters(); });
  // The rows read the counts held as they are drawn: the card used is spent by a change of the inventory that may come
  // after the booster's start.
  State().Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& changed) {
    if (!changed || !_infiniteScroll || !_infiniteScroll->Initialized()) return;
    // Changes that touch no booster leave the list alone, as the rows count nothing else.
    const bool boosters = std::ranges::any_of(changed->Items, [](const Ref<InventoryItem>& item) {
      return item && ItemId(item->Itemid).Kind() == ItemKind::Booster;
    });
    if (boosters) _infiniteScroll->RefreshContent();
  });
  MakeBindReadyAndRebindAll();
}

// The place saved here, or as a popup shows, waits in _scrollData for the next FillBoosters.
void Self::DeactivateCore() { SaveScroll(); }

void Self::PopupWillShown() { SaveScroll(); }

void Self::OnCategoryClick(std::int32_t itemIndex, BoostKind boostKind) {
  // One field holds the opened kind, so a click on another row replaces it and the refresh draws
  // the former row closed. A click on the opened kind only closes it, without scrolling.
  if (_openedCategory == static_cast<std::int32_t>(boostKind)) {
    _openedCategory = kNoCategory;
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
    return;
  }
  _openedCategory = static_cast<std::int32_t>(boostKind);
  StartRoutine(ScrollToCategory(itemIndex), Activation());
}

void Self::OnEndOfFrame() {
  // The flag stays set while the object is hidden and is spent on the first shown frame, so each
  // activation refills once.
  if (!_refillShown || !Object().ActiveInHierarchy()) return;
  _refillShown = false;
  if (_infiniteScroll && _infiniteScroll->Initialized()) _infiniteScroll->RefreshContent();
}

engine::Routine Self::ScrollToCategory(std::int32_t itemIndex) {
  // The refresh gives the rows their new lengths, and the scroll waits a frame so that it works
  // from them. The list is tested again after the wait, as it may be gone by then.
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  co_await engine::NextFrame{};
  if (_infiniteScroll) _infiniteScroll->ScrollToListItem(itemIndex, ListAnchor::Beginning, 0, 1000);
}

// Called before the request is sent, while the old order still stands. If a booster of the kind
// already runs, its row keeps its place among the running ones and the exact scroll position is
// kept. Otherwise the row is about to move up, so its index is saved with no offset, and
// FillBoosters turns that into the kind's new place.
void Self::OnApplyBoost(std::int32_t itemIndex, BoostKind boostKind) {
  SaveScroll();
  if (!State().Boosters().GetActiveBooster(boostKind)) _scrollData = ScrollPosition{itemIndex, 0};
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>& view) {
  // With no category for the index or no template, the list gets back the view it passed in, which
  // may be null.
  if (index < 0 || static_cast<std::size_t>(index) >= _categories.size() || !_categoryTemplate) return view;
  engine::Handle<engine::SceneObject> row = view;
  // A view from the list is reused, and a new row is cloned only when there is none.
  if (!row) row = engine::SceneCloner::Clone(_categoryTemplate->Object(), _infiniteScroll->content);
  auto item = row->GetComponent<Item>();
  if (!item) return row;
  const BoostKind kind = _categories[index];
  // The row's callbacks hold a handle to the tab and do nothing once the tab is gone.
  const auto self = engine::HandleOf(*this);
  item->Init(
      index, kind, _openedCategory == static_cast<std::int32_t>(kind),
      [self](std::int32_t at, BoostKind clicked) {
        if (self) self->OnCategoryClick(at, clicked);
      },
      [self](std::int32_t at, BoostKind applied) {
        if (self) self->OnApplyBoost(at, applied);
      });
  row->SetActive(true);
  auto& rect = row->Transform();
  // Anchored from side to side with a width delta of 0, the row is as wide as its parent. The
  // height must be read after Init, which fills and sizes the cards.
  rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
  rect.SetSizeDelta({0, item->GetItemSize()});
  return row;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BoostersShopCategoriesItem)
ORBISK_REGISTER_COMPONENT(orbisk::BoostersShopCategoriesTab)
