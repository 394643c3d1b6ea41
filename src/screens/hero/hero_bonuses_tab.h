// Hero_BonusesTab: every bonus the hero gives, in up to four groups: the learned talents, the worn pieces (summed
// per kind), the complete sets and the hero bonuses of satellites. Rebuilt at every showing from the managers; it
// sends nothing and follows nothing while shown. With no source of any bonus it shows its empty state.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class Hero_BonusesTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Hero_BonusesTab>& members);

  Hero_BonusesTab() = default;
  Hero_BonusesTab(const Hero_BonusesTab& other)
      : AnItemsTab(other), _categoryTemplate(other._categoryTemplate), _item2Template(other._item2Template) {}

  engine::Handle<GenericBindableWidget> _categoryTemplate;
  engine::Handle<GenericBindableWidget> _item2Template;
  bool HasBonuses = false;

  // The hero's own bonus kinds, which satellites also give.
  static bool IsHeroBunus(BoostKind kind);
  // A talent's bonus at a level: its first boost times the level.
  static std::string GetSimpleBoostValue(const HeroTalentDescriptor& descr, std::int32_t level);
  // The sum of each kind's values over the pieces' boosts, in the order the kinds first come.
  static std::vector<SimpleBoostValue> SumByKind(const std::vector<Ref<SimpleBoostValue>>& boosts);
  // A satellite bonus's title: its term's text without the last five characters (the value the text ends with).
  static std::string SatelliteTitle(BoostKind kind);

  void AddCategory(const std::string& title);
  void AddLocalizedItemValue(const std::string& title, const std::string& value, bool valueIsNegative);
  void FillBoosts(const std::vector<SimpleBoostValue>& boosts);
  // The rows in order, title and value, as the player reads them.
  std::vector<std::pair<std::string, std::string>> Rows() const;

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
};

}  // namespace orbisk
