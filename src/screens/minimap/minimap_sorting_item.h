// MiniMapSortingItem: one filter button of the mini-map, for one kind of object that the watch tower finds. Every
// filter starts on; a tap turns it off or on again and tells the tab, and the icon greys out while it is off.
#pragma once

#include <functional>
#include <string>

#include "core/enum_names.h"
#include "engine/ui/image.h"
#include "model/icons/icon_preloader.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

enum class MiniMapSortingType { Resources, Monsters, Ruins, Satellites, MonsterLairs, RuinResource };
ORBISK_ENUM_NAMES(MiniMapSortingType, Resources, Monsters, Ruins, Satellites, MonsterLairs, RuinResource)

class MiniMapSortingItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<MiniMapSortingItem>& members);
  using Callback = std::function<void(bool value, MiniMapSortingType type)>;

  static constexpr float EffectSeconds = 0.3f;

  engine::Handle<engine::ui::Image> _icon;

  void Init(MiniMapSortingType type, Callback callback);
  MiniMapSortingType SortingType() const noexcept { return _sortingType; }
  bool IsEnabled() const noexcept { return _isEnabled; }
  void SetIsEnabled(bool value);
  void OnClick() { SetIsEnabled(!_isEnabled); }

  IconPreloader::Sprite Icon() const;
  std::string Name() const;
  std::string GetSpriteName() const;
  std::string GetName() const;

 private:
  MiniMapSortingType _sortingType = MiniMapSortingType::Resources;
  Callback onChangedCallback;
  bool _isEnabled = false;
};

}  // namespace orbisk
