/*
 * Fills the blocks that describe a resource deposit on the map: what is left in it, the alliance
 * hall whose territory holds it, and how far the player's own gathering has come. Each block is
 * started through Init with a location, restarts its lifetime there and hangs its requests on it.
 * Cell details arrive through callbacks that store them and rebind, so the getters have to cope
 * with data that has not come yet. Amounts are not polled: they are worked out from a stored
 * value, a rate per second and the time passed.
 */
#include "screens/kingdom/resource_blocks.h"

#include <algorithm>
#include <cmath>

#include "core/text_format.h"
#include "core/time_between.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/army_gathering_stats_calculator.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_location_ex.h"
#include "net/action_service_client.h"
#include "protocol/city/resource_type_ex.h"
#include "screens/kingdom/capture_blocks.h"
#include "screens/kingdom/kingdom_screens.h"
#include "services/analytics/analytics.h"
#include "state/client_alliance_hall_manager.h"
#include "state/client_boosts_bag.h"
#include "state/client_hero_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_info_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_tutorial.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// A tick is 100 nanoseconds. Integer division by this cuts to whole seconds, so 25,000,000 ticks
// give 2.
constexpr std::int64_t kTicksInSecond = 10'000'000;

// Gives 0 while the game has no time source, so callers need no check of their own.
std::int64_t NowTicks() { return Game::HasTimeSource() ? Game::TimeSource().Now().Ticks() : 0; }

// An empty resource still counts while its rate is not zero, as its amount may be growing again.
// Null entries are dropped here, so later code can use the listed ones directly.
bool Listed(const Ref<ResourceInfo>& resource) { return resource && (resource->Amount != 0 || resource->Delta != 0); }

bool TutorialRuns() { return WidgetServices::TutorialInProgress(); }

// Turns the found flag and out parameter into one nullable result: null means no hall covers this
// location.
Ref<AllianceHallEssentialInfo> HallOf(PlayerState& state, const KingdomLocation& location) {
  Ref<AllianceHallEssentialInfo> hall;
  if (!state.AllianceHallManager().GetAllianceHallForDeposite(location, hall)) return {};
  return hall;
}

std::int32_t HallNumber(const AllianceHallEssentialInfo& hall) {
  return hall.Info && hall.Info->HallId ? hall.Info->HallId->Id : 0;
}

}  // namespace

// Delta is a signed rate per second, applied to the time since the last update rounded to whole
// seconds. With 1000 stored, a rate of -0.5 and 61 seconds, the change is -30.5, cut to -30, which
// leaves 970.
std::uint64_t ResourceAmountNow(const ResourceInfo& resource, std::int64_t lastUpdateTicks, std::int64_t nowTicks) {
  const auto seconds = std::llround(TimeBetween(lastUpdateTicks, nowTicks).TotalSeconds());
  const auto change = static_cast<std::int64_t>(std::trunc(resource.Delta * static_cast<double>(seconds)));
  const auto amount = static_cast<std::int64_t>(resource.Amount) + change;
  // The sum is kept signed up to here so that a drained deposit reads 0; a negative value put into
  // the unsigned result would wrap to a huge number.
  return amount > 0 ? static_cast<std::uint64_t>(amount) : 0;
}

// ---- What is left.

void ResourcesInfo::Describe(engine::Members<ResourcesInfo>& members) {
  members.Base<IMapObjectContent>()
      .Property("Resources", &ResourcesInfo::Resources)
      .Property("IsLoading", &ResourcesInfo::IsLoading)
      .Property("IsEmpty", &ResourcesInfo::IsEmpty)
      .Action("SetupResourceInfo", &ResourcesInfo::SetupResourceInfo);
}

