// The window of one quest: its picture, name, what it asks, its reward, and its start or claim. The quest list's
// rows open it with their claim; the city's screens and the menu open it on the quest that builds a missing
// building, which it offers to start. A claim waits for the server: a yes lowers the badge and goes back a
// step, a no shows the server's error and keeps the window.
#pragma once

#include <any>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"
#include "ui/navigation/quest_navigation.h"
#include "ui/tab.h"

namespace orbisk {

class GenericItemWidget;

class QuestInfoTab : public Tab {
 public:
  static void Describe(engine::Members<QuestInfoTab>& members);

  QuestInfoTab() = default;
  QuestInfoTab(const QuestInfoTab& other)
      : Tab(other),
        _lootContent(other._lootContent),
        _lootItem_Template(other._lootItem_Template),
        TemplateBuildNameKey(other.TemplateBuildNameKey),
        TemplateBuildDescKey(other.TemplateBuildDescKey),
        TemplateUpgradeNameKey(other.TemplateUpgradeNameKey),
        TemplateUpgradeDescKey(other.TemplateUpgradeDescKey),
        TemplateResearchNameKey(other.TemplateResearchNameKey),
        TemplateResearchDescKey(other.TemplateResearchDescKey) {}

  engine::Handle<engine::SceneObject> _lootContent;
  engine::Handle<GenericItemWidget> _lootItem_Template;
  // The term keys of the building and research quests' names and descriptions, wherever a suggested quest is
  // shown: a building's first level is built, the others upgraded. The template sets them.
  std::string TemplateBuildNameKey, TemplateBuildDescKey;
  std::string TemplateUpgradeNameKey, TemplateUpgradeDescKey;
  std::string TemplateResearchNameKey, TemplateResearchDescKey;

  // The entry point of other screens: the window opens on this quest.
  static void Open(const Ref<QuestDescriptor>& questDescriptor, bool canClaim);

  IconPreloader::Sprite Icon() const;
  RichText Name() const;
  RichText Description() const;
  bool CanClaim() const noexcept { return _canClaim; }
  bool ClaimInteractable() const noexcept { return _canClaim && !_claiming; }
  const Ref<QuestDescriptor>& Quest() const noexcept { return _questDescriptor; }

  void StartQuest();
  void ClaimQuest();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  Ref<QuestDescriptor> _questDescriptor;
  bool _canClaim = false;
  bool _claiming = false;
};

}  // namespace orbisk
