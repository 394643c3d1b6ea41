/*
 * Lists shop cards for the value the tab is activated with and turns their buttons into purchases
 * or server requests. ActivateCore keeps that value, BuildList chooses the shop from its type, and
 * List fills the cards, which SetUpCard wires one by one. Subscribe has to run after the list is
 * built, because it picks listeners from the shop kind, timer and march found there. Inventory
 * changes then lead back to BuildList or to a plain rebind, while a finished timer or a march that
 * stops or turns closes the tab through Leave.
 */
#include "screens/shop/purchase_shop_items_tab.h"

#include <algorithm>

#include "core/enum_names.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/items/inventory_item_texts.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_id.h"
#include "screens/shop/booster_purchase.h"
#include "screens/shop/shop_filter.h"
#include "screens/shop/time_boost_order.h"
#include "services/analytics/analytics.h"
#include "state/client_boosters_manager.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_daily_quests_manager.h"
#include "state/client_forge_queue.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/client_research_manager.h"
#include "state/client_vip_status_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_boost_timer_widget.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = PurchaseShopItemsTab;
using Articles = std::vector<Ref<ShopItemDescriptor>>;

constexpr const char* kLandmarksCard = "CardIncreaseLandmarksLimit_12";

// Resources without a card yield nullopt, which BuildList turns into an ArgumentError.
std::optional<ItemKind> CardKindOf(ResourceType resource) {
  switch (resource) {
    case ResourceType::Food: return ItemKind::CardFood;
    case ResourceType::Stone: return ItemKind::CardStone;
    case ResourceType::Iron: return ItemKind::CardIron;
    case ResourceType::Wood: return ItemKind::CardWood;
    case ResourceType::Silver: return ItemKind::CardSilver;
    case ResourceType::Gold: return ItemKind::CardGold;
    default: return std::nullopt;
  }
}

// The last character of a knife's id, read as a digit; 0 when it is not one.
int KnifeRarity(std::string_view id) {
  // Only the final character counts, so an id ending in "3" gives 3 and one ending in "12" gives
  // 2. The empty test comes first because back() on an empty view is undefined.
  return !id.empty() && id.back() >= '0' && id.back() <= '9' ? id.back() - '0' : 0;
}

LocalTicks Now() { return Game::HasTimeSource() ? Game::TimeSource().Now() : LocalTicks(0); }

std::string Grouped(uint64_t number) { return DataFormatEx::ToCommaString(number); }

}  // namespace

// Members are published under string names. OnUpdate raises "TimerLeft" and "TimerProgress" with
// the same spelling, so a rename has to be made in both places or the countdown stops refreshing.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Field("_boostTimerWidget", &Self::_boostTimerWidget)
      .Field("_timerPanel", &Self::_timerPanel)
      .Property("_headerKeyResources", &Self::_headerKeyResources)
      .Property("_headerKeyTimeBoosts", &Self::_headerKeyTimeBoosts)
      .Property("_headerKeyXp", &Self::_headerKeyXp)
      .Property("_headerKeyEnergy", &Self::_headerKeyEnergy)
      .Property("_headerKeyVipPoints", &Self::_headerKeyVipPoints)
      .Property("_headerKeyVipTime", &Self::_headerKeyVipTime)
      .Property("_headerKeyGemCutter", &Self::_headerKeyGemCutter)
      .Property("ShopItemsKind", &Self::ShopItemsKind)
      .ForCode()
      .Property("ShowRequirementsPanel", &Self::ShowRequirementsPanel)
      .Property("ResourceRequirements", &Self::ResourceRequirements)
      .Action("SetupResourceRequirement", &Self::SetupResourceRequirement)
      .Property("IsXpShop", &Self::IsXpShop)
      .Property("IsEnergyShop", &Self::IsEnergyShop)
      .Property("IsVipShop", &Self::IsVipShop)
      .Property("XpCurrentLevel", &Self::XpCurrentLevel)
      .ForCode()
      .Property("XpNextLevel", &Self::XpNextLevel)
      .Property("XpPoints", &Self::XpPoints)
      .Property("XpProgress", &Self::XpProgress)
      .Property("EnergyPoints", &Self::EnergyPoints)
      .Property("EnergyProgress", &Self::EnergyProgress)
      .Property("IsInVipStatus", &Self::IsInVipStatus)
      .Property("VipCurrentLevel", &Self::VipCurrentLevel)
      .ForCode()
      .Property("VipNextLevel", &Self::VipNextLevel)
      .Property("VipPoints", &Self::VipPoints)
      .Property("VipPointsProgress", &Self::VipPointsProgress)
      .Action("VipStatusTimer", &Self::VipStatusTimer)
      .Action("GetFormattedVipPointsLeft", &Self::GetFormattedVipPointsLeft)
      .Property("HasTimer", &Self::HasTimer)
      .ForCode()
      .Property("TimerTitle", &Self::TimerTitle)
      .Property("TimerLeft", &Self::TimerLeft)
      .Property("TimerProgress", &Self::TimerProgress)
      .Property("IsEmpty", &Self::IsEmpty);
}

