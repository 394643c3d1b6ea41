/*
 * Turns texts into interned ids and reads their parts on demand. Every constructor ends in the
 * string_view one, which normalises the first letter and keeps a pointer into the shared pool;
 * that is why comparing two ids can be a pointer comparison. Kind looks up the letters at the
 * front, CroppedId and NumberText split at the first underscore, and Number and Rarity scan what
 * follows it. The pool grows under a mutex, while the lookup tables are built once and then only
 * read.
 */
#include "protocol/city/item_id.h"

#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/errors.h"

namespace orbisk {
namespace {

// The interned texts. Set nodes never move, so the pointers that ids keep stay valid for the life of the process.
const std::string* Intern(std::string text) {
  static std::mutex mutex;
  static std::unordered_set<std::string> pool;
  const std::lock_guard lock(mutex);
  // An insert of a text already present changes nothing and returns the existing node, so equal
  // texts get the same pointer.
  return &*pool.insert(std::move(text)).first;
}

// Every member name of ItemKind, built on first use.
const std::unordered_map<std::string_view, ItemKind>& StrToItemKind() {
  static const auto _strToItemKind = [] {
    std::unordered_map<std::string_view, ItemKind> kinds;
    // The keys are views, not copies, so the enum's name texts must outlive this table.
    for (const auto& entry : EnumValues<ItemKind>()) kinds.emplace(entry.Name, entry.Value);
    return kinds;
  }();
  return _strToItemKind;
}

std::string KindText(ItemKind kind) {
  const auto name = EnumName(kind);
  return name.empty() ? std::to_string(static_cast<unsigned>(kind)) : std::string(name);
}

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Case matters: 'M' is a million and 'm' a minute. 0 means that the character is no suffix, which
// SuffixedToNumber tests for.
std::uint64_t SuffixMultiplier(char suffix) noexcept {
  switch (suffix) {
    case 'K':
    case 'k': return 1'000;
    case 'M': return 1'000'000;
    case 'B': return 1'000'000'000;
    case 'd': return 86'400;
    case 'h': return 3'600;
    case 'm': return 60;
    default: return 0;
  }
}

}  // namespace

ItemId::ItemId(std::string_view text) {
  if (text.empty()) throw ArgumentError("ItemId can not be empty", "text");
  std::string normal(text);
  // Only a first letter from a to z changes: "food" and "Food" become one id, but "FOOD" stays a
  // different one.
  if (normal[0] >= 'a' && normal[0] <= 'z') normal[0] = static_cast<char>(normal[0] - 'a' + 'A');
  _text = Intern(std::move(normal));
}

ItemId::ItemId(const char* text) {
  // Must come before the view is built, since a string_view made from a null pointer is undefined
  // behaviour.
  if (!text) throw ArgumentNullError("text", "ItemId can not be null");
  *this = ItemId(std::string_view(text));
}

ItemId::ItemId(const NullableString& text) {
  if (!text.HasValue()) throw ArgumentNullError("text", "ItemId can not be null");
  *this = ItemId(std::string_view(text.Value()));
}

ItemId::ItemId(ItemKind kind) : ItemId(std::string_view(KindText(kind))) {}

ItemId ItemId::Make(ItemKind kind, std::uint32_t uid) { return ItemId(KindText(kind) + std::to_string(uid)); }

ItemKind ItemId::Kind() const {
  const std::string_view text = *_text;
  // Cuts at the first digit or underscore: "Infantry1" gives "Infantry" and "CardTimeBoost_5m"
  // gives "CardTimeBoost". With neither, the whole text is the prefix. An id that starts with a
  // digit has an empty prefix.
  const auto prefix = text.substr(0, text.find_first_of("_0123456789"));
  const auto& kinds = StrToItemKind();
  const auto found = kinds.find(prefix);
  return found == kinds.end() ? ItemKind::Unknown : found->second;
}

std::uint32_t ItemId::Uid() const noexcept {
  std::uint32_t result = 0;
  for (const char c : CroppedId()) {
    // Other characters are skipped without ending the number, so "A1B2" gives 12 and "Food" gives
    // 0. Large values wrap at 32 bits.
    if (IsDigit(c)) result = result * 10u + static_cast<std::uint32_t>(c - '0');
  }
  return result;
}

std::string_view ItemId::CroppedId() const noexcept {
  const std::string_view text = *_text;
  // Without an underscore find gives npos, and substr then returns the whole text.
  return text.substr(0, text.find('_'));
}

std::string_view ItemId::NumberText() const noexcept {
  const std::string_view text = *_text;
  const auto underscore = text.find('_');
  return underscore == std::string_view::npos ? std::string_view{} : text.substr(underscore + 1);
}

char16_t ItemId::NumberSuffix() const noexcept {
  if (_text->find('_') == std::string::npos) return 0;
  const char last = _text->back();
  // Going through unsigned char keeps a byte above 127 from turning into a sign-extended value. An
  // id that ends in its underscore returns '_' here.
  return IsDigit(last) ? char16_t{0} : static_cast<char16_t>(static_cast<unsigned char>(last));
}

std::uint64_t ItemId::Number() const noexcept {
  if (_text->find('_') == std::string::npos) return 0;
  return SuffixedToNumber(NumberText());
}

ItemRarityKind ItemId::Rarity() const noexcept {
  // Only the low 32 bits of the number survive: 4294967297 becomes 1.
  return static_cast<ItemRarityKind>(static_cast<std::int32_t>(static_cast<std::uint32_t>(Number())));
}

ItemId ItemId::GetWithRarity(ItemRarityKind rarity) const {
  // Everything from the first underscore on is replaced, suffix included; an id without a number
  // part gains one.
  return ItemId(std::string(CroppedId()) + "_" + std::to_string(static_cast<std::int32_t>(rarity)));
}

std::uint64_t ItemId::SuffixedToNumber(std::string_view text) noexcept {
  if (text.empty()) return 0;
  std::uint64_t integer = 0;
  std::uint64_t fraction = 0;
  std::uint32_t fractionDigits = 0;
  bool afterPeriod = false;
  for (const char c : text) {
    if (c == '.') {
      // Later periods are passed over too: "1.2.3K" reads as 1 with fraction digits 23, which
      // gives 1230.
      afterPeriod = true;
    } else if (!IsDigit(c)) {
      break;
    } else if (afterPeriod) {
      fraction = fraction * 10u + static_cast<std::uint64_t>(c - '0');
      ++fractionDigits;
    } else {
      integer = integer * 10u + static_cast<std::uint64_t>(c - '0');
    }
  }
  // The suffix is the last character of the text, even if the scan stopped earlier: "5xm" is 5 ×
  // 60 = 300. An unknown ending such as in "7x" leaves the plain integer 7.
  const auto multiplier = SuffixMultiplier(text.back());
  return multiplier == 0 ? integer : MakeResult(integer, fraction, fractionDigits, multiplier);
}

std::uint64_t ItemId::MakeResult(std::uint64_t number, std::uint64_t afterPeriod, std::uint32_t afterPeriodDigits,
                                 std::uint64_t multiplier) noexcept {
  if (afterPeriod == 0) return number * multiplier;
  // Past 19 digits the power leaves 64 bits (its cast would be undefined); the fraction's share is then nothing.
  if (afterPeriodDigits > 19) return number * multiplier;
  // The largest power allowed here, 10^19, still fits in 64 unsigned bits.
  const auto power = static_cast<std::uint64_t>(std::pow(10.0, static_cast<double>(afterPeriodDigits)));
  // Multiplying before dividing keeps the fraction: "1.25h" is 3600 + 25 × 3600 / 100 = 4500,
  // whereas 25 / 100 first would give 0.
  return number * multiplier + afterPeriod * multiplier / power;
}

namespace ItemIds {
namespace {
const ItemId& Of(ItemKind kind) {
  // The map is not changed after it is built, so the references handed out stay valid. A kind that
  // the enum does not declare makes at throw std::out_of_range.
  static const auto table = [] {
    std::unordered_map<ItemKind, ItemId> ids;
    for (const auto& entry : EnumValues<ItemKind>()) ids.emplace(entry.Value, ItemId(entry.Value));
    return ids;
  }();
  return table.at(kind);
}
}  // namespace

// The accessors share that one table, so the first call to any of them builds the ids of all
// declared kinds.
const ItemId& Unknown() { return Of(ItemKind::Unknown); }
const ItemId& Food() { return Of(ItemKind::Food); }
const ItemId& Stone() { return Of(ItemKind::Stone); }
const ItemId& Iron() { return Of(ItemKind::Iron); }
const ItemId& Wood() { return Of(ItemKind::Wood); }
const ItemId& Silver() { return Of(ItemKind::Silver); }
const ItemId& Gold() { return Of(ItemKind::Gold); }
const ItemId& Drafts() { return Of(ItemKind::Drafts); }
const ItemId& XP() { return Of(ItemKind::XP); }
const ItemId& Energy() { return Of(ItemKind::Energy); }
const ItemId& Influence() { return Of(ItemKind::Influence); }
const ItemId& PVPRanking() { return Of(ItemKind::PVPRanking); }
const ItemId& VipPoints() { return Of(ItemKind::VipPoints); }
const ItemId& HeroSkillPoints() { return Of(ItemKind::HeroSkillPoints); }
const ItemId& HeroInvaderSkillPoints() { return Of(ItemKind::HeroSkillPointsInvaders); }
const ItemId& CardRefreshDailyQuest() { return Of(ItemKind::CardRefreshDailyQuest); }
const ItemId& CardRefreshClanQuest() { return Of(ItemKind::CardRefreshClanQuest); }
const ItemId& CardRefreshVipQuest() { return Of(ItemKind::CardRefreshVipQuest); }
const ItemId& CardDeleteBuilding() { return Of(ItemKind::CardDeleteBuilding); }
const ItemId& CardChangeHeroName() { return Of(ItemKind::CardChangeHeroName); }
const ItemId& CardChangeHero() { return Of(ItemKind::CardChangeHero); }
const ItemId& CardChangePlayerName() { return Of(ItemKind::CardChangePlayerName); }
const ItemId& CardChangePlayerAvatar() { return Of(ItemKind::CardChangePlayerAvatar); }
const ItemId& CardChangeCityName() { return Of(ItemKind::CardChangeCityName); }
const ItemId& CardRecallMarch() { return Of(ItemKind::CardRecallMarch); }
const ItemId& CardTeleportCity() { return Of(ItemKind::CardTeleport); }
const ItemId& LoyaltyPoints() { return Of(ItemKind::LoyaltyPoints); }
const ItemId& CardMoveToDifferentKingdom() { return Of(ItemKind::CardMoveToDifferentKingdom); }
const ItemId& CardNewbieMoveToDifferentKingdom() { return Of(ItemKind::CardNewbieMoveToDifferentKingdom); }
const ItemId& PrestigePoints() { return Of(ItemKind::PrestigePoints); }
const ItemId& FragmentGem() { return Of(ItemKind::FragmentGem); }
}  // namespace ItemIds

}  // namespace orbisk
