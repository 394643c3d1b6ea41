/*
 * Keeps a player's set of bank offers, sells instances from it and hands out the rewards of
 * subscriptions. Make turns the fixed specs into numbered instances, Renew fills the set with
 * them, and Offers renews it once a regular offer has ended. Buy finds an instance, records its
 * key, pays for it and replaces or removes it; a subscription also goes into the player's own
 * list, which Claim later pays from. A granted purchase and a claim both end by pushing the set.
 */
#include "sandbox/bank_desk.h"

#include <algorithm>
#include <utility>

#include "sandbox/call_context.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox::BankDesk {
namespace {

using Bag = std::vector<std::pair<const char*, std::uint64_t>>;

// Empty `items` mark a gold pack and a `periodHours` above 0 a subscription; Make tells the kinds
// apart by these, not by `type`. The tables below fill the fields by position, so their order here
// must stay in step.
struct OfferSpec {
  std::int32_t id;
  BankBundleType2 type;
  PriceTier tier;
  std::uint64_t gold, freeGold, worth;
  std::int32_t flag;
  Bag items;
  // A subscription's reward period and the rewards after the first; none for other offers.
  std::int64_t periodHours = 0;
  std::uint32_t recurring = 0;
  Bag startBoosters = {};
  // The advantage in percent of a gold pack (its free share) or of a subscription (which counts the rewards to come);
  // a bundle's is that of the figures its card shows (AdvantageOf).
  std::uint64_t statedProfit = 0;
};

// By how much, in percent, a bundle's worth passes all the gold it gives, the pack's and the free part, as its card
// sets the two side by side; rounded to the nearest.
std::uint64_t AdvantageOf(const OfferSpec& spec) {
  // For offer 104 the gold is 2000 + 200 = 2200 and the worth 6000, so (3800 * 100 + 1100) / 2200
  // gives 173. The added half of the divisor does the rounding.
  const auto gold = spec.gold + spec.freeGold;
  // Guards both the division by zero and the unsigned subtraction, which would wrap for a worth
  // below the gold.
  if (gold == 0 || spec.worth <= gold) return 0;
  return ((spec.worth - gold) * 100 + gold / 2) / gold;
}

// The bundles first, then the gold packs.
const OfferSpec kOffers[] = {
    {104,
     BankBundleType2::EconomyBundle,
     PriceTier::Price20,
     2000,
     200,
     6000,
     4,
     {{"CardFood_10K", 5},
      {"CardWood_10K", 5},
      {"CardStone_10K", 3},
      {"CardIron_10K", 2},
      {"CardSilver_10K", 2},
      {"Booster11", 1},
      {"CardTimeBoost_3h", 2},
      {"CardTimeBoost_1h", 4}}},
    {103,
     BankBundleType2::MilitaryBundle,
     PriceTier::Price15,
     1200,
     0,
     4200,
     5,
     {{"Booster7", 1}, {"Booster9", 1}, {"CardTimeBoost_1h", 5}}},
    {105,
     BankBundleType2::BoosterBundle,
     PriceTier::Price45,
     4000,
     500,
     12000,
     6,
     {{"Booster1", 2}, {"Booster3", 2}, {"Booster5", 2}, {"Booster12", 1}, {"Booster14", 1}}},
    {101, BankBundleType2::GoldBundle, PriceTier::Price5, 500, 50, 550, 1, {}, 0, 0, {}, 10},
    {102, BankBundleType2::GoldBundle, PriceTier::Price10, 1500, 300, 1800, 2, {}, 0, 0, {}, 20},
};

// Their items are the reward of each claim, while the boosters in the last list run once at the
// purchase. Offer 201 gives 30 rewards in all, the first and 29 more, and offer 202 gives 7.
const OfferSpec kSubscriptions[] = {
    {201,
     BankBundleType2::SubscriptionResources,
     PriceTier::Price10,
     300,
     0,
     9000,
     7,
     {{"CardFood_10K", 2}, {"CardWood_10K", 2}, {"CardStone_10K", 1}},
     24,
     29,
     {{"Booster11", 1}},
     900},
    {202,
     BankBundleType2::SubscriptionGold,
     PriceTier::Price20,
     500,
     100,
     8000,
     8,
     {{"CardTimeBoost_1h", 3}, {"Booster1", 1}},
     24,
     6,
     {{"Booster1", 1}, {"Booster3", 1}},
     400},
};

// Its card shows 400 percent: 1000 gold in all against a worth of 5000.
const OfferSpec kSpecial = {301,
                            BankBundleType2::GeneralBundle,
                            PriceTier::Price5,
                            800,
                            200,
                            5000,
                            3,
                            {{"CardTimeBoost_1h", 3}, {"CardFood_10K", 3}, {"Booster5", 1}}};

constexpr const char* kSpecialStep = "Sandbox.Step1";

// Builds new items at each call, so no two offers share a bag.
Ref<LootBag> BagOf(const Bag& items) {
  auto bag = MakeRef<LootBag>();
  for (const auto& [id, count] : items) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = count;
    bag->Items.push_back(item);
  }
  return bag;
}

