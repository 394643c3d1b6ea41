/*
 * Turns the buttons and typed fields of the testers' tab into server requests. An action reads the
 * player facts it needs from the game state, has DebugCheats or a small local helper build the
 * message, and passes it to SendWith with whatever Client() returns, so without a connection a
 * warning is logged and nothing goes out. SendWith drops the reply; completing one act logs its
 * answer, and the tutorial routine waits for each reply before its next request. Opening the tab
 * composes the server and account text and follows the settings, and closing it saves them.
 */
#include "screens/debug/debug_settings_tab.h"

#include "core/log.h"
#include "core/wall_clock.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_provider.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/i_connection.h"
#include "game/settings_helper.h"
#include "game/settings_manager.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_service.h"
#include "net/rpc_client2.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "screens/debug/debug_cheats.h"
#include "state/campaign_manager.h"
#include "state/client_boosts_bag.h"
#include "state/client_inventory.h"
#include "state/client_research_manager.h"
#include "state/player_state.h"

namespace orbisk {
namespace {

// The upper bounds handed to DebugCheats::Tier, which pulls a larger number down to them instead
// of refusing it.
constexpr std::int32_t kMaxCityTier = 100;
constexpr std::int32_t kMaxArmyTier = 5;
// Seconds that CompleteActs waits after each reply, the last one included.
constexpr double kActPause = 0.2;

// A request with nothing set, for the calls that take no parameters.
template <class T>
Ref<T> Empty() {
  return MakeRef<T>();
}

Ref<KillInfo> Kill(std::string reason) {
  auto info = MakeRef<KillInfo>();
  info->Reason = std::move(reason);
  return info;
}

// Both hall buttons send this one message and differ only in the state it carries.
Ref<Cheaty_SetAllianceHallEventStateMsg> HallState(AllianceHallState state) {
  auto message = MakeRef<Cheaty_SetAllianceHallEventStateMsg>();
  message->State = state;
  return message;
}

// Sends the request when there is a client; what the server answers is not read.
template <class Method, class Request>
void SendWith(ActionServiceClient* client, Method method, const Request& request) {
  // A null client is skipped silently, since Client() has already logged it. The request is an
  // argument, so it is built even when there is nobody to send it to.
  if (client) (client->*method)(request);
}

// One act after another, each once the previous reply is in and a short pause has passed.
engine::Routine CompleteActs(std::function<ActionServiceClient*()> rpc, int count) {
  // With a count of 3, k runs 2, 1, 0 and three requests go out; the body does not use k itself.
  for (int k = count - 1; k >= 0; --k) {
    // The client is asked for anew in each round, because the connection can go while the routine
    // sleeps. Null ends the routine and leaves the remaining acts as they are. The function was
    // taken by value, so the suspended routine has its own copy.
    ActionServiceClient* client = rpc ? rpc() : nullptr;
    if (!client) co_return;
    auto reply = client->Cheat_CompleteCurrentAct(Empty<Void>());
    // Only the end of the call is awaited, not its outcome: after a refused act the loop still
    // goes on to the next one.
    co_await engine::WaitUntil{[reply] { return reply->Finished(); }};
    co_await engine::WaitSeconds{kActPause};
  }
}

}  // namespace

// The strings are the names that the members are reached by, so they must stay in step with their
// users, RaisePropertyChanged below among them. "BuildCity", "TrainArmy" and "ResearchTechnology"
// lead to the variants without a parameter, which read the typed fields.
void DebugSettingsTab::Describe(engine::Members<DebugSettingsTab>& members) {
  members.Base<Tab>()
      .Property("DebugText", &DebugSettingsTab::DebugText)
      .Property("ShowDebugLoginWnd", &DebugSettingsTab::ShowDebugLoginWnd, &DebugSettingsTab::SetShowDebugLoginWnd)
      .ForCode()
      .Property("ShowDebugLoginText", &DebugSettingsTab::ShowDebugLoginText)
      .Property("ConsoleCommand", &DebugSettingsTab::ConsoleCommand)
      .Property("CityTier", &DebugSettingsTab::CityTier)
      .Property("ArmyTier", &DebugSettingsTab::ArmyTier)
      .Property("TechnologyId", &DebugSettingsTab::TechnologyId)
      .Action("ToggleShowDebugLoginWnd", &DebugSettingsTab::ToggleShowDebugLoginWnd)
      .Action("AddHeroSkillPoints", &DebugSettingsTab::AddHeroSkillPoints)
      .Action("LevelUpHero", &DebugSettingsTab::LevelUpHero)
      .Action("Add50MResources", &DebugSettingsTab::Add50MResources)
      .Action("ClearResources", &DebugSettingsTab::ClearResources)
      .Action("RestoreEnergy", &DebugSettingsTab::RestoreEnergy)
      .Action("BuildCity", &DebugSettingsTab::BuildTypedCity)
      .Action("TrainArmy", &DebugSettingsTab::TrainTypedArmy)
      .Action("ResearchTechnology", &DebugSettingsTab::ResearchTypedTechnology)
      .Action("BoostInventory", &DebugSettingsTab::BoostInventory)
      .Action("AddLoyalityAndPrestigePoins", &DebugSettingsTab::AddLoyalityAndPrestigePoins)
      .Action("RemoveAllMyMessages", &DebugSettingsTab::RemoveAllMyMessages)
      .Action("GenerateAllMonsters", &DebugSettingsTab::GenerateAllMonsters)
      .Action("DisableMyShield", &DebugSettingsTab::DisableMyShield)
      .Action("DisableKingdomShields", &DebugSettingsTab::DisableKingdomShields)
      .Action("AHShieldOn", &DebugSettingsTab::AHShieldOn)
      .Action("AHShieldOff", &DebugSettingsTab::AHShieldOff)
      .Action("KillCurrentUser", &DebugSettingsTab::KillCurrentUser)
      .Action("KillKingdom", &DebugSettingsTab::KillKingdom)
      .Action("KillAlliance", &DebugSettingsTab::KillAlliance)
      .Action("GenerateLadders", &DebugSettingsTab::GenerateLadders)
      .Action("CompleteCampaignAct", &DebugSettingsTab::CompleteCampaignAct)
      .Action("CompleteCampaignTutorial", &DebugSettingsTab::CompleteCampaignTutorial)
      .Action("GeneratePushes", &DebugSettingsTab::GeneratePushes)
      .ForCode()
      .Action("SendAllPushs", &DebugSettingsTab::SendAllPushs)
      .Action("RemoveVipStatus", &DebugSettingsTab::RemoveVipStatus)
      .Action("ResetChatRole", &DebugSettingsTab::ResetChatRole)
      .Action("SetMeChatModerator", &DebugSettingsTab::SetMeChatModerator)
      .Action("DoConsoleAction", &DebugSettingsTab::DoConsoleAction);
}

// The default rpc asks Game on every call and stores no pointer, so a client that appears or goes
// later is followed.
DebugSettingsTab::DebugSettingsTab()
    : rpc([]() -> ActionServiceClient* { return Game::HasRpc() ? &Game::Rpc() : nullptr; }),
      clock(&SystemWallClock::Instance()) {}

// An empty function counts as no client too, as calling it would throw. Callers need only test the
// result for null.
ActionServiceClient* DebugSettingsTab::Client() const {
  ActionServiceClient* client = rpc ? rpc() : nullptr;
  if (!client) Log::Warning("[DebugSettingsTab] No connection: the cheat is not sent");
  return client;
}

SettingsManager* DebugSettingsTab::Settings() {
  try {
    return &Game::Settings();
  } catch (const UnfilledSlotError&) {
    // Before the game has its settings (a template read on its own) there is nothing to show or switch.
    return nullptr;
  }
}

bool DebugSettingsTab::ShowDebugLoginWnd() const {
  auto* settings = Settings();
  // Without settings the switch reads as off.
  return settings && settings->ShowDebugLoginWnd;
}

void DebugSettingsTab::SetShowDebugLoginWnd(bool value) {
  auto* settings = Settings();
  if (!settings) return;
  // This changes the setting in memory; DeactivateCore is what saves it.
  settings->ShowDebugLoginWnd = value;
  RaisePropertyChanged("ShowDebugLoginWnd");
  // The label is computed from the flag, so it has to be announced along with it.
  RaisePropertyChanged("ShowDebugLoginText");
}

std::string DebugSettingsTab::ShowDebugLoginText() const {
  return LocalizationService::Current().Get(ShowDebugLoginWnd() ? "Debug_LoginWindowOn" : "Debug_LoginWindowOff");
}

void DebugSettingsTab::ActivateCore(const std::any&) {
  std::string host;
  try {
    host = Game::Connection().ServerHostname();
  } catch (const UnfilledSlotError&) {
    // Not connected yet: no server to name.
  }
  // Zeros stand in the text when there is no state, no user info or no user id.
  std::int64_t userId = 0;
  std::int32_t kingdom = 0;
  if (Game::HasState()) {
    if (const auto& user = Game::State().StartUserInfo()) {
      userId = user->UserId ? user->UserId->Id : 0;
      kingdom = user->KingdomId;
    }
  }
  // Composed once per activation: a change of server or account shows only after the tab is opened
  // again.
  _debugText = DebugCheats::DebugText(host, SettingsHelper::BuildVersion(), userId, kingdom);
  if (auto* settings = Settings()) settings->ListenSettingsChange(Activation(), [this] { RebindAll(); });
  RebindAll();
}

void DebugSettingsTab::DeactivateCore() {
  if (auto* settings = Settings()) settings->SaveSettings();
}

void DebugSettingsTab::AddHeroSkillPoints() {
  SendWith(Client(), &ActionServiceClient::Cheat_AddToInventory, DebugCheats::SkillPoints());
}

// Without a game state this returns before Client() is asked, so not even the warning is logged.
void DebugSettingsTab::LevelUpHero() {
  if (!Game::HasState()) return;
  const auto& inventory = Game::State().Inventory();
  if (auto* client = Client())
    client->Cheat_AddToInventory(DebugCheats::LevelUp(inventory.XpToNextLevel(), inventory.XpOnLevel()));
}

void DebugSettingsTab::Add50MResources() {
  SendWith(Client(), &ActionServiceClient::Cheat_AddToInventory, DebugCheats::FiftyMillion());
}

void DebugSettingsTab::ClearResources() {
  if (!Game::HasState()) return;
  const auto& inventory = Game::State().Inventory();
  // The amounts are those the client holds at the moment of the click. For 300 of a resource the
  // bag carries 2^64 - 300, and adding that to 300 wraps to 0.
  if (auto* client = Client())
    client->Cheat_AddToInventory(
        DebugCheats::ClearResources([&](const ItemId& id) { return inventory.Get(id.Str()); }));
}

void DebugSettingsTab::RestoreEnergy() {
  if (!Game::HasState()) return;
  auto& state = Game::State();
  // The entry can be null, which counts as 0, so the whole maximum is then requested. The maximum
  // is read from the boosts bag, so it follows the player's boosts.
  const auto energy = state.Inventory().Energy();
  const std::uint64_t maximum = state.BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue);
  if (auto* client = Client())
    client->Cheat_AddToInventory(DebugCheats::RestoreEnergy(maximum, energy ? energy->Count : 0));
}

