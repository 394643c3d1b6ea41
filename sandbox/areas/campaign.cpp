// The campaign (campaign_book.h): its state, the claims of acts and quests, the way to a deposit near the city (to
// the old citadel for a quest that supplies it) and the spending quests' action. After every call and every timer
// of the player the current act is reckoned again from the player's state, and a change is pushed (CampaignUpdated).
#include <cstdlib>
#include <optional>

#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/campaign_book.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_fill.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/player_followers.h"

namespace orbisk::sandbox {
namespace {

// How far from the city a deposit is searched for, in cells.
constexpr std::int32_t kDepositReach = 12;

void FollowCampaign(SandboxWorld&, Player& player, Outbox& pushes) {
  if (CampaignBook::Reckon(player)) pushes.Push<push::CampaignUpdated>(CampaignBook::Update(player, false));
}

[[maybe_unused]] const bool kFollowing = AddPlayerFollower(&FollowCampaign);

// The nearest deposit to the city on which nothing marches, searched in growing squares; of the given kind when one
// lies within reach, else of any.
std::optional<KingdomLocation> DepositNear(CallContext& call, std::optional<KingdomCellGeneratorType> preferred) {
  auto& player = call.CurrentPlayer();
  if (!player.State || !player.State->CityLocation) return std::nullopt;
  const auto& kingdom = call.World().KingdomOf(player);
  const auto x = player.State->CityLocation->X;
  const auto y = player.State->CityLocation->Y;
  std::optional<KingdomLocation> any;
  for (std::int32_t reach = 1; reach <= kDepositReach; ++reach) {
    for (std::int32_t dy = -reach; dy <= reach; ++dy) {
      for (std::int32_t dx = -reach; dx <= reach; ++dx) {
        if (std::abs(dx) != reach && std::abs(dy) != reach) continue;
        const auto object = kingdom.ObjectAt(x + dx, y + dy);
        if (!object || object->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator))
          continue;
        if (object->MarchId) continue;
        KingdomLocation location;
        location.X = x + dx;
        location.Y = y + dy;
        if (preferred && object->GeneratorKind == static_cast<std::int32_t>(*preferred)) return location;
        if (!any) any = location;
      }
    }
  }
  return any;
}

// The player claims the current act once it is completed: its reward is paid and the next act begins.
BoolAck Claim(CallContext& call, const CampaignActId& id) {
  auto& player = call.CurrentPlayer();
  const auto before = CampaignBook::Of(player)->CurrentChapter;
  const auto act = CampaignBook::ClaimAct(player, id);
  if (!act) return Ack(false, ErrorMessageId::InvalidRequest);
  if (act->LootBag) PayBag(player, call.World().GameData().Bundle(), *act->LootBag, call.Now(), call.Pushes());
  // The next act may be done already by what the city holds.
  CampaignBook::Reckon(player);
  call.Push<push::CampaignUpdated>(
      CampaignBook::Update(player, CampaignBook::Of(player)->CurrentChapter.Get() != before.Get()));
  return Ack(true);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Campaign) {
  table.On<rpc::GetCampaignState>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    CampaignBook::Reckon(player);
    return CampaignBook::Of(player);
  });
  table.On<rpc::ClaimCampaignAct>([](CallContext& call, const CampaignActId& id) { return Claim(call, id); });
  // The debug tools' cheat completes the current act, whatever it asks for, and claims it, so that the next begins.
  table.On<rpc::Cheat_CompleteCurrentAct>([](CallContext& call, const Void&) {
    const auto& chapter = CampaignBook::Of(call.CurrentPlayer())->CurrentChapter;
    const auto act = chapter ? chapter->CurrentAct : nullptr;
    if (!call.World().GrantsCheats() || !act || !act->ActId) return Ack(false, ErrorMessageId::InvalidRequest);
    act->CurrentPoints = act->Goal;
    act->Status = CampaignItemStatus::CI_Completed;
    return Claim(call, *act->ActId);
  });
  table.On<rpc::ClaimCampaignQuest>([](CallContext& call, const CampaignQuestId& id) {
    auto& player = call.CurrentPlayer();
    if (!CampaignBook::ClaimQuest(player, id)) return Ack(false, ErrorMessageId::InvalidRequest);
    call.Push<push::CampaignUpdated>(CampaignBook::Update(player, false));
    return Ack(true);
  });
  table.On<rpc::GetNpcLocationForQuest>([](CallContext& call, const CampaignActOrQuestRequest& request) {
    CampaignNpcLocationResponse reply;
    auto& player = call.CurrentPlayer();
    // The act that asks for help names the player's own village.
    if (!request.QuestId && CampaignBook::HelpsVillage(player)) {
      const auto village =
          call.World().KingdomOf(player).OwnPlacement(player.Account.Id, KingdomCellObjectType::NPC_Village);
      reply.Result = MakeRef<BoolAck>(Ack(village.has_value(), ErrorMessageId::InvalidRequest));
      if (village) reply.Location = MakeRef<KingdomLocation>(*village);
      return reply;
    }
    // A quest that supplies the old citadel is shown the way to it.
    const auto quest = request.QuestId ? CampaignBook::FindQuest(player, *request.QuestId) : nullptr;
    if (quest && quest->Descriptor &&
        quest->Descriptor->QuestKind == static_cast<std::int32_t>(CampaignQuestKindEnum::Q_SendResourcesToNpc)) {
      reply.Result = MakeRef<BoolAck>(Ack(true));
      reply.Location = MakeRef<KingdomLocation>();
      reply.Location->X = KingdomFill::CitadelX;
      reply.Location->Y = KingdomFill::CitadelY;
      return reply;
    }
    // A quest that scouts the wild lands is shown the lord's own orc camp beside the city.
    if (quest && quest->Descriptor &&
        quest->Descriptor->QuestKind == static_cast<std::int32_t>(CampaignQuestKindEnum::Q_SpyNpc)) {
      const auto camp = call.World().KingdomOf(player).OwnPlacement(player.Account.Id, KingdomCellObjectType::NPC_Orcs);
      reply.Result = MakeRef<BoolAck>(Ack(camp.has_value(), ErrorMessageId::InvalidRequest));
      if (camp) reply.Location = MakeRef<KingdomLocation>(*camp);
      return reply;
    }
    // An act asks for its gathering (the tutorial's act: a field of food, as its texts say); a quest for any.
    const auto deposit = DepositNear(
        call, request.QuestId ? std::nullopt
                              : std::optional<KingdomCellGeneratorType>(KingdomCellGeneratorType::FoodGenerator));
    if (deposit) CampaignBook::NameDeposit(player, request, *deposit);
    reply.Result = MakeRef<BoolAck>(Ack(deposit.has_value(), ErrorMessageId::InvalidRequest));
    if (deposit) reply.Location = MakeRef<KingdomLocation>(*deposit);
    return reply;
  });
  table.On<rpc::DoCampaignAction>([](CallContext& call, const CampaignActOrQuestRequest& request) {
    auto& player = call.CurrentPlayer();
    const auto quest = request.QuestId ? CampaignBook::FindQuest(player, *request.QuestId) : nullptr;
    if (!quest || !quest->Descriptor || quest->Status != CampaignItemStatus::CI_Started ||
        quest->Descriptor->QuestKind != static_cast<std::int32_t>(CampaignQuestKindEnum::Q_SpendResources) ||
        !quest->Descriptor->InventoryItemId)
      return Ack(false, ErrorMessageId::InvalidRequest);
    const std::string item = quest->Descriptor->InventoryItemId->Id.Value();
    const auto amount = quest->Goal - quest->CurrentPoints;
    if (static_cast<std::int64_t>(InventoryCountAt(player, item, call.Now())) < amount)
      return Ack(false, ErrorMessageId::NotEnoughItems);
    InventoryItems changed;
    ChangeInventory(player, item, -amount, call.Now(), changed);
    call.Push<push::InventoryChanged>(changed);
    CampaignBook::AddQuestPoints(quest, amount);
    call.Push<push::CampaignUpdated>(CampaignBook::Update(player, false));
    return Ack(true);
  });
}

}  // namespace orbisk::sandbox