Ref<BankOffer> Make(SandboxWorld& world, const Player& player, const OfferSpec& spec, DateTime ends) {
  auto offer = MakeRef<BankOffer>();
  offer->OfferId = spec.id;
  offer->PriceTier = spec.tier;
  offer->PriceTierBeforeDiscount = spec.tier;
  offer->EndTimeUtc = ends.Ticks();
  offer->GoldPackGold = spec.gold;
  offer->FreeGold = spec.freeGold;
  offer->EstimatedPriceInGold = spec.worth;
  // Gold packs and subscriptions show the figure stated in their spec; bundles have theirs worked
  // out.
  offer->EstimatedProfitPercents = spec.items.empty() || spec.periodHours > 0 ? spec.statedProfit : AdvantageOf(spec);
  offer->BundleType2 = spec.type;
  offer->Type_Obsolete = spec.items.empty() ? BankItemType_Obsolete::GoldPack : BankItemType_Obsolete::Bundle;
  offer->Multiplier = 1;
  offer->FlagColor = spec.flag;
  if (!spec.items.empty()) offer->Items = BagOf(spec.items);
  offer->UniqueOfferId = MakeRef<ProtoGuid>();
  // A fresh number for each instance, paired with the account, tells two instances of the same
  // offer apart. Buy relies on this to recognise a repeated purchase.
  offer->UniqueOfferId->FirstPart = world.NextNumber("bank.offers");
  offer->UniqueOfferId->SecondPart = player.Account.Id;
  if (spec.periodHours > 0) {
    offer->IsSubscription = true;
    offer->Subscription = MakeRef<SubscriptionDescriptor>();
    offer->Subscription->PeriodInHours = spec.periodHours;
    // The first reward is counted besides the recurring ones: offer 201 runs 24 * (29 + 1) = 720
    // hours, offer 202 runs 168.
    offer->Subscription->FinishPeriodInHours = spec.periodHours * (spec.recurring + 1);
    offer->Subscription->RecurringRewardsCount = spec.recurring;
    if (!spec.startBoosters.empty()) offer->ItemsToActivateAtStart = BagOf(spec.startBoosters);
  }
  return offer;
}

// The result points into the static tables, so it stays valid; null for an id in none of them.
const OfferSpec* SpecOf(std::int32_t id) {
  for (const auto& spec : kOffers)
    if (spec.id == id) return &spec;
  for (const auto& spec : kSubscriptions)
    if (spec.id == id) return &spec;
  return id == kSpecial.id ? &kSpecial : nullptr;
}

// An offer without a unique id matches nothing.
bool SameInstance(const BankOffer& offer, std::int32_t offerId, const ProtoGuid& unique) {
  return offer.OfferId == offerId && offer.UniqueOfferId && offer.UniqueOfferId->FirstPart == unique.FirstPart &&
         offer.UniqueOfferId->SecondPart == unique.SecondPart;
}

// In the player's own list TicksLeftToReceiveLoot holds the moment the next reward falls due, not
// a time left, so it is compared with the clock directly. Held turns it into a remaining time.
std::int32_t DueCount(const Player& player, DateTime now) {
  return static_cast<std::int32_t>(std::ranges::count_if(player.Subscriptions, [&](const Ref<SubscriptionInfo>& held) {
    return held && static_cast<std::int64_t>(held->TicksLeftToReceiveLoot) <= now.Ticks();
  }));
}

// Gathers two lists side by side: `changed` for the inventory push and `granted` for the notice of
// what was given. A null bag pays gold only, and a gold of 0 adds no gold entry.
void Pay(CallContext& call, Player& player, const LootBag* bag, std::uint64_t gold, InventoryDeltaKind kind) {
  InventoryItems changed;
  auto granted = MakeRef<LootBag>();
  if (gold > 0) {
    ChangeInventory(player, "Gold", static_cast<std::int64_t>(gold), call.Now(), changed);
    auto item = MakeRef<InventoryItem>();
    item->Itemid = "Gold";
    item->Count = gold;
    granted->Items.push_back(item);
  }
  if (bag) {
    for (const auto& item : bag->Items) {
      if (!item) continue;
      ChangeInventory(player, std::string(item->Itemid.Value()), static_cast<std::int64_t>(item->Count), call.Now(),
                      changed);
      granted->Items.push_back(MakeRef<InventoryItem>(*item));
    }
  }
  // Nothing given means neither push is sent.
  if (changed.Items.empty()) return;
  call.Push<push::InventoryChanged>(changed);
  InventoryDeltaNotification delta;
  delta.LootBag = granted;
  delta.Kind = kind;
  call.Push<push::InventoryDelta>(delta);
}

