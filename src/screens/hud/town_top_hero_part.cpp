/*
 * Supplies the hero's strip of the top panel with its values and clicks. Describe publishes the
 * getters and actions by name, and Listen raises those names when the hero, the inventory, the
 * news or the player's name changes. The getters keep no copies and read the player's state at
 * each call, so they can be called in any order. The one value stored here is the arc length,
 * which Listen sets before it raises anything and which scales both Half values.
 */
#include "screens/hud/town_top_hero_part.h"

#include <algorithm>
#include <optional>

#include "core/catch.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "net/notify_service_listener.h"
#include "net/rpc_client2.h"
#include "screens/hud/pvp_ranking_button.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// The names are plain strings and Listen raises the same ones, so a rename here has to be repeated
// there by hand; the compiler does not notice a mismatch.
void TownTopHeroPart::Describe(engine::Members<TownTopHeroPart>& members) {
  using Self = TownTopHeroPart;
  members.Base<HudPart>()
      .Property("PlayerName", &Self::PlayerName)
      .Property("HeroLevel", &Self::HeroLevel)
      .Property("XpProgress", &Self::XpProgress)
      .ForCode()
      .Property("HalfXpProgress", &Self::HalfXpProgress)
      .ForCode()
      .Property("Avatar", &Self::Avatar)
      .Property("EnergyProgress", &Self::EnergyProgress)
      .ForCode()
      .Property("HalfEnergyProgress", &Self::HalfEnergyProgress)
      .ForCode()
      .Property("EnergyRemainTimeText", &Self::EnergyRemainTimeText)
      .ForCode()
      .Property("ShowEnergyRemainTimer", &Self::ShowEnergyRemainTimer)
      .ForCode()
      .Property("HeroAvatarColor", &Self::HeroAvatarColor)
      .ForCode()
      .Property("Influence", &Self::Influence)
      .Property("HeroProgressBarPercent", &Self::HeroProgressBarPercent)
      .ForCode()
      .Property("PVPLeague", &Self::PVPLeague)
      .Property("ShowNews", [](const Self& s) { return s.NewsCountNumber() > 0; })
      .Property("NewsCount", [](const Self& s) { return Count(s.NewsCountNumber()); })
      .Action("OnHeroButtonClick", &Self::OnHeroButtonClick)
      .Action("OpenRanking", &Self::OpenRanking)
      .ForCode()
      .Action("OpenPVPRanking", &Self::OpenPVPRanking)
      .Action("OpenVip", &Self::OpenVip)
      .Action("OpenCitadelProfile", &Self::OpenCitadelProfile)
      .ForCode()
      .Action("OpenNews", &Self::OpenNews);
}

void TownTopHeroPart::Listen(PlayerState& state, const Lifetime& part) {
  // The length is in degrees, as HeroProgressBarPercent divides it by 360: 180 gives 0.5 of a full
  // circle, 150 about 0.417. It is set before UpdateHeroInfo, so that nothing is raised while the
  // default still stands.
  _heroProgressBarAcrLength = Game::IsPCVersion() ? 180.0f : 150.0f;
  UpdateHeroInfo();
  state.Hero().ListenHeroChange(part, On<TownTopHeroPart>(*this, [](TownTopHeroPart& p) { p.UpdateHeroInfo(); }));
  state.Hero().ListenHeroLevelChange(part, Raising({"HeroLevel"}));
  // The listener receives the changed items and raises just the names that depend on them. It
  // holds a handle instead of a bare pointer and tests it first, since the part may be gone when a
  // change arrives.
  state.Inventory().OnListenInventoryChanged(
      part, [self = engine::HandleOf(*this)](const Ref<InventoryItems>& changed) {
        if (!self || !changed) return;
        auto has = [&](std::string_view id) {
          return std::ranges::any_of(
              changed->Items, [&](const Ref<InventoryItem>& item) { return item && item->Itemid.Value() == id; });
        };
        if (has("XP")) {
          self->RaisePropertyChanged("XpProgress");
          self->RaisePropertyChanged("HalfXpProgress");
        }
        // The countdown and its visibility are raised together with the two arcs, so that the
        // strip does not show a new energy level beside an old time.
        if (has("Energy")) {
          for (const char* name :
               {"EnergyProgress", "HalfEnergyProgress", "EnergyRemainTimeText", "ShowEnergyRemainTimer"}) {
            self->RaisePropertyChanged(name);
          }
        }
        if (has("Influence")) self->RaisePropertyChanged("Influence");
      });
  state.SocialManager().ListenNewsListChanged(part, Raising({"ShowNews", "NewsCount"}));
  // A name the server pushes (a generated one, after the rename's popup has closed) shows at once.
  if (Game::HasRpc()) Game::Rpc().Notifications().SubscribeUserNameChanged(part, Raising({"PlayerName"}));
}

