// The player's own record: the time spent in the game, names typed or made up from the sandbox's lists of parts, the
// avatar, and the first naming at the end of the tutorial, which refuses a name that another player holds. A later
// change spends one card of its kind and is refused without one; a made-up name reaches the client as the push of its
// change.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/utf8.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {
namespace {

// Positions in these lists are the indexes that travel to the client and come back in a change
// request, so reordering a list changes what a stored or offered index means. PlayerName and the
// random name handler count on eight entries by the literal 8.
constexpr std::array<std::string_view, 8> kMaleFirst = {"Aldric", "Bram",   "Cedric", "Dunstan",
                                                        "Edmund", "Gareth", "Osric",  "Tobin"};
constexpr std::array<std::string_view, 8> kFemaleFirst = {"Brenna", "Dagny", "Elsa",  "Freya",
                                                          "Helga",  "Ilsa",  "Maren", "Wren"};
// The empty first entry is a real choice: a name without a middle word.
constexpr std::array<std::string_view, 4> kParticles = {"", "of", "von", "the"};
constexpr std::array<std::string_view, 8> kLast = {"Ashford",   "Blackwood", "Dunmore", "Ironvale",
                                                   "Ravenhill", "Stonemere", "Thorne",  "Vale"};
constexpr std::array<std::string_view, 8> kCityFirst = {"Gold", "High",   "North", "Old",
                                                        "Red",  "Silver", "Stone", "West"};
constexpr std::array<std::string_view, 8> kCityLast = {"Haven", "Keep", "Ford",  "Watch",
                                                       "Hold",  "Gate", "Reach", "Moor"};

// Name limits are counted in characters, not bytes, and both ends are allowed.
constexpr std::size_t kShortest = 4;
constexpr std::size_t kLongest = 15;
// The wider limit applies to the first naming only; later changes are held to kLongest.
constexpr std::size_t kLongestFirstName = 25;
constexpr std::uint32_t kAvatarCount = 10;

// An index below zero or past the end gives an empty view, which the name builders take as a
// refusal.
template <std::size_t N>
std::string_view At(const std::array<std::string_view, N>& list, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? list[static_cast<std::size_t>(index)] : std::string_view();
}

// The index goes out beside its text because a change request names its parts by index alone.
Ref<RandomNameComponent> Part(std::int32_t index, std::string_view content) {
  auto part = MakeRef<RandomNameComponent>();
  part->NameIndex = index;
  part->Content = std::string(content);
  return part;
}

// The name of made-up parts, as the client builds it; empty for an index beyond the lists.
std::string PlayerName(std::int32_t first, std::int32_t particle, std::int32_t last) {
  // First names share one index range: 0 to 7 are male, 8 to 15 female. Index 10 reads
  // kFemaleFirst[2], "Elsa". A negative index takes the male branch, where At turns it into an
  // empty view.
  const std::string_view firstName = first < 8 ? At(kMaleFirst, first) : At(kFemaleFirst, first - 8);
  const std::string_view lastName = At(kLast, last);
  // The particle is tested by range and not by emptiness, since entry 0 is empty and still valid.
  if (firstName.empty() || lastName.empty() || particle < 0 || particle >= static_cast<std::int32_t>(kParticles.size()))
    return {};
  const std::string_view middle = kParticles[static_cast<std::size_t>(particle)];
  // Without a particle the two names are joined by a single space: parts 1, 0, 6 give "Bram
  // Thorne", while 10, 2, 7 give "Elsa von Vale".
  return std::string(firstName) + (middle.empty() ? " " : " " + std::string(middle) + " ") + std::string(lastName);
}

// Either index out of range makes the whole name empty, which the caller refuses. Parts 2 and 3
// give "North Watch".
std::string CityName(std::int32_t first, std::int32_t last) {
  const auto firstName = At(kCityFirst, first);
  const auto lastName = At(kCityLast, last);
  return firstName.empty() || lastName.empty() ? std::string() : std::string(firstName) + " " + std::string(lastName);
}

// The shortest length is the same for every name and the caller picks the longest. An empty name
// fails here too.
bool LengthAllowed(std::string_view name, std::size_t longest) {
  const auto length = Utf8::CharCount(name);
  return length >= kShortest && length <= longest;
}

// Spends one card of the kind; false when the player has none.
bool SpendCard(CallContext& call, ItemKind kind) {
  auto& player = call.CurrentPlayer();
  // The inventory knows a card by the text of its enum name, so renaming an ItemKind value changes
  // which item is looked up.
  const std::string card(EnumName(kind));
  if (InventoryCount(player, card) == 0) return false;
  InventoryItems changed;
  // Handlers call this after their other checks and before they write the change, so a refused
  // request costs no card and a change is not made unpaid.
  ChangeInventory(player, card, -1, call.Now(), changed);
  call.Push<push::InventoryChanged>(changed);
  return true;
}

// The twelve looks of a hero.
constexpr std::uint32_t kHeroSkinCount = 12;

// The name record is replaced by a new one, so nothing else held in the old record survives. The
// whole hero is pushed here, and callers must not push it again. State and Hero must exist.
void SetHeroName(CallContext& call, const std::string& name) {
  auto& hero = *call.CurrentPlayer().State->Hero;
  hero.NameInfo = MakeRef<HeroNameInfo>();
  hero.NameInfo->Name = name;
  call.Push<push::HeroChanged>(hero);
}

// Whether another player of the world goes by the name.
bool NameTaken(CallContext& call, const std::string& name) {
  // The caller is told apart by address, so a player may keep the name already held.
  const auto* self = &call.CurrentPlayer();
  return std::ranges::any_of(call.World().Players(), [&](const auto& entry) {
    const auto& player = entry.second;
    // Players without a state or user info hold no name and are passed over.
    return &player != self && player.State && player.State->UserInfo && player.State->UserInfo->UserName == name;
  });
}

// No push is sent from here; ChangeNameData sends its own after the call.
void SetPlayerName(CallContext& call, const std::string& name) {
  call.CurrentPlayer().State->UserInfo->UserName = name;
}

// The city's name is kept both in the state and in the user info, and the two must be written
// together.
void SetCityName(CallContext& call, const std::string& name) {
  auto& state = *call.CurrentPlayer().State;
  state.CityName = name;
  state.UserInfo->CityName = name;
}

// The player's own statistics tell its own history, as its profile does: the highest influence held and the battles
// its armies fought, as attacker and as defender. The sandbox keeps no record of spies, reinforcements, troops, convoys
// or resources, which read as none.
MyUserStatistics Statistics(const Player& player) {
  MyUserStatistics record;
  record.MaximumInfluence = HighestInfluenceOf(player);
  record.AttackStats = AttacksOf(player);
  record.DefenseStats = DefencesOf(player);
  // The sections without data are set to empty records instead of being left null.
  record.AttackEspionageStats = MakeRef<EspionageStatistics>();
  record.DefenseEspionageStats = MakeRef<EspionageStatistics>();
  record.ReinforcementsStats = MakeRef<ReinforcementsStatistics>();
  record.MilitaryStats = MakeRef<MilitaryStatistics>();
  record.TroopsByKindStats = MakeRef<TroopByKindStatisticsList>();
  record.TradeConvoyStats = MakeRef<ResourceExchangeByKindStatisticList>();
  record.ResourceStats = MakeRef<ResourceStatisticsList>();
  return record;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Profile) {
  table.On<rpc::GetNotificationPreferences>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    // The defaults are made on the first ask and stored, so later asks return the same record
    // until the player sets another.
    if (!player.Notifications) {
      player.Notifications = MakeRef<NotificationPreferences>();
      player.Notifications->SendAtNight = true;
      player.Notifications->SendLevels = 3;
    }
    return *player.Notifications;
  });
  table.On<rpc::SetNotificationPreferences>([](CallContext& call, const NotificationPreferences& preferences) {
    // The request replaces the stored record whole; nothing of the earlier one is merged in.
    call.CurrentPlayer().Notifications = MakeRef<NotificationPreferences>(preferences);
    return Void{};
  });
  table.On<rpc::GetMyStatistics>([](CallContext& call, const Void&) { return Statistics(call.CurrentPlayer()); });

  table.On<rpc::GetUserOnlineTime>([](CallContext& call, const Void&) {
    UserOnlineTime reply;
    // The figure is worked out afresh from the signed-in account and the clock; no counter is kept
    // here.
    reply.SecondsOnline = SecondsSinceMade(call.SignedInAccount(), call.Now());
    return reply;
  });

  // Made up in turn from the lists, so that two asks in a row give two names.
  table.On<rpc::GetRandomNameData>(
      [turn = std::int32_t{0}](CallContext&, const GetRandomNameDataRequest& request) mutable {
        RandomNameResponse reply;
        // The turn lives in the handler itself, so all players share it, and asks for a city name
        // and for a person's name both move it on.
        const std::int32_t at = turn++;
        if (request.ApplyChangesTo == ApplyNameChangesTo::ToCity) {
          reply.FirstName = Part(at % 8, At(kCityFirst, at % 8));
          // The last part shifts by one after each round of eight, so the 64 pairs all come up
          // before one repeats. Turn 0 gives "Gold Haven", turn 8 gives "Gold Keep".
          reply.LastName = Part((at / 8 + at) % 8, At(kCityLast, (at / 8 + at) % 8));
          return reply;
        }
        // A request that leaves the sex out gets a male name.
        const bool female = request.IsMale && !request.IsMale->Value;
        // The offset of 8 matches the split in PlayerName. Turn 10 for a female name gives index
        // 10, "Elsa".
        const std::int32_t first = (at % 8) + (female ? 8 : 0);
        reply.FirstName = Part(first, female ? At(kFemaleFirst, at % 8) : At(kMaleFirst, at % 8));
        reply.Particle = Part(at % 4, At(kParticles, at % 4));
        // Steps of three still reach all eight last names, as 3 and 8 share no factor. On turn 10
        // the index is 30 % 8 = 6, so the female offer reads "Elsa von Thorne".
        reply.LastName = Part((at * 3) % 8, At(kLast, (at * 3) % 8));
        return reply;
      });

  table.On<rpc::ChangeNameData>([](CallContext& call, const ApplyRandomNameChanges& request) {
    if (request.ApplyTo == ApplyNameChangesTo::ToCity) {
      const std::string name = CityName(request.FirstName, request.LastName);
      // City names need no length test: the lists give 8 to 12 characters, within the limits.
      if (name.empty()) return Ack(false, ErrorMessageId::InvalidRequest);
      if (!SpendCard(call, ItemKind::CardChangeCityName)) return Ack(false, ErrorMessageId::NotEnoughItems);
      SetCityName(call, name);
      CityNameChangedNotification changed;
      changed.NewName = name;
      call.Push<push::CityNameChanged>(changed);
      return Ack(true);
    }
    if (request.ApplyTo == ApplyNameChangesTo::ToHero) {
      const std::string name = PlayerName(request.FirstName, request.Particle, request.LastName);
      // The joined name is measured with its spaces: "Elsa von Thorne" has exactly 15 characters
      // and passes, "Gareth von Thorne" has 17 and is refused.
      if (name.empty() || !LengthAllowed(name, kLongest)) return Ack(false, ErrorMessageId::InvalidRequest);
      if (!SpendCard(call, ItemKind::CardChangeHeroName)) return Ack(false, ErrorMessageId::NotEnoughItems);
      SetHeroName(call, name);
      return Ack(true);
    }
    // Any target other than city, hero or player is refused before a name is built.
    if (request.ApplyTo != ApplyNameChangesTo::ToPlayer) return Ack(false, ErrorMessageId::InvalidRequest);
    const std::string name = PlayerName(request.FirstName, request.Particle, request.LastName);
    if (name.empty() || !LengthAllowed(name, kLongest)) return Ack(false, ErrorMessageId::InvalidRequest);
    if (!SpendCard(call, ItemKind::CardChangePlayerName)) return Ack(false, ErrorMessageId::NotEnoughItems);
    SetPlayerName(call, name);
    UserNameChangedNotification changed;
    changed.NewName = name;
    call.Push<push::UserNameChanged>(changed);
    return Ack(true);
  });

  // The hero's new name and look, each paid with its card and pushed with the hero.
  table.On<rpc::ChangeHeroName>([](CallContext& call, const ChangeNameRequest& request) {
    const std::string name(request.Name.Value());
    // A typed name of 4 to 15 characters passes. The test comes before the card is spent.
    if (!LengthAllowed(name, kLongest)) return Ack(false, ErrorMessageId::InvalidRequest);
    if (!SpendCard(call, ItemKind::CardChangeHeroName)) return Ack(false, ErrorMessageId::NotEnoughItems);
    SetHeroName(call, name);
    return Ack(true);
  });
  table.On<rpc::ChangeHero>([](CallContext& call, const HeroSkinInfo& request) {
    // Looks are numbered 0 to 11.
    if (request.Skin >= kHeroSkinCount) return Ack(false, ErrorMessageId::InvalidRequest);
    if (!SpendCard(call, ItemKind::CardChangeHero)) return Ack(false, ErrorMessageId::NotEnoughItems);
    auto& hero = *call.CurrentPlayer().State->Hero;
    // A copy of the whole request becomes the hero's look; the name record stays as it was.
    hero.SkinInfo = MakeRef<HeroSkinInfo>(request);
    call.Push<push::HeroChanged>(hero);
    return Ack(true);
  });

  // The client learns the result of a typed name from the answer alone, besides the push of the
  // spent card.
  table.On<rpc::ChangePlayerName>([](CallContext& call, const ChangeNameRequest& request) {
    const std::string name(request.Name.Value());
    if (!LengthAllowed(name, kLongest)) return Ack(false, ErrorMessageId::InvalidRequest);
    if (!SpendCard(call, ItemKind::CardChangePlayerName)) return Ack(false, ErrorMessageId::NotEnoughItems);
    SetPlayerName(call, name);
    return Ack(true);
  });

  table.On<rpc::ChangeCityName>([](CallContext& call, const ChangeNameRequest& request) {
    const std::string name(request.Name.Value());
    if (!LengthAllowed(name, kLongest)) return Ack(false, ErrorMessageId::InvalidRequest);
    if (!SpendCard(call, ItemKind::CardChangeCityName)) return Ack(false, ErrorMessageId::NotEnoughItems);
    SetCityName(call, name);
    return Ack(true);
  });

  table.On<rpc::ChangePlayerAvatar>([](CallContext& call, const UserAvatarInfo& request) {
    // Avatars are numbered 0 to 9.
    if (request.Avatar >= kAvatarCount) return Ack(false, ErrorMessageId::InvalidAvatarId);
    if (!SpendCard(call, ItemKind::CardChangePlayerAvatar)) return Ack(false, ErrorMessageId::NotEnoughItems);
    call.CurrentPlayer().State->UserInfo->UserAvatarInfo = MakeRef<UserAvatarInfo>(request);
    return Ack(true);
  });

  // The first naming costs nothing.
  table.On<rpc::SetTutorialNameAndAvatar>([](CallContext& call, const TutorialNameAndAvatar& request) {
    std::string name(request.Name.Value());
    // Made-up parts take the place of the typed name. Parts out of range leave it empty, and the
    // length test below then refuses it.
    if (const auto& made = request.RandomNameChanges)
      name = PlayerName(made->FirstName, made->Particle, made->LastName);
    if (!LengthAllowed(name, kLongestFirstName)) return Ack(false, ErrorMessageId::InvalidRequest);
    // All refusals come before the first write, so a failed naming leaves name, avatar and city
    // untouched.
    if (NameTaken(call, name)) return Ack(false, ErrorMessageId::NameShouldBeUnique);
    // The avatar may be left out, and the present one then stays.
    if (request.Avatar && request.Avatar->Avatar >= kAvatarCount) return Ack(false, ErrorMessageId::InvalidAvatarId);
    auto& state = *call.CurrentPlayer().State;
    auto& user = *state.UserInfo;
    // A city that still bears the name it was given after its lord takes the lord's chosen name with it.
    const std::string given = std::string(user.UserName.Value()) + "'s hold";
    // The city's given name had to be built above this line, since it reads the old user name that
    // is overwritten here.
    user.UserName = name;
    if (request.Avatar) user.UserAvatarInfo = MakeRef<UserAvatarInfo>(*request.Avatar);
    // A player "Bram" with the city "Bram's hold" who becomes "Elsa" gets "Elsa's hold". A city
    // with another name is left alone, and choosing the same name again sends no push.
    if (state.CityName.Value() == given && name + "'s hold" != given) {
      SetCityName(call, name + "'s hold");
      CityNameChangedNotification changed;
      changed.NewName = name + "'s hold";
      call.Push<push::CityNameChanged>(changed);
    }
    return Ack(true);
  });
}

}  // namespace orbisk::sandbox
