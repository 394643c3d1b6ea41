// MiniMapObject: one marker of the mini-map: a city, a satellite, an alliance hall or an object that the watch
// tower found. It keeps its size on screen while the picture zooms (the tab counter-scales it), fades to the
// opacity it is given, and hides while its filter is off. A hidden or faded marker takes no taps; a tap on a shown
// one closes the screens and moves the kingdom map to its cell.
#pragma once

#include <optional>
#include <string>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "core/rect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

enum class UserCityRelation { Neutral, My, Ally, Other };
ORBISK_ENUM_NAMES(UserCityRelation, Neutral, My, Ally, Other)

struct MiniMapObjectInfo {
  KingdomLocation location;
  KingdomCellObjectType type = KingdomCellObjectType::EmptyKingdomCell;
  KingdomCellGeneratorType generatorType = KingdomCellGeneratorType::EmptyGenerator;
  BoostKind ahBoostKind{};
  UserCityRelation userCityRelation = UserCityRelation::Neutral;
  std::string name;
  bool isMonsterLair = false;
  bool isWatchTowerObject = false;
};

class MiniMapObject : public BindableBehaviour {
 public:
  static void Describe(engine::Members<MiniMapObject>& members);

  // The opacity a marker has before anything set it: never equal to a real target.
  static constexpr float UnsetAlpha = 0.123456f;
  static constexpr float FadeSeconds = 0.3f;

  engine::Handle<engine::ui::Image> _image;
  // The name under the picture, for cities and halls.
  engine::Handle<engine::ui::Text> _label;
  // Units of the picture per unit of a marker's side: the template's scale for the sides below.
  float _sizeFactor = 1;

  MiniMapObject& Init(const Lifetime& lifetime, MiniMapObjectInfo info);
  const MiniMapObjectInfo& Info() const noexcept { return _info; }

  IconPreloader::Sprite Icon() const;
  bool ShowLabel() const { return !_info.name.empty(); }
  const std::string& LabelText() const { return _info.name; }
  // Where the name's written lines lie, in world units; none for a marker without a name.
  std::optional<Rect> NameRect() const;
  // Shows or clears the name, its place in the marker kept.
  void ShowName(bool shown);
  bool NameShown() const noexcept { return _nameShown; }

  void SetSize();
  void DoAlpha(float value, bool isImmidiate, bool needUpdate);
  void SetScale(float value);
  void SetShown(bool isShown);
  void OnClick();
  void OnImageLoaded();
  std::string GetSpriteName() const;

  float Alpha() const noexcept { return _alpha; }
  bool IsShown() const noexcept { return _isShown; }
  // Whether the marker's picture takes taps now.
  bool TakesTaps() const;
  // The side of the marker's square picture for its kind.
  static float SideOf(const MiniMapObjectInfo& info);
  static std::string SpriteNameOf(const MiniMapObjectInfo& info);

 protected:
  void OnCreated() override;

 private:
  float TargetAlpha() const { return _isShown ? _alpha : 0.0f; }

  Lifetime _lifetime = Lifetime::Eternal();
  float _alpha = UnsetAlpha;
  bool _isShown = true;
  bool _nameShown = true;
  MiniMapObjectInfo _info;
};

}  // namespace orbisk