// Copies the widget references and title keys but no activation state: the timer, march,
// requirements and listed cards belong to one activation and are filled in by ActivateCore. A new
// configured field must be added here as well as in Describe, or copies lose it.
Self::PurchaseShopItemsTab(const PurchaseShopItemsTab& other)
    : AnItemsTab(other),
      _itemTemplate(other._itemTemplate),
      _boostTimerWidget(other._boostTimerWidget),
      _timerPanel(other._timerPanel),
      _headerKeyResources(other._headerKeyResources),
      _headerKeyTimeBoosts(other._headerKeyTimeBoosts),
      _headerKeyXp(other._headerKeyXp),
      _headerKeyEnergy(other._headerKeyEnergy),
      _headerKeyVipPoints(other._headerKeyVipPoints),
      _headerKeyVipTime(other._headerKeyVipTime),
      _headerKeyGemCutter(other._headerKeyGemCutter) {}

// ---- Activation and listing.

void Self::ActivateCore(const std::any& data) {
  if (auto* manager = ParentWindow() ? ParentWindow()->Manager() : nullptr) manager->SetHistoryData(data);
  // Binding stays closed while the state is reset and the list built, and opens again only after
  // Subscribe, so bound properties aren't refreshed from a half-filled tab.
  MakeBindUnready();
  // The same tab can be activated again, so whatever the last activation left behind is dropped
  // before BuildList looks at the new value.
  _lastMarchState.reset();
  _activateData = data;
  _timer.reset();
  _march = nullptr;
  _requirements.clear();
  _titled = false;
  if (const auto* gem = std::any_cast<GemExtractData>(&data)) {
    (void)gem;
    // The gem branch of BuildList doesn't set the kind itself, yet SetTitle and Subscribe depend
    // on it, so it is set here.
    _shopKind = ShopKind::GemCutter;
  }
  // The requirements are kept apart from the activation value because they feed the requirements
  // panel and shrink as items arrive.
  if (const auto* required = std::any_cast<MissingItems>(&data)) _requirements = *required;
  HangCardsFromTop();
  BuildList();
  Subscribe();
  MakeBindReadyAndRebindAll();
  ResetScrollPosition(true);
}

// The cards grow downwards from the top of the scrolled area.
void Self::HangCardsFromTop() {
  if (!_itemsContainer) return;
  auto& cards = _itemsContainer->Transform();
  // These anchors span the full width along the top edge, and a pivot height of 1 puts the
  // container's own top at position zero, so added height can only extend downwards.
  cards.SetAnchors({0, 1}, {1, 1});
  cards.SetPivot({0.5f, 1});
  cards.SetAnchoredPosition({0, 0});
}