// Boosters start running at once instead of going into the inventory. The item's count is not
// read: each entry starts its booster once, and an id with no descriptor is passed over.
void StartBoosters(CallContext& call, Player& player, const LootBag* boosters) {
  if (!boosters) return;
  for (const auto& item : boosters->Items) {
    if (!item) continue;
    for (const auto& booster : call.World().GameData().Bundle().BoostItemsDescriptors) {
      if (booster && booster->Id.Value() == item->Itemid.Value()) RunBooster(call, player, *booster);
    }
  }
}

// The instance `unique` of the set, with the place it holds there; null when the set has none.
Ref<BankOffer>* Find(BankOffers& set, std::int32_t offerId, const ProtoGuid& unique) {
  // Returns the address of the slot so that Buy can put a new instance there. The pointer holds
  // only until the list it points into changes.
  for (auto* list : {&set.Offers, &set.SubscriptionOffers}) {
    for (auto& offer : *list)
      if (offer && SameInstance(*offer, offerId, unique)) return &offer;
  }
  for (auto& special : set.SpecialOffersV2)
    if (special && special->SpecialOffer && SameInstance(*special->SpecialOffer, offerId, unique))
      return &special->SpecialOffer;
  if (set.SpecialOffer && SameInstance(*set.SpecialOffer, offerId, unique)) return &set.SpecialOffer;
  return nullptr;
}

// The due count is refreshed just before sending, since it changes with the clock alone. The
// player's set must already exist.
void PushOffers(CallContext& call, Player& player) {
  player.State->Offers->AvailableSubscriptionCount = DueCount(player, call.Now());
  call.Push<push::BankOffersUpdated>(*player.State->Offers);
}

}  // namespace

// Replaces the whole set, so instances of the old one can no longer be found by Buy. Purchases and
// held subscriptions are kept on the player and are not touched.
Ref<BankOffers> Renew(SandboxWorld& world, Player& player) {
  const DateTime now = world.Now();
  const DateTime ends = now + TimeSpan::FromDays(3);
  auto set = MakeRef<BankOffers>();
  for (const auto& spec : kOffers) set->Offers.push_back(Make(world, player, spec, ends));
  for (const auto& spec : kSubscriptions) set->SubscriptionOffers.push_back(Make(world, player, spec, ends));
  auto special = Make(world, player, kSpecial, now + TimeSpan::FromDays(1));
  special->IsSpecialOffer = true;
  // The same object goes both here and into SpecialOffersV2 below, so a purchase has to clear both
  // places.
  set->SpecialOffer = special;
  set->SpecialOfferId = kSpecialStep;
  auto entry = MakeRef<SpecialOfferData>();
  entry->SpecialOffer = special;
  entry->SpecialOfferId = kSpecialStep;
  set->SpecialOffersV2.push_back(entry);
  set->AvailableSubscriptionCount = DueCount(player, now);
  player.State->Offers = set;
  return set;
}

Ref<BankOffers> Offers(SandboxWorld& world, Player& player) {
  auto& set = player.State->Offers;
  const auto ended = [&](const Ref<BankOffer>& offer) { return !offer || offer->EndTimeUtc <= world.Now().Ticks(); };
  // A missing offer counts as ended. Testing the regular offers covers the subscription offers as
  // well, because Renew gives both the same end and a replacement after a purchase keeps it.
  if (!set || set->Offers.empty() || std::ranges::any_of(set->Offers, ended)) return Renew(world, player);
  set->AvailableSubscriptionCount = DueCount(player, world.Now());
  return set;
}

// Works on copies, as the kept entries must go on holding the due moment. A reward due at tick
// 1000 is reported as 600 at tick 400, and as 0 from tick 1000 on.
std::vector<Ref<SubscriptionInfo>> Held(const Player& player, DateTime now) {
  std::vector<Ref<SubscriptionInfo>> held;
  for (const auto& kept : player.Subscriptions) {
    if (!kept) continue;
    auto info = MakeRef<SubscriptionInfo>(*kept);
    const auto next = static_cast<std::int64_t>(kept->TicksLeftToReceiveLoot);
    info->TicksLeftToReceiveLoot = next > now.Ticks() ? static_cast<std::uint64_t>(next - now.Ticks()) : 0;
    held.push_back(info);
  }
  return held;
}