void ResourcesInfo::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  _lifetime = Restart(lifetime);
  Object().SetActive(true);
  _location = MakeRef<KingdomLocation>(location);
  // Cleared before the request goes out, so the list does not show the previous cell's resources
  // while the reply is on its way.
  _cellInfo = nullptr;
  auto* map = KingdomScreens::Map();
  // The map tutorial's staged details stand in for the cell's while it has them; a tutorial that plays on the real
  // kingdom (the campaign's deposit) asks for the cell's own, or the list would wait for them for good.
  if (TutorialRuns() && map && map->Tutorial().TutorialCellInfo) {
    _cellInfo = map->Tutorial().TutorialCellInfo;
  } else if (auto* kingdom = KingdomScreens::CurrentKingdom()) {
    kingdom->Info().Request(_lifetime, location, [this](const Ref<KingdomCellInfo>& info) {
      _cellInfo = info;
      RebindAll();
      // Changes are followed only after the first reply. The kingdom is looked up again because
      // the reply can come later, when the current one may be another or none.
      if (auto* current = KingdomScreens::CurrentKingdom()) {
        current->Info().SubscribeCellInfoChanged(_lifetime,
                                                 [this](MapPoint point, const Ref<KingdomCellInfo>& changed) {
                                                   // The signal carries the point that changed, which
                                                   // can be another cell of the kingdom, so it is
                                                   // compared with this block's own.
                                                   if (!_location || point != MapPoint(*_location)) return;
                                                   _cellInfo = changed;
                                                   RebindAll();
                                                 });
      }
    });
  }
  MakeBindReadyAndRebindAll();
}

// Without cell details or a storage the result is an empty collection, not an error.
Collection ResourcesInfo::Resources() const {
  std::vector<Ref<ResourceInfo>> listed;
  if (_cellInfo && _cellInfo->ResourceStorage) {
    std::ranges::copy_if(_cellInfo->ResourceStorage->Resources, std::back_inserter(listed), Listed);
  }
  return Collection::Of(listed);
}

void ResourcesInfo::SetupResourceInfo(const CollectionRow& row) {
  // The pointer form of any_cast gives null for an element of another type instead of throwing, so
  // such a row is skipped by the check below.
  const auto* resource = std::any_cast<Ref<ResourceInfo>>(&row.element);
  auto item = row.row ? row.row->GetComponent<ResourceInfoItem>() : engine::Handle<ResourceInfoItem>{};
  if (resource && item && _location) item->Init(State(), *resource, _cellInfo, *_location);
}

// ---- One resource.

void ResourceInfoItem::Describe(engine::Members<ResourceInfoItem>& members) {
  members.Property("Name", &ResourceInfoItem::Name)
      .Property("CountText", &ResourceInfoItem::CountText)
      .Property("Icon", &ResourceInfoItem::Icon)
      .Property("ResourceTax", &ResourceInfoItem::ResourceTax)
      .Property("ShowTax", &ResourceInfoItem::ShowTax);
}

// Sets up one row. The tax fields are reset first, because the same item can be initialised again
// for another resource and would otherwise keep the old hall and tax.
void ResourceInfoItem::Init(PlayerState& state, const Ref<ResourceInfo>& resource, const Ref<KingdomCellInfo>& cellInfo,
                            const KingdomLocation& location) {
  Object().SetActive(true);
  _resourceInfo = resource;
  _info = cellInfo;
  hasTax = false;
  _ahInfo = nullptr;
  _tax = 0;
  // Gold is left out: its row gets no hall and therefore shows no tax, even inside a hall's
  // territory.
  if (auto hall = HallOf(state, location); hall && resource && resource->ResourceType != ResourceType::Gold) {
    _ahInfo = hall;
    _tax = hall->Info ? hall->Info->CurrentTax : 0;
    hasTax = true;
  }
  // Has to come after _ahInfo is settled. It is false for a row without a hall, which ShowTax
  // rules out by its own check.
  _hallIsMine = _ahInfo && _ahInfo->Info && KingdomScreens::IsMyAlliance(state, _ahInfo->Info->CapturedBy);
  MakeBindReadyAndRebindAll();
}

std::string ResourceInfoItem::Name() const {
  // The term key is built from the enum's name plus "_amount", so renaming an enum value changes
  // which text is looked up.
  return _resourceInfo ? LocalizationTerms::Get(std::string(EnumName(_resourceInfo->ResourceType)) + "_amount")
                       : std::string();
}

std::string ResourceInfoItem::CountText() const {
  if (!_resourceInfo) return {};
  // Without a storage the current time stands in as the last update, so no time has passed and the
  // stored amount is shown unchanged.
  const auto last = _info && _info->ResourceStorage ? _info->ResourceStorage->LastUpdateState : NowTicks();
  return DataFormatEx::ToResourceString(ResourceAmountNow(*_resourceInfo, last, NowTicks()));
}

IconPreloader::Sprite ResourceInfoItem::Icon() const {
  return _resourceInfo ? WidgetServices::Icons().LoadIcon(ItemId(ResourceTypeEx::ToItemId(_resourceInfo->ResourceType)))
                       : IconPreloader::Sprite{};
}