// Chooses the listing by the exact type held in the activation value; any_cast does no
// conversions, so a caller must pass precisely one of the types tested here. It also runs again on
// inventory changes and therefore mustn't rely on being called only once per activation.
void Self::BuildList() {
  // Both extras start hidden on every build; the booster, timer and march listings switch on the
  // one they need.
  if (_boostTimerWidget) _boostTimerWidget->Object().SetActive(false);
  if (_timerPanel) _timerPanel->SetActive(false);
  if (!Game::HasData()) return;
  const auto& all = Game::Data().GetAllShopItems();
  const std::any& data = _activateData;
  if (const auto* timer = std::any_cast<TimerId>(&data)) {
    // The kind is set before listing because List sets the title, and the title depends on it.
    _shopKind = ShopKind::TimeBoosts;
    ListTimeBoosts(*timer);
  } else if (const auto* shop = std::any_cast<ShopKind>(&data)) {
    _shopKind = *shop;
    if (*shop == ShopKind::Landmarks) {
      // The landmark shop is a single article, or an empty list when the data lacks it.
      Ref<ShopItemDescriptor> article;
      List(CardKind::Landmark,
           Game::Data().TryGetShopItemById(kLandmarksCard, article) && article ? Articles{article} : Articles{});
    } else {
      List(CardKind::Ordinary, ArticlesOfShop(all, *shop));
    }
  } else if (const auto* resource = std::any_cast<ResourceType>(&data)) {
    _shopKind = ShopKind::Resources;
    const auto card = CardKindOf(*resource);
    if (!card) throw ArgumentError("The resource has no card kind", "rt");
    Articles articles;
    for (const auto& article : ArticlesOfShop(all, ShopKind::Resources)) {
      // Narrows the resource shop to one card kind: Food keeps only the articles whose id parses
      // to CardFood.
      if (ItemId(article->Id).Kind() == *card) articles.push_back(article);
    }
    List(CardKind::Ordinary, std::move(articles));
  } else if (std::any_cast<MissingItems>(&data)) {
    _shopKind = ShopKind::Resources;
    ListMissing();
  } else if (const auto* gem = std::any_cast<GemExtractData>(&data)) {
    ListGemKnives(*gem);
  } else if (const auto* category = std::any_cast<BoostKind>(&data)) {
    _shopKind = ShopKind::Boosts;
    ListBoosters(*category);
  } else if (const auto* march = std::any_cast<MarchId>(&data)) {
    _shopKind = ShopKind::TimeBoosts;
    // ListMarch and the march listeners read the id from this field, so it must be set before the
    // listing starts.
    _march = MakeRef<MarchId>(*march);
    ListMarch(true);
  } else {
    // An unknown type lists nothing; the log names the type, or "null" when no value was given.
    Log::Format(LogType::Error, "PurchaseShopItemsTab.ActivateCore - data is incorrect type: {0}",
                {data.has_value() ? std::string(data.type().name()) : std::string("null")}, this);
  }
}

// Every listing that has cards to show ends here. The title is set only by the first call of an
// activation, so later rebuilds leave it alone.
void Self::List(CardKind kind, Articles articles) {
  _listed = std::move(articles);
  if (!_titled) SetTitle();
  _titled = true;
  if (_itemTemplate) {
    RefillItems<GenericItemWidget, Ref<ShopItemDescriptor>>(
        _itemTemplate, _listed, [this, kind](GenericItemWidget& card, const Ref<ShopItemDescriptor>& article) {
          SetUpCard(card, kind, article);
        });
  }
  // Moved to the front after the refill so that the running booster stays above the cards. It must
  // already be active at this point, which is why ListBoosters shows it before calling List.
  if (_boostTimerWidget && _boostTimerWidget->Object().ActiveSelf()) _boostTimerWidget->Object().SetAsFirstSibling();
  RebindAll();
}

void Self::ListTimeBoosts(const TimerId& timer) {
  _timer = timer;
  if (_timerPanel) _timerPanel->SetActive(true);
  Articles candidates = ArticlesOfShop(Game::Data().GetAllShopItems(), ShopKind::TimeBoosts);
  const auto info = Game::Timers().GetTimerInfo(timer);
  // During the tutorial, or when the timer is no longer known, the cards keep their shop order and
  // no recommendation is worked out.
  if (State().TutorialInProgress() || !info) {
    List(CardKind::Time, std::move(candidates));
    return;
  }
  static constexpr TimerKind kNoAllowance[] = {TimerKind::TrainTimer, TimerKind::BeastsTrainTimer,
                                               TimerKind::DailyQuestTimer, TimerKind::HealTimer};
  // For the four kinds above the free-time boost is left out by passing 0; any other kind passes
  // the player's current value on to the ordering.
  const uint64_t allowance = std::ranges::find(kNoAllowance, info->TimerKind) != std::end(kNoAllowance)
                                 ? 0
                                 : State().BoostsBag().GetCurrentValue(BoostKind::FreeTimerValue);
  auto order = OrderTimeBoosts(std::move(candidates), TimerInfoEx::SecondsToFinish(*info, Now()), allowance);
  _iniTimerSecondsToFinish = order.secondsToFinish;
  List(CardKind::Time, std::move(order.cards));
  // The last card never carries the mark.
  std::vector<engine::Handle<GenericItemWidget>> cards;
  // The recommendation is an index into the ordered cards, so inactive children and children that
  // aren't cards are skipped to keep positions in step with that order.
  for (const auto& child : ItemsContainer()->Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto card = child->GetComponent<GenericItemWidget>()) cards.push_back(card);
  }
  for (size_t i = 0; i < cards.size(); ++i) {
    // Each card is told yes or no, so none keeps an older mark. Index 2 marks the third of four
    // cards but nothing among three. A negative index means no recommendation and is tested before
    // the cast, which would turn it into a huge number.
    cards[i]->SetRecommended(order.recommended >= 0 && static_cast<size_t>(order.recommended) == i &&
                             i + 1 < cards.size());
  }
}

