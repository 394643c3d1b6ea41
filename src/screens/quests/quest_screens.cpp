#include "screens/quests/quest_screens.h"

#include <exception>

#include "core/log.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/progression/campaign_texts.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

QuestScreens::Services& Current() {
  static QuestScreens::Services services;
  return services;
}

const QuestDescriptorEx::Templates& Terms() {
  static const QuestDescriptorEx::Templates terms{
      .BuildName = "Quests_Build_Name",
      .BuildDesc = "Quests_Build_Desc",
      .UpgradeName = "Quests_Upgrade_Name",
      .UpgradeDesc = "Quests_Upgrade_Desc",
      .ResearchName = "Quests_Research_Name",
      .ResearchDesc = "Quests_Research_Desc",
  };
  return terms;
}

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
    card->Init(*slot);
    card->MakeBindReadyAndRebindAll();
    card->Object().SetActive(true);
  }
}

}  // namespace orbisk
