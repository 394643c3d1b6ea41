/*
 * Keeps the plugged-in tutorial starter and turns a quest descriptor into texts and reward cards
 * for the quest list and the quest window. Texts need the term keys, which are read from the quest
 * window's tab at each call, and the loaded game data; if either fails, the caller gets empty text
 * and no exception.
 */
#include "screens/quests/quest_screens.h"

#include <exception>

#include "core/log.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/progression/campaign_texts.h"
#include "screens/quests/quest_info_tab.h"
#include "ui/frames/ui_root.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// A local static is built on first use, so installing services doesn't depend on the order in
// which globals are set up.
QuestScreens::Services& Current() {
  static QuestScreens::Services services;
  return services;
}

// The quest information window's tab holds the keys; without the UI (or its template) the keys are empty and so
// are the texts.
QuestDescriptorEx::Templates Terms() {
  // Inactive objects are searched too, so a hidden UI root still supplies the keys.
  auto root = engine::Stage::Current().FindObjectOfType<UIRoot>(engine::Inactive::Include);
  if (!root) return {};
  auto tab = root->GetTab<QuestInfoTab>(WindowId::QuestInfo, 0);
  if (!tab) return {};
  return {.BuildName = tab->TemplateBuildNameKey,
          .BuildDesc = tab->TemplateBuildDescKey,
          .UpgradeName = tab->TemplateUpgradeNameKey,
          .UpgradeDesc = tab->TemplateUpgradeDescKey,
          .ResearchName = tab->TemplateResearchNameKey,
          .ResearchDesc = tab->TemplateResearchDescKey};
}

// Runs a text builder that may throw: the error is logged and the text stays empty, so one bad
// quest can't stop a whole list from being drawn.
template <class Text>
RichText Safely(Text text) {
  if (!Game::HasData()) return {};
  try {
    return text();
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return {};
  }
}

}  // namespace

void QuestScreens::Install(Services services) { Current() = std::move(services); }

// Leaves the starter empty; StartTour then just closes the windows.
void QuestScreens::Reset() { Current() = {}; }

void QuestScreens::StartTour(const Ref<QuestDescriptor>& quest) {
  if (quest && Current().startQuestTutorial) Current().startQuestTutorial(quest);
  WidgetServices::CloseAll();
}

RichText QuestScreens::Name(const QuestDescriptor& quest) {
  return Safely([&] { return QuestDescriptorEx::GetLocalizedName(Game::Data(), Terms(), quest); });
}

RichText QuestScreens::Description(const QuestDescriptor& quest) {
  return Safely([&] { return QuestDescriptorEx::GetLocalizedDescription(Game::Data(), Terms(), quest); });
}

void QuestScreens::FillReward(const engine::Handle<engine::SceneObject>& container,
                              const engine::Handle<GenericItemWidget>& cardTemplate,
                              const Ref<QuestDescriptor>& quest) {
  if (!container || !cardTemplate) return;
  // Clearing comes before the quest and data checks, so a null quest leaves no cards of the
  // previous one behind.
  AnItemsPanel::ClearContainer(container);
  cardTemplate->Object().SetActive(false);
  if (!quest || !Game::HasData()) return;
  Ref<LootContainerDescriptor> loot;
  try {
    loot = Game::Data().GetLootContainer(quest->LootContainerId.Value());
  } catch (const std::exception& error) {
    Log::Format(LogType::Warning, "The quest {0} has no loot container: {1}", {quest->Id.Value(), error.what()});
    return;
  }
  if (!loot) return;
  for (const auto& slot : loot->Slots) {
    if (!slot) continue;
    auto card = AnItemsPanel::SpawnWidget(container, cardTemplate, false);
    if (!card) continue;
    // The card is filled and bound before it is switched on, so it doesn't show the template's
    // values first.
    card->Init(*slot);
    card->MakeBindReadyAndRebindAll();
    card->Object().SetActive(true);
  }
}

}  // namespace orbisk