// With lookUp set, a march that can't be found closes the tab. Without it, as after a purchase,
// the cards are listed again whether or not the march is still there.
void Self::ListMarch(bool lookUp) {
  auto& marches = State().MapManager().Context().UserMarches();
  const auto march = marches.GetMarchInfo(_march);
  if (lookUp && !march) {
    Leave();
    return;
  }
  // The timer panel works from _timer, so the march's own timer is copied there. Subscribe checks
  // _march as well, so this timer doesn't get the listener meant for plain timers.
  if (march && march->TimerInfo && march->TimerInfo->Id) {
    _timer = *march->TimerInfo->Id;
    if (_timerPanel) _timerPanel->SetActive(true);
  }
  Articles articles;
  for (const auto& article : Game::Data().GetAllShopItems()) {
    // March cards are recognised by the start of their id, not by a shop.
    if (article->Id.Value().starts_with("CardMarchSpeed")) articles.push_back(article);
  }
  List(CardKind::March, std::move(articles));
}

// Works out the shortfall afresh from the inventory each time, then looks for articles that can
// cover it.
void Self::ListMissing() {
  std::vector<ItemKind> wanted;
  // The missing gem fragment by its id without the level, when one is missing.
  std::string fragment;
  bool fragmentMissing = false;
  const auto& inventory = State().Inventory();
  for (const auto& required : _requirements) {
    // Needing 500 and owning 500 counts as covered; owning 499 does not.
    if (!required || inventory.Get(required->Itemid.Value()) >= required->Count) continue;
    const ItemId id(required->Itemid);
    // A required id is first tried with "Card" in front, so "Food" becomes CardFood and leads to
    // the cards that grant it. Failing that, a gem fragment is matched by its cropped id, and
    // anything else by its own kind.
    if (auto card = ParseEnum<ItemKind>("Card" + std::string(required->Itemid.Value()))) {
      wanted.push_back(*card);
    } else if (id.Kind() == ItemKind::FragmentGem) {
      fragment = id.CroppedId();
      fragmentMissing = true;
    } else {
      wanted.push_back(id.Kind());
    }
  }
  // Nothing is missing any more, so there is no reason to stay open.
  if (wanted.empty() && !fragmentMissing) {
    Leave();
    return;
  }
  Articles articles;
  for (const auto& article : Game::Data().GetAllShopItems()) {
    const ItemId id(article->Id);
    // The flag is tested before the fragment ids are compared, since an unset fragment is an empty
    // string and could equal an empty cropped id.
    if (std::ranges::find(wanted, id.Kind()) != wanted.end() || (fragmentMissing && id.CroppedId() == fragment)) {
      articles.push_back(article);
    }
  }
  List(CardKind::Ordinary, std::move(articles));
}

void Self::ListGemKnives(const GemExtractData& gem) {
  if (!gem.Item) return;
  const auto inserted = std::ranges::find_if(
      gem.Item->InsertedGems, [&](const Ref<GemSlot>& slot) { return slot && slot->SlotNumber == gem.GemSlot; });
  // With no such slot, or no gem in it, the list and the container are emptied directly, so cards
  // from an earlier build don't remain.
  if (inserted == gem.Item->InsertedGems.end() || !(*inserted)->GemId) {
    _listed.clear();
    if (_itemsContainer) AnItemsPanel::ClearContainer(_itemsContainer);
    return;
  }
  const auto rarity = static_cast<int>(ItemId((*inserted)->GemId->Id).Rarity());
  Articles knives;
  for (const auto& article : ArticlesOfShop(Game::Data().GetAllShopItems(), ShopKind::GemCutter)) {
    // A knife must be at least as rare as the gem: a gem of rarity 3 accepts knives ending in 3 or
    // 4 but not 2. A knife id without a final digit counts as 0.
    if (KnifeRarity(article->Id.Value()) >= rarity) knives.push_back(article);
  }
  List(CardKind::Knife, std::move(knives));
}