// Listen calls this once directly as well as on each hero change, so the three names are raised
// without waiting for a first change.
void TownTopHeroPart::UpdateHeroInfo() {
  for (const char* name : {"HeroLevel", "Avatar", "HeroAvatarColor"}) RaisePropertyChanged(name);
}

std::string TownTopHeroPart::PlayerName() const { return State().PlayerName(); }

std::string TownTopHeroPart::HeroLevel() const {
  const auto& hero = State().Hero().HeroInfo();
  // Without a hero record the level is empty text, not 0.
  return hero ? std::to_string(hero->Level) : std::string();
}

float TownTopHeroPart::XpProgress() const {
  // The value is assigned inside the guarded call, so a read that throws leaves the arc at 0.
  float progress = 0;
  Catch::Error([&] { progress = State().Inventory().XpProgress(); }, "The hero's experience could not be read: {0}");
  return progress;
}

// Fits the progress into the part of the circle the arc covers. With an arc of 150, a progress of
// 0.6 gives 0.25, and 1.2 would give 0.5 but is held at the arc's end, about 0.417.
float TownTopHeroPart::HalfXpProgress() const {
  return std::min(XpProgress() * HeroProgressBarPercent(), HeroProgressBarPercent());
}

std::string TownTopHeroPart::Avatar() const {
  const auto& hero = State().Hero().HeroInfo();
  std::string name = hero ? NameOf(WidgetServices::Icons().LoadHeroAvatar(*hero)) : std::string();
  // The default icon covers both cases: no hero, and a hero whose avatar has no name.
  return name.empty() ? std::string("icon_heroes") : name;
}

float TownTopHeroPart::EnergyProgress() const {
  float progress = 0;
  Catch::Error([&] { progress = State().Inventory().EnergyFillProgress(); },
               "The hero's energy could not be read: {0}");
  return progress;
}

// Scaled like the experience arc: at a length of 180, half the energy gives 0.25, and energy above
// the maximum stops at 0.5.
float TownTopHeroPart::HalfEnergyProgress() const {
  return std::min(EnergyProgress() * HeroProgressBarPercent(), HeroProgressBarPercent());
}

namespace {

// The time until the hero's energy is full; none when it cannot be read.
std::optional<TimeSpan> EnergyRecovery(PlayerState& state) {
  std::optional<TimeSpan> left;
  Catch::Error(
      [&] { left = state.Hero().EnergyRecoveryTime(state.BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue)); },
      "The hero's energy recovery could not be read: {0}");
  return left;
}

}  // namespace

std::string TownTopHeroPart::EnergyRemainTimeText() const {
  const auto left = EnergyRecovery(State());
  return left ? DataFormatEx::ToTimerStr(*left, false) : std::string();
}

bool TownTopHeroPart::ShowEnergyRemainTimer() const {
  const auto left = EnergyRecovery(State());
  // The cast drops the fraction, so the timer hides in the last minute: 90 seconds count as 1 and
  // show, 59 seconds count as 0 and do not. A time that could not be read hides it too.
  return left && static_cast<std::int64_t>(left->TotalMinutes()) > 0;
}

engine::Color TownTopHeroPart::HeroAvatarColor() const {
  return State().Hero().InMarch() ? engine::Color{1, 1, 1, 0.5f} : engine::Color::White();
}

std::string TownTopHeroPart::Influence() const {
  return DataFormatEx::ToCommaString(State().Inventory().Get("Influence"));
}

std::string TownTopHeroPart::PVPLeague() const {
  // The amount is capped before it is narrowed to int: 3,000,000,000 becomes 2,147,483,647 instead
  // of wrapping to a negative score.
  const auto score = static_cast<int>(std::min<std::uint64_t>(State().Inventory().Get("PVPRanking"), INT32_MAX));
  return NameOf(State().PVPRankingManager().GetIcoLegueOfScore(score, 0));
}

int TownTopHeroPart::NewsCountNumber() const {
  return static_cast<int>(std::min<std::size_t>(State().SocialManager().GetUnreadNews().size(), INT32_MAX));
}

void TownTopHeroPart::OnHeroButtonClick() { Open(WindowId::HeroHouseWide, 1); }
void TownTopHeroPart::OpenRanking() { Open(WindowId::Ranking, 0); }
void TownTopHeroPart::OpenPVPRanking() {
  // The button's own check comes first, and the window opens only if it returns true.
  if (PVPRankingButton::OnCLick(State())) Open(WindowId::PVPRanking, 0);
}
void TownTopHeroPart::OpenVip() { Open(WindowId::VipStatusInfo, 0); }
void TownTopHeroPart::OpenCitadelProfile() { Open(WindowId::Citadel, 1); }
void TownTopHeroPart::OpenNews() { Open(WindowId::News, 0); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TownTopHeroPart)
