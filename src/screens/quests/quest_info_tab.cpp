/*
 * Shows one quest with its texts and reward, starts its tour and sends its claim to the server. A
 * request passed at activation sets the quest and whether it can be claimed; the bound properties
 * read these fields, so a change reaches the window only with a rebind. A claim yields a task
 * whose answer either reports the claim to the quest manager and steps back, or frees the button
 * and shows the error.
 */
#include "screens/quests/quest_info_tab.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "gamedata/messages/suggested_quest_id_ex.h"
#include "net/action_service_client.h"
#include "screens/quests/quest_screens.h"
#include "state/client_quests_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void QuestInfoTab::Describe(engine::Members<QuestInfoTab>& members) {
  members.Base<Tab>()
      .Field("_lootContent", &QuestInfoTab::_lootContent)
      .Field("_lootItem_Template", &QuestInfoTab::_lootItem_Template)
      .Property("TemplateBuildNameKey", &QuestInfoTab::TemplateBuildNameKey)
      .Property("TemplateBuildDescKey", &QuestInfoTab::TemplateBuildDescKey)
      .Property("TemplateUpgradeNameKey", &QuestInfoTab::TemplateUpgradeNameKey)
      .Property("TemplateUpgradeDescKey", &QuestInfoTab::TemplateUpgradeDescKey)
      .Property("TemplateResearchNameKey", &QuestInfoTab::TemplateResearchNameKey)
      .Property("TemplateResearchDescKey", &QuestInfoTab::TemplateResearchDescKey)
      .Property("Icon", &QuestInfoTab::Icon)
      .Property("Name", [](const QuestInfoTab& self) { return self.Name().Markup(); })
      .Property("Description", [](const QuestInfoTab& self) { return self.Description().Markup(); })
      .Property("CanClaim", &QuestInfoTab::CanClaim)
      .Property("ClaimInteractable", &QuestInfoTab::ClaimInteractable)
      .Action("StartQuest", &QuestInfoTab::StartQuest)
      .Action("ClaimQuest", &QuestInfoTab::ClaimQuest);
}

void QuestInfoTab::Open(const Ref<QuestDescriptor>& questDescriptor, bool canClaim) {
  OpenQuestInfo(questDescriptor, canClaim);
}

IconPreloader::Sprite QuestInfoTab::Icon() const {
  return _questDescriptor ? WidgetServices::Icons().LoadIcon(*_questDescriptor) : nullptr;
}

RichText QuestInfoTab::Name() const { return _questDescriptor ? QuestScreens::Name(*_questDescriptor) : RichText(); }

RichText QuestInfoTab::Description() const {
  return _questDescriptor ? QuestScreens::Description(*_questDescriptor) : RichText();
}

// The pointer form of any_cast gives null for empty data or another type, so only a real request
// replaces the quest and its claim right.
void QuestInfoTab::ActivateCore(const std::any& data) {
  // A return to the window keeps its quest.
  if (const auto* request = std::any_cast<QuestInfoRequest>(&data)) {
    _questDescriptor = request->quest;
    _canClaim = request->canClaim;
  }
  _claiming = false;
  QuestScreens::FillReward(_lootContent, _lootItem_Template, _questDescriptor);
  // Completed ids are mapped to game data ids before the comparison; null ids are skipped, and one
  // match is enough for the redraw.
  State().Quests().ListenQuestComplete(Activation(), [this](const ClientQuestsManager::QuestIds& ids) {
    if (!_questDescriptor) return;
    for (const auto& id : ids)
      if (id && SuggestedQuestIdEx::GetGDId(*id) == _questDescriptor->Id.Value()) {
        RebindAll();
        return;
      }
  });
  MakeBindReadyAndRebindAll();
}

void QuestInfoTab::StartQuest() {
  if (Game::Manager().CurrentState() != GameState::City) Game::Manager().SwitchState(GameState::City);
  // Closes every window, this one included, even when no quest is set.
  QuestScreens::StartTour(_questDescriptor);
}

void QuestInfoTab::ClaimQuest() {
  if (!_questDescriptor || !_canClaim || _claiming) return;
  auto task = State().Quests().ClaimQuest(_questDescriptor->Id.Value());
  // Without a task nothing was sent, so the button must stay as it is; the pending flag is raised
  // only after this check.
  if (!task) return;
  _claiming = true;
  RebindAll();
  auto refused = [this](ErrorMessageId error) {
    _claiming = false;
    RebindAll();
    WidgetServices::ShowError(error);
  };
  // The count drops with the server's yes even when the window has gone meanwhile.
  task->Then(
      Existence(),
      [this, refused](const Ref<BoolAck>& ack) {
        // A missing answer counts as a refusal with InvalidQuestState; otherwise the server's own
        // error is shown.
        if (!ack || !ack->Result) {
          refused(ack ? ack->ErrorMessageId : ErrorMessageId::InvalidQuestState);
          return;
        }
        // Must stay ahead of the activity check, or a claim confirmed after the window closed
        // would leave the count too high.
        State().Quests().OnClaimQuest();
        _claiming = false;
        _canClaim = false;
        // Once this tab is inactive, going back would take the player out of some other screen.
        if (!IsActive()) return;
        if (GenericWindow* window = ParentWindow())
          if (UIManager* manager = window->Manager()) manager->Back();
      },
      [refused](const std::exception_ptr&) { refused(ErrorMessageId::InvalidQuestState); });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::QuestInfoTab)