void Self::ListBoosters(BoostKind category) {
  const auto& inventory = State().Inventory();
  Articles boosters;
  for (const auto& article : Game::Data().GetAllShopItems()) {
    const auto& id = article->Id.Value();
    // A disabled booster is still listed while the player owns one, so it can be used up; with
    // none in the inventory it is hidden.
    if (!id.starts_with("Booster") || (!article->IsEnabled && inventory.Get(id) == 0)) continue;
    Ref<BoosterDescriptor> booster;
    try {
      // Ids that start with "Booster" but have no descriptor raise KeyNotFoundError; they are
      // skipped so that one of them doesn't end the whole listing.
      booster = Game::Data().GetBooster(id);
    } catch (const KeyNotFoundError&) {
      continue;
    }
    if (booster && booster->Value && booster->Value->Kind == category) boosters.push_back(article);
  }
  if (const auto active = State().Boosters().GetActiveBooster(category); active && _boostTimerWidget) {
    _boostTimerWidget->Init(active);
    _boostTimerWidget->Object().SetActive(true);
  }
  List(CardKind::Booster, std::move(boosters));
}

// ---- Cards.

void Self::SetUpCard(GenericItemWidget& card, CardKind kind, const Ref<ShopItemDescriptor>& article) {
  if (kind == CardKind::Booster) {
    card.InitBooster(*article);
  } else {
    card.Init(*article, true);
  }
  // The actions are cleared first because the branches below set only some of them; one left from
  // an earlier setup would otherwise still fire.
  card.applyAction = nullptr;
  card.buyAction = nullptr;
  card.buyAndApplyAction = nullptr;
  card.onApplyCallback = nullptr;
  // These are the same three kinds that receive a buyAndApplyAction below, so keep both in step
  // when adding a kind.
  card.SetAutoApply(kind == CardKind::Ordinary || kind == CardKind::Landmark || kind == CardKind::Booster);
  // Callbacks hold a handle rather than a bare this, and test it before use, because a card's
  // action may be called after the tab is gone.
  const auto self = engine::HandleOf(*this);
  switch (kind) {
    case CardKind::Ordinary:
      card.onApplyCallback = [self] {
        if (self) self->CallOnApplyItem();
      };
      card.buyAndApplyAction = [self, article](const ItemId& id) {
        if (self)
          BoosterPurchase::BuyAndApply(self->Activation(), article, id.Str(), [self] { self->CallOnApplyItem(); });
      };
      break;
    case CardKind::Landmark:
      card.buyAndApplyAction = [self, article](const ItemId& id) {
        // Unlike an ordinary card, the follow-up here closes the tab instead of reporting an
        // applied item.
        if (self) BoosterPurchase::BuyAndApply(self->Activation(), article, id.Str(), [self] { self->Leave(); });
      };
      break;
    case CardKind::Knife:
      card.applyAction = [self](const ItemId& id) {
        if (self) self->Extract(id);
      };
      break;
    case CardKind::Time:
      card.MakeBindReadyAndRebindAll();
      card.applyAction = [self](const ItemId& id) {
        if (self) self->BoostTimer(id);
      };
      break;
    case CardKind::March:
      card.buyAction = [self](const ItemId&) {
        // Passing false keeps the tab open after a purchase even if the march can't be found at
        // that moment.
        if (self && self->_march) self->ListMarch(false);
      };
      card.applyAction = [self, article](const ItemId&) {
        // The id comes from the captured article, not from the argument the card passes.
        if (self) self->BoostMarch(ItemId(article->Id));
      };
      break;
    case CardKind::Booster:
      card.applyAction = [self](const ItemId& id) {
        if (self) BoosterPurchase::ApplyBooster(self->Activation(), std::string(id.CroppedId()));
      };
      card.buyAndApplyAction = [self, article](const ItemId&) {
        if (self) BoosterPurchase::BuyAndApplyBooster(self->Activation(), article);
      };
      break;
  }
  card.MakeBindReadyAndRebindAll();
}

