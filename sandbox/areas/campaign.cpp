// The campaign as a new account meets it: the first act of the first chapter, which keeps the features a beginner
// does not need yet locked (the alliance, the events). The act has no quests of its own yet. The tutorial is
// behind a new account, so the act opens every building place of the city (the place id 100 stands for all).
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {
namespace {

constexpr std::int32_t kAllPlaces = 100;

}  // namespace

ORBISK_SANDBOX_HANDLERS(Campaign) {
  table.On<rpc::GetCampaignState>([](CallContext&, const Void&) {
    auto act = MakeRef<CampaignActState>();
    act->ActId = MakeRef<CampaignActId>();
    act->ActId->Id = "Act1";
    act->Descriptor = MakeRef<CampaignActDescriptor>();
    act->Descriptor->ActId = act->ActId;
    act->Descriptor->UnlockButtons = {"BottomAlliance", "HudLadders"};
    act->Descriptor->BuildingPlaces = {kAllPlaces};
    act->Goal = 1;
    act->Status = CampaignItemStatus::CI_Started;
    act->ChapterId = "1";
    CampaignState reply;
    reply.CurrentChapter = MakeRef<ChapterState>();
    reply.CurrentChapter->CurrentAct = act;
    reply.CurrentChapter->Status = CampaignItemStatus::CI_Started;
    return reply;
  });
}

}  // namespace orbisk::sandbox