void DebugSettingsTab::BuildCity(const std::string& input) {
  // "250" builds tier 100 and "0" tier 1, while "abc" gives no tier and the click ends here
  // without a message.
  const auto tier = DebugCheats::Tier(input, kMaxCityTier);
  if (!tier) return;
  auto request = MakeRef<TierRequest>();
  request->Tier = *tier;
  SendWith(Client(), &ActionServiceClient::Cheat_BuildCity, request);
}

void DebugSettingsTab::TrainArmy(const std::string& input) {
  const auto tier = DebugCheats::Tier(input, kMaxArmyTier);
  if (!tier) return;
  auto request = MakeRef<TierRequest>();
  request->Tier = *tier;
  SendWith(Client(), &ActionServiceClient::Cheat_TrainArmy, request);
}

void DebugSettingsTab::ResearchTechnology(const std::string& input) {
  Ref<ResearchDescriptor> descriptor;
  Ref<ResearchInfo> current;
  // An unknown id can show as an exception or as a null descriptor; both end in the same log line.
  try {
    descriptor = Game::Data().GetDescriptorForResearch(input);
    current = Game::State().ResearchLab().GetResearch(input);
  } catch (const std::exception&) {
    Log::Message("iNVALID technology Id.");
    return;
  }
  if (!descriptor) {
    Log::Message("iNVALID technology Id.");
    return;
  }
  // A research without progress yet has no entry or no Research in it and passes. With a MaxLevel
  // of 10, level 9 passes and level 10 stops here.
  if (current && current->Research && current->Research->Level >= descriptor->MaxLevel) {
    Log::Message("Technology is already at max level");
    return;
  }
  auto id = MakeRef<ResearchId>();
  // The id comes from the descriptor that was found, not from the typed text.
  id->Id = descriptor->ResearchId;
  SendWith(Client(), &ActionServiceClient::Cheat_StartResearch, id);
}