// Takes the equipment and slot from the activation value and the knife from the card. Without an
// item or a connection nothing is sent; success closes the tab, while a refusal shows the error
// and leaves it open.
void Self::Extract(const ItemId& knife) {
  const auto* gem = std::any_cast<GemExtractData>(&_activateData);
  auto* rpc = gem && gem->Item ? WidgetServices::Rpc() : nullptr;
  if (!rpc) return;
  auto request = MakeRef<ExtractGemRequest>();
  request->EquipmentItemUid = gem->Item->UID;
  request->GemSlot = gem->GemSlot;
  request->ExtractItemId = MakeRef<InventoryItemId>();
  request->ExtractItemId->Id = knife.Str();
  rpc->ExtractGem(request)->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      Leave();
    } else {
      // A missing reply has no error id to pass on, so a default one is shown.
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
    }
  });
}

void Self::BoostTimer(const ItemId& card) {
  if (!_timer) return;
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Copied so that the reply is tracked against the timer the request was made for, even if the
  // tab serves another by then.
  const TimerId timer = *_timer;
  auto request = MakeRef<BoostRequest>();
  request->TimerId = MakeRef<TimerId>(timer);
  request->InventoryId = card.Str();
  rpc->BoostTimer(request)->Then(Activation(), [this, card, timer](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      return;
    }
    TrackBoost(card, timer);
  });
}

// Reports the kind of work that was sped up, its subject and level, and the size of the card. It
// relies on the timer still existing, so a boost that finishes the timer isn't reported.
void Self::TrackBoost(const ItemId& card, const TimerId& timer) {
  const auto info = Game::Timers().GetTimerInfo(timer);
  if (!info) {
    // The Finished listener may have closed the tab already; a second Leave would step back from
    // whichever window is open by then.
    if (IsActive()) Leave();
    return;
  }
  const auto id = MakeRef<TimerId>(timer);
  const std::string size(card.NumberText());
  const std::string kind(EnumName(info->TimerKind));
  auto& state = State();
  switch (info->TimerKind) {
    case TimerKind::BuildTimer:
      if (const auto cell = state.City().GetCellWithTimer(id); cell && cell->Building) {
        // The level logged is the one being built: a building at level 4 under upgrade is reported
        // as 5.
        Analytics::LogUseBoosterItem(kind, std::string(EnumName(cell->Building->BuildingType)),
                                     cell->Building->Level + 1, size);
      }
      break;
    case TimerKind::ResearchTimer:
      if (const auto research = state.ResearchLab().GetResearchByTimer(id); research && research->Research) {
        Analytics::LogUseBoosterItem(kind, research->Research->ResearchId.Value(), research->Research->Level + 1, size);
      }
      break;
    case TimerKind::DailyQuestTimer:
      if (const auto quest = state.DailyQuests().GetQuestByTimer(id); quest && quest->QuestId) {
        // Quests, crafting and fusing have no level to report, so they pass 0.
        Analytics::LogUseBoosterItem(kind, quest->QuestId->Id.Value(), 0, size);
      }
      break;
    case TimerKind::CraftTimer:
      Analytics::LogUseBoosterItem(kind, std::string(ItemId(state.CraftQueue().State()->CraftingEquipment).CroppedId()),
                                   0, size);
      break;
    case TimerKind::FuseTimer:
      Analytics::LogUseBoosterItem(kind, state.GemFuseQueue().State()->GemInFuse, 0, size);
      break;
    default:
      // Kinds below 18 without a case of their own pass silently; from 18 on, the value is logged
      // as an error.
      if (static_cast<int>(info->TimerKind) >= 18) Log::Error("timerInfo.TimerKind: ArgumentOutOfRangeException");
      break;
  }
}

void Self::BoostMarch(const ItemId& card) {
  auto* rpc = _march ? WidgetServices::Rpc() : nullptr;
  if (!rpc) return;
  auto request = MakeRef<BoostMarchRequest>();
  request->MarchId = _march;
  request->InventoryId = card.Str();
  // On success the march is looked up again, so one that has already ended closes the tab. A
  // refusal closes it too, with no error shown.
  rpc->BoostMarch(request)->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      ListMarch(true);
    } else {
      Leave();
    }
  });
}

// ---- Listeners.

