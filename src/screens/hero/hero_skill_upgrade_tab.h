// Hero_SkillUpgradeTab: the page of one talent: its picture, description and level of the maximum, the bonus it gives
// now and at the next level, the talents it still waits for and the button that raises it for one of its tree's
// points. A requirement row leads to the missing talent's page; a page opened so closes itself as soon as that talent
// reaches the level asked for, back to the page that asked. The page follows the talent's changes while it is shown.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class TalentRequirement;

class Hero_SkillUpgradeTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Hero_SkillUpgradeTab>& members);

  Hero_SkillUpgradeTab() = default;
  Hero_SkillUpgradeTab(const Hero_SkillUpgradeTab& other)
      : AnItemsTab(other), _requirementItemTemplate(other._requirementItemTemplate) {}

  // Set in the template: one requirement row (keys Icon, Level, Name).
  engine::Handle<GenericBindableWidget> _requirementItemTemplate;

  // Open the page's window on the talent, or on the talent that a requirement names.
  void Open(const std::string& heroSkillId);
  void Open(const TalentRequirement& talentRequirement);
  using Tab::Open;

  IconPreloader::Sprite Icon() const;
  std::string Description() const;
  std::string Level() const;
  std::string RequirementsTitle() const;
  std::string UpgradeTitle() const;
  std::string SkillPoints() const;
  std::string CurrentLevelBonus() const;
  std::string NextLevelBonus() const;
  bool IsEnoughSkillPoint() const;
  bool IsMaxLevel() const;
  float SliderLevel() const noexcept { return static_cast<float>(_skillLevel); }
  float SliderMaxLevel() const noexcept;
  // The level as a part of the maximum, for a bar.
  float LevelProgress() const;
  bool AreRequirementsSatisfied() const noexcept { return _areRequirementsSatisfied; }
  // The button can raise the talent now: a point is left, nothing is missing and the maximum is not reached.
  bool CanUpgrade() const;
  const Ref<HeroTalentDescriptor>& SkillDescriptor() const noexcept { return _skillDescriptor; }
  std::int32_t SkillLevel() const noexcept { return _skillLevel; }
  std::int32_t SkillRequirementLevel() const noexcept { return _skillRequirementLevel; }

  void Upgrade();

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void UpdateAndRebind();
  void ShowRequirements();
  void SetRequirementsWidget(GenericBindableWidget& row, const TalentRequirement& requirement);
  void UpdateInfoOnTalentChanged(const Ref<HeroTalentWithLevel>& talent);
  std::uint64_t Points() const;

  Ref<HeroTalentDescriptor> _skillDescriptor;
  std::int32_t _skillRequirementLevel = -1;
  std::int32_t _skillLevel = 0;
  bool _areRequirementsSatisfied = false;
};

}  // namespace orbisk