std::string ResourceInfoItem::ResourceTax() const {
  // The tax is a number the game gives; the term is a format of the game's own texts.
  return Format(LocalizationTerms::Get("MineResourcesTax"), Format("<color=#F1E2B4>{0}%</color>", _tax));
}

// The tax is shown only for a hall held by someone other than the player's alliance.
bool ResourceInfoItem::ShowTax() const { return _ahInfo && _ahInfo->Info && !_hallIsMine && hasTax; }

// ---- The hall whose territory holds the deposit.

void AllianceHallInfo::Describe(engine::Members<AllianceHallInfo>& members) {
  members.Base<IMapObjectContent>()
      .Property("Location", &AllianceHallInfo::Location)
      .Property("HallIcon", &AllianceHallInfo::HallIcon)
      .Property("HallName", &AllianceHallInfo::HallName)
      .Action("GoToLocation", &AllianceHallInfo::GoToLocation);
}

void AllianceHallInfo::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  Restart(lifetime);
  _location = MakeRef<KingdomLocation>(location);
  _ahInfo = HallOf(State(), location);
  // With no hall the whole block is switched off and nothing is bound. The object must be active
  // before binding starts, so the order matters when a hall is found.
  Object().SetActive(_ahInfo != nullptr);
  if (_ahInfo) MakeBindReadyAndRebindAll();
}

std::string AllianceHallInfo::Location() const {
  return _ahInfo && _ahInfo->Info ? KingdomLocationEx::ToTagString(_ahInfo->Info->Location) : std::string();
}

IconPreloader::Sprite AllianceHallInfo::HallIcon() const {
  // A hall without an id falls back to number 0, so the lookup still gets a number.
  return _ahInfo ? WidgetServices::Icons().LoadPictogram(HallNumber(*_ahInfo)) : IconPreloader::Sprite{};
}

std::string AllianceHallInfo::HallName() const {
  return _ahInfo && _ahInfo->Info ? LocalizationExt::GetLocalizedName(_ahInfo->Info) : std::string();
}

void AllianceHallInfo::GoToLocation() {
  // The target is the hall's own location, not that of the deposit the block was opened for.
  if (_ahInfo && _ahInfo->Info) PopupsTemplate::ShowGoToLocation(_ahInfo->Info->Location);
}

// ---- The player's gathering.

void GatheringInfo::Describe(engine::Members<GatheringInfo>& members) {
  members.Base<IMapObjectContent>()
      .Property("ShowGatheringInfo", &GatheringInfo::ShowGatheringInfo)
      .Property("GatheringProgressValue", &GatheringInfo::GatheringProgressValue)
      .Property("GatheringProgressText", &GatheringInfo::GatheringProgressText)
      .Property("CanRecall", &GatheringInfo::CanRecall, &GatheringInfo::SetCanRecall)
      .Action("Recall", &GatheringInfo::Recall);
}

void GatheringInfo::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  _lifetime = Restart(lifetime);
  Object().SetActive(true);
  _location = MakeRef<KingdomLocation>(location);
  // Set before the first bind, so a recall button disabled during an earlier showing starts
  // enabled.
  _canRecall = true;
  auto* map = KingdomScreens::Map();
  if (TutorialRuns() && map && map->Tutorial().TutorialResourceInfo) {
    _resourceInfo = map->Tutorial().TutorialResourceInfo;
    MakeBindReadyAndRebindAll();
  } else {
    // Outside the staged tutorial the cell is followed, and each change runs UpdateState again.
    // The direct call after it covers the state the cell is in now.
    KingdomScreens::FollowCell(_lifetime, location, [this] { UpdateState(); });
    UpdateState();
  }
  if (auto* kingdom = KingdomScreens::CurrentKingdom()) {
    // This reply stores the cell's details but leaves _resourceInfo alone, so a resource staged by
    // the tutorial is not replaced by the one on the real map.
    kingdom->Info().Request(_lifetime, location, [this](const Ref<KingdomCellInfo>& info) {
      _cellInfo = info;
      RebindAll();
    });
  }
}

// Reads the cell again from the start. The resource is cleared first, so ShowGatheringInfo stays
// false until OnCellInfo has found one, and a cell without data sends no request.
void GatheringInfo::UpdateState() {
  _resourceInfo = nullptr;
  _cellObj = _location ? KingdomScreens::GetCellData(*_location) : nullptr;
  if (_cellObj) {
    if (auto* kingdom = KingdomScreens::CurrentKingdom()) {
      kingdom->Info().Request(_lifetime, *_location, [this](const Ref<KingdomCellInfo>& info) { OnCellInfo(info); });
    }
  }
  MakeBindReadyAndRebindAll();
}

