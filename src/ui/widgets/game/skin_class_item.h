// SkinClassItem: one hero class of the skin chooser, with its two avatars. Class index i offers the hero kinds 2i
// (the first slot) and 2i + 1 (the second); a tap reports the kind and the row's index in its list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/icons/icon_preloader.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class SkinClassItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<SkinClassItem>& members);
  using OnClick = std::function<void(uint32_t kind, int groupIndex)>;

  // `avatars` are the two looks' avatars as the chooser loaded them (first and second slot); an item given none
  // loads its own.
  void Init(uint32_t classIndex, std::vector<IconPreloader::Sprite> avatars, OnClick onClick, int groupIndex);
  void UpdateState(uint32_t chosenKind);
  void OnMaleClick() const;
  void OnFemaleClick() const;

  IconPreloader::Sprite CategoryIcon() const;
  IconPreloader::Sprite MaleIcon() const;
  IconPreloader::Sprite FemaleIcon() const;
  bool IsMaleSkinChoosen() const noexcept { return _choosenIndex == _maleItem; }
  bool IsFemaleSkinChoosen() const noexcept { return _choosenIndex == _femaleItem; }
  std::string GroupIndex() const { return std::to_string(_groupIndex); }
  uint32_t MaleItem() const noexcept { return _maleItem; }
  uint32_t FemaleItem() const noexcept { return _femaleItem; }

 private:
  void Report(uint32_t kind) const;
  IconPreloader::Sprite Avatar(std::size_t slot, uint32_t kind) const;

  uint32_t _maleItem = 0;
  uint32_t _femaleItem = 0;
  uint32_t _choosenIndex = 0;
  int _groupIndex = 0;
  OnClick _onClickAction;
  std::vector<IconPreloader::Sprite> _avatars;
};

}  // namespace orbisk