void Self::Subscribe() {
  // All listeners are bound to the activation's lifetime, so each activation registers its own
  // set. ActivateCore calls this once; rebuilding the list must not, or listeners would pile up.
  auto& state = State();
  const Lifetime& lifetime = Activation();
  auto inventory = [this](const Ref<InventoryItems>& changed) { OnInventoryChanged(changed); };
  switch (_shopKind) {
    case ShopKind::Bank: break;
    case ShopKind::Boosts:
    case ShopKind::Energy:
    case ShopKind::ItemStore:
    case ShopKind::GemCutter:
    case ShopKind::Landmarks: state.Inventory().OnListenInventoryChanged(lifetime, inventory); break;
    case ShopKind::Resources:
      // Resources take their own route because a change may fulfil a requirement; anything else is
      // handed on to OnInventoryChanged.
      state.Inventory().OnListenInventoryChanged(lifetime,
                                                 [this](const Ref<InventoryItems>& c) { OnRequirementChanged(c); });
      break;
    case ShopKind::TimeBoosts:
      if (_march) {
        state.MapManager().Context().UserMarches().SubscribeOnChanged(lifetime, [this](const Ref<MarchInfo>& march) {
          if (march && _march && march->MarchId && *march->MarchId == *_march) RebindAll();
        });
      }
      state.Inventory().OnListenInventoryChanged(lifetime, inventory);
      break;
    case ShopKind::Xp:
      // A new level changes the panel's figures but not the articles, so rebinding is enough.
      state.Hero().ListenHeroLevelChange(lifetime, [this] { RebindAll(); });
      state.Inventory().OnListenInventoryChanged(lifetime, inventory);
      break;
    case ShopKind::VipPoints:
    case ShopKind::VipTime:
      state.VipStatusManager().ListenVipStatusChange(lifetime, [this](const Ref<VipStatus>&) { RebindAll(); });
      state.Inventory().OnListenInventoryChanged(lifetime, inventory);
      break;
    default: throw ArgumentOutOfRangeError("_shopKind", "The shop kind has no listeners");
  }
  // Once per activation, however often the category list is built again.
  if (const auto* category = std::any_cast<BoostKind>(&_activateData)) {
    state.Boosters().SubscribeMarkerChanged(
        lifetime, [this, kind = *category](const Ref<ActiveBoosterCardData>&) { ListBoosters(kind); });
  }
  // March tabs are left out because CheckMarch decides when they close.
  if (_timer && !_march) {
    Game::Timers().ListenTimerChange(lifetime, [this](const TimerId& id, TimerManager::TimerAction action) {
      if (action == TimerManager::TimerAction::Finished && _timer && id == *_timer) Leave();
    });
  }
  if (_march) {
    auto& marches = state.MapManager().Context().UserMarches();
    // Run once by hand before listening, so that the current direction is recorded and the first
    // real change has something to be compared with.
    CheckMarch(marches.GetMarchInfo(_march));
    marches.SubscribeOnChanged(lifetime, [this](const Ref<MarchInfo>& march) { CheckMarch(march); });
  }
}

void Self::OnInventoryChanged(const Ref<InventoryItems>& changed) {
  if (!changed) return;
  // Changes made up only of resources are ignored without even a rebind, and so is an empty
  // change, since all_of is true for no items.
  if (std::ranges::all_of(changed->Items,
                          [](const Ref<InventoryItem>& item) { return item && InventoryItemEx::IsResource(*item); })) {
    return;
  }
  const std::string filter = ShopFilter(_shopKind) + ";";
  for (const auto& article : Game::Data().GetAllShopItems()) {
    if (!ShopTextMatches(article->Shop.Value(), filter)) continue;
    for (const auto& item : changed->Items) {
      if (item && item->Itemid.Value() == article->Id.Value()) {
        // One changed item that this shop sells is enough for a full rebuild. If none matches, the
        // cards stay and only the bindings are refreshed.
        BuildList();
        return;
      }
    }
  }
  RebindAll();
}

// A required item leaves the list once the change brings that very item to its count; another item of the same kind
// does not stand in for it.
void Self::OnRequirementChanged(const Ref<InventoryItems>& changed) {
  if (!changed || !std::any_cast<MissingItems>(&_activateData)) {
    OnInventoryChanged(changed);
    return;
  }
  for (auto it = _requirements.begin(); it != _requirements.end(); ++it) {
    const auto& required = *it;
    const bool met =
        required && std::ranges::any_of(changed->Items, [&](const Ref<InventoryItem>& item) {
          return item && item->Itemid.Value() == required->Itemid.Value() && item->Count >= required->Count;
        });
    if (!met) continue;
    // Erasing invalidates the iterator and the reference to the item, so the loop returns after
    // the first fulfilled requirement and doesn't go on.
    _requirements.erase(it);
    // The activation value is replaced as well, so that both copies of the list agree the next
    // time either is read.
    _activateData = _requirements;
    BuildList();
    return;
  }
  OnInventoryChanged(changed);
}

