// A player's city on the kingdom map: its popup (a bookmark button on anybody's city but the player's own) and the
// friendly actions of its block: go home, send resources, send reinforcements.
#pragma once

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "screens/kingdom/map_object_popup_content.h"

namespace orbisk {

class UserCityContent : public MapObjectPopupContent {
 public:
  static void Describe(engine::Members<UserCityContent>& members);

 protected:
  void Show(const std::any& data) override;
};

class UserCityAction : public IMapObjectContent {
 public:
  static void Describe(engine::Members<UserCityAction>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  bool CanShowCity() const;
  bool SameAlliance() const;
  // Whether the block offers anything: nothing on a city of another alliance or of none.
  bool HasActions() const { return CanShowCity() || SameAlliance(); }
  bool CanSendResources() const;
  bool CanSendReinforcement() const;
  void UpdateState() { RebindAll(); }
  void ShowCity();
  void SendHelp();
  void SendReinforcement();

 private:
  // The city's owner, once the cell's details have come; none when they name nobody.
  void WithOwner(std::function<void(const Ref<UserInfoCropped>&)> then);

  Ref<KingdomLocation> _location;
  Lifetime _lifetime;
};

}  // namespace orbisk