void DebugSettingsTab::BoostInventory() {
  SendWith(Client(), &ActionServiceClient::Cheat_BoostInventory, Empty<Void>());
}
void DebugSettingsTab::AddLoyalityAndPrestigePoins() {
  SendWith(Client(), &ActionServiceClient::Cheat_GiveLoyaltyAndPrestigePoints, Empty<Void>());
}
void DebugSettingsTab::RemoveAllMyMessages() {
  SendWith(Client(), &ActionServiceClient::RemoveUserMessagesFromAllChats, Empty<Void>());
}
void DebugSettingsTab::GenerateAllMonsters() {
  SendWith(Client(), &ActionServiceClient::Cheat_SpawnMonsters, Empty<Void>());
}
void DebugSettingsTab::DisableMyShield() {
  SendWith(Client(), &ActionServiceClient::Cheat_DisableMyShield, Empty<Void>());
}
void DebugSettingsTab::DisableKingdomShields() {
  SendWith(Client(), &ActionServiceClient::Cheat_DisableAllShields, Empty<Void>());
}
void DebugSettingsTab::AHShieldOn() {
  SendWith(Client(), &ActionServiceClient::Cheat_SetAllianceHallStates, HallState(AllianceHallState::ShieldsUp));
}
void DebugSettingsTab::AHShieldOff() {
  SendWith(Client(), &ActionServiceClient::Cheat_SetAllianceHallStates, HallState(AllianceHallState::ShieldsDown));
}
void DebugSettingsTab::KillCurrentUser() {
  SendWith(Client(), &ActionServiceClient::Cheat_KillUser, Kill("Client kill user cheat invoke"));
}
void DebugSettingsTab::KillKingdom() {
  SendWith(Client(), &ActionServiceClient::Cheat_KillKingdom, Kill("Client kill kingdom cheat invoke"));
}
// Unlike the two kills above, this request carries no reason.
void DebugSettingsTab::KillAlliance() { SendWith(Client(), &ActionServiceClient::Cheat_KillAlliance, Empty<Void>()); }