// Takes the first listed resource as the one being gathered. If the march on the cell is the
// player's, it then asks the server for the march's army, and the maximum is worked out when that
// reply comes. The last rebind shows the resource without waiting for it.
void GatheringInfo::OnCellInfo(const Ref<KingdomCellInfo>& info) {
  _cellInfo = info;
  _resourceInfo = nullptr;
  if (info && info->ResourceStorage) {
    const auto& resources = info->ResourceStorage->Resources;
    if (auto first = std::ranges::find_if(resources, Listed); first != resources.end()) _resourceInfo = *first;
    auto* map = KingdomScreens::Map();
    const auto march = _cellObj ? _cellObj->MarchId : nullptr;
    auto* rpc = WidgetServices::Rpc();
    if (march && map && map->UserMarches().IsPlayerMarch(march) && rpc) {
      rpc->GetArmyStateInMarch(march)->Then(_lifetime, [this, march](const Ref<MarchArmyResponse>& reply) {
        // The reply is asynchronous, and the calculation below reads the game data, which may have
        // been unloaded meanwhile.
        if (!Game::HasData()) return;
        auto& hero = State().Hero();
        // Being on some march is not enough: the hero's march must be this very one, or a hero who
        // is elsewhere would be counted into this army's gathering.
        const bool withHero =
            hero.InMarch() && hero.HeroInfo() && hero.HeroInfo()->InMarch && *hero.HeroInfo()->InMarch == *march;
        if (reply && reply->ArmyState) {
          _marchMiningCharacteristics = ArmyGatheringStatsCalculator::GetMarchMiningCharacteristics(
              State().BoostsBag(), withHero, *reply->ArmyState, Game::Data(), nullptr);
        }
        CalculateMaxValue();
        RebindAll();
      });
    }
  }
  RebindAll();
}

// Looks the march up by this block's location on each call, so a march that has left the cell is
// no longer found.
Ref<MarchInfo> GatheringInfo::PlayerMarch() const {
  auto* map = KingdomScreens::Map();
  return map && _location ? map->UserMarches().GetMarchInfoAt(*_location) : nullptr;
}

// Counts whole seconds since the march's timer started. Without a march or a timer it is 0, which
// makes the gathered amount 0 as well.
std::int64_t GatheringInfo::ElapsedSeconds() const {
  const auto march = PlayerMarch();
  if (!march || !march->TimerInfo) return 0;
  return TimeBetween(march->TimerInfo->StartTime, NowTicks()).Ticks() / kTicksInSecond;
}

// The most this march can bring home: its capacity, limited by what the deposit held when
// gathering began, which is what is left plus what was already taken. With 300 left, a rate of -2
// and 60 seconds, the limit is 420, so a capacity of 500 gives 420 and one of 400 stays 400. With
// no resource known the capacity stands alone.
std::uint64_t GatheringInfo::MaxGathered(std::uint64_t capacity, const ResourceInfo* resource,
                                         std::int64_t elapsedSeconds) {
  if (!resource) return capacity;
  // Elapsed time counts as at least one second here, so a gathering that has just begun already
  // adds one second's yield to the limit.
  const auto elapsed = static_cast<std::int64_t>(std::max(1.0f, static_cast<float>(elapsedSeconds)));
  const double product = -(resource->Delta * static_cast<double>(elapsed));
  // A deposit being drained has a negative rate, which the minus sign above makes positive. A
  // growing one gives a negative product and counts as 0, since converting that to an unsigned
  // type would be undefined.
  const auto gathered = product > 0 ? static_cast<std::uint64_t>(product) : 0;
  const float limit = static_cast<float>(resource->Amount + gathered);
  return static_cast<std::uint64_t>(std::clamp(static_cast<float>(capacity), 0.0f, limit));
}

// At a rate of -2 for 60 seconds this gives 120, or 100 if maxValue is 100, so the progress text
// does not run past its own maximum.
std::uint64_t GatheringInfo::Gathered(const ResourceInfo& resource, std::int64_t elapsedSeconds,
                                      std::uint64_t maxValue) {
  const double product = -(resource.Delta * static_cast<double>(elapsedSeconds));
  const auto gathered = product > 0 ? static_cast<std::uint64_t>(product) : 0;
  return std::min(gathered, maxValue);
}