// Decides whether the tab may stay open for its march; news about other marches is ignored.
void Self::CheckMarch(const Ref<MarchInfo>& march) {
  if (!march || !_march || !march->MarchId || !(*march->MarchId == *_march)) return;
  const auto state = static_cast<MarchState>(march->MarchState);
  const bool moving = state == MarchState::MovingForward || state == MarchState::MovingBackward;
  // A march without a timer counts as having no seconds left.
  const uint64_t left = march->TimerInfo ? TimerInfoEx::SecondsToFinish(*march->TimerInfo, Now()) : 0;
  // The first sighting of a moving march only records its direction, whatever time is left.
  if (moving && !_lastMarchState) {
    _lastMarchState = state;
    return;
  }
  // After that the tab stays only while the direction is unchanged and more than one second
  // remains. Forward with 20 seconds left stays; a turn to backward closes it even with 300 left,
  // and so does any state that isn't moving.
  if (moving && _lastMarchState == state && left > 1) return;
  Leave();
}

// Goes back through the window manager, and does nothing when the tab has no window or the window
// has no manager.
void Self::Leave() {
  if (auto* manager = ParentWindow() ? ParentWindow()->Manager() : nullptr) manager->Back();
}

void Self::SetTitle() {
  auto* window = ParentWindow();
  if (!window) return;
  std::string key;
  switch (_shopKind) {
    case ShopKind::Boosts:
      // The title names the booster category, which is known only when the tab was opened with
      // one; otherwise the window keeps its title. The category term is preferred and the plain
      // name is the fallback.
      if (const auto* category = std::any_cast<BoostKind>(&_activateData)) {
        const std::string name(EnumName(*category));
        auto text = LocalizationTerms::TryGet(name + "_CategoryName");
        window->SetLocalizedTitle(text ? *text : LocalizationTerms::Get(name + "_Name"));
      }
      return;
    case ShopKind::Resources: key = _headerKeyResources; break;
    case ShopKind::TimeBoosts: key = _headerKeyTimeBoosts; break;
    case ShopKind::Xp: key = _headerKeyXp; break;
    case ShopKind::Energy: key = _headerKeyEnergy; break;
    case ShopKind::VipPoints: key = _headerKeyVipPoints; break;
    case ShopKind::VipTime: key = _headerKeyVipTime; break;
    case ShopKind::GemCutter: key = _headerKeyGemCutter; break;
    case ShopKind::Landmarks: key = "BuyLandmarks_Tab"; break;
    // Kinds without a header key leave the window's title as it is.
    default: return;
  }
  if (!key.empty()) window->SetLocalizedTitle(LocalizationTerms::Get(key));
}

// ---- Members.

bool Self::ShowRequirementsPanel() const { return _shopKind == ShopKind::Resources && !_requirements.empty(); }

bool Self::IsEmpty() const { return _listed.empty(); }

// Other shop kinds get an empty collection even if requirements are still stored, in line with the
// condition for showing the panel.
Collection Self::ResourceRequirements() const {
  return Collection::Of(_shopKind == ShopKind::Resources ? _requirements : MissingItems{});
}

void Self::SetupResourceRequirement(CollectionRow row) {
  // The row's element must hold exactly a Ref<InventoryItem>, as the requirement list does; any
  // other type gives null and the row is left untouched.
  const auto* required = std::any_cast<Ref<InventoryItem>>(&row.element);
  auto widget = row.row ? row.row->GetComponent<GenericBindableWidget>() : nullptr;
  if (!required || !*required || !widget || !Game::HasData()) return;
  const auto& item = **required;
  widget->SetValue("Name", InventoryItemEx::GetLocalizedName(Game::Data(), item));
  // Shows owned against required, so owning 300 of 500 reads "300 / 500". Both values are set
  // before the rebind that displays them.
  widget->SetValue("Count", Grouped(State().Inventory().Get(item.Itemid.Value())) + " / " + Grouped(item.Count));
  widget->MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PurchaseShopItemsTab)