Purchase Buy(CallContext& call, std::int32_t offerId, const ProtoGuid& unique) {
  auto& player = call.CurrentPlayer();
  // May renew an ended set first, in which case an instance from the old set comes out as unknown.
  auto set = Offers(call.World(), player);
  // A bought instance leaves the set, so a replayed notice is known by the purchases kept.
  const std::string key = Key(unique);
  if (std::ranges::find(player.PurchasedOffers, key) != player.PurchasedOffers.end()) return Purchase::AlreadyBought;
  Ref<BankOffer>* place = Find(*set, offerId, unique);
  if (!place || !*place) return Purchase::UnknownOffer;
  // Recorded before anything is paid, so the same instance cannot be granted a second time.
  player.PurchasedOffers.push_back(key);
  // Holds the offer itself, since the slot behind `place` is overwritten or erased further down.
  const Ref<BankOffer> offer = *place;
  const OfferSpec* spec = SpecOf(offerId);
  if (offer->IsSubscription && offer->Subscription) {
    auto held = MakeRef<SubscriptionInfo>();
    held->Id = call.World().NextNumber("bank.subscriptions");
    held->BankOffer = MakeRef<BankOffer>(*offer);
    // The terms need a copy of their own: Claim lowers the reward count in them, and copying the
    // offer alone would leave the terms shared with the instance that was sold.
    held->BankOffer->Subscription = MakeRef<SubscriptionDescriptor>(*offer->Subscription);
    // The first reward can be taken at once; the next ones once a period.
    held->TicksLeftToReceiveLoot = static_cast<std::uint64_t>(call.Now().Ticks());
    player.Subscriptions.push_back(held);
    // The gold is paid once, here; the items are left to Claim, hence the null bag.
    Pay(call, player, nullptr, offer->GoldPackGold + offer->FreeGold, InventoryDeltaKind::PurchasedDelta);
    StartBoosters(call, player, offer->ItemsToActivateAtStart.Get());
  } else {
    Pay(call, player, offer->Items.Get(), offer->GoldPackGold + offer->FreeGold, InventoryDeltaKind::PurchasedDelta);
  }
  if (offer->IsSpecialOffer) {
    // A special offer is not put back after its sale. This may erase the slot `place` points to,
    // so `place` is not used after it.
    std::erase_if(set->SpecialOffersV2, [&](const Ref<SpecialOfferData>& entry) {
      return entry && entry->SpecialOffer && SameInstance(*entry->SpecialOffer, offerId, unique);
    });
    if (set->SpecialOffer && SameInstance(*set->SpecialOffer, offerId, unique)) {
      set->SpecialOffer = nullptr;
      set->SpecialOfferId = "";
    }
  } else if (spec) {
    *place = Make(call.World(), player, *spec, DateTime(offer->EndTimeUtc));
  }
  PushOffers(call, player);
  return Purchase::Granted;
}

void Claim(CallContext& call, const std::vector<std::int64_t>& ids) {
  auto& player = call.CurrentPlayer();
  // Makes sure the set exists, which the push at the end needs.
  Offers(call.World(), player);
  const auto now = call.Now();
  std::vector<std::int64_t> ended;
  for (const auto& held : player.Subscriptions) {
    if (!held || !held->BankOffer || !held->BankOffer->Subscription) continue;
    // The loop runs over the subscriptions and not over the ids, so an id sent twice pays once and
    // an unknown one is ignored.
    if (std::ranges::find(ids, held->Id) == ids.end()) continue;
    if (static_cast<std::int64_t>(held->TicksLeftToReceiveLoot) > now.Ticks()) continue;
    auto& terms = *held->BankOffer->Subscription;
    Pay(call, player, held->BankOffer->Items.Get(), 0, InventoryDeltaKind::OtherDelta);
    // Tested after paying, so the last reward is still given. Offer 202 starts with 6: six claims
    // bring it to 0, and the seventh pays and ends it.
    if (terms.RecurringRewardsCount == 0) {
      ended.push_back(held->Id);
      continue;
    }
    --terms.RecurringRewardsCount;
    // The next period starts at the claim, not at the moment the reward fell due: a reward taken 5
    // hours late moves the next one by 5 hours, and missed periods do not pile up.
    held->TicksLeftToReceiveLoot = static_cast<std::uint64_t>((now + TimeSpan::FromHours(terms.PeriodInHours)).Ticks());
  }
  // Ended subscriptions are removed only now, because erasing inside the loop would invalidate its
  // iterators. Null entries go with them.
  std::erase_if(player.Subscriptions, [&](const Ref<SubscriptionInfo>& held) {
    return !held || std::ranges::find(ended, held->Id) != ended.end();
  });
  PushOffers(call, player);
}

// The dash keeps pairs apart that would otherwise read the same: 1 and 23 give "1-23", 12 and 3
// give "12-3".
std::string Key(const ProtoGuid& unique) {
  return std::to_string(unique.FirstPart) + "-" + std::to_string(unique.SecondPart);
}

}  // namespace orbisk::sandbox::BankDesk
