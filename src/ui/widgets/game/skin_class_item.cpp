/*
 * Presents one hero class as a pair of selectable avatars. Init derives both hero kinds from the
 * class index, and from then on the icons, the chosen marks and the reported taps all use those
 * kinds. A tap changes nothing in the row itself: it goes to the callback, and the marks move when
 * UpdateState is called.
 */
#include "ui/widgets/game/skin_class_item.h"

#include "engine/templates/component_members.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void SkinClassItem::Describe(engine::Members<SkinClassItem>& members) {
  members.Property("CategoryIcon", &SkinClassItem::CategoryIcon)
      .Property("MaleIcon", &SkinClassItem::MaleIcon)
      .Property("FemaleIcon", &SkinClassItem::FemaleIcon)
      .Property("IsMaleSkinChoosen", &SkinClassItem::IsMaleSkinChoosen)
      .Property("IsFemaleSkinChoosen", &SkinClassItem::IsFemaleSkinChoosen)
      .Property("GroupIndex", &SkinClassItem::GroupIndex)
      .ForCode()
      .Action("OnMaleClick", &SkinClassItem::OnMaleClick)
      .Action("OnFemaleClick", &SkinClassItem::OnFemaleClick);
}

void SkinClassItem::Init(uint32_t classIndex, std::vector<IconPreloader::Sprite> avatars, OnClick onClick,
                         int groupIndex) {
  _groupIndex = groupIndex;
  _avatars = std::move(avatars);
  // Class index 3 gives kinds 6 and 7, so neighbouring classes never share a kind.
  _maleItem = 2 * classIndex;
  _femaleItem = 2 * classIndex + 1;
  _onClickAction = std::move(onClick);
  MakeBindReadyAndRebindAll();
}

void SkinClassItem::UpdateState(uint32_t chosenKind) {
  // This is a hero kind, not a class index: with 7 chosen, the row of class 3 marks its second
  // avatar and the row of class 2 (kinds 4 and 5) marks neither.
  _choosenIndex = chosenKind;
  RebindAll();
}

void SkinClassItem::OnMaleClick() const { Report(_maleItem); }

void SkinClassItem::OnFemaleClick() const { Report(_femaleItem); }

void SkinClassItem::Report(uint32_t kind) const {
  // Calling an empty std::function throws, so a row without a callback ignores taps.
  if (_onClickAction) _onClickAction(kind, _groupIndex);
}

IconPreloader::Sprite SkinClassItem::CategoryIcon() const {
  return WidgetServices::Icons().LoadHeroClassIcon(static_cast<HeroKind>(_maleItem));
}

IconPreloader::Sprite SkinClassItem::Avatar(std::size_t slot, uint32_t kind) const {
  // Falls through to loading when the list is too short and also when the slot holds no sprite.
  if (slot < _avatars.size() && _avatars[slot]) return _avatars[slot];
  return WidgetServices::Icons().LoadHeroAvatar(static_cast<HeroKind>(kind));
}

IconPreloader::Sprite SkinClassItem::MaleIcon() const { return Avatar(0, _maleItem); }

IconPreloader::Sprite SkinClassItem::FemaleIcon() const { return Avatar(1, _femaleItem); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SkinClassItem)
