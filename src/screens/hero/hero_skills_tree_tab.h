// HeroSkillsTreeTab: one of the hero's two talent trees (the main one, or the one against invaders, as its template
// says) as cards in tiers joined by lines from the row above, with the tree's unspent points. The tree is built once
// per tab, a card a frame and then three, from pooled cards; every later showing only refreshes the cards' levels,
// highlights and lines. The tab's marker counts the tree's points.
//
// HeroSkillsTreeCard: one talent of a tree: its picture, name and level of the maximum, lit while it can be raised
// now (no talent it needs is missing and it is below its maximum). A tap opens the talent's page.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/tree_component.h"

namespace orbisk {

class PlayerState;

class HeroSkillsTreeCard : public BindableBehaviour {
 public:
  static void Describe(engine::Members<HeroSkillsTreeCard>& members);

  Ref<HeroTalentDescriptor> TalentDescriptor;

  IconPreloader::Sprite Icon() const;
  std::string Name() const;
  std::string Level() const;
  float SliderLevel() const noexcept { return static_cast<float>(_level); }
  float SliderMaxLevel() const noexcept;
  // The level as a part of the maximum, for a bar.
  float LevelProgress() const;
  bool IsEnabled() const noexcept { return _level > 0; }
  bool IsHighlighted() const;
  std::int32_t CurrentLevel() const noexcept { return _level; }
  const engine::Handle<TreeConnectionView>& InConnection() const noexcept { return _inConnection; }

  void ChainConnectionObject(const engine::Handle<TreeConnectionView>& connection) { _inConnection = connection; }
  // Reads the talent's level and requirements again from `state` and rebinds.
  void UpdateState(const PlayerState& state);
  void ShowTalentInformation();

 private:
  std::int32_t _level = 0;
  engine::Handle<TreeConnectionView> _inConnection;
  bool _validationResult = false;
};

class HeroSkillsTreeTab : public TreeComponent<HeroSkillsTreeCard> {
 public:
  static void Describe(engine::Members<HeroSkillsTreeTab>& members);

  HeroSkillsTreeTab() = default;
  HeroSkillsTreeTab(const HeroSkillsTreeTab& other)
      : TreeComponent<HeroSkillsTreeCard>(other), _talentsCategory(other._talentsCategory) {}

  // Set in the template: the tree this tab shows.
  HeroTalentVisualGroup _talentsCategory = HeroTalentVisualGroup::Main;

  // Opens the tree's window on this tab, scrolled to the top.
  void Open();

  HeroTalentVisualGroup TalentsCategory() const noexcept { return _talentsCategory; }
  std::string SkillPoints() const;
  std::uint32_t GetCompletedNotificationsCount() const override;
  const std::vector<Ref<HeroTalentDescriptor>>& Talents() const noexcept { return _talents; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void SetItemWidget(HeroSkillsTreeCard& card, const Ref<HeroTalentDescriptor>& descriptor);

  std::vector<Ref<HeroTalentDescriptor>> _talents;
};

}  // namespace orbisk