void DebugSettingsTab::GenerateLadders() {
  auto* client = Client();
  if (!client) return;
  // The clock is read once, before the loop, so both ladders count from the same instant.
  for (const auto& ladder : DebugCheats::Ladders(clock->UtcNow())) client->Cheat_RegisterUpcomingLadder(ladder);
}

void DebugSettingsTab::CompleteCampaignAct() {
  auto* client = Client();
  if (!client) return;
  // The callback uses nothing of the tab, so it can live on after the tab closes and still log. A
  // missing reply is logged as refused.
  client->Cheat_CompleteCurrentAct(Empty<Void>())->Then(Lifetime::Eternal(), [](const Ref<BoolAck>& ack) {
    Log::Message("Complete act: " + std::string(ack && ack->Result ? "done" : "refused"));
  });
}

void DebugSettingsTab::CompleteCampaignTutorial() {
  if (!Game::HasState()) return;
  const auto& act = Game::State().Campaign().CurrentAct();
  if (!act || !act->ActId) return;
  // Act "7" leaves 10 - 7 = 3 acts to complete; act "10" leaves 0 and no routine is started.
  const auto count = DebugCheats::ActsToComplete(act->ActId->Id.Value());
  if (!count || *count == 0) return;
  // The routine runs on the game's provider and receives a copy of rpc, not the tab, so it does
  // not depend on the tab staying open.
  Game::RoutineProvider().StartRoutine(CompleteActs(rpc, *count));
}

void DebugSettingsTab::GeneratePushes() {
  SendWith(Client(), &ActionServiceClient::Cheat_SendAllPushes, Empty<Void>());
}
void DebugSettingsTab::RemoveVipStatus() {
  SendWith(Client(), &ActionServiceClient::Cheat_DisablePremium, Empty<Void>());
}

void DebugSettingsTab::SetChatRole(ChatRoleKind role) {
  if (!Game::HasState()) return;
  const auto& user = Game::State().StartUserInfo();
  auto request = MakeRef<CheatBanInfo>();
  request->NewRole = role;
  request->Info = MakeRef<BanInfo>();
  // The id is copied, so the request does not share the object held by the player state. With no
  // known user the field stays unset.
  if (user && user->UserId) request->Info->UserId = MakeRef<UserId>(*user->UserId);
  SendWith(Client(), &ActionServiceClient::CheatInstantChatRoleUpdate, request);
}

void DebugSettingsTab::ResetChatRole() { SetChatRole(ChatRoleKind::Regular); }
void DebugSettingsTab::SetMeChatModerator() { SetChatRole(ChatRoleKind::Moderator); }

void DebugSettingsTab::DoConsoleAction() {
  auto request = MakeRef<TextCommand>();
  // The text goes out exactly as typed; it is neither parsed nor trimmed here.
  request->Text = ConsoleCommand;
  SendWith(Client(), &ActionServiceClient::Cheat_ExecuteCommand, request);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DebugSettingsTab)