void GatheringInfo::CalculateMaxValue() {
  // Without a march the earlier maximum is left as it was.
  if (!PlayerMarch()) return;
  std::uint64_t capacity = 0;
  if (_cellObj && _marchMiningCharacteristics) {
    // Kind 6 is measured against the gold capacity, the other kinds against the general one. Until
    // the army's characteristics are known the capacity is 0, and so is the maximum.
    capacity = _cellObj->GeneratorKind == 6 ? _marchMiningCharacteristics->GoldCapacity
                                            : _marchMiningCharacteristics->Capacity;
  }
  _maxValue = MaxGathered(capacity, _resourceInfo.Get(), ElapsedSeconds());
}

// The gate for the progress getters. Both dereference PlayerMarch() and its timer straight after
// it returns true, and the text also dereferences _resourceInfo, so none of these checks can be
// dropped without adding them there.
bool GatheringInfo::ShowGatheringInfo() const {
  if (!_resourceInfo || !_cellObj || !_cellObj->MarchId) return false;
  auto* map = KingdomScreens::Map();
  if (!map || !map->UserMarches().IsPlayerMarch(_cellObj->MarchId)) return false;
  const auto march = PlayerMarch();
  return march && march->TimerInfo;
}

float GatheringInfo::GatheringProgressValue() const {
  if (!ShowGatheringInfo()) return 0.0f;
  const auto& timer = *PlayerMarch()->TimerInfo;
  // A timer with no length, or one that ends before it starts, counts as complete and never
  // reaches the division into a fraction.
  if (timer.FinishTime <= timer.StartTime) return 1.0f;
  return static_cast<float>(SpanFraction(timer.StartTime, timer.FinishTime, NowTicks()));
}

std::string GatheringInfo::GatheringProgressText() const {
  if (!ShowGatheringInfo()) return {};
  const auto& timer = *PlayerMarch()->TimerInfo;
  // The remaining time is cut to whole seconds. The text puts the gathered amount and the maximum
  // on either side of a slash, with this time in brackets after them.
  const auto left = TimeLeftUntil(timer.FinishTime, NowTicks()).Ticks() / kTicksInSecond;
  return DataFormatEx::ToResourceString(Gathered(*_resourceInfo, ElapsedSeconds(), _maxValue), false) + "/" +
         DataFormatEx::ToResourceString(_maxValue, false) + " (" + DataFormatEx::ToTimeString(left, false) + ")";
}

void GatheringInfo::SetCanRecall(bool value) {
  if (_canRecall == value) return;
  _canRecall = value;
  RaisePropertyChanged("CanRecall");
}

void GatheringInfo::Recall() {
  const auto march = PlayerMarch();
  if (!march || !march->MarchId || !_canRecall) return;
  // Disabled before the question is shown, so a second press cannot open another recall for the
  // same march.
  SetCanRecall(false);
  const auto id = march->MarchId;
  // The popup and the recall can outlast this block, so the callbacks hold a handle and test it
  // instead of capturing this. The march's details are copied out now for the same reason.
  const auto self = engine::HandleOf(*this);
  const auto kind = static_cast<MarchKind>(march->MarchKind);
  // Falls back to type 0 when the cell has no data.
  const auto target = static_cast<KingdomCellObjectType>(_cellObj ? _cellObj->ObjectType : 0);
  const auto to = march->DestinationLocation;
  const std::string where = KingdomLocationEx::ToShortString(to);
  PopupsTemplate::ShowRecallArmyPopup([self, id, kind, target, where] {
    KingdomScreens::RecallMarch(
        id, [self] { return static_cast<bool>(self); },
        [self] {
          if (self) self->SetCanRecall(true);
        },
        [kind, target, where] {
          // This callback does not touch the block, so the event is logged even if the popup has
          // been closed. The hero is read at that moment, provided a game state is still loaded.
          const bool hero = Game::HasState() && Game::State().Hero().IsHeroInMarch();
          Analytics::LogMarchCancelledEvent(kind, target, where, hero);
        });
  });
  // The question has no answer for a decline; the button comes back when the player returns to the popup, since
  // every showing starts it enabled.
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ResourcesInfo)
ORBISK_REGISTER_COMPONENT(orbisk::ResourceInfoItem)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHallInfo)
ORBISK_REGISTER_COMPONENT(orbisk::GatheringInfo)
